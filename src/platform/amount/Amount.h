#pragma once
// An amount or quantity held exactly as a whole number of ten-thousandths in
// a signed 64-bit integer: every value is already rounded to four decimals,
// ties to even, and no operation wraps (overflow and division by zero throw).

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

struct NumberSeparators;

class AmountOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class AmountDivisionByZero : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

class Amount {
public:
    static constexpr std::int64_t scale = 10000;

    constexpr Amount() = default;

    static Amount fromUnits(std::int64_t units);
    static constexpr Amount fromScaled(std::int64_t tenThousandths) { return Amount(tenThousandths); }
    // The value multiplied by 10,000 in extended precision, then rounded once.
    static Amount fromLongDouble(long double value);
    // A NUMERIC column's raw integer and scale (0..18); scales above four are
    // rounded ties to even.
    static Amount fromScaledDecimal(std::int64_t value, int scale);

    // What a clerk types, read with the workstation's separators (the rules
    // are beside the definition). Malformed or out-of-range text gives nullopt.
    static std::optional<Amount> parse(QStringView text, const NumberSeparators& separators);
    // The plain form toString() writes: "-1234.5", point, no grouping, no
    // blanks. Decimals beyond the fourth are rounded ties to even.
    static std::optional<Amount> fromString(QStringView text);

    constexpr std::int64_t scaled() const { return scaled_; }
    long double toLongDouble() const { return static_cast<long double>(scaled_) / scale; }
    // The raw integer for a NUMERIC column of the given scale (0..18); scales
    // below four are rounded ties to even.
    std::int64_t toScaledDecimal(int scale) const;
    // Plain form with trailing zeros dropped: "12345678901.2345", "-0.5", "3".
    QString toString() const;

    constexpr bool isZero() const { return scaled_ == 0; }
    constexpr bool isNegative() const { return scaled_ < 0; }
    constexpr int sign() const { return (scaled_ > 0) - (scaled_ < 0); }

    // Exact, in integers: a multiple of 10^-decimals (decimals <= 4).
    Amount roundedHalfEvenToDecimals(int decimals) const;
    // The totals' rounding to a multiple of 10^exponent, computed in double
    // precision: divide, round to a whole number ties to even, multiply back.
    // exponent may be negative (-2: hundredths).
    Amount roundedHalfEvenToPowerOfTen(int exponent) const;
    // The same rounding of a value still in extended precision (a product
    // or quotient not yet rounded to four decimals), so that the totals are
    // rounded once.
    static Amount roundedToPowerOfTen(long double value, int exponent);

    Amount operator-() const;
    Amount& operator+=(Amount other);
    Amount& operator-=(Amount other);

    friend Amount operator+(Amount a, Amount b) { return a += b; }
    friend Amount operator-(Amount a, Amount b) { return a -= b; }
    // Products and quotients are formed in long double and rounded once.
    friend Amount operator*(Amount a, Amount b);
    friend Amount operator/(Amount a, Amount b);
    friend Amount operator*(Amount a, long double factor);
    friend Amount operator*(long double factor, Amount a) { return a * factor; }
    friend Amount operator/(Amount a, long double divisor);

    constexpr auto operator<=>(const Amount&) const = default;

private:
    constexpr explicit Amount(std::int64_t tenThousandths) : scaled_(tenThousandths) {}

    std::int64_t scaled_ = 0;
};

// base × percent / 100, carried in long double and rounded once.
Amount percentage(Amount base, Amount percent);
