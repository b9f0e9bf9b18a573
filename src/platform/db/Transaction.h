#pragma once
// A transaction scope: read committed, record versions, waiting on locks,
// never commit-retaining. Leaving the scope without commit() rolls back.

#include <memory>

namespace Firebird { class ITransaction; }

namespace db {

class Database;

class Transaction {
public:
    enum class Mode {
        ReadWrite,
        ReadOnly, // for cursors that only read; cheap in Firebird 3
    };

    explicit Transaction(Database& database, Mode mode = Mode::ReadWrite);
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    ~Transaction();

    void commit();
    void rollback();
    bool isActive() const;
    Database& database() const;
    Firebird::ITransaction* handle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace db
