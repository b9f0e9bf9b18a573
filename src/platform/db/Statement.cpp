#include "platform/db/Statement.h"

#include "platform/db/Database.h"
#include "platform/db/FbApi.h"
#include "platform/db/MessageCodec.h"
#include "platform/db/SqlParameters.h"
#include "platform/db/Transaction.h"

#include <ibase.h>

#include <algorithm>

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
    // Distinct parameter names with their positions, in first-use order.
    std::vector<std::pair<QString, std::vector<size_t>>> byName;
    size_t nextName = 0; // the entry after the last one bound
    // Read from the server only when asked: it costs a round of the API.
    mutable std::optional<std::uint64_t> affected;
    // What each text parameter holds: characters, or bytes for NONE and
    // OCTETS. Described on first use.
    struct TextParameter {
        bool text = false;
        bool bytes = false;
        unsigned capacity = 0;
    };
    mutable std::optional<std::vector<TextParameter>> textParameters;
    bool executed = false;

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
    for (int i = 0; i < d->names.size(); ++i) {
        const QString& n = d->names[i];
        if (n.isEmpty())
            continue;
        auto it = std::find_if(d->byName.begin(), d->byName.end(), [&](const auto& e) { return e.first == n; });
        if (it == d->byName.end())
            d->byName.emplace_back(n, std::vector<size_t>{static_cast<size_t>(i)});
        else
            it->second.push_back(static_cast<size_t>(i));
    }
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
std::uint64_t Statement::affectedRows() const
{
    if (!d->affected && d->executed)
        d->affected = fb::guarded(d->status, [&](auto* st) { return d->statement->getAffectedRecords(st); });
    return d->affected.value_or(0);
}

size_t Statement::nameEntry(const QString& name)
{
    const QStringView key = !name.isEmpty() && name.front() == u':' ? QStringView(name).mid(1) : QStringView(name);
    // Values are usually bound in statement order with the names as written:
    // the name after the last one bound comes first, then any, then any
    // ignoring case.
    const size_t count = d->byName.size();
    size_t found = count;
    if (count > 0 && QStringView(d->byName[d->nextName].first) == key)
        found = d->nextName;
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (size_t at = 0; found == count && at < count; ++at) {
            if (QStringView(d->byName[at].first).compare(key, cs) == 0)
                found = at;
        }
    }
    if (found == count)
        throw Error::client(QStringLiteral("La sentencia no tiene el parámetro :%1").arg(key.toString().toUpper()));
    d->nextName = found + 1 < count ? found + 1 : 0;
    return found;
}

void Statement::bind(const QString& name, const Value& value)
{
    for (size_t p : d->byName[nameEntry(name)].second) {
        d->parameters[p] = value;
        d->bound[p] = true;
    }
}

void Statement::bind(const QString& name, Value&& value)
{
    const std::vector<size_t>& positions = d->byName[nameEntry(name)].second;
    for (size_t k = 0; k < positions.size(); ++k) {
        const size_t p = positions[k];
        if (k + 1 == positions.size())
            d->parameters[p] = std::move(value);
        else
            d->parameters[p] = value;
        d->bound[p] = true;
    }
}

void Statement::bind(int position, const Value& value)
{
    d->parameters[checkedPosition(position)] = value;
    d->bound[static_cast<size_t>(position)] = true;
}

void Statement::bind(int position, Value&& value)
{
    d->parameters[checkedPosition(position)] = std::move(value);
    d->bound[static_cast<size_t>(position)] = true;
}

size_t Statement::checkedPosition(int position) const
{
    if (position < 0 || static_cast<size_t>(position) >= d->parameters.size())
        throw Error::client(QStringLiteral("La sentencia no tiene el parámetro %1").arg(position + 1));
    return static_cast<size_t>(position);
}

void Statement::bind(const Bindings& bindings)
{
    for (const auto& [name, value] : bindings)
        bind(name, value);
}

namespace {

unsigned bytesPerCharacter(unsigned charSet)
{
    switch (charSet) {
    case 3: return 3;  // UNICODE_FSS
    case 4:            // UTF8
    case 69: return 4; // GB18030
    case 5: case 6: case 44: case 56: case 57: case 67: case 68: return 2;
    default: return 1;
    }
}

bool countsBytes(unsigned charSet) { return charSet == 0 || charSet == 1; }

} // namespace

bool Statement::boundTextsFit() const
{
    if (!d->textParameters) {
        std::vector<Impl::TextParameter> described;
        for (const FieldLayout& f : describeLayout(d->status, d->inputMeta)) {
            Impl::TextParameter p;
            p.text = f.type == SQL_TEXT || f.type == SQL_VARYING;
            p.bytes = countsBytes(f.charSet);
            p.capacity = p.bytes ? f.length : f.length / bytesPerCharacter(f.charSet);
            described.push_back(p);
        }
        d->textParameters = std::move(described);
    }
    for (size_t i = 0; i < d->parameters.size(); ++i) {
        const Impl::TextParameter& p = (*d->textParameters)[i];
        const Value& value = d->parameters[i];
        if (!p.text || !d->bound[i] || value.kind() != Value::Kind::Text)
            continue;
        const QString& text = std::get<QString>(value.data());
        if (text.size() <= static_cast<qsizetype>(p.bytes ? p.capacity / 3 : p.capacity))
            continue; // fits however it is counted
        const qsizetype length = p.bytes ? text.toUtf8().size() : text.toUcs4().size();
        if (length > static_cast<qsizetype>(p.capacity))
            return false;
    }
    return true;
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
    });
    d->affected.reset();
    d->executed = true;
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
    std::unique_ptr<TextCache> texts;
};

Cursor::Cursor(std::shared_ptr<Statement::Impl> statement, Transaction& transaction)
    : d(std::make_unique<Impl>()), row_(statement->columns)
{
    d->statement = std::move(statement);
    d->transaction = &transaction;
    d->texts = std::make_unique<TextCache>(d->statement->outputLayout.size());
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
    decodeRow(d->status, *d->transaction, s.outputLayout, s.outputBuffer.data(), row_.values(), d->texts.get());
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
