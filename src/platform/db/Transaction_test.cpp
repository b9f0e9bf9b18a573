#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

std::int64_t rowCount(Database& db)
{
    Transaction tr(db, Transaction::Mode::ReadOnly);
    return (*queryOne(tr, QStringLiteral("SELECT COUNT(*) FROM T")))[0].toInt();
}

} // namespace

TEST(Transacciones, AmbitoSinCommitNoDejaNada)
{
    testdb::ScratchDatabase scratch;
    {
        Transaction ddl(scratch.db());
        scratch.db().executeImmediate(ddl, QStringLiteral("CREATE TABLE T (X INTEGER)"));
        ddl.commit();
    }
    {
        Transaction tr(scratch.db());
        execute(tr, QStringLiteral("INSERT INTO T VALUES (1)"));
        // Leaves the scope without commit.
    }
    EXPECT_EQ(rowCount(scratch.db()), 0);
    {
        Transaction tr(scratch.db());
        execute(tr, QStringLiteral("INSERT INTO T VALUES (2)"));
        tr.commit();
        EXPECT_FALSE(tr.isActive());
        EXPECT_THROW(tr.commit(), Error);
    }
    EXPECT_EQ(rowCount(scratch.db()), 1);
}

TEST(Transacciones, LecturaComprometidaVeLoQueOtraConexionConfirma)
{
    testdb::ScratchDatabase scratch;
    {
        Transaction ddl(scratch.db());
        scratch.db().executeImmediate(ddl, QStringLiteral("CREATE TABLE T (X INTEGER)"));
        ddl.commit();
    }
    Database other = Database::attach(testdb::embeddedParams(scratch.path()));
    Transaction reader(other, Transaction::Mode::ReadOnly);
    EXPECT_EQ((*queryOne(reader, QStringLiteral("SELECT COUNT(*) FROM T")))[0].toInt(), 0);
    {
        Transaction writer(scratch.db());
        execute(writer, QStringLiteral("INSERT INTO T VALUES (1)"));
        writer.commit();
    }
    EXPECT_EQ((*queryOne(reader, QStringLiteral("SELECT COUNT(*) FROM T")))[0].toInt(), 1);
    EXPECT_THROW(execute(reader, QStringLiteral("INSERT INTO T VALUES (3)")), Error);
}
