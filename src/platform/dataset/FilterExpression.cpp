// The filter expressions windows write on loaded record sets:
// FIELD op literal [AND FIELD op literal ...].
#include "platform/dataset/RecordSet.h"
#include "platform/dataset/ValueCompare.h"

#include <QRegularExpression>

namespace dataset {

namespace {

enum class Op { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual };

struct Condition {
    int field;
    Op op;
    db::Value literal;
};

bool holds(int comparison, Op op)
{
    switch (op) {
    case Op::Equal: return comparison == 0;
    case Op::NotEqual: return comparison != 0;
    case Op::Less: return comparison < 0;
    case Op::Greater: return comparison > 0;
    case Op::LessOrEqual: return comparison <= 0;
    case Op::GreaterOrEqual: return comparison >= 0;
    }
    return false;
}

} // namespace

void RecordSet::setFilterText(const QString& expression)
{
    static const QRegularExpression condition(QStringLiteral(
        R"(^\s*([A-Za-z_][A-Za-z0-9_$]*)\s*(<>|>=|<=|=|<|>)\s*('(?:[^']|'')*'|[-+]?[0-9]+(?:\.[0-9]+)?)\s*)"));
    static const QRegularExpression conjunction(QStringLiteral(R"(^\s*AND\b)"), QRegularExpression::CaseInsensitiveOption);

    std::vector<Condition> conditions;
    QStringView rest(expression);
    auto malformed = [&]() {
        fail(DataError::Kind::InvalidOperation, QStringLiteral("Filtro no válido: %1").arg(expression));
    };
    while (!rest.trimmed().isEmpty()) {
        const auto m = condition.match(rest);
        if (!m.hasMatch())
            malformed();
        const int index = fieldIndex(m.captured(1));
        if (index < 0)
            fail(DataError::Kind::InvalidOperation,
                 QStringLiteral("Filtro no válido: no existe el campo %1").arg(m.captured(1)), {m.captured(1)});
        const QString op = m.captured(2);
        const QString text = m.captured(3);
        db::Value literal;
        if (text.startsWith(u'\''))
            literal = db::Value(text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
        else if (text.contains(u'.'))
            literal = db::Value(*Amount::fromString(text.startsWith(u'+') ? text.mid(1) : text));
        else
            literal = db::Value(std::int64_t{text.toLongLong()});
        const Op parsed = op == QLatin1String("=") ? Op::Equal
            : op == QLatin1String("<>")            ? Op::NotEqual
            : op == QLatin1String("<")             ? Op::Less
            : op == QLatin1String(">")             ? Op::Greater
            : op == QLatin1String("<=")            ? Op::LessOrEqual
                                                   : Op::GreaterOrEqual;
        conditions.push_back({index, parsed, literal});
        rest = rest.mid(m.capturedLength(0));
        if (rest.trimmed().isEmpty())
            break;
        const auto a = conjunction.match(rest);
        if (!a.hasMatch())
            malformed();
        rest = rest.mid(a.capturedLength(0));
    }
    const QString text = expression;
    setFilter([conditions](const RowRef& row) {
        for (const Condition& c : conditions) {
            const db::Value v = row.value(c.field);
            if (v.isNull() || !holds(compareValues(v, c.literal), c.op))
                return false;
        }
        return true;
    });
    filterText_ = text;
}

} // namespace dataset
