#include "platform/dataset/Field.h"

#include "platform/amount/AmountFormat.h"
#include "platform/dataset/RecordSet.h"

namespace dataset {

namespace {

const QString dateFormat = QStringLiteral("yyyy/MM/dd");

QDate parseDate(const QString& text)
{
    for (const QString& f : {dateFormat, QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyyMMdd")}) {
        const QDate d = QDate::fromString(text, f);
        if (d.isValid())
            return d;
    }
    return QDate();
}

bool inFirebirdRange(const QDate& d) { return d.isValid() && d.year() >= 1 && d.year() <= 9999; }

} // namespace

Field::Field(RecordSet& owner, int index, FieldDef def) : owner_(owner), index_(index), def_(std::move(def)) {}

db::Value Field::value() const { return owner_.read(index_); }

QString Field::asText() const
{
    const db::Value v = value();
    if (v.isNull())
        return QString();
    switch (def_.type) {
    case FieldType::Date: return v.toDate().toString(dateFormat);
    case FieldType::Timestamp: return v.toTimestamp().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    case FieldType::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return v.toText();
    }
}

std::int64_t Field::asInt() const { return value().toInt(); }
Amount Field::asAmount() const { return value().toAmount(); }
QDate Field::asDate() const { return value().toDate(); }

QString Field::displayText(const NumberSeparators& separators) const
{
    const db::Value v = value();
    if (v.isNull())
        return QString();
    switch (def_.type) {
    case FieldType::Amount:
    case FieldType::Float:
    case FieldType::Integer: {
        const Amount a = v.toAmount();
        if (!def_.displayFormat.isEmpty())
            return formatAmount(a, def_.displayFormat, separators);
        if (def_.type == FieldType::Integer)
            return QString::number(v.toInt());
        return formatAmount(a, QStringLiteral("0.####"), separators);
    }
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    default: return asText();
    }
}

db::Value Field::converted(const db::Value& v) const
{
    using K = db::Value::Kind;
    auto fail = [&](DataError::Kind kind, const QString& message) -> db::Value {
        throw DataError(kind, message, {def_.name}, owner_.objectName());
    };
    if (v.isNull())
        return v;
    const bool isText = v.kind() == K::Text;
    const QString text = isText ? std::get<QString>(v.data()).trimmed() : QString();
    auto notValid = [&](const char* what) {
        return fail(DataError::Kind::ConversionFailed,
                    QStringLiteral("'%1' no es %2 válido para el campo %3").arg(v.toText(), QString::fromUtf8(what), displayLabel()));
    };
    switch (def_.type) {
    case FieldType::Unknown:
        return v;
    case FieldType::Integer: {
        if (v.kind() == K::Integer)
            return v;
        if (isText) {
            if (text.isEmpty())
                return db::Value();
            bool ok = false;
            const qlonglong n = text.toLongLong(&ok);
            if (!ok)
                return notValid("un número entero");
            return db::Value(std::int64_t{n});
        }
        try {
            return db::Value(v.toInt());
        } catch (const db::Error&) {
            return notValid("un número entero");
        }
    }
    case FieldType::Amount:
    case FieldType::Float: {
        if (v.kind() == K::Decimal)
            return v;
        if (isText) {
            if (text.isEmpty())
                return db::Value();
            const auto a = Amount::fromString(text);
            if (!a)
                return notValid("un número");
            return db::Value(*a);
        }
        try {
            return db::Value(v.toAmount());
        } catch (const db::Error&) {
            return notValid("un número");
        } catch (const std::exception&) {
            return fail(DataError::Kind::ConversionFailed,
                        QStringLiteral("El valor no cabe en el campo %1").arg(displayLabel()));
        }
    }
    case FieldType::Boolean:
        if (v.kind() == K::Boolean)
            return v;
        if (isText) {
            if (text == QLatin1String("S") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return db::Value(true);
            if (text == QLatin1String("N") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return db::Value(false);
        }
        return notValid("un valor lógico");
    case FieldType::Text:
    case FieldType::FixedText:
    case FieldType::Memo: {
        const QString s = v.toText();
        if (def_.type != FieldType::Memo && def_.size > 0 && s.size() > def_.size)
            return fail(DataError::Kind::ValueTooLong,
                        QStringLiteral("El valor de %1 tiene %2 caracteres y el campo admite %3")
                            .arg(displayLabel())
                            .arg(s.size())
                            .arg(def_.size));
        return db::Value(s);
    }
    case FieldType::Date: {
        QDate d;
        if (isText) {
            if (text.isEmpty())
                return db::Value();
            d = parseDate(text);
            if (!d.isValid())
                return notValid("una fecha");
        } else if (v.kind() == K::Date || v.kind() == K::Timestamp) {
            d = v.toDate();
        } else {
            return notValid("una fecha");
        }
        if (!inFirebirdRange(d))
            return fail(DataError::Kind::DateOutOfRange,
                        QStringLiteral("La fecha de %1 está fuera del rango admitido").arg(displayLabel()));
        return db::Value(d);
    }
    case FieldType::Time: {
        if (v.kind() == K::Time)
            return v;
        if (isText) {
            if (text.isEmpty())
                return db::Value();
            QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
            if (!t.isValid())
                t = QTime::fromString(text, QStringLiteral("HH:mm"));
            if (t.isValid())
                return db::Value(t);
        }
        return notValid("una hora");
    }
    case FieldType::Timestamp: {
        QDateTime t;
        if (v.kind() == K::Timestamp || v.kind() == K::Date) {
            t = v.toTimestamp();
        } else if (isText) {
            if (text.isEmpty())
                return db::Value();
            t = QDateTime::fromString(text, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
            if (!t.isValid())
                t = QDateTime(parseDate(text), QTime(0, 0));
        }
        if (!t.isValid())
            return notValid("una fecha y hora");
        if (!inFirebirdRange(t.date()))
            return fail(DataError::Kind::DateOutOfRange,
                        QStringLiteral("La fecha de %1 está fuera del rango admitido").arg(displayLabel()));
        return db::Value(t);
    }
    case FieldType::Blob:
        return db::Value(v.toBytes());
    }
    return v;
}

void Field::setValue(const db::Value& value)
{
    if (def_.kind == FieldKind::Lookup)
        throw DataError(DataError::Kind::ReadOnlyField,
                        QStringLiteral("El campo %1 no se puede modificar").arg(displayLabel()), {def_.name},
                        owner_.objectName());
    const bool calculating = owner_.inCalculation();
    if (def_.kind == FieldKind::Calculated && !calculating)
        throw DataError(DataError::Kind::ReadOnlyField,
                        QStringLiteral("El campo %1 se calcula y no se puede modificar").arg(displayLabel()),
                        {def_.name}, owner_.objectName());
    if (!calculating)
        owner_.requireEditing(*this);
    const db::Value v = converted(value);
    owner_.write(index_, v);
    if (!calculating)
        owner_.fireFieldChange(*this);
}

void Field::setText(const QString& text) { setValue(db::Value(text)); }

void Field::setDisplayText(const QString& text, const NumberSeparators& separators)
{
    if (!isNumeric() || text.trimmed().isEmpty()) {
        setText(text);
        return;
    }
    const auto parsed = Amount::parse(text, separators);
    if (!parsed)
        throw DataError(DataError::Kind::ConversionFailed,
                        QStringLiteral("'%1' no es un número válido para el campo %2").arg(text, displayLabel()),
                        {def_.name}, owner_.objectName());
    if (def_.type == FieldType::Integer && parsed->scaled() % Amount::scale != 0)
        throw DataError(DataError::Kind::ConversionFailed,
                        QStringLiteral("'%1' no es un número entero válido para el campo %2").arg(text, displayLabel()),
                        {def_.name}, owner_.objectName());
    if (def_.type == FieldType::Integer)
        setValue(db::Value(std::int64_t{parsed->scaled() / Amount::scale}));
    else
        setValue(db::Value(*parsed));
}

void Field::fireChange()
{
    onChange(*this);
}

} // namespace dataset
