#include "tools/dbtool/RoleGrants.h"

#include "platform/db/Database.h"
#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QSet>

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

// Tables the module only reads: the users, their access and the
// configuration belong to the suite's administration (a clerk who could
// write USUARIO could make himself administrator), and the other modules'
// documents are only looked at when numbering.
const QSet<QString> readOnlyTables = {
    // both databases
    QStringLiteral("USUARIO"),
    // shared database
    QStringLiteral("COMPANIA"),
    // company database
    QStringLiteral("ACCESO_USUARIO"), QStringLiteral("CONFIGURACION"),
    QStringLiteral("FACTURAS"), QStringLiteral("REMISIONES_VENTA"), QStringLiteral("DEVOLUCIONES_VENTAS"),
    QStringLiteral("PEDIDOS"), QStringLiteral("COTIZACIONES"), QStringLiteral("RUTERO"),
    QStringLiteral("NOTAS_DEBITO_CLIENTES"), QStringLiteral("NOTAS_CREDITO_CLIENTES"),
    QStringLiteral("APLICACION_CLIENTE"), QStringLiteral("PAGOS_CLIENTES"), QStringLiteral("ANTICIPOS_CLIENTE"),
    QStringLiteral("RECIBOS_CAJA"), QStringLiteral("CAMBIO_DOCUMENTOS"), QStringLiteral("CONSIGNA_TARJETAS"),
    QStringLiteral("RECIBO_PROVISIONAL"), QStringLiteral("TRASLADOS_CAJA"), QStringLiteral("DEVOLUCION_CHEQUES"),
    QStringLiteral("CARGA_REMESA"), QStringLiteral("TIQUETE_PASAJERO"), QStringLiteral("MANIFIESTO_CARGA"),
    QStringLiteral("PLANILLA_PASAJEROS"),
};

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
    for (const QString& table : names(tr, userTables)) {
        const QString name = db::checkedIdentifier(table);
        if (readOnlyTables.contains(table)) {
            // Installations made before keep no write right they once had.
            database.executeImmediate(tr, QStringLiteral("REVOKE INSERT, UPDATE, DELETE ON %1 FROM ROLE %2").arg(name, role));
            database.executeImmediate(tr, QStringLiteral("GRANT SELECT ON %1 TO ROLE %2").arg(name, role));
        } else {
            database.executeImmediate(tr, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO ROLE %2")
                                              .arg(name, role));
        }
    }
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
