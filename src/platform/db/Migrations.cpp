#include "platform/db/Migrations.h"

#include "platform/db/Database.h"
#include "platform/db/SqlScript.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>

namespace db {

namespace {

const QString recordTableExists = QStringLiteral(R"sql(
    SELECT 1 FROM RDB$RELATIONS
     WHERE RDB$RELATION_NAME = 'SCRIPTS_APLICADOS')sql");

const QString createRecordTable = QStringLiteral(R"sql(
    CREATE TABLE SCRIPTS_APLICADOS (
        SCAP_NOMBRE VARCHAR(100) NOT NULL,
        SCAP_SUMA   VARCHAR(64)  NOT NULL,
        SCAP_FECHA  TIMESTAMP    DEFAULT CURRENT_TIMESTAMP NOT NULL,
        CONSTRAINT PK_SCRIPTS_APLICADOS PRIMARY KEY (SCAP_NOMBRE)))sql");

const QString selectApplied = QStringLiteral(R"sql(
    SELECT SCAP_NOMBRE FROM SCRIPTS_APLICADOS ORDER BY SCAP_NOMBRE)sql");

const QString insertApplied = QStringLiteral(R"sql(
    INSERT INTO SCRIPTS_APLICADOS (SCAP_NOMBRE, SCAP_SUMA)
    VALUES (:NOMBRE, :SUMA))sql");

} // namespace

ScriptFailure::ScriptFailure(QString script_, int statement_, int line_, QString statementText_,
                             QString reason_, std::optional<Error> error_)
    : std::runtime_error(QStringLiteral("%1, sentencia %2 (línea %3): %4")
                             .arg(script_)
                             .arg(statement_)
                             .arg(line_)
                             .arg(reason_)
                             .toStdString())
    , script(std::move(script_))
    , statement(statement_)
    , line(line_)
    , statementText(std::move(statementText_))
    , reason(std::move(reason_))
    , error(std::move(error_))
{
}

QStringList scriptFiles(const QString& folder)
{
    QDir dir(folder);
    return dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

Migrations::Migrations(Database& database, QString recordPrefix)
    : database_(database), recordPrefix_(std::move(recordPrefix))
{
}

void Migrations::ensureRecordTable()
{
    Transaction check(database_, Transaction::Mode::ReadOnly);
    if (queryOne(check, recordTableExists))
        return;
    check.commit();
    Transaction create(database_);
    database_.executeImmediate(create, createRecordTable);
    create.commit();
}

QStringList Migrations::applied()
{
    ensureRecordTable();
    Transaction tr(database_, Transaction::Mode::ReadOnly);
    QStringList names;
    for (const Row& row : queryAll(tr, selectApplied))
        names << row[0].toText();
    return names;
}

QStringList Migrations::pending(const QString& folder)
{
    const QStringList done = applied();
    const QSet<QString> doneSet(done.begin(), done.end());
    QStringList todo;
    for (const QString& name : scriptFiles(folder)) {
        if (!doneSet.contains(recordPrefix_ + name))
            todo << name;
    }
    return todo;
}

QStringList Migrations::applyPending(const QString& folder,
                                     const std::function<void(const QString& script)>& progress)
{
    QStringList appliedNow;
    for (const QString& name : pending(folder)) {
        if (progress)
            progress(name);
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw ScriptFailure(name, 0, 0, {}, QStringLiteral("no se pudo leer el archivo"));
        const QByteArray content = file.readAll();
        std::vector<ScriptStatement> statements;
        try {
            statements = splitScript(QString::fromUtf8(content));
        } catch (const ScriptSyntaxError& e) {
            throw ScriptFailure(name, 0, e.line(), {}, e.message());
        }

        Transaction tr(database_);
        for (size_t i = 0; i < statements.size(); ++i) {
            try {
                database_.executeImmediate(tr, statements[i].text);
            } catch (const Error& e) {
                throw ScriptFailure(name, static_cast<int>(i + 1), statements[i].line, statements[i].text, e.text(), e);
            }
        }
        const QString sum = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
        execute(tr, insertApplied, {{QStringLiteral("NOMBRE"), recordPrefix_ + name}, {QStringLiteral("SUMA"), sum}});
        tr.commit();
        appliedNow << name;
    }
    return appliedNow;
}

} // namespace db
