#pragma once
// Brings a database up to date with the ordered SQL scripts of a folder.
// Each script runs in one transaction together with its record in
// SCRIPTS_APLICADOS, so a script is either wholly applied and recorded or
// not at all; applying stops at the first failure.

#include "platform/db/Error.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace db {

class Database;

struct ScriptFailure : std::runtime_error {
    ScriptFailure(QString script, int statement, int line, QString statementText, QString reason,
                  std::optional<Error> error = std::nullopt);
    QString script;        // file name
    int statement = 0;     // 1-based position in the file
    int line = 0;          // first line of that statement
    QString statementText;
    QString reason;
    std::optional<Error> error;
};

// Script files of a folder in the order they are applied (name order).
QStringList scriptFiles(const QString& folder);

class Migrations {
public:
    // Scripts are recorded under recordPrefix + file name, so that several
    // folders (the schema, the demo rows) can be applied to one database.
    explicit Migrations(Database& database, QString recordPrefix = QString());

    QStringList applied(); // recorded names, prefix included
    QStringList pending(const QString& folder);
    // Applies what is pending; returns the names applied. Throws
    // ScriptFailure; what was applied before the failing script stays.
    QStringList applyPending(const QString& folder,
                             const std::function<void(const QString& script)>& progress = {});

private:
    void ensureRecordTable();
    Database& database_;
    QString recordPrefix_;
};

} // namespace db
