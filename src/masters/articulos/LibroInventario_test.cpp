// Inventory entries, exits and transfers in the stock and cost ledger, on a
// real company database: documents are stored with plain inserts and the
// balances read back through the article procedures.

#include "core/Tfdm.h"
#include "masters/TfdmArt.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

const QDate cierre(2026, 3, 31);

const char* const maestros[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('01', 'PRINCIPAL', 'S', 'N')",
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('02', 'FARMACIA', 'S', 'S')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (11, 'EN', '000001')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (12, 'SA', '000001')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (13, 'TR', '000001')",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST, TAIV_COD) VALUES ('A1', 'ARROZ', 'UND', 'B', 19)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('A1', 'UND', 1, 1)",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST, TAIV_COD) VALUES ('L1', 'JARABE', 'UND', 'L', 5)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('L1', 'UND', 1, 1)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('L1', 'PAQ', 6, 6)",
};

class LibroInventario : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        const QString ruta = db::testdb::copyOfTemplate("company", carpeta.path("c.fdb"));
        dm.conecte_compania(db::testdb::embeddedParams(ruta));
        for (const char* sql : maestros)
            ejecute(sql);
    }

    void ejecute(const char* sql)
    {
        db::Transaction t(*dm.compania());
        db::execute(t, QString::fromUtf8(sql));
        t.commit();
    }

    std::vector<db::Row> filas(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction t(*dm.compania(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(t, sql, valores);
    }

    std::pair<Amount, Amount> existencias(const QString& articulo)
    {
        std::pair<Amount, Amount> saldo;
        for (const db::Row& fila : filas("select BODEGA, EXISTENCIA from EXISTENCIAS_UNIDAD(:A, :F, 'UND')",
                                         {{"A", articulo}, {"F", cierre}})) {
            if (fila[0].toText() == "01")
                saldo.first = fila[1].toAmount();
            else if (fila[0].toText() == "02")
                saldo.second = fila[1].toAmount();
        }
        return saldo;
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    Tfdm dm{mensajes};
    TfdmArt dmart{dm};
};

using Saldo = std::pair<Amount, Amount>;

TEST_F(LibroInventario, EntradaTrasladoYSalidaMuevenExistenciasPorBodega)
{
    // Ten units at 1,500 less 10 %, saved under identifier 0 first.
    ejecute("INSERT INTO ENTRADAS (ENTR_ID, PREF_PRE, ENTR_NUMERO, ENTR_FECHA, BODE_COD, ENTR_CONC, ENTR_IMPTOS)"
            " VALUES (0, 'EN', '000001', '2026-03-01', '01', 'INVENTARIO INICIAL', 'N')");
    ejecute("INSERT INTO ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD,"
            " ENDE_FACTOR, ENDE_COSTO, ENDE_DTOPORC, ENDE_IVAPORC) VALUES (0, 1, 'A1', '01', 10, 'UND', 1, 1500, 10, 19)");
    EXPECT_FALSE(dmart.tiene_movimiento("A1"));
    ejecute("UPDATE ENTRADAS SET ENTR_ID = 1 WHERE ENTR_ID = 0");
    EXPECT_EQ(existencias("A1"), Saldo(a("10"), a("0")));
    EXPECT_EQ(dmart.costo_promedio("A1", "UND", cierre), a("1350"));

    ejecute("INSERT INTO TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_CONC, TRAN_BODEDES)"
            " VALUES (1, 'TR', '000001', '2026-03-02', '01', 'SURTIDO', '02')");
    ejecute("INSERT INTO TRASFERENCIAS_DETALLE (TRAN_ID, TRDE_ITEM, ARTI_COD, BODE_COD, TRDE_CANT, TRDE_UNIDAD,"
            " TRDE_FACTOR, TRDE_COSTO) VALUES (1, 1, 'A1', '01', 4, 'UND', 1, 9999)");
    ejecute("INSERT INTO SALIDAS (SALI_ID, PREF_PRE, SALI_NUMERO, SALI_FECHA, BODE_COD, SALI_CONC)"
            " VALUES (1, 'SA', '000001', '2026-03-03', '02', 'CONSUMO INTERNO')");
    ejecute("INSERT INTO SALIDAS_DETALLE (SALI_ID, SADE_ITEM, ARTI_COD, BODE_COD, SADE_CANT, SADE_UNIDAD,"
            " SADE_FACTOR, SADE_COSTO) VALUES (1, 1, 'A1', '02', 3, 'UND', 1, 9999)");
    EXPECT_EQ(existencias("A1"), Saldo(a("6"), a("1")));
    EXPECT_EQ(dmart.costo_promedio("A1", "UND", cierre), a("1350"));
    // Moving stock between warehouses or using it inside is not a sale.
    for (const db::Row& fila : filas("select BODEGA, VENTAMES from EXISTENCIAS_COMPRAS(:A, :F, 'UND')",
                                     {{"A", QStringLiteral("A1")}, {"F", cierre}}))
        EXPECT_EQ(fila[1].toAmount(), a("0")) << fila[0].toText().toStdString();

    ejecute("UPDATE TRASFERENCIAS SET TRAN_ANULADO = 'S' WHERE TRAN_ID = 1");
    EXPECT_EQ(existencias("A1"), Saldo(a("10"), a("-3")));
    EXPECT_EQ(filas("select count(*) from MOVIMIENTO_ARTICULO where TIDO_COD = 13 and MOAR_ANULADO = 'S'")[0][0]
                  .toAmount(),
              a("2"));

    ejecute("DELETE FROM SALIDAS WHERE SALI_ID = 1");
    EXPECT_EQ(existencias("A1"), Saldo(a("10"), a("0")));
    ejecute("DELETE FROM ENTRADAS WHERE ENTR_ID = 1");
    EXPECT_EQ(existencias("A1"), Saldo(a("0"), a("0")));
    EXPECT_EQ(dmart.costo_promedio("A1", "UND", cierre), a("0"));
}

TEST_F(LibroInventario, LotesSeGuardanSoloEnBodegasQueLosManejan)
{
    // Two packs of a new lot into the lots warehouse; one pack moved to 01,
    // which keeps no lots.
    ejecute("INSERT INTO ENTRADAS (ENTR_ID, PREF_PRE, ENTR_NUMERO, ENTR_FECHA, BODE_COD, ENTR_CONC)"
            " VALUES (1, 'EN', '000001', '2026-03-01', '02', 'INVENTARIO INICIAL')");
    ejecute("INSERT INTO ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD,"
            " ENDE_FACTOR, ENDE_LOTE, LOTE_VENCE) VALUES (1, 1, 'L1', '02', 2, 'PAQ', 6, 'LT-5', '2027-01-31')");
    ejecute("INSERT INTO TRASFERENCIAS (TRAN_ID, PREF_PRE, TRAN_NUMERO, TRAN_FECHA, BODE_COD, TRAN_CONC, TRAN_BODEDES)"
            " VALUES (1, 'TR', '000001', '2026-03-02', '02', 'SURTIDO', '01')");
    ejecute("INSERT INTO TRASFERENCIAS_DETALLE (TRAN_ID, TRDE_ITEM, ARTI_COD, BODE_COD, TRDE_CANT, TRDE_UNIDAD,"
            " TRDE_FACTOR, TRDE_LOTE) VALUES (1, 1, 'L1', '02', 1, 'PAQ', 6, 'LT-5')");

    EXPECT_EQ(existencias("L1"), Saldo(a("6"), a("6")));
    const auto lotes = filas("select LOTE, SALDO, VENCE from lista_lotes('L1', '02', 0)");
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0][0].toText(), "LT-5");
    EXPECT_EQ(lotes[0][1].toAmount(), a("6"));
    EXPECT_EQ(lotes[0][2].toDate(), QDate(2027, 1, 31));
    EXPECT_TRUE(filas("select LOTE from lista_lotes('L1', '01', 0)").empty());
    // An entry without a cost leaves no average behind.
    EXPECT_EQ(dmart.costo_promedio("L1", "UND", cierre), a("0"));
}

} // namespace
