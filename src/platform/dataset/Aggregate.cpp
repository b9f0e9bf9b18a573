#include "platform/dataset/Aggregate.h"

#include "platform/amount/AmountFormat.h"
#include "platform/dataset/RecordSet.h"

#include <QRegularExpression>

#include <limits>

namespace dataset {

Aggregate::Aggregate(RecordSet& owner, QString name, QString expression, QString displayFormat)
    : owner_(owner), name_(std::move(name)), expression_(std::move(expression)), displayFormat_(std::move(displayFormat))
{
    static const QRegularExpression sum(QStringLiteral(R"(^\s*SUM\s*\(\s*([A-Za-z_][A-Za-z0-9_$]*)\s*(\*\s*([A-Za-z_][A-Za-z0-9_$]*)\s*)?\)\s*$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = sum.match(expression_);
    if (!m.hasMatch())
        throw DataError(DataError::Kind::InvalidOperation,
                        QStringLiteral("Expresión de totales no válida: %1").arg(expression_), {}, owner.objectName());
    fieldNames_.push_back(m.captured(1).toUpper());
    if (!m.captured(3).isEmpty())
        fieldNames_.push_back(m.captured(3).toUpper());
}

void Aggregate::resolve()
{
    fields_.clear();
    for (const QString& n : fieldNames_) {
        const int i = owner_.fieldIndex(n);
        if (i < 0)
            throw DataError(DataError::Kind::InvalidOperation,
                            QStringLiteral("El total %1 usa el campo %2, que no existe").arg(name_, n), {n},
                            owner_.objectName());
        fields_.push_back(i);
    }
}

namespace {

// n / 10,000 to the nearest integer, ties to even.
template <typename Integer>
Integer toTenThousandths(Integer n)
{
    Integer quotient = n / Amount::scale;
    const Integer remainder = n % Amount::scale;
    const Integer twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > Amount::scale || (twice == Amount::scale && quotient % 2 != 0))
        quotient += remainder < 0 ? -1 : 1;
    return quotient;
}

} // namespace

std::optional<Amount> Aggregate::value() const
{
    if (isNull())
        return std::nullopt;
    constexpr std::int64_t high = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t low = std::numeric_limits<std::int64_t>::min();
    // Every sum of a footer's size fits the narrow arithmetic.
    if (sum_ <= high && sum_ >= low)
        return Amount::fromScaled(toTenThousandths(static_cast<std::int64_t>(sum_)));
    const __int128 wide = toTenThousandths(sum_);
    if (wide > high || wide < low)
        throw AmountOverflow("amount out of range in a sum");
    return Amount::fromScaled(static_cast<std::int64_t>(wide));
}

QString Aggregate::displayText(const NumberSeparators& separators) const
{
    const auto v = value();
    if (!v)
        return QString();
    return formatAmount(*v, displayFormat_.isEmpty() ? QStringLiteral("0.####") : displayFormat_, separators);
}

// A row contributes when every factor is present; a product is kept
// unrounded, so that the sum is rounded once, as any stored amount.
std::optional<__int128> Aggregate::contributionOf(const std::vector<db::Value>& values) const
{
    if (fields_.empty())
        return std::nullopt;
    const db::Value& a = values[static_cast<size_t>(fields_[0])];
    if (a.isNull())
        return std::nullopt;
    if (fields_.size() == 1)
        return static_cast<__int128>(a.toAmount().scaled()) * Amount::scale;
    const db::Value& b = values[static_cast<size_t>(fields_[1])];
    if (b.isNull())
        return std::nullopt;
    return static_cast<__int128>(a.toAmount().scaled()) * b.toAmount().scaled();
}

void Aggregate::reset()
{
    sum_ = 0;
    contributors_ = 0;
    cleared_ = false;
}

void Aggregate::add(const std::vector<db::Value>& values)
{
    cleared_ = false;
    if (const auto c = contributionOf(values)) {
        sum_ += *c;
        ++contributors_;
    }
}

void Aggregate::take(const std::vector<db::Value>& values)
{
    cleared_ = false;
    if (const auto c = contributionOf(values)) {
        sum_ -= *c;
        --contributors_;
    }
}

} // namespace dataset
