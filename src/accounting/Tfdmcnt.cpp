#include "accounting/Tfdmcnt.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/lookups/ConsultasPreparadas.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/db/Row.h"
#include "platform/widgets/messages/MessageService.h"

#include <QWidget>

namespace {

const QString selectEstado = QStringLiteral("select error from valide_cuenta_c(:CUENTA)");

QString titulo(const QWidget* desde)
{
    return desde && !desde->windowTitle().isEmpty() ? desde->windowTitle() : QStringLiteral("Cuentas");
}

} // namespace

Tfdmcnt::EstadoCuenta Tfdmcnt::estado_cuenta(Tfdm& dm, const QString& cuenta)
{
    const auto fila = dm.consultas().una(selectEstado, {{QStringLiteral("CUENTA"), cuenta}});
    const int error = fila ? static_cast<int>((*fila)[0].toInt()) : static_cast<int>(EstadoCuenta::NoExiste);
    if (error < 0 || error > static_cast<int>(EstadoCuenta::ConAuxiliares))
        return EstadoCuenta::NoExiste;
    return static_cast<EstadoCuenta>(error);
}

bool Tfdmcnt::valide_cuenta_c(Contexto& contexto, const QString& cuenta, const QWidget* desde)
{
    widgets::MessageService& mensajes = contexto.mensajes;
    // The second round is the check after the new-account window: an
    // account still absent then was not created, and nobody is asked twice.
    for (bool ofrecer_crearla = true;; ofrecer_crearla = false) {
        switch (estado_cuenta(contexto.dm, cuenta)) {
        case EstadoCuenta::Valida:
            return true;
        case EstadoCuenta::NoExiste:
            if (!ofrecer_crearla ||
                !mensajes.askYesNo(titulo(desde), QStringLiteral("La cuenta especificada no existe. Desea Crearla?")))
                return false;
            cuenta_seleccionada.put(cuenta);
            contexto.ventanas().abra_modal(ruta_nueva_cuenta(), desde);
            // Whatever the window did with the code, it is no longer a hand-over.
            cuenta_seleccionada.clear();
            continue;
        case EstadoCuenta::Incompleta:
            mensajes.warning(titulo(desde), QStringLiteral("El código de cuenta está incompleto o demasiado largo."));
            return false;
        case EstadoCuenta::NivelInferior:
            mensajes.warning(titulo(desde), QStringLiteral("La cuenta es de nivel inferior al mínimo afectable."));
            return false;
        case EstadoCuenta::ConAuxiliares:
            mensajes.warning(titulo(desde), QStringLiteral("La cuenta indicada tiene auxiliares definidos."));
            return false;
        }
        return false;
    }
}
