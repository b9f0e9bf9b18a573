#include "app/navegacion/Navegador.h"

#include "app/Tfprincipal.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/windows/AccionProtegida.h"
#include "platform/db/Error.h"
#include "platform/widgets/messages/MessageService.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace navegacion {

namespace acceso = core::acceso;

Navegador::Decision Navegador::resuelva(const QString& nombre) const
{
    const auto r = std::find_if(tabla_.begin(), tabla_.end(), [&](const Ruta& r) { return r.nombre == nombre; });
    if (r == tabla_.end())
        throw std::logic_error("unknown route " + nombre.toStdString());
    if (r->opcion < 0 || c_.dm.valide_acceso(acceso::moduloCompras, r->opcion))
        return {&*r, {}};
    const acceso::Opcion* opcion = acceso::opcion(acceso::moduloCompras, r->opcion);
    const acceso::Reaccion reaccion = opcion ? opcion->reaccion : acceso::Reaccion::MensajeA;
    if (reaccion == acceso::Reaccion::AbreBusqueda && !r->busqueda.isEmpty())
        return resuelva(r->busqueda);
    const QString texto = acceso::mensaje(reaccion);
    return {nullptr, texto.isEmpty() ? acceso::mensajeA() : texto};
}

QString Navegador::motivo_inactiva(const QString& nombre) const
{
    // Before sign-in nobody's rights can be asked for.
    const auto sinPreguntar = [&]() -> Decision {
        const auto r = std::find_if(tabla_.begin(), tabla_.end(), [&](const Ruta& r) { return r.nombre == nombre; });
        return {r == tabla_.end() ? nullptr : &*r, {}};
    };
    try {
        const Decision decision = c_.dm.compania() ? resuelva(nombre) : sinPreguntar();
        if (!decision.ruta)
            return motivos::sinAcceso;
        return decision.ruta->disponible() ? QString() : motivos::proximamente;
    } catch (const db::Error&) {
        return {};
    }
}

QWidget* Navegador::cree(const QString& nombre, const QWidget* desde)
{
    const Decision decision = resuelva(nombre);
    if (!decision.ruta) {
        c_.mensajes.information((desde ? desde : &principal_)->windowTitle(), decision.rechazo);
        return nullptr;
    }
    if (!decision.ruta->disponible())
        return nullptr;
    return decision.ruta->fabrica(c_, principal_);
}

QWidget* Navegador::abra(const QString& nombre, const QWidget* desde)
{
    QPointer<QWidget> abierta;
    core::ejecute_protegido(c_.dm.errores(), [&] {
        QWidget* ventana = cree(nombre, desde);
        if (auto* hija = qobject_cast<widgets::ChildWindow*>(ventana))
            hija->showInMdi(*principal_.areaMdi());
        else if (ventana)
            ventana->show();
        abierta = ventana;
    });
    return abierta;
}

widgets::ModalResult Navegador::abra_modal(const QString& nombre, const QWidget* desde)
{
    widgets::ModalResult resultado = widgets::ModalResult::None;
    core::ejecute_protegido(c_.dm.errores(), [&] {
        QWidget* ventana = cree(nombre, desde);
        auto* hija = qobject_cast<widgets::ChildWindow*>(ventana);
        if (!hija) {
            delete ventana; // only working windows are picked from
            return;
        }
        resultado = hija->execModal(&principal_);
    });
    return resultado;
}

} // namespace navegacion
