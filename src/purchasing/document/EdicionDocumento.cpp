#include "purchasing/document/EdicionDocumento.h"

#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"

namespace documento {

namespace {

const QString sql_borre_solicitud = QStringLiteral("delete from consolide_faltantes where cefa_id = :ID");
const QString sql_borre_pendientes = QStringLiteral("delete from consolidado_faltantes where cofa_id = :ID");

bool editando(const dataset::RecordSet& registros)
{
    return registros.state() == dataset::State::Edit || registros.state() == dataset::State::Insert;
}

} // namespace

void termine_linea(dataset::RecordSet& lineas, QStringView articulo)
{
    if (!editando(lineas))
        return;
    if (lineas.field(articulo).asText().isEmpty()) {
        lineas.cancel();
        return;
    }
    try {
        lineas.post();
    } catch (const dataset::Abort&) {
        // The refusal was told; a line dropped silently is no longer edited.
    }
}

bool confirme_cancelacion(widgets::MessageService& mensajes, const QString& titulo,
                          const dataset::RecordSet& lineas)
{
    if (!lineas.isActive() || lineas.isEmpty())
        return true;
    return mensajes.askYesNo(titulo, QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?"));
}

void descarte(dataset::RecordSet& cabecera)
{
    if (!cabecera.isActive())
        return;
    for (dataset::RecordSet* detalle : cabecera.details())
        if (editando(*detalle))
            detalle->cancel();
    if (editando(cabecera))
        cabecera.cancel();
    cabecera.cancelUpdates();
}

void limpie_consolidacion(db::Database& base, int solicitud)
{
    db::Transaction t(base);
    db::execute(t, sql_borre_solicitud, {{QStringLiteral("ID"), solicitud}});
    db::execute(t, sql_borre_pendientes, {{QStringLiteral("ID"), solicitud}});
    t.commit();
}

} // namespace documento
