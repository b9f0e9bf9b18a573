#include "app/navegacion/Navegador.h"

#include "app/Tfprincipal.h"
#include "app/navegacion/Rutas.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "platform/dataset/DataError.h"
#include "platform/widgets/messages/MessageService.h"

#include <stdexcept>

namespace navegacion {

namespace acceso = core::acceso;

Navegador::Decision Navegador::resuelva(const QString& nombre) const
{
    const Ruta* r = ruta(nombre);
    if (!r)
        throw std::logic_error("unknown route " + nombre.toStdString());
    if (r->opcion < 0 || c_.dm.valide_acceso(acceso::moduloCompras, r->opcion))
        return {r, {}};
    const acceso::Opcion* opcion = acceso::opcion(acceso::moduloCompras, r->opcion);
    const acceso::Reaccion reaccion = opcion ? opcion->reaccion : acceso::Reaccion::MensajeA;
    if (reaccion == acceso::Reaccion::AbreBusqueda && !r->busqueda.isEmpty())
        return resuelva(r->busqueda);
    const QString texto = acceso::mensaje(reaccion);
    return {nullptr, texto.isEmpty() ? acceso::mensajeA() : texto};
}

QWidget* Navegador::abra(const QString& nombre, const QWidget* desde)
{
    try {
        const Decision decision = resuelva(nombre);
        if (!decision.ruta) {
            c_.mensajes.information((desde ? desde : &principal_)->windowTitle(), decision.rechazo);
            return nullptr;
        }
        if (!decision.ruta->disponible())
            return nullptr;
        return decision.ruta->fabrica(c_, principal_, *this);
    } catch (const dataset::Abort&) {
        return nullptr;
    } catch (const std::exception& e) {
        c_.dm.ENoManejada(e);
        return nullptr;
    }
}

} // namespace navegacion
