// Invoice-shaped master and lines on a real embedded database.
#include "platform/amount/AmountFormat.h"
#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

using namespace dataset;

namespace {

const char* const schema[] = {
    "CREATE TABLE FACTURAS (FACO_ID INTEGER NOT NULL PRIMARY KEY, FACO_NUMERO VARCHAR(6) NOT NULL, "
    "FACO_NUMPROV VARCHAR(8), FACO_TOTAL NUMERIC(15,2))",
    "CREATE TABLE DETALLE (FACO_ID INTEGER NOT NULL, FCDE_ITEM INTEGER NOT NULL, ARTI_COD VARCHAR(15) NOT NULL, "
    "FCDE_CANT NUMERIC(15,4), FCDE_TOTAL NUMERIC(15,2), PRIMARY KEY (FACO_ID, FCDE_ITEM), "
    "FOREIGN KEY (FACO_ID) REFERENCES FACTURAS (FACO_ID) ON DELETE CASCADE ON UPDATE CASCADE)",
    "CREATE GENERATOR GEN_FACO_ID",
};

std::int64_t count(db::Database& database, const char* sql)
{
    db::Transaction tr(database, db::Transaction::Mode::ReadOnly);
    return (*db::queryOne(tr, QString::fromUtf8(sql)))[0].toInt();
}

class FacturaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Transaction tr(scratch.db());
        for (const char* sql : schema)
            scratch.db().executeImmediate(tr, QString::fromUtf8(sql));
        tr.commit();

        factura = new RecordSet(&scratch.db(), QStringLiteral("SELECT * FROM FACTURAS WHERE FACO_ID = :ID"), &owner);
        factura->setObjectName(QStringLiteral("CFactura"));
        detalle = new RecordSet(&scratch.db(), QStringLiteral("SELECT * FROM DETALLE WHERE FACO_ID = :FACO_ID"), &owner);
        detalle->setObjectName(QStringLiteral("CDetalle"));
        factura->addDetail(detalle, {QStringLiteral("FACO_ID")}, {QStringLiteral("FACO_ID")});
        detalle->addAggregate(QStringLiteral("SumTotal"), QStringLiteral("SUM(FCDE_TOTAL)"), QStringLiteral("#,###.##"));
        detalle->addAggregate(QStringLiteral("SumCant"), QStringLiteral("sum(fcde_cant*fcde_total)"));
        factura->setParam(QStringLiteral("ID"), QStringLiteral("0"));
        factura->open();
    }

    void newHeader(const QString& numero)
    {
        factura->append();
        (*factura)[u"FACO_ID"].setInt(0);
        (*factura)[u"FACO_NUMERO"].setText(numero);
    }

    void addLine(int item, const char* article, int quantity, int total)
    {
        detalle->append();
        (*detalle)[u"FCDE_ITEM"].setInt(item);
        (*detalle)[u"ARTI_COD"].setText(QString::fromUtf8(article));
        (*detalle)[u"FCDE_CANT"].setInt(quantity);
        (*detalle)[u"FCDE_TOTAL"].setInt(total);
        detalle->post();
    }

    db::testdb::ScratchDatabase scratch;
    QObject owner;
    RecordSet* factura = nullptr;
    RecordSet* detalle = nullptr;
};

} // namespace

TEST_F(FacturaTest, LaPrimeraLineaGrabaElEncabezadoYSuValidacionPuedeNegarla)
{
    EXPECT_TRUE(factura->isEmpty()); // opened with identifier 0
    int checks = 0;
    factura->beforePost.add([&](RecordSet& s) {
        ++checks;
        if (s[u"FACO_NUMPROV"].isNull())
            throw Abort{}; // the window shows its message first
    });
    newHeader(QStringLiteral("000045"));
    EXPECT_THROW(detalle->append(), Abort);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(factura->state(), State::Insert);
    EXPECT_TRUE(detalle->isEmpty());

    (*factura)[u"FACO_NUMPROV"].setText(QStringLiteral("F-77"));
    detalle->append();
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(factura->state(), State::Browse);
    EXPECT_EQ(detalle->state(), State::Insert);
    EXPECT_EQ((*detalle)[u"FACO_ID"].asInt(), 0); // the line takes its master's key
    detalle->cancel();

    factura->cancel();
    factura->remove();
    EXPECT_TRUE(factura->isEmpty());
    EXPECT_EQ(factura->changeCount(), 0);
}

TEST_F(FacturaTest, LosTotalesSiguenCadaGrabacionYBorrado)
{
    newHeader(QStringLiteral("000001"));
    EXPECT_TRUE(detalle->aggregate(u"SumTotal")->isNull());
    addLine(1, "A1", 2, 1000);
    addLine(2, "A2", 3, 250);
    const NumberSeparators separators{u',', u'.'};
    EXPECT_EQ(detalle->aggregate(u"SumTotal")->displayText(separators), QStringLiteral("1.250"));
    EXPECT_EQ(detalle->aggregate(u"SumCant")->valueOrZero(), Amount::fromUnits(2 * 1000 + 3 * 250));

    detalle->first();
    detalle->edit();
    (*detalle)[u"FCDE_TOTAL"].setInt(900);
    EXPECT_EQ(detalle->aggregate(u"SumTotal")->valueOrZero(), Amount::fromUnits(1250)); // until posted
    detalle->post();
    EXPECT_EQ(detalle->aggregate(u"SumTotal")->valueOrZero(), Amount::fromUnits(1150));
    detalle->remove();
    EXPECT_EQ(detalle->aggregate(u"SumTotal")->valueOrZero(), Amount::fromUnits(250));
    detalle->remove();
    EXPECT_TRUE(detalle->aggregate(u"SumTotal")->isNull());
}

TEST_F(FacturaTest, GrabaEncabezadoYCincoLineasEnUnaLlamadaYSobreviveAUnaLlaveRepetida)
{
    newHeader(QStringLiteral("000002"));
    for (int i = 1; i <= 5; ++i)
        addLine(i == 5 ? 4 : i, "A", i, 100 * i); // the fifth line repeats item 4

    // The save: the identifier comes from the server, then one apply.
    {
        db::Transaction tr(scratch.db());
        const auto id = db::queryOne(tr, QStringLiteral("SELECT GEN_ID(GEN_FACO_ID, 1) FROM RDB$DATABASE"));
        tr.commit();
        factura->edit();
        (*factura)[u"FACO_ID"].setValue((*id)[0]);
        factura->post();
    }
    detalle->first();
    do {
        EXPECT_EQ((*detalle)[u"FACO_ID"].asInt(), 1); // the new key reached every line
        detalle->next();
    } while (!detalle->eof());

    std::vector<std::intptr_t> codes;
    factura->onUpdateError.add([&](RecordSet&, const db::Error& e, UpdateKind) {
        codes.push_back(e.primaryCode());
        return ApplyAction::Abort;
    });
    EXPECT_GT(factura->applyUpdates(0), 0);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_TRUE(codes[0] == db::gds::unique_key_violation || codes[0] == db::gds::no_dup);
    EXPECT_EQ(count(scratch.db(), "SELECT COUNT(*) FROM FACTURAS"), 0);
    EXPECT_EQ(count(scratch.db(), "SELECT COUNT(*) FROM DETALLE"), 0);
    EXPECT_EQ(factura->changeCount(), 6);

    // The clerk mends the line and saves again.
    detalle->last();
    detalle->edit();
    (*detalle)[u"FCDE_ITEM"].setInt(5);
    detalle->post();
    EXPECT_EQ(factura->applyUpdates(0), 0);
    EXPECT_EQ(factura->changeCount(), 0);
    EXPECT_EQ(count(scratch.db(), "SELECT COUNT(*) FROM FACTURAS WHERE FACO_ID = 1"), 1);
    EXPECT_EQ(count(scratch.db(), "SELECT COUNT(*) FROM DETALLE WHERE FACO_ID = 1"), 5);

    // Changes and deletes of a stored invoice go by key.
    detalle->first();
    detalle->edit();
    (*detalle)[u"FCDE_CANT"].setInt(9);
    detalle->post();
    detalle->last();
    detalle->remove();
    EXPECT_EQ(factura->applyUpdates(0), 0);
    EXPECT_EQ(count(scratch.db(), "SELECT COUNT(*) FROM DETALLE WHERE FACO_ID = 1"), 4);
    EXPECT_EQ(count(scratch.db(), "SELECT FCDE_CANT FROM DETALLE WHERE FACO_ID = 1 AND FCDE_ITEM = 1"), 9);
    factura->remove();
    EXPECT_EQ(factura->applyUpdates(0), 0);
    EXPECT_EQ(count(scratch.db(), "SELECT COUNT(*) FROM DETALLE"), 0);
}

TEST_F(FacturaTest, UnSobranteConIdentificadorCeroSeRecuperaConSusLineas)
{
    {
        db::Transaction tr(scratch.db());
        db::execute(tr, QStringLiteral("INSERT INTO FACTURAS (FACO_ID, FACO_NUMERO) VALUES (0, '000009')"));
        db::execute(tr, QStringLiteral("INSERT INTO DETALLE VALUES (0, 1, 'A', 1, 10)"));
        db::execute(tr, QStringLiteral("INSERT INTO DETALLE VALUES (0, 2, 'B', 2, 20)"));
        tr.commit();
    }
    factura->refresh();
    ASSERT_EQ(factura->recordCount(), 1);
    EXPECT_EQ(detalle->recordCount(), 2);
    EXPECT_EQ(detalle->aggregate(u"SumTotal")->valueOrZero(), Amount::fromUnits(30));
    factura->edit();
    (*factura)[u"FACO_ID"].setInt(40);
    factura->post();
    EXPECT_EQ(factura->applyUpdates(0), 0);
    EXPECT_EQ(count(scratch.db(), "SELECT COUNT(*) FROM DETALLE WHERE FACO_ID = 40"), 2);
    EXPECT_EQ(count(scratch.db(), "SELECT COUNT(*) FROM FACTURAS WHERE FACO_ID = 0"), 0);
}

TEST_F(FacturaTest, BorrarUnMaestroConDetallesSinCascadaSeNiega)
{
    newHeader(QStringLiteral("000003"));
    addLine(1, "A", 1, 1);
    factura->setCascadeDeletes(false);
    try {
        factura->remove();
        FAIL() << "deleted a master with details";
    } catch (const DataError& e) {
        EXPECT_EQ(e.kind(), DataError::Kind::MasterHasDetails);
    }
    EXPECT_EQ(factura->recordCount(), 1);
    EXPECT_EQ(detalle->recordCount(), 1);
}

namespace {

// A table that already holds some of the keys of the five new rows (ID 1 to
// 5) the cache applies: each clash is one row the server refuses.
struct ItemsEnElServidor {
    explicit ItemsEnElServidor(const std::vector<int>& ids)
    {
        db::Transaction tr(scratch.db());
        scratch.db().executeImmediate(
            tr, QStringLiteral("CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NOMBRE VARCHAR(10) NOT NULL)"));
        tr.commit();
        db::Transaction fill(scratch.db());
        for (int id : ids)
            db::execute(fill, QStringLiteral("INSERT INTO ITEMS VALUES (:ID, 'servidor')"), {{"ID", id}});
        fill.commit();
    }

    // The keys the apply stored, besides the ones the server held before.
    std::vector<std::int64_t> grabados()
    {
        db::Transaction tr(scratch.db(), db::Transaction::Mode::ReadOnly);
        std::vector<std::int64_t> ids;
        for (const db::Row& r :
             db::queryAll(tr, QStringLiteral("SELECT ID FROM ITEMS WHERE NOMBRE <> 'servidor' ORDER BY ID")))
            ids.push_back(r[0].toInt());
        return ids;
    }

    db::testdb::ScratchDatabase scratch;
};

} // namespace

TEST(ModosDeGrabacion, RespuestaAlErrorYMaximoDeErrores)
{
    enum class Respuesta { Ninguna, Abortar, Saltar, Reintentar, CorregirYReintentar };
    struct Caso {
        const char* nombre;
        std::vector<int> enElServidor;
        Respuesta respuesta;
        int maxErrors;
        int errores;
        std::vector<std::int64_t> grabados;
        int pendientes;
    };
    const Caso casos[] = {
        {"abortar deshace todo", {2}, Respuesta::Abortar, -1, 1, {}, 5},
        {"saltar con cero errores admitidos deshace todo", {2}, Respuesta::Saltar, 0, 1, {}, 5},
        {"saltar sin limite graba el resto", {2}, Respuesta::Saltar, -1, 1, {1, 3, 4, 5}, 1},
        {"sin respuesta se salta", {2}, Respuesta::Ninguna, -1, 1, {1, 3, 4, 5}, 1},
        {"dos errores con uno admitido deshace todo", {2, 4}, Respuesta::Saltar, 1, 2, {}, 5},
        {"dos errores con dos admitidos graba el resto", {2, 4}, Respuesta::Saltar, 2, 2, {1, 3, 5}, 2},
        {"reintentar tras corregir graba la fila corregida", {2}, Respuesta::CorregirYReintentar, 0, 0,
         {1, 3, 4, 5, 102}, 0},
        {"reintentar sin corregir termina como un error", {2}, Respuesta::Reintentar, -1, 1, {1, 3, 4, 5}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ItemsEnElServidor servidor(c.enElServidor);
        RecordSet items(&servidor.scratch.db(), QStringLiteral("SELECT * FROM ITEMS WHERE 1 = 0"));
        items.setObjectName(QStringLiteral("CItems"));
        items.open();
        for (int id = 1; id <= 5; ++id) {
            items.append();
            items[u"ID"].setInt(id);
            items[u"NOMBRE"].setText(QStringLiteral("nuevo"));
            items.post();
        }
        int preguntas = 0;
        if (c.respuesta != Respuesta::Ninguna) {
            items.onUpdateError.add([&](RecordSet& set, const db::Error&, UpdateKind kind) {
                EXPECT_EQ(kind, UpdateKind::Insert);
                ++preguntas;
                switch (c.respuesta) {
                case Respuesta::Abortar: return ApplyAction::Abort;
                case Respuesta::Saltar: return ApplyAction::Skip;
                case Respuesta::CorregirYReintentar:
                    set[u"ID"].setInt(set[u"ID"].asInt() + 100); // the failed row reads as current
                    return ApplyAction::Retry;
                default: return ApplyAction::Retry;
                }
            });
        }

        EXPECT_EQ(items.applyUpdates(c.maxErrors), c.errores);
        EXPECT_EQ(servidor.grabados(), c.grabados);
        EXPECT_EQ(items.changeCount(), c.pendientes);
        if (c.respuesta == Respuesta::Reintentar) {
            EXPECT_GT(preguntas, 1) << "retried";
        }
    }
}
