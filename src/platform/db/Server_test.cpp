// Runs against the Firebird server on the loopback interface that the test
// script starts; it exports where and as whom.
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

using namespace db;

namespace {

class ServidorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = testdb::serverSettings();
        ASSERT_FALSE(server.host.isEmpty()) << "NORVALE_TEST_SERVER is not set: run the tests through make test";
        path = server.folder + QStringLiteral("/servidor-%1.fdb").arg(QCoreApplication::applicationPid());
        QFile::remove(path);
    }
    void TearDown() override { QFile::remove(path); }

    ConnectionParams remote(const QString& password) const
    {
        return {server.host + QLatin1Char(':') + path, server.user, password, QString()};
    }

    testdb::ServerSettings server;
    QString path;
};

} // namespace

TEST_F(ServidorTest, CreaConectaYLeePorTcp)
{
    {
        Database created = Database::create(remote(server.password));
        Transaction tr(created);
        created.executeImmediate(tr, QStringLiteral("CREATE TABLE T (NOMBRE VARCHAR(20), VALOR NUMERIC(15,2))"));
        tr.commit();
    }
    Database first = Database::attach(remote(server.password));
    Database second = Database::attach(remote(server.password));
    {
        Transaction tr(first);
        execute(tr, QStringLiteral("INSERT INTO T VALUES (:N, :V)"),
                {{"N", QStringLiteral("Compañía")}, {"V", Amount::fromScaled(12345)}});
        tr.commit();
    }
    Transaction tr(second, Transaction::Mode::ReadOnly);
    const auto row = queryOne(tr, QStringLiteral("SELECT NOMBRE, VALOR, CURRENT_USER FROM T"));
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[0].toText(), QStringLiteral("Compañía"));
    EXPECT_EQ((*row)[1].toAmount(), Amount::fromScaled(12300));
    EXPECT_EQ((*row)[2].toText(), server.user.toUpper());
    tr.commit();
    second.detach();
    first.drop();
}

TEST_F(ServidorTest, ClaveEquivocadaEsErrorDeIngreso)
{
    try {
        Database::attach(remote(server.password + QStringLiteral("-mala")));
        FAIL() << "signed in with a wrong password";
    } catch (const Error& e) {
        EXPECT_TRUE(e.hasCode(gds::login)) << e.text().toStdString();
    }
}
