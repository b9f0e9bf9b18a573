#pragma once
// One attachment to a Firebird database. The path decides embedded or
// remote, as the Firebird client does: a local path opens the file with the
// embedded engine; "host:path" or "host/port:path" goes to a server.
// Connections always use character set UTF8 and SQL dialect 3, and never
// prompt for a login.

#include <QString>

#include <memory>

namespace Firebird { class IAttachment; }

namespace db {

class Transaction;

struct ConnectionParams {
    QString path;
    QString user;
    QString password;
    QString role;
};

class Database {
public:
    static Database attach(const ConnectionParams& params);
    // Fails with gds::db_or_file_exists (or an I/O error) if the file exists.
    static Database create(const ConnectionParams& params, int pageSize = 16384); // pageSize > 0

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    bool isAttached() const;
    const ConnectionParams& params() const;
    void detach();
    // Detaches and deletes the database file.
    void drop();

    // Runs one SQL text as it stands, without parameters (scripts, DDL).
    // Never pass text that holds a user or file value: bind it instead.
    void executeImmediate(Transaction& transaction, const QString& sql);

    Firebird::IAttachment* handle() const;

private:
    struct Impl;
    explicit Database(std::unique_ptr<Impl> impl);
    static std::unique_ptr<Impl> connect(const ConnectionParams& params, int pageSize);
    std::unique_ptr<Impl> d;
};

} // namespace db
