#include "platform/db/Identifier.h"

#include "platform/db/Error.h"

namespace db {

bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 31)
        return false;
    auto isAsciiLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (!isAsciiLetter(name[0]))
        return false;
    for (QChar c : name) {
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'$')
            return false;
    }
    return true;
}

QString checkedIdentifier(const QString& name)
{
    if (!isPlainIdentifier(name))
        throw Error::client(QStringLiteral("Nombre no válido para la base de datos: %1").arg(name));
    return name.toUpper();
}

QString quotedIdentifier(const QString& name)
{
    return QLatin1Char('"') + checkedIdentifier(name) + QLatin1Char('"');
}

} // namespace db
