#include "platform/db/Procedures.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace db;

namespace {

const QString createTypes = QStringLiteral(R"(
    CREATE TABLE TIPOS (
        ID    INTEGER NOT NULL PRIMARY KEY,
        S     SMALLINT,
        I     INTEGER,
        B     BIGINT,
        N152  NUMERIC(15,2),
        N184  NUMERIC(18,4),
        N158  NUMERIC(15,8),
        VC    VARCHAR(100),
        CH    CHAR(5),
        D     DATE,
        T     TIME,
        TS    TIMESTAMP,
        MEMO  BLOB SUB_TYPE TEXT,
        BIN   BLOB SUB_TYPE BINARY,
        DBL   DOUBLE PRECISION,
        FL    FLOAT,
        BO    BOOLEAN))");

const QString insertTypes = QStringLiteral(R"(
    INSERT INTO TIPOS (ID, S, I, B, N152, N184, N158, VC, CH, D, T, TS, MEMO, BIN, DBL, FL, BO)
    VALUES (:ID, :S, :I, :B, :N152, :N184, :N158, :VC, :CH, :D, :T, :TS, :MEMO, :BIN, :DBL, :FL, :BO))");

const QStringList columnNames = {"S", "I", "B", "N152", "N184", "N158", "VC", "CH",
                                 "D", "T", "TS", "MEMO", "BIN", "DBL", "FL", "BO"};

class TiposTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Transaction tr(scratch.db());
        scratch.db().executeImmediate(tr, createTypes);
        tr.commit();
    }
    testdb::ScratchDatabase scratch;
};

} // namespace

TEST_F(TiposTest, CadaTipoVaYVuelveExacto)
{
    QByteArray megabyte(1024 * 1024, Qt::Uninitialized);
    for (char& c : megabyte)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    const QString hostile = QStringLiteral("Peña 'O''Brien' \"x\" '; drop table x; --");
    const QString memo = QStringLiteral("Línea uno ñ\nlínea dos '; drop table TIPOS; --");

    Bindings values = {
        {"ID", 1},
        {"S", -32768},
        {"I", 2147483647},
        {"B", std::int64_t{9223372036854775807LL}},
        {"N152", Amount::fromScaled(123456789012345LL)},     // 12,345,678,901.2345 → .23 by the column
        {"N184", Amount::fromScaled(123456789012345LL)},     // 12345678901.2345 exactly
        {"N158", *Amount::fromString(QStringLiteral("1234567.1234"))},
        {"VC", hostile},
        {"CH", QStringLiteral("S")},
        {"D", QDate(2026, 12, 24)},
        {"T", QTime(23, 59, 58, 123)},
        {"TS", QDateTime(QDate(1900, 1, 1), QTime(0, 0, 1, 5))},
        {"MEMO", memo},
        {"BIN", megabyte},
        {"DBL", 0.1},
        {"FL", 1.5},
        {"BO", true},
    };
    {
        Transaction tr(scratch.db());
        execute(tr, insertTypes, values);
        tr.commit();
    }

    Transaction tr(scratch.db(), Transaction::Mode::ReadOnly);
    const auto row = queryOne(tr, QStringLiteral("SELECT * FROM TIPOS WHERE ID = :ID"), {{"ID", 1}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(u"S").toInt(), -32768);
    EXPECT_EQ(row->value(u"I").toInt(), 2147483647);
    EXPECT_EQ(row->value(u"B").toInt(), 9223372036854775807LL);
    EXPECT_EQ(row->value(u"N152").toAmount(), Amount::fromScaled(123456789012300LL));
    EXPECT_EQ(row->value(u"N184").kind(), Value::Kind::Decimal);
    EXPECT_EQ(row->value(u"N184").toAmount().toString(), QStringLiteral("12345678901.2345"));
    EXPECT_EQ(row->value(u"N158").toAmount().toString(), QStringLiteral("1234567.1234"));
    EXPECT_EQ(row->value(u"VC").toText(), hostile);
    EXPECT_EQ(row->value(u"CH").toText(), QStringLiteral("S")); // padding stripped
    EXPECT_EQ(row->value(u"D").toDate(), QDate(2026, 12, 24));
    EXPECT_EQ(row->value(u"T").toTime(), QTime(23, 59, 58, 123));
    EXPECT_EQ(row->value(u"TS").toTimestamp(), QDateTime(QDate(1900, 1, 1), QTime(0, 0, 1, 5)));
    EXPECT_EQ(row->value(u"MEMO").toText(), memo);
    EXPECT_EQ(row->value(u"BIN").toBytes(), megabyte);
    EXPECT_EQ(row->value(u"DBL").toDouble(), 0.1);
    EXPECT_EQ(row->value(u"FL").toDouble(), 1.5);
    EXPECT_EQ(row->value(u"BO").toBool(), true);

    // The hostile text was data, not SQL: the table is still there, whole.
    const auto count = queryOne(tr, QStringLiteral("SELECT COUNT(*) FROM TIPOS"));
    EXPECT_EQ((*count)[0].toInt(), 1);
}

TEST_F(TiposTest, NulosEnTodasLasColumnas)
{
    Bindings values = {{"ID", 2}};
    for (const QString& c : columnNames)
        values.emplace_back(c, Value());
    {
        Transaction tr(scratch.db());
        execute(tr, insertTypes, values);
        tr.commit();
    }
    Transaction tr(scratch.db(), Transaction::Mode::ReadOnly);
    const auto row = queryOne(tr, QStringLiteral("SELECT * FROM TIPOS WHERE ID = 2"));
    ASSERT_TRUE(row);
    for (const QString& c : columnNames)
        EXPECT_TRUE(row->value(c).isNull()) << c.toStdString();
}

TEST_F(TiposTest, EscalaMayorQueCuatroSeRedondeaAlParAlLeer)
{
    Transaction tr(scratch.db());
    // 0.00005 and 0.00015 sit exactly halfway at the fifth decimal.
    execute(tr, QStringLiteral("INSERT INTO TIPOS (ID, N158) VALUES (3, 0.00005)"));
    execute(tr, QStringLiteral("INSERT INTO TIPOS (ID, N158) VALUES (4, 0.00015)"));
    const auto rows = queryAll(tr, QStringLiteral("SELECT N158 FROM TIPOS ORDER BY ID"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toAmount(), Amount::fromScaled(0));
    EXPECT_EQ(rows[1][0].toAmount(), Amount::fromScaled(2));
}

TEST_F(TiposTest, TextoMasLargoQueLaColumnaLoRechazaElServidor)
{
    Transaction tr(scratch.db());
    EXPECT_THROW(execute(tr, QStringLiteral("INSERT INTO TIPOS (ID, CH) VALUES (5, :CH)"),
                         {{"CH", QStringLiteral("seis66")}}),
                 Error);
}

TEST_F(TiposTest, ReusoDeSentenciaConTiposDistintos)
{
    Transaction tr(scratch.db());
    Statement insert(tr, QStringLiteral("INSERT INTO TIPOS (ID, VC, N152) VALUES (?, ?, ?)"));
    const std::vector<std::vector<Value>> cases = {
        {10, QStringLiteral("texto"), Amount::fromUnits(5)},
        {11, Value(), 7},                                    // integer into NUMERIC
        {12, 1234, QStringLiteral("8.25")},                  // the server converts text
        {13, QString(120, u'x').left(100), Value()},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i)
            insert.bind(i, c[static_cast<size_t>(i)]);
        insert.execute(tr);
        EXPECT_EQ(insert.affectedRows(), 1u);
    }
    const auto rows = queryAll(tr, QStringLiteral("SELECT VC, N152 FROM TIPOS WHERE ID >= 10 ORDER BY ID"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][1].toAmount(), Amount::fromUnits(7));
    EXPECT_EQ(rows[2][0].toText(), QStringLiteral("1234"));
    EXPECT_EQ(rows[2][1].toAmount(), Amount::fromScaled(82500));
    EXPECT_EQ(rows[3][0].toText().size(), 100);
}

TEST_F(TiposTest, ParametroSinValorOInexistenteEsError)
{
    Transaction tr(scratch.db());
    Statement s(tr, QStringLiteral("SELECT ID FROM TIPOS WHERE ID = :ID"));
    EXPECT_THROW(s.execute(tr), Error);
    EXPECT_THROW(s.bind(QStringLiteral("OTRO"), 1), Error);
}

TEST_F(TiposTest, ProcedimientosEjecutablesYSeleccionables)
{
    {
        Transaction tr(scratch.db());
        scratch.db().executeImmediate(tr, QStringLiteral(
            "CREATE PROCEDURE DOBLE (X INTEGER, NOMBRE VARCHAR(10)) RETURNS (ID INTEGER, SALUDO VARCHAR(20)) AS "
            "BEGIN ID = X * 2; SALUDO = 'hola ' || NOMBRE; END"));
        scratch.db().executeImmediate(tr, QStringLiteral(
            "CREATE PROCEDURE SERIE (N INTEGER) RETURNS (K INTEGER) AS "
            "BEGIN K = 1; WHILE (K <= N) DO BEGIN SUSPEND; K = K + 1; END END"));
        tr.commit();
    }
    Transaction tr(scratch.db());
    const Row out = executeProcedure(tr, QStringLiteral("doble"), {21, QStringLiteral("Peña")});
    EXPECT_EQ(out.value(u"ID").toInt(), 42);
    EXPECT_EQ(out.value(u"SALUDO").toText(), QStringLiteral("hola Peña"));
    const auto rows = selectProcedureRows(tr, QStringLiteral("SERIE"), {3});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].value(u"K").toInt(), 3);
    EXPECT_THROW(executeProcedure(tr, QStringLiteral("DOBLE; DROP TABLE TIPOS"), {}), Error);
}

TEST_F(TiposTest, TextosRepetidosYUnicosSeLeenExactos)
{
    // Codes that repeat down a column and codes that never do, so the
    // shared-text path and its switch-off are both exercised.
    {
        Transaction tr(scratch.db());
        Statement insert(tr, QStringLiteral("INSERT INTO TIPOS (ID, VC, CH) VALUES (?, ?, ?)"));
        for (int i = 0; i < 1500; ++i) {
            insert.bind(0, 100 + i);
            insert.bind(1, QStringLiteral("U%1ñ").arg(i));
            insert.bind(2, QStringList{"S", "N", "X"}[i % 3]);
            insert.execute(tr);
        }
        tr.commit();
    }
    Transaction tr(scratch.db(), Transaction::Mode::ReadOnly);
    const auto rows = queryAll(tr, QStringLiteral("SELECT ID, VC, CH FROM TIPOS WHERE ID >= 100 ORDER BY ID"));
    ASSERT_EQ(rows.size(), 1500u);
    for (int i = 0; i < 1500; ++i) {
        ASSERT_EQ(rows[static_cast<size_t>(i)][1].toText(), QStringLiteral("U%1ñ").arg(i));
        ASSERT_EQ(rows[static_cast<size_t>(i)][2].toText(), QStringList({"S", "N", "X"})[i % 3]);
    }
}

TEST_F(TiposTest, TextoQueNoCabeEnElMensajeSeRechazaAntesDeEnviarlo)
{
    struct Caso {
        const char* nombre;
        QString texto;
        bool rechazoDelCliente; // otherwise the server refuses it for the column
    };
    const Caso casos[] = {
        // 36,000 bytes of UTF-8: more than a parameter can carry.
        {"tres bytes por caracter", QString(12000, QChar(0x20AC)), true},
        // Its worst case would not fit, the bytes themselves do.
        {"un byte por caracter", QString(20000, u'a'), false},
    };
    Transaction tr(scratch.db());
    Statement insert(tr, QStringLiteral("INSERT INTO TIPOS (ID, VC) VALUES (?, ?)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        insert.bind(0, 20);
        insert.bind(1, c.texto);
        try {
            insert.execute(tr);
            ADD_FAILURE() << "a text longer than its column was stored";
        } catch (const Error& e) {
            EXPECT_EQ(e.isClientError(), c.rechazoDelCliente) << e.text().toStdString();
        }
    }
    // The statement is still usable after the refusal.
    insert.bind(1, QStringLiteral("corto"));
    insert.execute(tr);
    const auto row = queryOne(tr, QStringLiteral("SELECT VC FROM TIPOS WHERE ID = 20"));
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[0].toText(), QStringLiteral("corto"));
}

TEST_F(TiposTest, CadaColumnaDiceSuTipoLogico)
{
    struct Esperado {
        const char* nombre;
        ColumnType tipo;
        int decimales;
        int caracteres;
    };
    const Esperado esperados[] = {
        {"ID", ColumnType::Integer, 0, 0},    {"S", ColumnType::Integer, 0, 0},
        {"B", ColumnType::Integer, 0, 0},     {"N152", ColumnType::Decimal, 2, 0},
        {"N158", ColumnType::Decimal, 8, 0},  {"VC", ColumnType::Text, 0, 100},
        {"CH", ColumnType::FixedText, 0, 5},  {"D", ColumnType::Date, 0, 0},
        {"T", ColumnType::Time, 0, 0},        {"TS", ColumnType::Timestamp, 0, 0},
        {"MEMO", ColumnType::TextBlob, 0, 0}, {"BIN", ColumnType::Blob, 0, 0},
        {"DBL", ColumnType::Float, 0, 0},     {"FL", ColumnType::Float, 0, 0},
        {"BO", ColumnType::Boolean, 0, 0},
    };
    Transaction tr(scratch.db(), Transaction::Mode::ReadOnly);
    Statement select(tr, QStringLiteral("SELECT * FROM TIPOS"));
    const ColumnSet& columns = select.columns();
    for (const Esperado& e : esperados) {
        SCOPED_TRACE(e.nombre);
        const int i = columns.indexOf(QString::fromLatin1(e.nombre));
        ASSERT_GE(i, 0);
        const Column& c = columns.columns()[static_cast<size_t>(i)];
        EXPECT_EQ(c.type, e.tipo);
        EXPECT_EQ(c.decimals, e.decimales);
        EXPECT_EQ(c.characters, e.caracteres);
        EXPECT_EQ(c.relation, QStringLiteral("TIPOS"));
    }
}

TEST_F(TiposTest, UnNombreRepetidoRecibeElValorEnCadaLugar)
{
    Transaction tr(scratch.db(), Transaction::Mode::ReadOnly);
    Statement s(tr, QStringLiteral("SELECT CAST(:T AS VARCHAR(10)) || '-' || CAST(:T AS VARCHAR(10)) FROM RDB$DATABASE"));
    const QString texto = QStringLiteral("Peña");
    s.bind(QStringLiteral("T"), Value(texto)); // a temporary, handed over
    EXPECT_EQ((*s.execute(tr))[0].toText(), QStringLiteral("Peña-Peña"));
    const Value kept(QStringLiteral("otra"));
    s.bind(QStringLiteral("t"), kept);
    EXPECT_EQ((*s.execute(tr))[0].toText(), QStringLiteral("otra-otra"));
    EXPECT_EQ(kept.toText(), QStringLiteral("otra"));
}
