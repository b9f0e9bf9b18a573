#include "platform/db/SqlParameters.h"
#include "platform/db/SqlScript.h"

#include <gtest/gtest.h>

using namespace db;

TEST(ParametrosNombrados, SeVuelvenPosicionalesYSeRepiten)
{
    const ParsedSql p = parseNamedParameters(
        QStringLiteral("select * from t where nit = :nit and x = ? or nit2 = :NIT"));
    EXPECT_EQ(p.sql, QStringLiteral("select * from t where nit = ? and x = ? or nit2 = ?"));
    EXPECT_EQ(p.names, (QStringList{QStringLiteral("NIT"), QString(), QStringLiteral("NIT")}));
}

TEST(ParametrosNombrados, LiteralesComentariosEIdentificadoresQuedanIntactos)
{
    const QString sql = QStringLiteral(
        "select ':no', \"A:B\", 'it''s :x' -- :c\n/* :d */ from t where a = :a");
    const ParsedSql p = parseNamedParameters(sql);
    EXPECT_EQ(p.names, QStringList{QStringLiteral("A")});
    EXPECT_TRUE(p.sql.contains(QStringLiteral("'it''s :x'")));
    EXPECT_TRUE(p.sql.endsWith(QStringLiteral("a = ?")));
}

TEST(Scripts, SetTermPermiteCuerposConPuntoYComa)
{
    const auto statements = splitScript(QStringLiteral(
        "-- cabecera\ncreate table a (x integer);\n"
        "SET TERM ^ ;\ncreate trigger t for a before insert as begin new.x = 1; end^\nSET TERM ; ^\n"
        "insert into a values ('a;b');\n"));
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_TRUE(statements[1].text.contains(QStringLiteral("new.x = 1; end")));
    EXPECT_EQ(statements[1].line, 4);
    EXPECT_EQ(statements[2].text, QStringLiteral("insert into a values ('a;b')"));
}

TEST(Scripts, ControlDeTransaccionSeRechaza)
{
    for (const char* text : {"create table a (x integer);\ncommit;", "set autoddl off;", "CONNECT 'x';"})
        EXPECT_THROW(splitScript(QString::fromUtf8(text)), ScriptSyntaxError) << text;
}
