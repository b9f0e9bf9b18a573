#include "platform/amount/Amount.h"
#include "platform/amount/AmountFormat.h"
#include "platform/amount/testing/PrintAmount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

constexpr std::int64_t maxScaled = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t minScaled = std::numeric_limits<std::int64_t>::min();

const NumberSeparators colombia{u',', u'.'};
const NumberSeparators unitedStates{u'.', u','};

Amount amount(const char* plain)
{
    const std::optional<Amount> a = Amount::fromString(QString::fromLatin1(plain));
    if (!a)
        throw std::invalid_argument(plain);
    return *a;
}

TEST(AmountRounding, FromLongDoubleRoundsTiesAtTheFourthDecimalToEven)
{
    struct Case { long double value; std::int64_t scaled; };
    const Case cases[] = {
        {0.00005L, 0},      {0.00015L, 2},      {0.00025L, 2},   {0.00035L, 4},
        {-0.00005L, 0},     {-0.00015L, -2},    {-0.00025L, -2}, {1.00005L, 10000},
        {0.000150001L, 2},  {0.000049L, 0},     {2.71828L, 27183}, {-2.71828L, -27183},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(Amount::fromLongDouble(c.value).scaled(), c.scaled);
    }
}

TEST(AmountRounding, ProductsAndQuotientsAreRoundedOnceTiesToEven)
{
    EXPECT_EQ(amount("0.0005") * amount("0.3"), Amount::fromScaled(2));   // 0.00015
    EXPECT_EQ(amount("0.0005") * amount("0.1"), Amount::fromScaled(0));   // 0.00005
    EXPECT_EQ(amount("-0.0005") * amount("0.3"), Amount::fromScaled(-2));
    EXPECT_EQ(amount("1.0001") * 0.5L, amount("0.5"));                    // 0.50005
    EXPECT_EQ(amount("1.0003") * 0.5L, amount("0.5002"));                 // 0.50015
    EXPECT_EQ(amount("0.0003") / 2.0L, Amount::fromScaled(2));
    EXPECT_EQ(amount("0.0005") / amount("-2"), Amount::fromScaled(-2));   // -0.00025
    EXPECT_EQ(amount("2") / amount("3"), amount("0.6667"));
}

TEST(AmountRounding, InvoiceLineAmountsKeepFourDecimals)
{
    const Amount quantity = Amount::fromUnits(3);
    const Amount unitCost = Amount::fromUnits(1000);
    const Amount discountPercent = Amount::fromUnits(10);

    const Amount discountPerUnit = percentage(unitCost, discountPercent);
    const Amount net = Amount::fromLongDouble((1 - discountPercent.toLongDouble() / 100)
                                              * (unitCost.toLongDouble() * quantity.toLongDouble()));
    const Amount vatIncluded = Amount::fromLongDouble(16 * (net.toLongDouble() / 116));

    EXPECT_EQ(discountPerUnit, amount("100"));
    EXPECT_EQ(net, amount("2700"));
    EXPECT_EQ(percentage(net, Amount::fromUnits(16)), amount("432"));
    EXPECT_EQ(vatIncluded, amount("372.4138"));
}

TEST(AmountRounding, TotalsRoundToPowersOfTenTiesToEven)
{
    struct Case { const char* value; int exponent; const char* expected; };
    const Case cases[] = {
        {"2.5", 0, "2"},        {"3.5", 0, "4"},        {"-2.5", 0, "-2"},     {"-3.5", 0, "-4"},
        {"3132", 1, "3130"},    {"67.5", 0, "68"},      {"64.8", 0, "65"},     {"18.63", 0, "19"},
        {"1250", 2, "1200"},    {"1350", 2, "1400"},    {"0.125", -2, "0.12"}, {"0.375", -2, "0.38"},
        {"0.25", -1, "0.2"},    {"12.3456", -4, "12.3456"}, {"12.3456", -3, "12.346"},
        {"123456789.5", 0, "123456790"}, {"987654321", 25, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " to 10^" + std::to_string(c.exponent));
        EXPECT_EQ(amount(c.value).roundedHalfEvenToPowerOfTen(c.exponent), amount(c.expected));
    }
}

TEST(AmountRounding, RoundingToDecimalsIsExactTiesToEven)
{
    struct Case { const char* value; int decimals; const char* expected; };
    const Case cases[] = {
        {"1.005", 2, "1"},   {"1.015", 2, "1.02"}, {"-1.015", 2, "-1.02"}, {"1.0051", 2, "1.01"},
        {"2.345", 2, "2.34"}, {"2.5", 0, "2"},     {"1234.5678", 4, "1234.5678"}, {"15", -1, "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(amount(c.value).roundedHalfEvenToDecimals(c.decimals), amount(c.expected));
    }
}

TEST(AmountScaledDecimal, NumericColumnsMapToFourDecimals)
{
    EXPECT_EQ(Amount::fromScaledDecimal(12345, 2), amount("123.45"));
    EXPECT_EQ(Amount::fromScaledDecimal(5, 0), amount("5"));
    EXPECT_EQ(Amount::fromScaledDecimal(123456789, 8), amount("1.2346"));
    EXPECT_EQ(Amount::fromScaledDecimal(15, 5), Amount::fromScaled(2));
    EXPECT_EQ(Amount::fromScaledDecimal(25, 5), Amount::fromScaled(2));
    EXPECT_EQ(Amount::fromScaledDecimal(-15, 5), Amount::fromScaled(-2));

    EXPECT_EQ(amount("1.005").toScaledDecimal(2), 100);
    EXPECT_EQ(amount("1.015").toScaledDecimal(2), 102);
    EXPECT_EQ(amount("-1.015").toScaledDecimal(2), -102);
    EXPECT_EQ(amount("1.2345").toScaledDecimal(8), 123450000);
    EXPECT_EQ(amount("7").toScaledDecimal(0), 7);
}

TEST(AmountScaledDecimal, OutOfRangeIsAnError)
{
    EXPECT_THROW(Amount::fromScaledDecimal(maxScaled, 0), AmountOverflow);
    EXPECT_THROW(Amount::fromScaledDecimal(maxScaled / 100 + 1, 2), AmountOverflow);
    EXPECT_THROW(amount("1000").toScaledDecimal(18), AmountOverflow);
    EXPECT_THROW(Amount::fromScaledDecimal(1, 19), std::invalid_argument);
    EXPECT_THROW(amount("1").toScaledDecimal(-1), std::invalid_argument);
}

TEST(AmountRange, OverflowIsDetectedInsteadOfWrapping)
{
    const Amount largest = Amount::fromScaled(maxScaled);
    const Amount smallest = Amount::fromScaled(minScaled);

    EXPECT_THROW(largest + Amount::fromScaled(1), AmountOverflow);
    EXPECT_THROW(smallest - Amount::fromScaled(1), AmountOverflow);
    EXPECT_THROW(-smallest, AmountOverflow);
    EXPECT_THROW(Amount::fromUnits(1'000'000'000) * Amount::fromUnits(1'000'000'000), AmountOverflow);
    EXPECT_THROW(largest * 2.0L, AmountOverflow);
    EXPECT_THROW(Amount::fromUnits(maxScaled / 10000 + 1), AmountOverflow);
    EXPECT_THROW(Amount::fromLongDouble(1e15L), AmountOverflow);
    EXPECT_THROW(Amount::fromLongDouble(std::numeric_limits<long double>::quiet_NaN()), AmountOverflow);
    EXPECT_THROW(Amount::fromLongDouble(-std::numeric_limits<long double>::infinity()), AmountOverflow);
    EXPECT_THROW(amount("922337203685477").roundedHalfEvenToPowerOfTen(15), AmountOverflow);
    EXPECT_THROW(largest + Amount::fromScaled(1), std::overflow_error);

    EXPECT_EQ(Amount::fromUnits(maxScaled / 10000).scaled(), maxScaled / 10000 * 10000);
    EXPECT_EQ(largest - largest + smallest, smallest);
}

TEST(AmountDivision, ByZeroIsAnError)
{
    EXPECT_THROW(amount("1") / Amount(), AmountDivisionByZero);
    EXPECT_THROW(amount("1") / 0.0L, AmountDivisionByZero);
    EXPECT_THROW(amount("1") / Amount(), std::domain_error);
}

TEST(AmountComparison, OrdersBySignedValue)
{
    EXPECT_LT(amount("-1"), amount("-0.0001"));
    EXPECT_LT(amount("0.0001"), amount("1"));
    EXPECT_EQ(amount("2.50"), amount("2.5"));
    EXPECT_TRUE(Amount().isZero());
    EXPECT_EQ(amount("-3").sign(), -1);
    EXPECT_EQ(amount("3").sign(), 1);
}

TEST(AmountPlainText, RoundTripsExactly)
{
    const char* texts[] = {"12345678901.2345", "-12345678901.2345", "0", "3", "-0.5", "0.0001",
                           "922337203685477.5807", "-922337203685477.5808"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(amount(text).toString(), QString::fromLatin1(text));
    }
    EXPECT_EQ(amount("12345678901.2345").scaled(), 123456789012345);
    EXPECT_EQ(Amount::fromScaled(12500).toString(), u"1.25");
}

TEST(AmountPlainText, RejectsAnythingButThePlainForm)
{
    const char* texts[] = {"", "-", "1.", ".5", "1,5", " 1", "+1", "1e3", "1..2", "1.2.3",
                           "922337203685477.5808", "1000000000000000"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Amount::fromString(QString::fromLatin1(text)).has_value());
    }
    EXPECT_EQ(amount("0.00015"), Amount::fromScaled(2));
    EXPECT_EQ(amount("0.00025"), Amount::fromScaled(2));
}

TEST(AmountDisplay, PatternsAsTheWindowsShowThem)
{
    const NumberSeparators noGrouping{u'.', QChar()};
    struct Case { const char* value; const char* pattern; NumberSeparators separators; const char* expected; };
    const Case cases[] = {
        {"1234567.891", "#,###.00", unitedStates, "1,234,567.89"},
        {"1234567.891", "#,###.00", colombia, "1.234.567,89"},
        {"0", "#,###.00", unitedStates, ".00"},
        {"0.5", "#,###.00", colombia, ",50"},
        {"-1234.5", "#,###.00", unitedStates, "-1,234.50"},
        {"0", "#,##0.00", unitedStates, "0.00"},
        {"-1234.5", "#,##0.00", colombia, "-1.234,50"},
        {"2.345", "#,##0.00", unitedStates, "2.35"},
        {"-2.345", "#,##0.00", unitedStates, "-2.35"},
        {"-0.004", "#,##0.00", unitedStates, "0.00"},
        {"999.995", "#,##0.00", unitedStates, "1,000.00"},
        {"1234.5", "#,###.##", unitedStates, "1,234.5"},
        {"2", "#,###.##", unitedStates, "2"},
        {"0", "#,###.##", unitedStates, ""},
        {"12.5", "#,##0.####", colombia, "12,5"},
        {"0.1234", "#,##0.####", unitedStates, "0.1234"},
        {"16", "#,##0.####", unitedStates, "16"},
        {"50", "###%", unitedStates, "50%"},
        {"100", "###%", colombia, "100%"},
        {"5", "###%", unitedStates, "5%"},
        {"123", "000000", unitedStates, "000123"},
        {"1234.5", "$ #,##0.00", unitedStates, "$ 1,234.50"},
        {"-5", "$ #,##0.00", unitedStates, "-$ 5.00"},
        {"-5", "#,##0.00;(#,##0.00)", unitedStates, "(5.00)"},
        {"0", "#,##0.00;(#,##0.00);'cero'", unitedStates, "cero"},
        {"5551234", "###-####", unitedStates, "555-1234"},
        {"12", "###-####", unitedStates, "12"},
        {"1234567", "#,##0", noGrouping, "1234567"},
        {"1.5", "", colombia, "1,5"},
        {"922337203685477.5807", "#,##0.0000", unitedStates, "922,337,203,685,477.5807"},
        {"-922337203685477.5808", "#,##0.0000", unitedStates, "-922,337,203,685,477.5808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " with " + c.pattern);
        EXPECT_EQ(formatAmount(amount(c.value), QString::fromLatin1(c.pattern), c.separators),
                  QString::fromLatin1(c.expected));
    }
}

TEST(AmountDisplay, SeparatorsComeFromTheWorkstationLocale)
{
    EXPECT_EQ(NumberSeparators::fromLocale(QLocale(QLocale::Spanish, QLocale::Colombia)), colombia);
    EXPECT_EQ(NumberSeparators::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)), unitedStates);
    QLocale withoutGroups(QLocale::English, QLocale::UnitedStates);
    withoutGroups.setNumberOptions(QLocale::OmitGroupSeparator);
    EXPECT_TRUE(NumberSeparators::fromLocale(withoutGroups).group.isNull());
}

TEST(AmountTyping, AcceptsWhatAClerkTypes)
{
    const NumberSeparators noBreakSpace{u',', QChar(0x00A0)};
    struct Case { const char* text; NumberSeparators separators; const char* expected; };
    const Case cases[] = {
        {"1.234,56", colombia, "1234.56"},
        {"1234,56", colombia, "1234.56"},
        {"  -12,5 ", colombia, "-12.5"},
        {"+7", colombia, "7"},
        {",5", colombia, "0.5"},
        {"5,", colombia, "5"},
        {"1.234.567", colombia, "1234567"},
        {"2.5", colombia, "2.5"},            // the keypad's point
        {"1234.5678", colombia, "1234.5678"},
        {"0.500", colombia, "0.5"},
        {"12.500", colombia, "12500"},       // a proper thousands group
        {"0,00015", colombia, "0.0002"},
        {"0,00025", colombia, "0.0002"},
        {"-0,00015", colombia, "-0.0002"},
        {"0,000250001", colombia, "0.0003"},
        {"0,00005", colombia, "0"},
        {"1,234.56", unitedStates, "1234.56"},
        {"1 234,5", noBreakSpace, "1234.5"},
        {"922337203685477,5807", colombia, "922337203685477.5807"},
        {"-922.337.203.685.477,5808", colombia, "-922337203685477.5808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Amount> parsed = Amount::parse(QString::fromUtf8(c.text), c.separators);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, amount(c.expected));
    }
}

TEST(AmountTyping, RefusesMalformedOrOutOfRangeText)
{
    struct Case { const char* text; NumberSeparators separators; };
    const Case cases[] = {
        {"", colombia},         {"   ", colombia},   {"-", colombia},       {"+", colombia},
        {",", colombia},        {"1,2,3", colombia}, {"1.23,4", colombia},  {"12a", colombia},
        {"1 234", colombia},    {"--1", colombia},   {"1-", colombia},      {"1.2.3", colombia},
        {"2,5", unitedStates},  {"12,34,567", unitedStates}, {"1,234.5.6", unitedStates},
        {"922337203685477,5808", colombia}, {"99999999999999999999", colombia}, {"1e3", unitedStates},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Amount::parse(QString::fromUtf8(c.text), c.separators).has_value());
    }
}

} // namespace
