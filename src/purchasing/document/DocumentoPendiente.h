#pragma once
// A purchase document being entered carries the identifier 0 until its save
// gives it one; a row with identifier 0 found when the entry window opens is
// what an interrupted save left. The window asks whether to delete it or to
// take it up again; these are the pieces every purchase document uses.

#include <QString>
#include <QStringView>

#include <span>

namespace db { class Database; }
namespace dataset { class RecordSet; }
namespace widgets { class MessageService; }

namespace documento {

// A table holding rows of the document, and its identifier column.
struct TablaDocumento {
    QString tabla;
    QString columna_id;
};

enum class Pendiente { Eliminar, Recuperar };

// The question with its two buttons captioned after what they do.
Pendiente pregunte_por_pendiente(widgets::MessageService& mensajes, const QString& titulo, const QString& texto);

// Whether the table holds a row with identifier 0.
bool hay_pendiente(db::Database& base, const TablaDocumento& tabla);

// Deletes the rows with identifier 0 of every table, in the order given
// (the detail tables before their header), in one transaction: either the
// whole leftover goes or nothing does. The names come from our own code and
// are checked before they reach the statement.
void elimine_pendiente(db::Database& base, std::span<const TablaDocumento> tablas);

// The highest line number held by the lines (0 without lines), so that
// lines added to a recovered document do not repeat a stored key.
int mayor_item(const dataset::RecordSet& lineas, QStringView campo);

} // namespace documento
