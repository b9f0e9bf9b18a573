#include "app/testing/InstalacionDePrueba.h"

#include "app/signin/Ubicacion.h"
#include "core/signin/PasswordScrambler.h"
#include "platform/db/Migrations.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallSettings.h"
#include "tools/dbtool/RoleGrants.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

const signin::ScramblingKeys llaves{7, 11, 13};

void llene(const QString& ruta, const QString& demo, const QStringList& usuarios)
{
    db::Database base = db::Database::attach(db::testdb::embeddedParams(ruta));
    db::Migrations(base, QStringLiteral("demo/")).applyPending(QStringLiteral(NORVALE_DB_SCRIPTS_DIR "/demo/") + demo);
    dbtool::refreshRoleRights(base);
    dbtool::grantRoleToUsers(base, usuarios);
}

} // namespace

InstalacionDePrueba::InstalacionDePrueba(const QString& carpetaBases, const QStringList& otrosUsuarios)
    : bases_(carpetaBases.isEmpty() ? folder_.path(QStringLiteral("bases")) : carpetaBases)
{
    // Each test runs in a process of its own, so the settings folder is ours.
    qputenv("XDG_CONFIG_DIRS", folder_.path(QStringLiteral("etc")).toLocal8Bit());
    QDir().mkpath(instalacion());
    if (!settings::writeInstallFolder(instalacion()) || !settings::writeScramblingKeys(llaves))
        throw std::runtime_error("cannot write the test installation's settings");
    QFile cfg(instalacion() + QStringLiteral("/conexion.cfg"));
    if (!cfg.open(QIODevice::WriteOnly) || cfg.write(ubicacion().toLocal8Bit() + "\r\n") < 0)
        throw std::runtime_error("cannot write conexion.cfg");
    cfg.close();

    QDir().mkpath(ubicacion() + QStringLiteral("/datos/001"));
    const QString compartida = signin::rutaCompartida(ubicacion());
    const QString compania = signin::rutaCompania(ubicacion(), QStringLiteral("001"));
    db::testdb::copyOfTemplate(QStringLiteral("shared"), compartida);
    db::testdb::copyOfTemplate(QStringLiteral("company"), compania);
    // SINCOMP exists only in the shared database, SINNOMBRE only in the company's.
    const QStringList usuarios = QStringList{QStringLiteral("ADMIN"), QStringLiteral("COMPRAS1"),
                                             QStringLiteral("SINCOMP"), QStringLiteral("SINNOMBRE")}
        + otrosUsuarios;
    llene(compartida, QStringLiteral("shared"), usuarios);
    llene(compania, QStringLiteral("company"), usuarios);
    ejecute(QStringLiteral("compartida"), {QStringLiteral(
        "INSERT INTO USUARIO (USUA_COD, USUA_NOMBRE, USUA_ADMIN) VALUES ('SINCOMP', 'SIN COMPAÑIA', 'N')")});
    ejecute(QStringLiteral("compania"), {QStringLiteral(
        "INSERT INTO USUARIO (USER_COD, SUCU_ID) VALUES ('SINNOMBRE', 0)")});
    for (const QString& u : otrosUsuarios) {
        ejecute(QStringLiteral("compartida"),
                QStringLiteral("INSERT INTO USUARIO (USUA_COD, USUA_NOMBRE, USUA_ADMIN) VALUES (:U, 'USUARIO DE PRUEBA', 'S')"),
                {{QStringLiteral("U"), u}});
        ejecute(QStringLiteral("compania"), QStringLiteral("INSERT INTO USUARIO (USER_COD, SUCU_ID) VALUES (:U, 0)"),
                {{QStringLiteral("U"), u}});
    }
}

QString InstalacionDePrueba::claveCifrada(const QString& clave) const
{
    return *signin::scramble(clave, llaves);
}

void InstalacionDePrueba::ejecute(const QString& base, const QStringList& sentencias) const
{
    for (const QString& s : sentencias)
        ejecute(base, s, {});
}

void InstalacionDePrueba::ejecute(const QString& base, const QString& sentencia, const db::Bindings& valores) const
{
    const QString ruta = base == QLatin1String("compartida") ? signin::rutaCompartida(ubicacion())
                                                             : signin::rutaCompania(ubicacion(), QStringLiteral("001"));
    db::Database d = db::Database::attach(db::testdb::embeddedParams(ruta));
    db::Transaction tr(d);
    db::execute(tr, sentencia, valores);
    tr.commit();
}
