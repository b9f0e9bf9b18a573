#pragma once
// A database value as the client layer hands it over: NULL or one typed
// value. Integers without scale stay integers; NUMERIC/DECIMAL with a scale
// become Amount (four decimals); CHAR values arrive without trailing blanks.

#include "platform/amount/Amount.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>
#include <variant>

namespace db {

class Value {
public:
    enum class Kind { Null, Integer, Decimal, Double, Boolean, Text, Date, Time, Timestamp, Bytes };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : data_(std::int64_t{v}) {}
    Value(std::int64_t v) : data_(v) {}
    Value(const Amount& v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(bool v) : data_(v) {}
    Value(const QString& v) : data_(v) {}
    Value(const char* utf8) : data_(QString::fromUtf8(utf8)) {}
    Value(const QDate& v) { if (v.isValid()) data_ = v; }
    Value(const QTime& v) { if (v.isValid()) data_ = v; }
    Value(const QDateTime& v) { if (v.isValid()) data_ = v; }
    Value(const QByteArray& v) : data_(v) {}
    template <typename T>
    Value(const std::optional<T>& v) { if (v) *this = Value(*v); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Typed reads. Each throws db::Error when the value is of another kind
    // that cannot be converted without loss; NULL reads as the type's empty
    // value (0, "", invalid date), so callers that care test isNull() first.
    std::int64_t toInt() const;
    Amount toAmount() const;
    double toDouble() const;
    bool toBool() const;
    QString toText() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toTimestamp() const;
    QByteArray toBytes() const;

    bool operator==(const Value& other) const = default;

    // Direct access for the codec, which must not pay for conversions or
    // temporaries: it builds each fetched value in place.
    const auto& data() const { return data_; }
    template <typename T, typename... Args>
    void emplace(Args&&... args)
    {
        data_.template emplace<T>(std::forward<Args>(args)...);
    }

private:
    // Order matches Kind.
    std::variant<std::monostate, std::int64_t, Amount, double, bool, QString, QDate, QTime,
                 QDateTime, QByteArray>
        data_;
};

QString kindName(Value::Kind kind);

} // namespace db
