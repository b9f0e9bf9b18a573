#include "tools/dbtool/ToolRunner.h"

#include "core/signin/PasswordScrambler.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

using namespace db;

namespace {

QStringList recordedScripts(const QString& path)
{
    Database database = Database::attach(testdb::embeddedParams(path));
    Transaction tr(database, Transaction::Mode::ReadOnly);
    QStringList names;
    for (const Row& row : queryAll(tr, QStringLiteral("SELECT SCAP_NOMBRE FROM SCRIPTS_APLICADOS ORDER BY 1")))
        names << row[0].toText();
    return names;
}

bool tableExists(const QString& path, const QString& table)
{
    Database database = Database::attach(testdb::embeddedParams(path));
    Transaction tr(database, Transaction::Mode::ReadOnly);
    return queryOne(tr, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"), {{"T", table}})
        .has_value();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(HerramientaBD, CreaActualizaYLlenaLaDemo)
{
    testdb::prepareEmbeddedClient();
    testdb::ScratchFolder folder;
    const QString location = folder.path(QStringLiteral("instalacion"));

    const ToolRun create = runTool({QStringLiteral("create"), location, QStringLiteral("002")});
    ASSERT_EQ(create.exitCode, 0) << create.err.toStdString();
    EXPECT_TRUE(QFile::exists(location + QStringLiteral("/datos/general.fdb")));
    EXPECT_TRUE(QFile::exists(location + QStringLiteral("/datos/002/norvale.fdb")));

    const ToolRun again = runTool({QStringLiteral("upgrade"), location});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("Nada que aplicar"))) << again.out.toStdString();

    const QString demoLocation = folder.path(QStringLiteral("demo"));
    const ToolRun demo = runTool({QStringLiteral("demo"), demoLocation});
    ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    Database company = Database::attach(testdb::embeddedParams(demoLocation + QStringLiteral("/datos/001/norvale.fdb")));
    Transaction tr(company, Transaction::Mode::ReadOnly);
    EXPECT_TRUE(queryOne(tr, QStringLiteral("SELECT 1 FROM USUARIO WHERE USER_COD = 'ADMIN'")));
    EXPECT_EQ((*queryOne(tr, QStringLiteral("SELECT COUNT(*) FROM PREFIJOS WHERE TIDO_COD BETWEEN 21 AND 25")))[0].toInt(), 15);
    EXPECT_GE((*queryOne(tr, QStringLiteral("SELECT COUNT(*) FROM BODEGA")))[0].toInt(), 2);
    Database shared = Database::attach(testdb::embeddedParams(demoLocation + QStringLiteral("/datos/general.fdb")));
    Transaction str(shared, Transaction::Mode::ReadOnly);
    EXPECT_EQ((*queryOne(str, QStringLiteral("SELECT COMP_COD FROM COMPANIA")))[0].toText(), QStringLiteral("001"));
}

TEST(HerramientaBD, EntradasMalasDanMensajeYCodigoDeSalida)
{
    testdb::prepareEmbeddedClient();
    testdb::ScratchFolder folder;
    const QString location = folder.path(QStringLiteral("inst"));
    ASSERT_EQ(runTool({QStringLiteral("create"), location}).exitCode, 0);

    struct Case { QStringList args; int exitCode; const char* says; };
    const Case cases[] = {
        {{"create", "servidor:"}, 2, "carpeta"},
        {{"create", "srv/abc:/x", "001"}, 2, "no es válido"},
        {{"create", location, "../x"}, 2, "no es válido"},
        {{"create", location, ".."}, 2, "no es válido"},
        {{"create", location}, 3, "ya existe"},
        {{"create", "127.0.0.1/1:/tmp/nada", "001"}, 4, "servidor"},
        {{"upgrade", folder.path("no-hay")}, 4, "general.fdb"},
        {{"frobnicate"}, 1, "desconocida"},
        {{"create"}, 1, "Argumentos"},
    };
    for (const Case& c : cases) {
        const ToolRun r = runTool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder.path("x")));
    const ToolRun help = runTool({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Códigos de salida")));
}

TEST(HerramientaBD, ScriptQueFallaSeDeshaceEntero)
{
    testdb::prepareEmbeddedClient();
    testdb::ScratchFolder folder;
    const QString scripts = folder.path(QStringLiteral("db"));
    writeFile(scripts + "/shared/0001_base.sql", "CREATE TABLE USUARIO (USUA_COD VARCHAR(10) NOT NULL PRIMARY KEY);\n");
    writeFile(scripts + "/company/0001_base.sql", "CREATE TABLE UNO (X INTEGER);\n");
    writeFile(scripts + "/company/0002_falla.sql",
              "CREATE TABLE DOS (X INTEGER);\n-- the next statement is wrong\nCREATE TABLE TRES (X NOEXISTE);\n");
    writeFile(scripts + "/company/0003_despues.sql", "CREATE TABLE CUATRO (X INTEGER);\n");
    const QString location = folder.path(QStringLiteral("inst"));

    const ToolRun r = runTool({QStringLiteral("create"), QStringLiteral("--scripts"), scripts, location, QStringLiteral("001")});
    EXPECT_EQ(r.exitCode, 5) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("0002_falla.sql"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("sentencia 2 (línea 3)"))) << r.err.toStdString();

    const QString company = location + QStringLiteral("/datos/001/norvale.fdb");
    EXPECT_EQ(recordedScripts(company), QStringList{QStringLiteral("0001_base.sql")});
    EXPECT_TRUE(tableExists(company, QStringLiteral("UNO")));
    EXPECT_FALSE(tableExists(company, QStringLiteral("DOS")));
    EXPECT_FALSE(tableExists(company, QStringLiteral("CUATRO")));

    // Once the script is mended, upgrade applies it and what follows.
    writeFile(scripts + "/company/0002_falla.sql", "CREATE TABLE DOS (X INTEGER);\n");
    const ToolRun fixed = runTool({QStringLiteral("upgrade"), QStringLiteral("--scripts"), scripts, location});
    ASSERT_EQ(fixed.exitCode, 0) << fixed.err.toStdString();
    EXPECT_EQ(recordedScripts(company).size(), 3);
    EXPECT_TRUE(tableExists(company, QStringLiteral("CUATRO")));
}

TEST(HerramientaBD, InstalaCarpetaLlavesYCifraComoElLanzador)
{
    testdb::ScratchFolder folder;
    const QString xdg = folder.path(QStringLiteral("etc"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), xdg);
    const QString install = folder.path(QStringLiteral("norvale"));

    const ToolRun r = runTool({QStringLiteral("install"), QStringLiteral("--random-keys"), install, QStringLiteral("srv:C:\\base")}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile cfg(install + QStringLiteral("/conexion.cfg"));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    EXPECT_EQ(cfg.readAll(), QByteArray("srv:C:\\base\r\n"));

    QSettings stored(xdg + QStringLiteral("/Orvik/Norvale2009.conf"), QSettings::NativeFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Directorio")).toString(), install);
    const signin::ScramblingKeys keys{stored.value("ClaveK1").toInt(), stored.value("ClaveK2").toInt(),
                                      stored.value("ClaveK3").toInt()};
    EXPECT_GT(keys[0], 0);

    const ToolRun s = runTool({QStringLiteral("scramble")}, env, QByteArray("masterkey\n"));
    ASSERT_EQ(s.exitCode, 0) << s.err.toStdString();
    const QString scrambled = s.out.chopped(1);
    EXPECT_NE(scrambled, QStringLiteral("masterkey"));
    EXPECT_EQ(signin::unscramble(scrambled, keys), QStringLiteral("masterkey"));

    // A second install keeps the keys the launcher already scrambles with.
    ASSERT_EQ(runTool({QStringLiteral("install"), install, QStringLiteral("/otra")}, env).exitCode, 0);
    QSettings again(xdg + QStringLiteral("/Orvik/Norvale2009.conf"), QSettings::NativeFormat);
    EXPECT_EQ(again.value("ClaveK1").toInt(), keys[0]);

    QProcessEnvironment empty = env;
    empty.insert(QStringLiteral("XDG_CONFIG_DIRS"), folder.path(QStringLiteral("vacio")));
    EXPECT_EQ(runTool({QStringLiteral("scramble")}, empty, QByteArray("x\n")).exitCode, 7);
}

TEST(HerramientaBD, InstalaLasLlavesDelLanzadorDesdeLaEntradaOUnArchivo)
{
    testdb::ScratchFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), folder.path(QStringLiteral("etc")));
    const QString install = folder.path(QStringLiteral("norvale"));
    auto storedKeys = [&] {
        QSettings s(folder.path(QStringLiteral("etc")) + QStringLiteral("/Orvik/Norvale2009.conf"), QSettings::NativeFormat);
        return QList<int>{s.value("ClaveK1", -1).toInt(), s.value("ClaveK2", -1).toInt(), s.value("ClaveK3", -1).toInt()};
    };

    // Without the launcher's keys a new installation is refused: random
    // ones would scramble passwords the launcher cannot match.
    const ToolRun none = runTool({QStringLiteral("install"), install, QStringLiteral("/datos")}, env);
    EXPECT_EQ(none.exitCode, 1) << none.err.toStdString();
    EXPECT_TRUE(none.err.contains(QStringLiteral("--keys-file"))) << none.err.toStdString();
    EXPECT_EQ(storedKeys(), (QList<int>{-1, -1, -1}));

    const ToolRun piped = runTool({QStringLiteral("install"), QStringLiteral("--keys-file"), QStringLiteral("-"), install,
                                   QStringLiteral("/datos")}, env, QByteArray("7 11\n200\n"));
    ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_EQ(storedKeys(), (QList<int>{7, 11, 200}));
    const ToolRun s = runTool({QStringLiteral("scramble")}, env, QByteArray("masterkey\n"));
    EXPECT_EQ(signin::unscramble(s.out.chopped(1), {7, 11, 200}), QStringLiteral("masterkey"));

    // A file replaces the keys stored, as when they are set to the launcher's.
    writeFile(folder.path(QStringLiteral("llaves")), "3\n5\n9\n");
    ASSERT_EQ(runTool({QStringLiteral("install"), QStringLiteral("--keys-file"), folder.path(QStringLiteral("llaves")),
                       install, QStringLiteral("/datos")}, env).exitCode, 0);
    EXPECT_EQ(storedKeys(), (QList<int>{3, 5, 9}));

    for (const QByteArray& bad : {QByteArray("1 2"), QByteArray("1 2 3 4"), QByteArray("1 x 3"), QByteArray("1 2 256")}) {
        const ToolRun r = runTool({QStringLiteral("install"), QStringLiteral("--keys-file"), QStringLiteral("-"), install,
                                   QStringLiteral("/datos")}, env, bad);
        EXPECT_EQ(r.exitCode, 2) << bad.toStdString();
    }
    EXPECT_EQ(storedKeys(), (QList<int>{3, 5, 9}));
}

TEST(HerramientaBD, ElRolSoloLeeUsuariosAccesosYConfiguracion)
{
    testdb::prepareEmbeddedClient();
    testdb::ScratchFolder folder;
    const QString location = folder.path(QStringLiteral("demo"));
    ASSERT_EQ(runTool({QStringLiteral("demo"), location}).exitCode, 0);
    const QString company = location + QStringLiteral("/datos/001/norvale.fdb");
    const QString shared = location + QStringLiteral("/datos/general.fdb");
    {
        // A write right an earlier installation gave goes with the next upgrade.
        Database database = Database::attach(testdb::embeddedParams(company));
        Transaction tr(database);
        database.executeImmediate(tr, QStringLiteral("GRANT UPDATE ON USUARIO TO ROLE NORVALE_COMPRAS"));
        tr.commit();
    }
    ASSERT_EQ(runTool({QStringLiteral("upgrade"), location}).exitCode, 0);

    constexpr std::intptr_t noPrivilege = 335544352;
    struct Case { const QString& path; const char* sql; bool allowed; };
    const Case cases[] = {
        {shared, "UPDATE USUARIO SET USUA_ADMIN = 'S'", false},
        {company, "UPDATE USUARIO SET SUCU_ID = 0", false},
        {company, "DELETE FROM ACCESO_USUARIO", false},
        {company, "UPDATE CONFIGURACION SET CONF_VALOR = 'X'", false},
        {company, "INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD) VALUES ('A', 'B', 'C')", false},
        {shared, "SELECT COUNT(*) FROM USUARIO", true},
        {company, "SELECT COUNT(*) FROM CONFIGURACION", true},
        {company, "UPDATE PREFIJOS SET PREF_ACTUAL = PREF_ACTUAL", true},
    };
    for (const Case& c : cases) {
        // The demo's clerk, through the module's role, as the module connects.
        Database database = Database::attach({c.path, QStringLiteral("COMPRAS1"), QString(), QStringLiteral("NORVALE_COMPRAS")});
        Transaction tr(database);
        try {
            execute(tr, QString::fromUtf8(c.sql));
            EXPECT_TRUE(c.allowed) << c.sql;
        } catch (const Error& e) {
            EXPECT_FALSE(c.allowed) << c.sql << ": " << e.text().toStdString();
            EXPECT_TRUE(e.hasCode(noPrivilege)) << c.sql << ": " << e.text().toStdString();
        }
        tr.rollback();
    }
}
