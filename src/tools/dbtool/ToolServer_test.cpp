// The tool against the loopback Firebird server the test script starts.
#include "tools/dbtool/ToolRunner.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

using namespace db;

TEST(HerramientaBDServidor, CreaActualizaYLlenaLaDemoEnElServidor)
{
    const testdb::ServerSettings server = testdb::serverSettings();
    ASSERT_FALSE(server.host.isEmpty()) << "NORVALE_TEST_SERVER is not set: run the tests through make test";
    const QString folder = server.folder + QStringLiteral("/herramienta-%1").arg(QCoreApplication::applicationPid());
    const QString location = server.host + QLatin1Char(':') + folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NORVALE_DB_PASSWORD"), server.password);
    const QStringList as = {QStringLiteral("--user"), server.user};

    const ToolRun create = runTool(QStringList{"create"} + as + QStringList{location, "001"}, env);
    ASSERT_EQ(create.exitCode, 0) << create.err.toStdString();
    const ToolRun upgrade = runTool(QStringList{"upgrade"} + as + QStringList{location, "001"}, env);
    ASSERT_EQ(upgrade.exitCode, 0) << upgrade.err.toStdString();
    EXPECT_TRUE(upgrade.out.contains(QStringLiteral("Nada que aplicar"))) << upgrade.out.toStdString();
    const ToolRun twice = runTool(QStringList{"create"} + as + QStringList{location, "001"}, env);
    EXPECT_EQ(twice.exitCode, 3) << twice.err.toStdString();

    const QString demo = location + QStringLiteral("-demo");
    const ToolRun filled = runTool(QStringList{"demo"} + as + QStringList{demo}, env);
    ASSERT_EQ(filled.exitCode, 0) << filled.err.toStdString();
    const ToolRun granted = runTool(QStringList{"grant"} + as + QStringList{demo, "001", server.user}, env);
    EXPECT_EQ(granted.exitCode, 0) << granted.err.toStdString();

    testdb::prepareEmbeddedClient();
    Database company = Database::attach({demo + QStringLiteral("/datos/001/norvale.fdb"), server.user, server.password,
                                         QStringLiteral("NORVALE_COMPRAS")});
    Transaction tr(company, Transaction::Mode::ReadOnly);
    EXPECT_TRUE(queryOne(tr, QStringLiteral("SELECT 1 FROM USUARIO WHERE USER_COD = 'ADMIN'")));
    EXPECT_EQ((*queryOne(tr, QStringLiteral("SELECT CURRENT_ROLE FROM RDB$DATABASE")))[0].toText(),
              QStringLiteral("NORVALE_COMPRAS"));
    tr.commit();
    company.detach();

    const ToolRun wrong = runTool(QStringList{"upgrade", "--user", server.user, location, "001"},
                                  QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(wrong.exitCode, 4) << wrong.err.toStdString();
    QDir(folder).removeRecursively();
    QDir(folder + QStringLiteral("-demo")).removeRecursively();
}
