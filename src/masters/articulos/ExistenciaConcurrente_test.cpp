// The stock total the article search lists, kept while two transactions
// move the same article at the same time, as two clerks saving purchases
// of it do: the second waits for the first and then stores its movement
// too, instead of failing on the shared total.

#include "platform/amount/testing/PrintAmount.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <QThread>

#include <optional>
#include <string>
#include <thread>

namespace {

const QString movimiento = QStringLiteral(
    "INSERT INTO MOVIMIENTO_ARTICULO (MOAR_ID, ARTI_COD, BODE_COD, TIDO_COD, MOAR_IDDOC, MOAR_ITEM, MOAR_FECHA,"
    " MOAR_CANTENT) VALUES (:ID, 'X1', '01', 21, :ID, 1, CURRENT_DATE, :CANT)");

TEST(ExistenciaConcurrente, DosTransaccionesQueMuevenElMismoArticuloGrabanAmbas)
{
    db::testdb::prepareEmbeddedClient();
    db::testdb::ScratchFolder carpeta;
    const auto params = db::testdb::embeddedParams(
        db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("c.fdb"))));
    db::Database primera = db::Database::attach(params);
    {
        db::Transaction t(primera);
        db::execute(t, QStringLiteral("INSERT INTO BODEGA (BODE_COD, BODE_NOM) VALUES ('01', 'PRINCIPAL')"));
        db::execute(t, QStringLiteral("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD) VALUES ('X1', 'ARROZ', 'UND')"));
        t.commit();
    }
    const auto total = [&primera] {
        db::Transaction t(primera, db::Transaction::Mode::ReadOnly);
        const auto fila = db::queryOne(t, QStringLiteral(
            "SELECT (SELECT EXISTEN FROM CONSULTA_ARTICULOS_VTAS(CURRENT_DATE, 'S', 'COMPRAS', '%X1%', 'N', 0, '', '', '', '')),"
            " (SELECT COUNT(*) FROM ARTICULO_EXISTENCIA WHERE ARTI_COD = 'X1') FROM RDB$DATABASE"));
        return std::make_pair((*fila)[0].toAmount(), static_cast<int>((*fila)[1].toInt()));
    };

    std::optional<db::Transaction> suya(std::in_place, primera);
    db::execute(*suya, movimiento, {{"ID", 1}, {"CANT", 5}});

    // The other clerk's save, on its own connection, while the first holds
    // the article's total.
    std::string fallo;
    bool grabada = false;
    std::thread otra([&] {
        try {
            db::Database segunda = db::Database::attach(params);
            db::Transaction t(segunda);
            db::execute(t, movimiento, {{"ID", 2}, {"CANT", 7}});
            t.commit();
            grabada = true;
        } catch (const std::exception& e) {
            fallo = e.what();
        }
    });
    QThread::msleep(300);
    suya->commit();
    suya.reset();
    otra.join();
    ASSERT_TRUE(grabada) << fallo;
    EXPECT_EQ(total(), std::make_pair(*Amount::fromString(QStringLiteral("12")), 2)) << "the second change kept on a row of its own";

    // The next change of the article folds it back into one row.
    {
        db::Transaction t(primera);
        db::execute(t, movimiento, {{"ID", 3}, {"CANT", 1}});
        t.commit();
    }
    EXPECT_EQ(total(), std::make_pair(*Amount::fromString(QStringLiteral("13")), 1));
}

} // namespace
