#include "platform/db/Procedures.h"

#include "platform/db/Identifier.h"

namespace db {

namespace {

QString argumentList(size_t count)
{
    if (count == 0)
        return QString();
    QStringList marks;
    for (size_t i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

Statement prepared(Transaction& transaction, const QString& sql, const std::vector<Value>& inputs)
{
    Statement statement(transaction, sql);
    for (size_t i = 0; i < inputs.size(); ++i)
        statement.bind(static_cast<int>(i), inputs[i]);
    return statement;
}

} // namespace

Row executeProcedure(Transaction& transaction, const QString& name, const std::vector<Value>& inputs)
{
    Statement statement = prepared(
        transaction, QStringLiteral("EXECUTE PROCEDURE ") + checkedIdentifier(name) + argumentList(inputs.size()),
        inputs);
    std::optional<Row> outputs = statement.execute(transaction);
    return outputs ? *outputs : Row();
}

Cursor selectProcedure(Transaction& transaction, const QString& name, const std::vector<Value>& inputs)
{
    Statement statement = prepared(
        transaction, QStringLiteral("SELECT * FROM ") + checkedIdentifier(name) + argumentList(inputs.size()),
        inputs);
    return statement.open(transaction);
}

std::vector<Row> selectProcedureRows(Transaction& transaction, const QString& name, const std::vector<Value>& inputs)
{
    Cursor cursor = selectProcedure(transaction, name, inputs);
    std::vector<Row> rows;
    while (cursor.next())
        rows.push_back(cursor.row());
    return rows;
}

} // namespace db
