#pragma once
// Turns SQL written with named parameters (:NIT) into Firebird's positional
// form (?), remembering which position each name stands at. Literals, quoted
// identifiers and comments are left alone. A name may appear several times;
// plain "?" markers are positional parameters without a name.

#include <QString>
#include <QStringList>

namespace db {

struct ParsedSql {
    QString sql;            // with every parameter as "?"
    QStringList names;      // one entry per "?", upper case; empty for a plain "?"
};

ParsedSql parseNamedParameters(const QString& sql);

} // namespace db
