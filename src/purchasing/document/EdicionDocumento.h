#pragma once
// What every purchase entry window does the same way with its records: a
// code starting with "?" asks for a search instead of being looked up, a
// line left behind is kept only when it names an article, cancelling asks
// first once there are lines, and a consolidation request the document
// did not save is removed with its pending lines.

#include <QString>
#include <QStringView>

namespace db { class Database; }
namespace dataset { class RecordSet; }
namespace widgets { class MessageService; }

namespace documento {

// A typed code or NIT that asks for the search window.
inline bool pide_busqueda(const QString& valor) { return valor.startsWith(QLatin1Char('?')); }

// Leaving the lines (the grid, or before a paste): the line being edited is
// posted when it has an article and dropped otherwise. A refused post
// leaves it being edited, as the refusal told the clerk.
void termine_linea(dataset::RecordSet& lineas, QStringView articulo);

// Cancelling the document: without lines at once, with lines after the
// clerk agrees. True when the window may discard and close.
bool confirme_cancelacion(widgets::MessageService& mensajes, const QString& titulo,
                          const dataset::RecordSet& lineas);

// Drops every change the header and its lines hold in the cache.
void descarte(dataset::RecordSet& cabecera);

// The consolidation request and its pending lines, in one transaction.
void limpie_consolidacion(db::Database& base, int solicitud);

} // namespace documento
