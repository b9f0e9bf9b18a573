#include "tools/dbtool/RoleGrants.h"

#include "platform/db/Database.h"
#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace dbtool {

namespace {

const QString roleExists = QStringLiteral(R"sql(
    SELECT 1 FROM RDB$ROLES WHERE RDB$ROLE_NAME = :ROL)sql");

const QString userTables = QStringLiteral(R"sql(
    SELECT RDB$RELATION_NAME FROM RDB$RELATIONS
     WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
       AND RDB$RELATION_NAME <> 'SCRIPTS_APLICADOS'
     ORDER BY 1)sql");

const QString userProcedures = QStringLiteral(R"sql(
    SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES
     WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$PACKAGE_NAME IS NULL
     ORDER BY 1)sql");

const QString userGenerators = QStringLiteral(R"sql(
    SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS
     WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0
     ORDER BY 1)sql");

QStringList names(db::Transaction& tr, const QString& sql)
{
    QStringList out;
    for (const db::Row& row : db::queryAll(tr, sql))
        out << row[0].toText();
    return out;
}

} // namespace

void refreshRoleRights(db::Database& database)
{
    const QString role = db::checkedIdentifier(QLatin1String(moduleRole));
    {
        // The role must be committed before rights can be granted to it.
        db::Transaction create(database);
        if (!db::queryOne(create, roleExists, {{QStringLiteral("ROL"), role}}))
            database.executeImmediate(create, QStringLiteral("CREATE ROLE ") + role);
        create.commit();
    }
    db::Transaction tr(database);
    // Names come from the system tables and still pass the identifier check.
    for (const QString& table : names(tr, userTables))
        database.executeImmediate(tr, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO ROLE %2")
                                          .arg(db::checkedIdentifier(table), role));
    for (const QString& procedure : names(tr, userProcedures))
        database.executeImmediate(tr, QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO ROLE %2")
                                          .arg(db::checkedIdentifier(procedure), role));
    for (const QString& generator : names(tr, userGenerators))
        database.executeImmediate(tr, QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO ROLE %2")
                                          .arg(db::checkedIdentifier(generator), role));
    tr.commit();
}

void grantRoleToUsers(db::Database& database, const QStringList& users)
{
    const QString role = db::checkedIdentifier(QLatin1String(moduleRole));
    db::Transaction tr(database);
    for (const QString& user : users)
        database.executeImmediate(tr, QStringLiteral("GRANT %1 TO USER %2")
                                          .arg(role, db::quotedIdentifier(user)));
    tr.commit();
}

} // namespace dbtool
