#pragma once
// What the print formats windows do on the server beyond editing one
// format: the prefixes of a type, delete, copy to another prefix, the move procedure and
// the last document of a prefix that the preview prints. db::Error reaches
// the caller for the shared error handler.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace db { class Database; }

namespace formatos {

QStringList prefijos_del_tipo(db::Database& compania, int tipo);
bool existe_formato(db::Database& compania, int tipo, const QString& prefijo);

// Its items go with it (the database cascades).
void borre_formato(db::Database& compania, int tipo, const QString& prefijo);

// The format with both item lists under another prefix of its type, in one
// transaction: a prefix that already has a format refuses the first insert
// and nothing is copied.
void copie_formato(db::Database& compania, int tipo, const QString& desde, const QString& hacia);

// The eight options of the move window, by their letter.
enum class AccionMover : char {
    Derecha = 'R',
    Izquierda = 'L',
    Arriba = 'U',
    Abajo = 'D',
    MitadVertical = 'M',
    MitadHorizontal = 'Y',
    DobleVertical = 'C',
    DobleHorizontal = 'X',
};

struct Movimiento {
    int tipo = 0;
    QString prefijo;
    int posiciones = 0;
    int desde = 0;
    int hasta = 2000;
    AccionMover accion = AccionMover::Derecha;
};

void mueva_formato(db::Database& compania, const Movimiento& movimiento);

// The document the preview of a format prints: for each purchase document
// type, its table, identifier column, print route and the message when the
// prefix has none.
struct DocumentoVistaPrevia {
    int tipo;
    const char* tabla;
    const char* identificador;
    const char* ruta;
    const char* sin_documento;
};

const DocumentoVistaPrevia* documento_vista_previa(int tipo);

// The highest identifier of that table with the prefix; none when empty.
std::optional<int> ultimo_documento(db::Database& compania, const DocumentoVistaPrevia& documento,
                                    const QString& prefijo);

} // namespace formatos
