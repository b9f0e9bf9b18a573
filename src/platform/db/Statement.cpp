#include "platform/db/Statement.h"

#include "platform/db/Database.h"
#include "platform/db/FbApi.h"
#include "platform/db/MessageCodec.h"
#include "platform/db/SqlParameters.h"
#include "platform/db/Transaction.h"

#include <ibase.h>

namespace db {

struct Statement::Impl {
    fb::Status status;
    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* inputMeta = nullptr;
    Firebird::IMessageMetadata* outputMeta = nullptr;
    unsigned type = 0;
    QStringList names;
    std::vector<Value> parameters;
    std::vector<bool> bound;
    std::shared_ptr<const ColumnSet> columns;
    std::vector<FieldLayout> outputLayout;
    std::vector<unsigned char> outputBuffer;
    InputEncoder encoder;
    std::uint64_t affected = 0;

    ~Impl()
    {
        if (inputMeta)
            inputMeta->release();
        if (outputMeta)
            outputMeta->release();
        if (statement)
            statement->release();
    }

    void checkAllBound() const
    {
        for (size_t i = 0; i < bound.size(); ++i) {
            if (!bound[i]) {
                const QString name = names[static_cast<int>(i)];
                throw Error::client(name.isEmpty()
                                        ? QStringLiteral("Falta el valor del parámetro %1").arg(i + 1)
                                        : QStringLiteral("Falta el valor del parámetro :%1").arg(name));
            }
        }
    }
};

Statement::Statement(Transaction& transaction, const QString& sql) : d(std::make_shared<Impl>())
{
    const ParsedSql parsed = parseNamedParameters(sql);
    d->names = parsed.names;
    const QByteArray text = parsed.sql.toUtf8();
    Firebird::IAttachment* attachment = transaction.database().handle();
    fb::guarded(d->status, [&](auto* st) {
        d->statement = attachment->prepare(st, transaction.handle(), static_cast<unsigned>(text.size()),
                                           text.constData(), SQL_DIALECT_V6,
                                           Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        d->type = d->statement->getType(st);
        d->inputMeta = d->statement->getInputMetadata(st);
        d->outputMeta = d->statement->getOutputMetadata(st);
    });
    const unsigned inputs = fb::guarded(d->status, [&](auto* st) { return d->inputMeta->getCount(st); });
    if (static_cast<int>(inputs) != d->names.size())
        throw Error::client(QStringLiteral("La sentencia tiene %1 parámetros y se esperaban %2")
                                .arg(inputs)
                                .arg(d->names.size()));
    d->parameters.resize(inputs);
    d->bound.assign(inputs, false);
    d->encoder.describe(d->status, d->inputMeta);
    d->columns = describeColumns(d->status, d->outputMeta, d->outputLayout);
    d->outputBuffer.assign(fb::guarded(d->status, [&](auto* st) { return d->outputMeta->getMessageLength(st); }),
                           0);
}

Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

int Statement::parameterCount() const { return static_cast<int>(d->parameters.size()); }
QStringList Statement::parameterNames() const { return d->names; }
const ColumnSet& Statement::columns() const { return *d->columns; }
std::uint64_t Statement::affectedRows() const { return d->affected; }

void Statement::bind(const QString& name, const Value& value)
{
    const QString key = name.startsWith(u':') ? name.mid(1).toUpper() : name.toUpper();
    bool found = false;
    for (int i = 0; i < d->names.size(); ++i) {
        if (d->names[i] == key) {
            d->parameters[static_cast<size_t>(i)] = value;
            d->bound[static_cast<size_t>(i)] = true;
            found = true;
        }
    }
    if (!found)
        throw Error::client(QStringLiteral("La sentencia no tiene el parámetro :%1").arg(key));
}

void Statement::bind(int position, const Value& value)
{
    if (position < 0 || position >= parameterCount())
        throw Error::client(QStringLiteral("La sentencia no tiene el parámetro %1").arg(position + 1));
    d->parameters[static_cast<size_t>(position)] = value;
    d->bound[static_cast<size_t>(position)] = true;
}

void Statement::bind(const Bindings& bindings)
{
    for (const auto& [name, value] : bindings)
        bind(name, value);
}

void Statement::clearBindings()
{
    d->bound.assign(d->bound.size(), false);
    for (Value& v : d->parameters)
        v = Value();
}

std::optional<Row> Statement::execute(Transaction& transaction)
{
    d->checkAllBound();
    if (d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd) {
        Cursor cursor = open(transaction);
        std::optional<Row> first;
        if (cursor.next())
            first = cursor.row();
        cursor.close();
        return first;
    }
    Firebird::IMessageMetadata* meta = d->encoder.encode(d->status, transaction, d->parameters);
    const bool hasOutput = d->columns->size() > 0;
    fb::guarded(d->status, [&](auto* st) {
        d->statement->execute(st, transaction.handle(), meta, d->encoder.buffer(),
                              hasOutput ? d->outputMeta : nullptr, hasOutput ? d->outputBuffer.data() : nullptr);
        d->affected = d->statement->getAffectedRecords(st);
    });
    if (!hasOutput)
        return std::nullopt;
    Row row(d->columns);
    decodeRow(d->status, transaction, d->outputLayout, d->outputBuffer.data(), row.values());
    return row;
}

Cursor Statement::open(Transaction& transaction)
{
    d->checkAllBound();
    return Cursor(d, transaction);
}

struct Cursor::Impl {
    std::shared_ptr<Statement::Impl> statement;
    Transaction* transaction = nullptr;
    Firebird::IResultSet* resultSet = nullptr;
    fb::Status status;
};

Cursor::Cursor(std::shared_ptr<Statement::Impl> statement, Transaction& transaction)
    : d(std::make_unique<Impl>()), row_(statement->columns)
{
    d->statement = std::move(statement);
    d->transaction = &transaction;
    Statement::Impl& s = *d->statement;
    Firebird::IMessageMetadata* meta = s.encoder.encode(d->status, transaction, s.parameters);
    d->resultSet = fb::guarded(d->status, [&](auto* st) {
        return s.statement->openCursor(st, transaction.handle(), meta, s.encoder.buffer(), s.outputMeta, 0);
    });
}

Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;

Cursor::~Cursor()
{
    try {
        close();
    } catch (const Error&) {
        if (d && d->resultSet)
            d->resultSet->release();
    }
}

bool Cursor::next()
{
    if (!d->resultSet)
        return false;
    Statement::Impl& s = *d->statement;
    const int result = fb::guarded(d->status, [&](auto* st) { return d->resultSet->fetchNext(st, s.outputBuffer.data()); });
    if (result != Firebird::IStatus::RESULT_OK)
        return false;
    decodeRow(d->status, *d->transaction, s.outputLayout, s.outputBuffer.data(), row_.values());
    return true;
}

void Cursor::close()
{
    if (!d || !d->resultSet)
        return;
    Firebird::IResultSet* rs = d->resultSet;
    d->resultSet = nullptr;
    try {
        fb::guarded(d->status, [&](auto* st) { rs->close(st); });
    } catch (const Error&) {
        rs->release();
        throw;
    }
}

std::optional<Row> queryOne(Transaction& transaction, const QString& sql, const Bindings& bindings)
{
    Statement statement(transaction, sql);
    statement.bind(bindings);
    return statement.execute(transaction);
}

std::vector<Row> queryAll(Transaction& transaction, const QString& sql, const Bindings& bindings)
{
    Statement statement(transaction, sql);
    statement.bind(bindings);
    Cursor cursor = statement.open(transaction);
    std::vector<Row> rows;
    while (cursor.next())
        rows.push_back(cursor.row());
    return rows;
}

std::uint64_t execute(Transaction& transaction, const QString& sql, const Bindings& bindings)
{
    Statement statement(transaction, sql);
    statement.bind(bindings);
    statement.execute(transaction);
    return statement.affectedRows();
}

} // namespace db
