#include "platform/amount/Amount.h"

#include "platform/amount/AmountFormat.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr std::array<std::int64_t, 19> powersOfTen = {
    1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL, 100000000LL,
    1000000000LL, 10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
    100000000000000LL, 1000000000000000LL, 10000000000000000LL, 100000000000000000LL,
    1000000000000000000LL,
};

// Every power up to 10^22 is exact in a double.
constexpr std::array<double, 23> doublePowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

constexpr long double twoToThe63 = 9223372036854775808.0L;

[[noreturn]] void throwOverflow(const char* operation)
{
    throw AmountOverflow(std::string("amount out of range in ") + operation);
}

// Independent of the floating-point environment's rounding mode. The
// difference v - floor(v) is exact in binary floating point.
long double roundHalfEven(long double v)
{
    const long double lower = std::floor(v);
    const long double above = v - lower;
    if (above < 0.5L)
        return lower;
    if (above > 0.5L)
        return lower + 1;
    return std::fmod(lower, 2.0L) == 0 ? lower : lower + 1;
}

Amount fromScaledLongDouble(long double tenThousandths, const char* operation)
{
    if (!std::isfinite(tenThousandths))
        throwOverflow(operation);
    const long double rounded = roundHalfEven(tenThousandths);
    if (rounded < -twoToThe63 || rounded >= twoToThe63)
        throwOverflow(operation);
    return Amount::fromScaled(static_cast<std::int64_t>(rounded));
}

// n / divisor rounded to the nearest integer, ties to even (divisor > 0).
std::int64_t divideHalfEven(std::int64_t n, std::int64_t divisor)
{
    std::int64_t quotient = n / divisor;
    const std::int64_t remainder = n % divisor;
    const std::int64_t distanceBelow = remainder < 0 ? -remainder : remainder;
    const std::int64_t distanceAbove = divisor - distanceBelow;
    if (distanceBelow > distanceAbove || (distanceBelow == distanceAbove && quotient % 2 != 0))
        quotient += n < 0 ? -1 : 1;
    return quotient;
}

std::int64_t multiplyChecked(std::int64_t a, std::int64_t b, const char* operation)
{
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        throwOverflow(operation);
    return product;
}

void checkScale(int scale)
{
    if (scale < 0 || scale >= static_cast<int>(powersOfTen.size()))
        throw std::invalid_argument("decimal scale out of range: " + std::to_string(scale));
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

// Digits already checked; decimals beyond the fourth decide the rounding of
// the fourth exactly, without passing through binary floating point.
std::optional<Amount> fromDecimalDigits(bool negative, QStringView integerDigits, QStringView fractionDigits)
{
    while (!integerDigits.isEmpty() && integerDigits.front() == u'0')
        integerDigits = integerDigits.sliced(1);
    if (integerDigits.size() > 15)
        return std::nullopt;

    std::uint64_t magnitude = 0;
    for (QChar c : integerDigits)
        magnitude = magnitude * 10 + (c.unicode() - u'0');
    for (qsizetype i = 0; i < 4; ++i)
        magnitude = magnitude * 10 + (i < fractionDigits.size() ? fractionDigits[i].unicode() - u'0' : 0);

    if (fractionDigits.size() > 4) {
        const QChar firstDropped = fractionDigits[4];
        const bool restIsZero = fractionDigits.sliced(5).count(u'0') == fractionDigits.size() - 5;
        const bool tie = firstDropped == u'5' && restIsZero;
        if (firstDropped > u'5' || (firstDropped == u'5' && !restIsZero) || (tie && magnitude % 2 != 0))
            ++magnitude;
    }

    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (magnitude > limit)
        return std::nullopt;
    if (!negative)
        return Amount::fromScaled(static_cast<std::int64_t>(magnitude));
    return Amount::fromScaled(static_cast<std::int64_t>(0 - magnitude));
}

bool isGroupCharacter(QChar c, QChar group)
{
    if (group.isNull())
        return false;
    // Locales that group with a no-break space get a plain one from the keyboard.
    return c == group || (group.isSpace() && c == u' ');
}

// "1.234.567": a first group of one to three digits, not led by a zero, then
// groups of three.
bool isGroupedInteger(QStringView text, QChar group)
{
    if (text.startsWith(u'0'))
        return false;
    qsizetype digitsInGroup = 0;
    qsizetype groups = 1;
    for (QChar c : text) {
        if (isGroupCharacter(c, group)) {
            if (digitsInGroup == 0 || digitsInGroup > 3 || (groups > 1 && digitsInGroup != 3))
                return false;
            ++groups;
            digitsInGroup = 0;
            continue;
        }
        if (!isAsciiDigit(c))
            return false;
        ++digitsInGroup;
    }
    return groups > 1 && digitsInGroup == 3;
}

QString withoutGroups(QStringView text, QChar group)
{
    QString digits;
    digits.reserve(text.size());
    for (QChar c : text)
        if (!isGroupCharacter(c, group))
            digits.append(c);
    return digits;
}

} // namespace

Amount Amount::fromUnits(std::int64_t units)
{
    return Amount(multiplyChecked(units, scale, "fromUnits"));
}

Amount Amount::fromLongDouble(long double value)
{
    return fromScaledLongDouble(value * scale, "fromLongDouble");
}

Amount Amount::fromScaledDecimal(std::int64_t value, int decimalScale)
{
    checkScale(decimalScale);
    if (decimalScale <= 4)
        return Amount(multiplyChecked(value, powersOfTen[4 - decimalScale], "fromScaledDecimal"));
    return Amount(divideHalfEven(value, powersOfTen[decimalScale - 4]));
}

std::int64_t Amount::toScaledDecimal(int decimalScale) const
{
    checkScale(decimalScale);
    if (decimalScale <= 4)
        return divideHalfEven(scaled_, powersOfTen[4 - decimalScale]);
    return multiplyChecked(scaled_, powersOfTen[decimalScale - 4], "toScaledDecimal");
}

QString Amount::toString() const
{
    const std::uint64_t magnitude = scaled_ < 0 ? 0 - static_cast<std::uint64_t>(scaled_)
                                                : static_cast<std::uint64_t>(scaled_);
    QString text = QString::number(magnitude / scale);
    std::uint64_t fraction = magnitude % scale;
    if (fraction != 0) {
        int decimals = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --decimals;
        }
        text += u'.' + QString::number(fraction).rightJustified(decimals, u'0');
    }
    return scaled_ < 0 ? u'-' + text : text;
}

std::optional<Amount> Amount::fromString(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.sliced(1);
    const qsizetype point = text.indexOf(u'.');
    const QStringView integerDigits = point < 0 ? text : text.first(point);
    const QStringView fractionDigits = point < 0 ? QStringView() : text.sliced(point + 1);
    if (integerDigits.isEmpty() || !allDigits(integerDigits) || !allDigits(fractionDigits))
        return std::nullopt;
    if (point >= 0 && fractionDigits.isEmpty())
        return std::nullopt;
    return fromDecimalDigits(negative, integerDigits, fractionDigits);
}

// What a clerk may type: blanks around, a leading '-' or '+', digits, the
// group separator only where it really groups (a first group of one to three
// digits, then groups of three: "1.234.567"), and one decimal separator with
// any number of decimals (beyond four, rounded ties to even). The numeric
// keypad types '.', so when the workstation's decimal is another character
// and the text has none, a single '.' is the decimal point unless it stands
// as a proper group separator: with decimal ',' and group '.', "2.5" is two
// and a half while "12.500" is twelve thousand five hundred.
std::optional<Amount> Amount::parse(QStringView text, const NumberSeparators& separators)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);

    QChar decimal = separators.decimal;
    if (decimal != u'.' && !text.contains(decimal) && text.count(u'.') == 1
        && !(isGroupCharacter(u'.', separators.group) && isGroupedInteger(text, separators.group)))
        decimal = u'.';

    if (text.count(decimal) > 1)
        return std::nullopt;
    const qsizetype point = text.indexOf(decimal);
    const QStringView integerPart = point < 0 ? text : text.first(point);
    const QStringView fractionDigits = point < 0 ? QStringView() : text.sliced(point + 1);
    if (integerPart.isEmpty() && fractionDigits.isEmpty())
        return std::nullopt;
    if (!allDigits(fractionDigits))
        return std::nullopt;
    if (allDigits(integerPart))
        return fromDecimalDigits(negative, integerPart, fractionDigits);
    if (!isGroupedInteger(integerPart, separators.group))
        return std::nullopt;
    return fromDecimalDigits(negative, withoutGroups(integerPart, separators.group), fractionDigits);
}

Amount Amount::roundedHalfEvenToDecimals(int decimals) const
{
    if (decimals >= 4)
        return *this;
    const int dropped = 4 - decimals;
    if (dropped >= static_cast<int>(powersOfTen.size()))
        return Amount();
    const std::int64_t unit = powersOfTen[dropped];
    return Amount(multiplyChecked(divideHalfEven(scaled_, unit), unit, "roundedHalfEvenToDecimals"));
}

Amount Amount::roundedHalfEvenToPowerOfTen(int exponent) const
{
    // Below the fourth decimal every amount is already a multiple.
    if (exponent <= -4)
        return *this;
    return roundedToPowerOfTen(toLongDouble(), exponent);
}

Amount Amount::roundedToPowerOfTen(long double value, int exponent)
{
    if (exponent <= -4)
        return fromLongDouble(value);
    if (exponent >= static_cast<int>(doublePowersOfTen.size()))
        return Amount();
    const double inDouble = static_cast<double>(value);
    // 10^-2 has no exact double, so a negative exponent multiplies by 10^2.
    const double multiples = exponent >= 0 ? inDouble / doublePowersOfTen[exponent]
                                           : inDouble * doublePowersOfTen[-exponent];
    const double whole = static_cast<double>(roundHalfEven(multiples));
    const double rounded = exponent >= 0 ? whole * doublePowersOfTen[exponent]
                                         : whole / doublePowersOfTen[-exponent];
    return fromScaledLongDouble(static_cast<long double>(rounded) * scale, "roundedToPowerOfTen");
}

Amount Amount::operator-() const
{
    std::int64_t negated = 0;
    if (__builtin_sub_overflow(std::int64_t{0}, scaled_, &negated))
        throwOverflow("negation");
    return Amount(negated);
}

Amount& Amount::operator+=(Amount other)
{
    if (__builtin_add_overflow(scaled_, other.scaled_, &scaled_))
        throwOverflow("addition");
    return *this;
}

Amount& Amount::operator-=(Amount other)
{
    if (__builtin_sub_overflow(scaled_, other.scaled_, &scaled_))
        throwOverflow("subtraction");
    return *this;
}

Amount operator*(Amount a, Amount b)
{
    return fromScaledLongDouble(static_cast<long double>(a.scaled_) * b.scaled_ / Amount::scale,
                                "multiplication");
}

Amount operator/(Amount a, Amount b)
{
    if (b.scaled_ == 0)
        throw AmountDivisionByZero("amount divided by zero");
    return fromScaledLongDouble(static_cast<long double>(a.scaled_) * Amount::scale / b.scaled_,
                                "division");
}

Amount operator*(Amount a, long double factor)
{
    return fromScaledLongDouble(a.scaled_ * factor, "multiplication");
}

Amount operator/(Amount a, long double divisor)
{
    if (divisor == 0)
        throw AmountDivisionByZero("amount divided by zero");
    return fromScaledLongDouble(a.scaled_ / divisor, "division");
}

Amount percentage(Amount base, Amount percent)
{
    return fromScaledLongDouble(static_cast<long double>(base.scaled()) * percent.scaled()
                                    / (100.0L * Amount::scale),
                                "percentage");
}
