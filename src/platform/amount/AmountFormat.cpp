#include "platform/amount/AmountFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

struct Token {
    enum class Kind { ForcedDigit, OptionalDigit, Point, Literal };
    Kind kind;
    QString text;

    bool isDigit() const { return kind == Kind::ForcedDigit || kind == Kind::OptionalDigit; }
};

struct Section {
    QString prefix;
    std::vector<Token> integerPart;
    std::vector<Token> fractionPart;
    QString suffix;
    bool grouping = false;

    int decimals() const
    {
        return static_cast<int>(std::count_if(fractionPart.begin(), fractionPart.end(),
                                              [](const Token& t) { return t.isDigit(); }));
    }
};

// The magnitude rounded to the pattern's decimals: whole part and exactly
// `decimals` fraction digits.
struct ShownValue {
    std::uint64_t whole = 0;
    QString fraction;

    bool isZero() const { return whole == 0 && fraction.count(u'0') == fraction.size(); }
};

constexpr std::array<std::uint64_t, 5> powersOfTen = {1, 10, 100, 1000, 10000};

std::vector<QStringView> splitSections(QStringView pattern)
{
    std::vector<QStringView> sections;
    qsizetype start = 0;
    QChar quote;
    for (qsizetype i = 0; i < pattern.size() && sections.size() < 2; ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.push_back(pattern.sliced(start, i - start));
            start = i + 1;
        }
    }
    QStringView last = pattern.sliced(start);
    if (sections.size() == 2) {
        const qsizetype end = last.indexOf(u';');
        if (end >= 0)
            last = last.first(end);
    }
    sections.push_back(last);
    return sections;
}

std::vector<Token> tokenize(QStringView text, bool& grouping)
{
    std::vector<Token> tokens;
    bool pointSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            qsizetype close = text.indexOf(c, i + 1);
            if (close < 0)
                close = text.size();
            tokens.push_back({Token::Kind::Literal, text.sliced(i + 1, close - i - 1).toString()});
            i = close;
        } else if (c == u'0') {
            tokens.push_back({Token::Kind::ForcedDigit, {}});
        } else if (c == u'#') {
            tokens.push_back({Token::Kind::OptionalDigit, {}});
        } else if (c == u',') {
            grouping = true;
        } else if (c == u'.') {
            if (!pointSeen)
                tokens.push_back({Token::Kind::Point, {}});
            pointSeen = true;
        } else {
            tokens.push_back({Token::Kind::Literal, QString(c)});
        }
    }
    return tokens;
}

// Literals before the first placeholder or point lead the text, those after
// the last trail it; literals between placeholders stay where they stand.
Section parseSection(QStringView text)
{
    Section section;
    const std::vector<Token> tokens = tokenize(text, section.grouping);
    const auto isBody = [](const Token& t) { return t.kind != Token::Kind::Literal; };
    const auto first = std::find_if(tokens.begin(), tokens.end(), isBody);
    const auto lastBody = std::find_if(tokens.rbegin(), tokens.rend(), isBody);
    const auto end = lastBody.base();

    bool afterPoint = false;
    for (auto it = tokens.begin(); it != tokens.end(); ++it) {
        if (it < first) {
            section.prefix += it->text;
        } else if (it >= end) {
            if (it->kind == Token::Kind::Literal)
                section.suffix += it->text;
        } else if (it->kind == Token::Kind::Point) {
            afterPoint = true;
        } else {
            (afterPoint ? section.fractionPart : section.integerPart).push_back(*it);
        }
    }
    return section;
}

ShownValue roundHalfAwayFromZero(std::uint64_t magnitude, int decimals)
{
    const int kept = std::min(decimals, 4);
    const std::uint64_t unit = powersOfTen[4 - kept];
    std::uint64_t rounded = magnitude / unit;
    if ((magnitude % unit) * 2 >= unit)
        ++rounded;
    const std::uint64_t fractionScale = powersOfTen[kept];
    ShownValue shown;
    shown.whole = rounded / fractionScale;
    if (kept > 0)
        shown.fraction = QString::number(rounded % fractionScale).rightJustified(kept, u'0');
    shown.fraction += QString(decimals - kept, u'0');
    return shown;
}

// Digits are placed from the right; the leftmost placeholder takes all the
// digits that remain, and a literal shows only with digits to its left.
QString renderWhole(const Section& section, std::uint64_t whole, QChar group)
{
    QString digits = whole == 0 ? QString() : QString::number(whole);
    qsizetype placeholders = 0;
    qsizetype forcedDigits = 0;
    for (const Token& t : section.integerPart) {
        if (!t.isDigit())
            continue;
        ++placeholders;
        if (forcedDigits > 0 || t.kind == Token::Kind::ForcedDigit)
            ++forcedDigits;
    }
    if (digits.size() < forcedDigits)
        digits = digits.rightJustified(forcedDigits, u'0');

    QString text;
    qsizetype remaining = digits.size();
    qsizetype placed = 0;
    const bool grouping = section.grouping && !group.isNull();
    const auto placeDigit = [&] {
        if (grouping && placed > 0 && placed % 3 == 0)
            text.prepend(group);
        text.prepend(digits[--remaining]);
        ++placed;
    };

    if (placeholders == 0) {
        while (remaining > 0)
            placeDigit();
    }
    for (auto it = section.integerPart.rbegin(); it != section.integerPart.rend(); ++it) {
        if (!it->isDigit()) {
            if (remaining > 0)
                text.prepend(it->text);
            continue;
        }
        if (--placeholders == 0) {
            while (remaining > 0)
                placeDigit();
        } else if (remaining > 0) {
            placeDigit();
        }
    }
    return text;
}

// Optional decimals drop trailing zeros down to the last forced one; the
// decimal separator shows only with at least one decimal.
QString renderFraction(const Section& section, const QString& fraction, QChar decimal)
{
    qsizetype forced = 0;
    qsizetype index = 0;
    for (const Token& t : section.fractionPart) {
        if (!t.isDigit())
            continue;
        ++index;
        if (t.kind == Token::Kind::ForcedDigit)
            forced = index;
    }
    qsizetype shown = forced;
    for (qsizetype i = fraction.size() - 1; i >= forced; --i) {
        if (fraction[i] != u'0') {
            shown = i + 1;
            break;
        }
    }
    if (shown == 0)
        return {};

    QString text(decimal);
    QString pendingLiterals;
    index = 0;
    for (const Token& t : section.fractionPart) {
        if (!t.isDigit()) {
            pendingLiterals += t.text;
            continue;
        }
        if (index < shown) {
            text += pendingLiterals;
            text += fraction[index];
        }
        pendingLiterals.clear();
        ++index;
    }
    return text;
}

QString render(const Section& section, std::uint64_t magnitude, const NumberSeparators& separators)
{
    const ShownValue shown = roundHalfAwayFromZero(magnitude, section.decimals());
    return section.prefix + renderWhole(section, shown.whole, separators.group)
        + renderFraction(section, shown.fraction, separators.decimal) + section.suffix;
}

} // namespace

NumberSeparators NumberSeparators::fromLocale(const QLocale& locale)
{
    NumberSeparators separators;
    const QString decimal = locale.decimalPoint();
    separators.decimal = decimal.isEmpty() ? QChar(u'.') : decimal.front();
    const QString group = locale.groupSeparator();
    const bool omitGroups = locale.numberOptions().testFlag(QLocale::OmitGroupSeparator);
    separators.group = omitGroups || group.isEmpty() ? QChar() : group.front();
    return separators;
}

QString formatAmount(Amount value, QStringView pattern, const NumberSeparators& separators)
{
    if (pattern.isEmpty())
        pattern = u"0.####";
    const std::vector<QStringView> sections = splitSections(pattern);
    const Section positive = parseSection(sections[0]);
    const std::uint64_t magnitude = value.isNegative() ? 0 - static_cast<std::uint64_t>(value.scaled())
                                                       : static_cast<std::uint64_t>(value.scaled());
    const bool showsZero = roundHalfAwayFromZero(magnitude, positive.decimals()).isZero();

    if (showsZero && sections.size() > 2 && !sections[2].isEmpty())
        return render(parseSection(sections[2]), 0, separators);
    if (!value.isNegative() || showsZero)
        return render(positive, magnitude, separators);
    if (sections.size() > 1 && !sections[1].isEmpty())
        return render(parseSection(sections[1]), magnitude, separators);
    return u'-' + render(positive, magnitude, separators);
}
