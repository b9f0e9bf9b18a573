#include "masters/articulos/ReplicaArticulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "platform/db/Error.h"

void replique_articulo(Contexto& contexto, const QString& titulo, replicacion::Tipo tipo, const QString& articulo,
                       const replicacion::Sentencias& sentencias)
{
    replicacion::ServicioReplicacion servicio(contexto.dm, contexto.mensajes, titulo);
    if (!servicio.activa())
        return;
    try {
        servicio.replique(tipo, {articulo}, sentencias);
    } catch (const db::Error& error) {
        contexto.dm.errores().ENoManejada(error);
    }
}
