#pragma once
// The one way to splice a name into SQL text: a plain Firebird identifier
// (letter first, then letters, digits, '_' or '$', at most 31 characters),
// returned upper case. Anything else is refused with db::Error, so a value
// from outside can never change what a statement does.

#include <QString>

namespace db {

QString checkedIdentifier(const QString& name);
// The same, in double quotes: for names that may be reserved words (a user
// called ADMIN), which only quoting lets through.
QString quotedIdentifier(const QString& name);
bool isPlainIdentifier(const QString& name);

} // namespace db
