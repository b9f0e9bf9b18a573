#include "purchasing/document/DocumentoPendiente.h"

#include "platform/dataset/RecordSet.h"
#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"

#include <algorithm>

namespace documento {

Pendiente pregunte_por_pendiente(widgets::MessageService& mensajes, const QString& titulo, const QString& texto)
{
    widgets::AbortRetryButtons botones;
    botones.abortCaption = QStringLiteral("Eliminar");
    botones.retryCaption = QStringLiteral("Recuperar");
    return mensajes.askAbortRetry(titulo, texto, botones) == widgets::AbortRetryAnswer::Abort ? Pendiente::Eliminar
                                                                                             : Pendiente::Recuperar;
}

bool hay_pendiente(db::Database& base, const TablaDocumento& tabla)
{
    const QString sql = QStringLiteral("select first 1 1 from %1 where %2 = 0")
                            .arg(db::checkedIdentifier(tabla.tabla), db::checkedIdentifier(tabla.columna_id));
    db::Transaction t(base, db::Transaction::Mode::ReadOnly);
    return db::queryOne(t, sql).has_value();
}

void elimine_pendiente(db::Database& base, std::span<const TablaDocumento> tablas)
{
    db::Transaction t(base);
    for (const TablaDocumento& tabla : tablas)
        db::execute(t, QStringLiteral("delete from %1 where %2 = 0")
                           .arg(db::checkedIdentifier(tabla.tabla), db::checkedIdentifier(tabla.columna_id)));
    t.commit();
}

int mayor_item(const dataset::RecordSet& lineas, QStringView campo)
{
    const int indice = lineas.fieldIndex(campo);
    if (indice < 0)
        return 0;
    std::int64_t mayor = 0;
    for (int fila = 0; fila < lineas.recordCount(); ++fila)
        mayor = std::max(mayor, lineas.valueAt(fila, indice).toInt());
    return static_cast<int>(mayor);
}

} // namespace documento
