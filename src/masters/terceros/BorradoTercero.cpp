#include "masters/terceros/BorradoTercero.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/search/VentanaBusqueda.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"

bool borre_tercero_actual(core::VentanaBusqueda& busqueda)
{
    namespace acceso = core::acceso;
    Contexto& contexto = busqueda.contexto();
    Tfdm& dm = contexto.dm;
    if (!dm.valide_acceso(acceso::moduloCompras, acceso::compras::borrar_proveedor)) {
        contexto.mensajes.information(busqueda.windowTitle(), acceso::mensajeA());
        busqueda.closeWindow();
        return false;
    }
    dataset::RecordSet& filas = *busqueda.CBusqueda;
    if (!filas.isActive() || filas.isEmpty())
        return false;
    const QString nit = filas.field(u"TERC_NIT").asText();
    if (!contexto.mensajes.askYesNo(busqueda.windowTitle(), QStringLiteral("Desea borrar definitivamente el tercero con NIT ") +
                                                                nit + QStringLiteral(" ?")))
        return false;
    db::Transaction tr(*dm.compania());
    db::execute(tr, QStringLiteral("delete from terceros where terc_nit = :NIT"), {{QStringLiteral("NIT"), nit}});
    tr.commit();
    return true;
}
