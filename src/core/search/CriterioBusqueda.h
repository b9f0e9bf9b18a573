#pragma once
// The pieces of SQL a search window builds from what the clerk typed: the
// words and the condition go to the server bound, never spliced; the only
// text spliced is a column named by our own code, which passes the
// identifier check (qualified names part by part).

#include "platform/db/Statement.h"

#include <QString>
#include <QStringList>

namespace core::busqueda {

// What a search statement needs: its text and the values it binds.
struct Consulta {
    QString sql;
    db::Bindings valores;
};

// A typed text as a LIKE pattern that matches just that text: '%', '_' and
// the escape character '\' itself are escaped with '\' (escape '\').
QString literal(const QString& texto);

// The search text split at each blank, at most `maximo` words (the rest is
// dropped), each made literal and wrapped as "%word%"; absent words are
// empty, so the list always holds `maximo` entries.
QStringList palabras(const QString& texto, int maximo);

// "ALIAS.COLUMNA" or "COLUMNA", each part through db::checkedIdentifier;
// db::Error for anything else.
QString columnaSegura(const QString& columna);

// " and upper(<columna>) like :<parametro> escape '\' " bound to "%TEXTO%"
// (any position, the text literal), or " and upper(<columna>) >= :<parametro> " bound to the text
// (from that position on), the text upper-cased; nothing for an empty text.
Consulta condicion(const QString& columna, const QString& texto, bool cualquierPosicion,
                   const QString& parametro = QStringLiteral("TEXTO"));

} // namespace core::busqueda
