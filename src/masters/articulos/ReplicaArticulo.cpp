#include "masters/articulos/ReplicaArticulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/windows/PanelAviso.h"
#include "core/windows/Ventana.h"
#include "platform/db/Error.h"

void replique_articulo(core::Ventana& ventana, replicacion::Tipo tipo, const QString& articulo,
                       const replicacion::Sentencias& sentencias)
{
    Contexto& contexto = ventana.contexto();
    replicacion::ServicioReplicacion servicio(contexto.dm, contexto.mensajes, ventana.windowTitle());
    if (!servicio.activa())
        return;
    QLabel* panel = core::panel_aviso(ventana, QStringLiteral("Replicando"));
    servicio.panel = [&ventana, panel](const QString& texto) { core::muestre_aviso(ventana, *panel, texto); };
    try {
        servicio.replique(tipo, {articulo}, sentencias);
    } catch (const db::Error& error) {
        contexto.dm.errores().ENoManejada(error);
    }
}
