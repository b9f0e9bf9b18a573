#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

class ErroresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Transaction tr(scratch.db());
        scratch.db().executeImmediate(tr, QStringLiteral(
            "CREATE TABLE PADRE (P_COD VARCHAR(4) NOT NULL, CONSTRAINT PK_PADRE PRIMARY KEY (P_COD))"));
        scratch.db().executeImmediate(tr, QStringLiteral(
            "CREATE TABLE HIJO (H_ID INTEGER NOT NULL PRIMARY KEY, P_COD VARCHAR(4), "
            "CONSTRAINT FK_HIJO_PADRE FOREIGN KEY (P_COD) REFERENCES PADRE (P_COD))"));
        tr.commit();
        Transaction data(scratch.db());
        execute(data, QStringLiteral("INSERT INTO PADRE VALUES ('A')"));
        data.commit();
    }

    Error failureOf(const QString& sql)
    {
        Transaction tr(scratch.db());
        try {
            execute(tr, sql);
        } catch (const Error& e) {
            return e;
        }
        ADD_FAILURE() << "no error for " << sql.toStdString();
        return Error::client(QString());
    }

    testdb::ScratchDatabase scratch;
};

} // namespace

TEST_F(ErroresTest, LlaveDuplicadaTraeCodigoRestriccionYTabla)
{
    const Error e = failureOf(QStringLiteral("INSERT INTO PADRE VALUES ('A')"));
    EXPECT_TRUE(e.hasCode(gds::unique_key_violation));
    EXPECT_TRUE(e.stringArguments().contains(QStringLiteral("PK_PADRE")));
    EXPECT_TRUE(e.stringArguments().contains(QStringLiteral("PADRE")));
    EXPECT_EQ(e.sqlState(), QStringLiteral("23000"));
    EXPECT_EQ(e.sqlCode(), -803);
}

TEST_F(ErroresTest, LlaveForaneaTraeCodigoYRestriccion)
{
    const Error e = failureOf(QStringLiteral("INSERT INTO HIJO VALUES (1, 'ZZ')"));
    EXPECT_TRUE(e.hasCode(gds::foreign_key));
    EXPECT_TRUE(e.stringArguments().contains(QStringLiteral("FK_HIJO_PADRE")));
    EXPECT_EQ(e.sqlCode(), -530);
}

TEST(ErroresConexion, ArchivoInexistenteEsErrorDeEntradaSalidaConElArchivo)
{
    testdb::ScratchFolder folder;
    const QString missing = folder.path(QStringLiteral("no-existe.fdb"));
    testdb::prepareEmbeddedClient();
    try {
        Database::attach(testdb::embeddedParams(missing));
        FAIL() << "attached a missing file";
    } catch (const Error& e) {
        EXPECT_TRUE(e.hasCode(gds::io_error)) << e.text().toStdString();
        EXPECT_TRUE(e.stringArguments().join(u' ').contains(QStringLiteral("no-existe.fdb")))
            << e.stringArguments().join(u'|').toStdString();
    }
}

TEST(ErroresConexion, PuertoCerradoEsErrorDeRedConElServidor)
{
    testdb::prepareEmbeddedClient();
    try {
        // Nothing listens on port 1 of the loopback interface.
        Database::attach({QStringLiteral("127.0.0.1/1:/tmp/x.fdb"), QStringLiteral("SYSDBA"),
                          QStringLiteral("x"), QString()});
        FAIL() << "connected to a closed port";
    } catch (const Error& e) {
        EXPECT_TRUE(e.hasCode(gds::network_error)) << e.text().toStdString();
        EXPECT_TRUE(e.stringArguments().contains(QStringLiteral("127.0.0.1")))
            << e.stringArguments().join(u'|').toStdString();
    }
}
