#include "tools/dbtool/Location.h"

#include <QRegularExpression>

namespace dbtool {

bool Location::isLoopback() const
{
    return host == QLatin1String("127.0.0.1") || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || host == QLatin1String("::1");
}

QString Location::clientPrefix() const
{
    if (!isRemote())
        return QString();
    return port.isEmpty() ? host + QLatin1Char(':') : host + QLatin1Char('/') + port + QLatin1Char(':');
}

QString Location::sharedPath() const { return folder + QStringLiteral("/datos/general.fdb"); }

QString Location::companyFolder(const QString& company) const
{
    return folder + QStringLiteral("/datos/") + company;
}

QString Location::companyPath(const QString& company) const
{
    return companyFolder(company) + QStringLiteral("/norvale.fdb");
}

std::optional<Location> parseLocation(const QString& text, QString* error)
{
    static const QRegularExpression windowsDrive(QStringLiteral(R"(^[A-Za-z]:[\\/])"));
    static const QRegularExpression hostPart(QStringLiteral(R"(^([A-Za-z0-9][A-Za-z0-9.\-]*)(/([0-9]{1,5}))?$)"));
    auto fail = [&](const QString& why) -> std::optional<Location> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    const QString t = text.trimmed();
    if (t.isEmpty())
        return fail(QStringLiteral("La ubicación está vacía."));
    if (t.contains(QChar(0)) || t.contains(u'\n') || t.contains(u'\r'))
        return fail(QStringLiteral("La ubicación tiene caracteres no válidos."));

    Location location;
    const qsizetype colon = t.indexOf(u':');
    if (colon < 0 || windowsDrive.match(t).hasMatch()) {
        location.folder = t;
    } else {
        const auto m = hostPart.match(t.left(colon));
        if (!m.hasMatch())
            return fail(QStringLiteral("El servidor de la ubicación \"%1\" no es válido; se espera servidor:carpeta o servidor/puerto:carpeta.").arg(t));
        location.host = m.captured(1);
        location.port = m.captured(3);
        if (!location.port.isEmpty() && (location.port.toInt() < 1 || location.port.toInt() > 65535))
            return fail(QStringLiteral("El puerto %1 no es válido.").arg(location.port));
        location.folder = t.mid(colon + 1);
        if (location.folder.isEmpty())
            return fail(QStringLiteral("Falta la carpeta en la ubicación \"%1\".").arg(t));
    }
    while (location.folder.size() > 1 && (location.folder.endsWith(u'/') || location.folder.endsWith(u'\\')))
        location.folder.chop(1);
    return location;
}

bool isValidCompanyCode(const QString& code)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9]{3}$"));
    return valid.match(code).hasMatch();
}

} // namespace dbtool
