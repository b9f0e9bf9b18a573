#pragma once
// A print format as the engine reads it: the format row of a document type
// and prefix with its data items and drawing items, in their item order.

#include "platform/amount/Amount.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace db { class Transaction; }

namespace impresion {

struct DatoFormato {
    QString dato;
    bool imprime = false;
    int posx = 0;
    int posy = 0;
    int ini = 1;
    std::optional<int> largo; // "Long."; empty when not given
    QString formato;
    bool repite = false;
    QString font;
    std::optional<int> fsize;
    bool liquida = false;
    bool posyvar = false;
};

struct LineaFormato {
    QChar tipo;
    int posx = 0;
    int posy = 0;
    int x = 0;
    int y = 0;
    QString cadena;
    QString font;
    std::optional<int> fsize;
    bool liquida = false;
    QByteArray imagen;
};

struct Formato {
    int tipo = 0;
    QString prefijo;
    QString impresora;
    std::optional<int> nroitems;
    bool paginas = false;
    int entrelinea = 0;
    QString font;
    std::optional<int> fsize;
    std::optional<Amount> papel_ancho;
    std::optional<Amount> papel_alto;
    std::vector<DatoFormato> datos;
    std::vector<LineaFormato> lineas;
};

// The format of the type and prefix; empty when the company has none.
std::optional<Formato> lea_formato(db::Transaction& transaccion, int tipo, const QString& prefijo);

} // namespace impresion
