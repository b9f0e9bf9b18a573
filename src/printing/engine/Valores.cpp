#include "printing/engine/Valores.h"

#include <cmath>

namespace impresion {

using K = db::Value::Kind;

QString texto(const db::Value& v)
{
    switch (v.kind()) {
    case K::Null: return {};
    case K::Integer: return QString::number(v.toInt());
    case K::Decimal: return v.toAmount().toString();
    case K::Double: return QString::number(v.toDouble());
    case K::Boolean: return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case K::Text: return v.toText();
    case K::Date: return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case K::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case K::Timestamp: return v.toTimestamp().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    case K::Bytes: return QString::fromUtf8(v.toBytes());
    }
    return {};
}

std::optional<int> entero(const db::Value& v)
{
    switch (v.kind()) {
    case K::Integer: return int(v.toInt());
    case K::Decimal: {
        const Amount a = v.toAmount();
        return int(a.scaled() / Amount::scale);
    }
    case K::Double: return int(std::trunc(v.toDouble()));
    case K::Text: {
        bool ok = false;
        const int n = v.toText().trimmed().toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

std::optional<Amount> monto(const db::Value& v)
{
    switch (v.kind()) {
    case K::Integer: return Amount::fromUnits(v.toInt());
    case K::Decimal: return v.toAmount();
    case K::Double: return Amount::fromLongDouble(v.toDouble());
    case K::Text: return Amount::fromString(v.toText().trimmed());
    default: return std::nullopt;
    }
}

QDate fecha(const db::Value& v)
{
    switch (v.kind()) {
    case K::Date: return v.toDate();
    case K::Timestamp: return v.toTimestamp().date();
    default: return {};
    }
}

} // namespace impresion
