#include "platform/widgets/editors/EditMask.h"

namespace editors {

namespace {

struct Position {
    QChar qtCode;      // input-mask character, or the literal itself
    QString regex;     // class for the validator form
    bool optional = false;
    bool isLiteral = false;
    EditMask::Case letterCase = EditMask::Case::Keep;
};

bool classOf(QChar c, Position& p)
{
    switch (c.unicode()) {
    case u'0': p = {u'9', QStringLiteral("\\d"), false}; return true;
    case u'9': p = {u'0', QStringLiteral("\\d"), true}; return true;
    case u'#': p = {u'#', QStringLiteral("[\\d+\\-]"), true}; return true;
    case u'L': p = {u'A', QStringLiteral("\\p{L}"), false}; return true;
    case u'l': p = {u'a', QStringLiteral("\\p{L}"), true}; return true;
    case u'A': p = {u'N', QStringLiteral("[\\p{L}\\d]"), false}; return true;
    case u'a': p = {u'n', QStringLiteral("[\\p{L}\\d]"), true}; return true;
    case u'C': p = {u'X', QStringLiteral("."), false}; return true;
    case u'c': p = {u'x', QStringLiteral("."), true}; return true;
    default: return false;
    }
}

// Characters an input mask reads as codes; as literals they are escaped.
bool isQtMaskCode(QChar c)
{
    return QStringView(u"AaNnXx90DdHhBb#><![]{}\\;").contains(c);
}

} // namespace

EditMask parseEditMask(QStringView mask)
{
    EditMask result;
    if (mask.isEmpty())
        return result;

    // The last two sections are optional; a ';' inside the mask proper is
    // always escaped, so splitting from the right is safe.
    QStringView body = mask;
    const qsizetype lastSep = body.lastIndexOf(u';');
    if (lastSep > 0 && body.at(lastSep - 1) != u'\\') {
        const QStringView tail = body.sliced(lastSep + 1);
        QStringView head = body.first(lastSep);
        const qsizetype prevSep = head.lastIndexOf(u';');
        if (prevSep > 0 && head.at(prevSep - 1) != u'\\') {
            result.keepLiterals = head.sliced(prevSep + 1) != u"0";
            result.blank = tail.isEmpty() ? QChar(u' ') : tail.at(0);
            body = head.first(prevSep);
        } else {
            result.keepLiterals = tail != u"0";
            body = head;
        }
    }

    std::vector<Position> positions;
    EditMask::Case currentCase = EditMask::Case::Keep;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == u'!')
            continue;
        if (c == u'<' && i + 1 < body.size() && body.at(i + 1) == u'>') {
            currentCase = EditMask::Case::Keep;
            ++i;
            continue;
        }
        if (c == u'>') {
            currentCase = EditMask::Case::Upper;
            continue;
        }
        if (c == u'<') {
            currentCase = EditMask::Case::Lower;
            continue;
        }
        Position p;
        if (c == u'\\' && i + 1 < body.size()) {
            p.qtCode = body.at(++i);
            p.isLiteral = true;
        } else if (!classOf(c, p)) {
            p.qtCode = c == u'_' ? QChar(u' ') : c;
            p.isLiteral = true;
        }
        p.letterCase = currentCase;
        positions.push_back(p);
    }

    result.positions = static_cast<int>(positions.size());
    const bool hasLiterals = std::any_of(positions.begin(), positions.end(), [](const Position& p) { return p.isLiteral; });
    if (!hasLiterals) {
        for (const Position& p : positions) {
            result.pattern += p.regex + (p.optional ? QStringLiteral("?") : QString());
            result.cases.push_back(p.letterCase);
        }
        return result;
    }

    EditMask::Case emitted = EditMask::Case::Keep;
    for (const Position& p : positions) {
        if (p.letterCase != emitted) {
            result.inputMask += p.letterCase == EditMask::Case::Upper ? u'>' : p.letterCase == EditMask::Case::Lower ? u'<' : u'!';
            emitted = p.letterCase;
        }
        if (p.isLiteral && isQtMaskCode(p.qtCode))
            result.inputMask += u'\\';
        result.inputMask += p.qtCode;
        result.literal.push_back(p.isLiteral);
    }
    result.inputMask += u';';
    result.inputMask += result.blank;
    return result;
}

QString EditMask::valueOf(const QString& displayText, QChar blankChar) const
{
    QString value;
    for (qsizetype i = 0; i < displayText.size(); ++i) {
        const bool isLiteral = i < static_cast<qsizetype>(literal.size()) && literal[static_cast<size_t>(i)];
        const QChar c = displayText.at(i);
        if (isLiteral ? keepLiterals : c != blankChar)
            value += c;
    }
    // Trailing blanks of unfilled optional positions are not part of the value.
    while (value.endsWith(u' '))
        value.chop(1);
    return value;
}

MaskValidator::MaskValidator(const EditMask& mask, QObject* parent)
    : QValidator(parent)
    , complete_(QRegularExpression::anchoredPattern(mask.pattern))
    , cases_(mask.cases)
{
}

QValidator::State MaskValidator::validate(QString& input, int&) const
{
    for (qsizetype i = 0; i < input.size() && i < static_cast<qsizetype>(cases_.size()); ++i) {
        if (cases_[static_cast<size_t>(i)] == EditMask::Case::Upper)
            input[i] = input.at(i).toUpper();
        else if (cases_[static_cast<size_t>(i)] == EditMask::Case::Lower)
            input[i] = input.at(i).toLower();
    }
    const auto match = complete_.match(input, 0, QRegularExpression::PartialPreferCompleteMatch);
    if (match.hasMatch())
        return Acceptable;
    return match.hasPartialMatch() || input.isEmpty() ? Intermediate : Invalid;
}

} // namespace editors
