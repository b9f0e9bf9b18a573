#include "tools/dbtool/Installation.h"

#include "tools/dbtool/RoleGrants.h"
#include "tools/dbtool/ToolError.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Identifier.h"
#include "platform/db/Migrations.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>

namespace dbtool {

namespace {

ToolError connectionFailure(const db::Error& e, const QString& path)
{
    if (e.hasCode(db::gds::network_error))
        return ToolError(ExitCode::Unreachable,
                         QStringLiteral("No se pudo conectar con el servidor %1: %2")
                             .arg(e.stringArguments().value(0), e.text()));
    if (e.hasCode(db::gds::login))
        return ToolError(ExitCode::Unreachable, QStringLiteral("Usuario o clave incorrectos para %1.").arg(path));
    if (e.hasCode(db::gds::io_error))
        return ToolError(ExitCode::Unreachable, QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(path, e.text()));
    return ToolError(ExitCode::DatabaseError, QStringLiteral("Error de la base de datos %1: %2").arg(path, e.text()));
}

ToolError scriptFailure(const db::ScriptFailure& f, const QString& path)
{
    QString message = QStringLiteral("Falló el script %1 en la sentencia %2 (línea %3) sobre %4:\n%5")
                          .arg(f.script)
                          .arg(f.statement)
                          .arg(f.line)
                          .arg(path, f.reason);
    message += QStringLiteral("\nLa base de datos quedó con los scripts anteriores aplicados; %1 no se registró.")
                   .arg(f.script);
    return ToolError(ExitCode::ScriptFailed, message);
}

} // namespace

Installation::Installation(Location location, Credentials credentials, QString scriptsRoot, Say say)
    : location_(std::move(location))
    , credentials_(std::move(credentials))
    , scriptsRoot_(std::move(scriptsRoot))
    , say_(std::move(say))
{
    if (credentials_.user.isEmpty())
        credentials_.user = QStringLiteral("SYSDBA");
    if (!QFileInfo(scriptsRoot_ + QStringLiteral("/company")).isDir())
        throw ToolError(ExitCode::BadArgument,
                        QStringLiteral("No se encontraron los scripts de la base de datos en %1.").arg(scriptsRoot_));
}

void Installation::requireCompanyCode(const QString& company) const
{
    if (!isValidCompanyCode(company))
        throw ToolError(ExitCode::BadArgument,
                        QStringLiteral("El código de compañía \"%1\" no es válido: deben ser tres letras o dígitos.")
                            .arg(company));
}

db::Database Installation::open(const QString& path)
{
    const QString clientPath = location_.clientPrefix() + path;
    try {
        return db::Database::attach({clientPath, credentials_.user, credentials_.password, QString()});
    } catch (const db::Error& e) {
        throw connectionFailure(e, clientPath);
    }
}

db::Database Installation::createDatabase(const QString& path, const QString& localFolder)
{
    const QString clientPath = location_.clientPrefix() + path;
    if (!location_.isRemote() || location_.isLoopback()) {
        // The engine does not create folders; on this machine we can.
        if (!QDir().mkpath(localFolder) && !location_.isRemote())
            throw ToolError(ExitCode::BadArgument, QStringLiteral("No se pudo crear la carpeta %1.").arg(localFolder));
    }
    if (!location_.isRemote() && QFileInfo::exists(path))
        throw ToolError(ExitCode::AlreadyExists, QStringLiteral("La base de datos %1 ya existe.").arg(path));
    if (location_.isRemote()) {
        // A server tells whether a file exists only by opening it.
        try {
            db::Database existing =
                db::Database::attach({clientPath, credentials_.user, credentials_.password, QString()});
            throw ToolError(ExitCode::AlreadyExists, QStringLiteral("La base de datos %1 ya existe.").arg(clientPath));
        } catch (const db::Error& e) {
            if (!e.hasCode(db::gds::io_error))
                throw connectionFailure(e, clientPath);
        }
    }
    try {
        say_(QStringLiteral("Creando %1").arg(clientPath));
        return db::Database::create({clientPath, credentials_.user, credentials_.password, QString()});
    } catch (const db::Error& e) {
        if (e.hasCode(db::gds::db_or_file_exists))
            throw ToolError(ExitCode::AlreadyExists, QStringLiteral("La base de datos %1 ya existe.").arg(clientPath));
        throw connectionFailure(e, clientPath);
    }
}

UpgradeResult Installation::applyScripts(db::Database& database, const QString& path, const QString& folder,
                                         const QString& recordPrefix)
{
    UpgradeResult result{location_.clientPrefix() + path, {}};
    try {
        db::Migrations migrations(database, recordPrefix);
        result.applied = migrations.applyPending(folder, [&](const QString& script) {
            say_(QStringLiteral("  aplicando %1").arg(script));
        });
        refreshRoleRights(database);
    } catch (const db::ScriptFailure& f) {
        throw scriptFailure(f, result.database);
    } catch (const db::Error& e) {
        throw ToolError(ExitCode::DatabaseError,
                        QStringLiteral("Error de la base de datos %1: %2").arg(result.database, e.text()));
    }
    return result;
}

void Installation::createShared()
{
    db::Database database = createDatabase(location_.sharedPath(), location_.folder + QStringLiteral("/datos"));
    applyScripts(database, location_.sharedPath(), scriptsRoot_ + QStringLiteral("/shared"));
}

void Installation::createCompany(const QString& company)
{
    requireCompanyCode(company);
    db::Database database = createDatabase(location_.companyPath(company), location_.companyFolder(company));
    applyScripts(database, location_.companyPath(company), scriptsRoot_ + QStringLiteral("/company"));
}

QStringList Installation::localCompanies() const
{
    QStringList companies;
    const QDir datos(location_.folder + QStringLiteral("/datos"));
    for (const QString& name : datos.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (isValidCompanyCode(name) && QFileInfo::exists(location_.companyPath(name)))
            companies << name;
    }
    return companies;
}

std::vector<UpgradeResult> Installation::upgrade(const QStringList& requested)
{
    QStringList companies = requested;
    if (companies.isEmpty()) {
        if (location_.isRemote())
            throw ToolError(ExitCode::Usage,
                            QStringLiteral("En un servidor indique las compañías que se actualizan."));
        companies = localCompanies();
    }
    for (const QString& c : companies)
        requireCompanyCode(c);

    std::vector<UpgradeResult> results;
    {
        db::Database shared = open(location_.sharedPath());
        results.push_back(applyScripts(shared, location_.sharedPath(), scriptsRoot_ + QStringLiteral("/shared")));
    }
    for (const QString& company : companies) {
        db::Database database = open(location_.companyPath(company));
        results.push_back(applyScripts(database, location_.companyPath(company), scriptsRoot_ + QStringLiteral("/company")));
    }
    return results;
}

void Installation::createDemo()
{
    const QString company = demoCompany();
    createShared();
    createCompany(company);
    {
        db::Database shared = open(location_.sharedPath());
        applyScripts(shared, location_.sharedPath(), scriptsRoot_ + QStringLiteral("/demo/shared"),
                     QStringLiteral("demo/"));
    }
    QStringList users;
    {
        db::Database database = open(location_.companyPath(company));
        applyScripts(database, location_.companyPath(company), scriptsRoot_ + QStringLiteral("/demo/company"),
                     QStringLiteral("demo/"));
        db::Transaction tr(database, db::Transaction::Mode::ReadOnly);
        for (const db::Row& row : db::queryAll(tr, QStringLiteral("SELECT USER_COD FROM USUARIO ORDER BY USER_COD")))
            users << row[0].toText();
    }
    // The demo's users work through the module's role, as real users do.
    grant(company, users);
}

void Installation::grant(const QString& company, const QStringList& users)
{
    requireCompanyCode(company);
    try {
        db::Database shared = open(location_.sharedPath());
        grantRoleToUsers(shared, users);
        db::Database database = open(location_.companyPath(company));
        grantRoleToUsers(database, users);
    } catch (const db::Error& e) {
        throw ToolError(ExitCode::DatabaseError, QStringLiteral("No se pudo conceder el rol: %1").arg(e.text()));
    }
}

void Installation::serverUser(const QString& company, const QString& user, const QString& password)
{
    requireCompanyCode(company);
    if (!location_.isRemote())
        throw ToolError(ExitCode::Usage,
                        QStringLiteral("Los usuarios se crean en un servidor: la ubicación debe ser servidor:carpeta."));
    if (password.isEmpty())
        throw ToolError(ExitCode::BadArgument, QStringLiteral("La clave del usuario está vacía."));
    QString name;
    try {
        name = db::checkedIdentifier(user.toUpper());
    } catch (const db::Error&) {
        throw ToolError(ExitCode::BadArgument, QStringLiteral("El nombre de usuario \"%1\" no es válido.").arg(user));
    }
    // User management takes no parameters: the password goes in bound, and
    // the block quotes it into the statement it runs.
    const QString createUser = QStringLiteral(
        "EXECUTE BLOCK (CLAVE VARCHAR(255) CHARACTER SET UTF8 = :CLAVE) AS BEGIN "
        "EXECUTE STATEMENT 'CREATE OR ALTER USER %1 PASSWORD ''' || REPLACE(CLAVE, '''', '''''') || "
        "''' USING PLUGIN Srp'; END").arg(name);
    try {
        db::Database shared = open(location_.sharedPath());
        db::Transaction tr(shared);
        db::execute(tr, createUser, {{QStringLiteral("CLAVE"), password}});
        tr.commit();
    } catch (const db::Error& e) {
        throw ToolError(ExitCode::DatabaseError,
                        QStringLiteral("No se pudo crear el usuario %1 en el servidor: %2").arg(name, e.text()));
    }
    grant(company, {name});
}

} // namespace dbtool
