#include "platform/db/Value.h"

#include "platform/db/Error.h"

#include <cmath>

namespace db {

namespace {

[[noreturn]] void badConversion(Value::Kind from, const char* to)
{
    throw Error::client(QStringLiteral("No se puede convertir un valor %1 a %2")
                            .arg(kindName(from), QString::fromLatin1(to)));
}

} // namespace

QString kindName(Value::Kind kind)
{
    switch (kind) {
    case Value::Kind::Null: return QStringLiteral("NULL");
    case Value::Kind::Integer: return QStringLiteral("entero");
    case Value::Kind::Decimal: return QStringLiteral("decimal");
    case Value::Kind::Double: return QStringLiteral("doble");
    case Value::Kind::Boolean: return QStringLiteral("lógico");
    case Value::Kind::Text: return QStringLiteral("texto");
    case Value::Kind::Date: return QStringLiteral("fecha");
    case Value::Kind::Time: return QStringLiteral("hora");
    case Value::Kind::Timestamp: return QStringLiteral("fecha y hora");
    case Value::Kind::Bytes: return QStringLiteral("binario");
    }
    return {};
}

std::int64_t Value::toInt() const
{
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Integer: return std::get<std::int64_t>(data_);
    case Kind::Boolean: return std::get<bool>(data_) ? 1 : 0;
    case Kind::Decimal: {
        const Amount& a = std::get<Amount>(data_);
        if (a.scaled() % 10000 == 0)
            return a.scaled() / 10000;
        break;
    }
    case Kind::Double: {
        const double d = std::get<double>(data_);
        if (std::trunc(d) == d && std::fabs(d) < 9.2e18)
            return static_cast<std::int64_t>(d);
        break;
    }
    case Kind::Text: {
        bool ok = false;
        const qlonglong v = std::get<QString>(data_).trimmed().toLongLong(&ok);
        if (ok)
            return v;
        break;
    }
    default: break;
    }
    badConversion(kind(), "entero");
}

Amount Value::toAmount() const
{
    switch (kind()) {
    case Kind::Null: return Amount();
    case Kind::Integer: return Amount::fromUnits(std::get<std::int64_t>(data_));
    case Kind::Decimal: return std::get<Amount>(data_);
    case Kind::Double: return Amount::fromLongDouble(std::get<double>(data_));
    case Kind::Text: {
        if (auto a = Amount::fromString(std::get<QString>(data_).trimmed()))
            return *a;
        break;
    }
    default: break;
    }
    badConversion(kind(), "decimal");
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Null: return 0.0;
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
    case Kind::Decimal: return static_cast<double>(std::get<Amount>(data_).toLongDouble());
    case Kind::Double: return std::get<double>(data_);
    default: break;
    }
    badConversion(kind(), "doble");
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Null: return false;
    case Kind::Boolean: return std::get<bool>(data_);
    case Kind::Integer: return std::get<std::int64_t>(data_) != 0;
    default: break;
    }
    badConversion(kind(), "lógico");
}

QString Value::toText() const
{
    switch (kind()) {
    case Kind::Null: return QString();
    case Kind::Text: return std::get<QString>(data_);
    case Kind::Integer: return QString::number(std::get<std::int64_t>(data_));
    case Kind::Decimal: return std::get<Amount>(data_).toString();
    case Kind::Double: return QString::number(std::get<double>(data_), 'g', 17);
    case Kind::Boolean: return std::get<bool>(data_) ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Date: return std::get<QDate>(data_).toString(QStringLiteral("yyyy/MM/dd"));
    case Kind::Time: return std::get<QTime>(data_).toString(QStringLiteral("HH:mm:ss.zzz"));
    case Kind::Timestamp:
        return std::get<QDateTime>(data_).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss.zzz"));
    case Kind::Bytes: return QString::fromUtf8(std::get<QByteArray>(data_));
    }
    return QString();
}

QDate Value::toDate() const
{
    switch (kind()) {
    case Kind::Null: return QDate();
    case Kind::Date: return std::get<QDate>(data_);
    case Kind::Timestamp: return std::get<QDateTime>(data_).date();
    default: break;
    }
    badConversion(kind(), "fecha");
}

QTime Value::toTime() const
{
    switch (kind()) {
    case Kind::Null: return QTime();
    case Kind::Time: return std::get<QTime>(data_);
    case Kind::Timestamp: return std::get<QDateTime>(data_).time();
    default: break;
    }
    badConversion(kind(), "hora");
}

QDateTime Value::toTimestamp() const
{
    switch (kind()) {
    case Kind::Null: return QDateTime();
    case Kind::Timestamp: return std::get<QDateTime>(data_);
    case Kind::Date: return QDateTime(std::get<QDate>(data_), QTime(0, 0));
    default: break;
    }
    badConversion(kind(), "fecha y hora");
}

QByteArray Value::toBytes() const
{
    switch (kind()) {
    case Kind::Null: return QByteArray();
    case Kind::Bytes: return std::get<QByteArray>(data_);
    case Kind::Text: return std::get<QString>(data_).toUtf8();
    default: break;
    }
    badConversion(kind(), "binario");
}

} // namespace db
