#pragma once
// A prepared statement. Parameters are named (:NIT) or positional (?), and
// every value reaches the server bound, never spliced into the text. Values
// are sent in their own type and Firebird converts them to the parameter's
// type (an Amount bound to a NUMERIC(15,2) is reduced to two decimals by the
// server, which is where the column's scale is decided).

#include "platform/db/Error.h"
#include "platform/db/Row.h"
#include "platform/db/Value.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace db {

class Database;
class Transaction;
class Cursor;

using Bindings = std::vector<std::pair<QString, Value>>;

class Statement {
public:
    // Prepares in the given transaction (Firebird needs one to read metadata).
    Statement(Transaction& transaction, const QString& sql);
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    int parameterCount() const;
    QStringList parameterNames() const;
    void bind(const QString& name, const Value& value);
    void bind(const QString& name, Value&& value);
    void bind(int position, const Value& value); // 0-based
    void bind(int position, Value&& value);
    void bind(const Bindings& bindings);
    void clearBindings();
    // Whether every text bound fits the parameter it goes to: the server
    // refuses a longer one as a string truncation. Look-ups ask first, since
    // a value longer than its column cannot name a row.
    bool boundTextsFit() const;

    // Runs a statement; returns the row it produces, if any: the outputs of
    // EXECUTE PROCEDURE, the RETURNING values, or the first row of a SELECT.
    std::optional<Row> execute(Transaction& transaction);
    std::uint64_t affectedRows() const;

    // Opens a cursor; the cursor keeps the statement alive.
    Cursor open(Transaction& transaction);

    const ColumnSet& columns() const;

private:
    friend class Cursor;
    size_t nameEntry(const QString& name);
    size_t checkedPosition(int position) const;
    struct Impl;
    std::shared_ptr<Impl> d;
};

class Cursor {
public:
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    ~Cursor();

    // Fetches the next row into row(); false at the end.
    bool next();
    const Row& row() const { return row_; }
    // Moves the fetched values out (the next fetch fills the vector again),
    // for callers that keep every row.
    void takeValues(std::vector<Value>& out) { out.swap(row_.values()); }
    void close();

private:
    friend class Statement;
    struct Impl;
    Cursor(std::shared_ptr<Statement::Impl> statement, Transaction& transaction);
    std::unique_ptr<Impl> d;
    Row row_;
};

// Convenience for one-off statements.
std::optional<Row> queryOne(Transaction& transaction, const QString& sql, const Bindings& bindings = {});
std::vector<Row> queryAll(Transaction& transaction, const QString& sql, const Bindings& bindings = {});
std::uint64_t execute(Transaction& transaction, const QString& sql, const Bindings& bindings = {});

} // namespace db
