// The suggested order of a supplier on a real company database: purchases,
// orders and inventory entries are stored with plain inserts, the ledger
// follows them through its triggers, and the procedure is read as the
// purchase invoice reads it.

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString proveedor = QStringLiteral("800100200");
const QString otro = QStringLiteral("900200300");
const QDate cierre(2026, 3, 31);

// Warehouse 03 is closed; 02 has no flag and counts as open.
// Minimum / maximum: A1 10 / 50 (no state: active), B1 5 / 20, C1 10 / 30,
// I1 10 / 30 (inactive).
const char* const maestros[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('01', 'PRINCIPAL', 'S')",
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM) VALUES ('02', 'ALMACEN')",
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('03', 'CERRADA', 'N')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('900200300', 'PROVEEDOR DOS', 'S')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (21, 'FC', '000001')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (23, 'OC', '000001')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (11, 'EN', '000001')",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ESAR_COD, ARTI_MIN, ARTI_MAX)"
    " VALUES ('A1', 'ARROZ', 'UND', NULL, 10, 50)",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_MIN, ARTI_MAX) VALUES ('B1', 'AZUCAR', 'UND', 5, 20)",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_MIN, ARTI_MAX) VALUES ('C1', 'SAL', 'KG', 10, 30)",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ESAR_COD, ARTI_MIN, ARTI_MAX)"
    " VALUES ('I1', 'VIEJO', 'UND', 'I', 10, 30)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('A1', 'UND', 1, 1)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('A1', 'CAJA', 12, 12)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('B1', 'UND', 1, 1)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('C1', 'KG', 1, 1)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('I1', 'UND', 1, 1)",
};

// Supplier one: on 03-01 A1 5 into 01 at 1,000, B1 5 into 01 at 800, I1 1
// into 01 at 500; on 03-10 A1 2 into 02 at 1,234.56 less 10 %. Supplier two:
// C1 4 kg into 01 at 300. A live order of 20 A1 for 01 of which 5 were
// invoiced, an annulled one of 7 more; 6 B1 entered into 02 on 03-20.
const char* const documentos[] = {
    "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE,"
    " FACO_IMPTOS) VALUES (1, '01', '800100200', 'FC', '000001', '2026-03-01', '2026-03-31', 'N')",
    "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
    " FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC) VALUES (1, 1, 'A1', '01', 5, 'UND', 1, 1000, 19)",
    "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
    " FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC) VALUES (1, 2, 'B1', '01', 5, 'UND', 1, 800, 19)",
    "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
    " FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC) VALUES (1, 3, 'I1', '01', 1, 'UND', 1, 500, 19)",
    "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE,"
    " FACO_IMPTOS) VALUES (2, '02', '800100200', 'FC', '000002', '2026-03-10', '2026-04-10', 'N')",
    "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
    " FCDE_FACTOR, FCDE_PRUNIT, FCDE_DTOPORC, FCDE_IVAPORC) VALUES (2, 1, 'A1', '02', 2, 'UND', 1, 1234.56, 10, 19)",
    "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE,"
    " FACO_IMPTOS) VALUES (3, '01', '900200300', 'FC', '000003', '2026-03-01', '2026-03-31', 'N')",
    "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
    " FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC) VALUES (3, 1, 'C1', '01', 4, 'KG', 1, 300, 0)",
    "INSERT INTO ORDENES_COMPRA (ORDC_ID, TERC_NIT, PREF_PRE, BODE_COD, ORDC_NUMERO, ORDC_FECHA, ORDC_VALIDEZ)"
    " VALUES (1, '800100200', 'OC', '01', '000001', '2026-03-02', 30)",
    "INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT, OCDE_UNIDAD,"
    " OCDE_FACTOR, OCDE_FACTURADO) VALUES (1, 1, 'A1', '01', 20, 'UND', 1, 5)",
    "INSERT INTO ORDENES_COMPRA (ORDC_ID, TERC_NIT, PREF_PRE, BODE_COD, ORDC_NUMERO, ORDC_FECHA, ORDC_VALIDEZ,"
    " ORDC_ANULADO) VALUES (2, '800100200', 'OC', '01', '000002', '2026-03-02', 30, 'S')",
    "INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT, OCDE_UNIDAD,"
    " OCDE_FACTOR) VALUES (2, 1, 'A1', '01', 7, 'UND', 1)",
    "INSERT INTO ENTRADAS (ENTR_ID, PREF_PRE, ENTR_NUMERO, ENTR_FECHA, BODE_COD, ENTR_CONC)"
    " VALUES (1, 'EN', '000001', '2026-03-20', '02', 'AJUSTE')",
    "INSERT INTO ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT, ENDE_UNIDAD, ENDE_FACTOR)"
    " VALUES (1, 1, 'B1', '02', 6, 'UND', 1)",
};

class OrdenSugerida : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        const QString ruta = db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path("c.fdb"));
        compania.emplace(db::Database::attach(db::testdb::embeddedParams(ruta)));
        db::Transaction t(*compania);
        for (const char* sql : maestros)
            db::execute(t, QString::fromUtf8(sql));
        for (const char* sql : documentos)
            db::execute(t, QString::fromUtf8(sql));
        t.commit();
    }

    void ejecute(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction t(*compania);
        db::execute(t, sql, valores);
        t.commit();
    }

    // One "article warehouse quantity unit cost" text per row, in the
    // procedure's own order.
    QStringList sugerido(const QString& nit, const QDate& fecha)
    {
        db::Transaction t(*compania, db::Transaction::Mode::ReadOnly);
        QStringList filas;
        for (const db::Row& f : db::queryAll(t,
                 QStringLiteral("SELECT ARTICULO, BODEGA, CANT, UNIDAD, COSTO FROM ORDEN_SUGERIDA(:NIT, :FECHA)"),
                 {{"NIT", nit}, {"FECHA", fecha}}))
            filas << QStringList{f[0].toText(), f[1].toText(), f[2].toAmount().toString(), f[3].toText(),
                                 f[4].toAmount().toString()}
                         .join(' ');
        return filas;
    }

    db::testdb::ScratchFolder carpeta;
    std::optional<db::Database> compania;
};

TEST_F(OrdenSugerida, CadaBodegaPideHastaElMaximoDescontandoLoOrdenado)
{
    // A1 in 01: 50 - 5 in stock - 15 still on the live order (the annulled
    // one does not count); in 02: 50 - 2. The closed warehouse asks nothing.
    // B1 is exactly at its minimum in 01 and above it in 02. Costs are the
    // supplier's last invoice: 1,234.56 less 10 % = 1,111.104.
    EXPECT_EQ(sugerido(proveedor, cierre),
              (QStringList{"A1 01 30 UND 1111.1", "A1 02 48 UND 1111.1"}));
}

TEST_F(OrdenSugerida, ExistenciasPedidosYCostoSonLosDeLaFecha)
{
    // Before the second invoice and the entry: 02 holds nothing of A1 or B1,
    // and the cost is the first invoice's.
    EXPECT_EQ(sugerido(proveedor, QDate(2026, 3, 5)),
              (QStringList{"A1 01 30 UND 1000", "A1 02 50 UND 1000", "B1 02 20 UND 800"}));
    // Before the order was placed, the whole gap of 01 is asked for.
    EXPECT_EQ(sugerido(proveedor, QDate(2026, 3, 1)),
              (QStringList{"A1 01 45 UND 1000", "A1 02 50 UND 1000", "B1 02 20 UND 800"}));
}

TEST_F(OrdenSugerida, SoloArticulosVigentesDelProveedor)
{
    // C1 was bought only from the other supplier, in its own main unit.
    EXPECT_EQ(sugerido(otro, cierre), (QStringList{"C1 01 26 KG 300", "C1 02 30 KG 300"}));

    struct Caso {
        const char* estado;
        QStringList filas;
    };
    const Caso casos[] = {
        {"I", {"A1 01 30 UND 1111.1", "A1 02 48 UND 1111.1"}},
        {"N", {"A1 01 30 UND 1111.1", "A1 02 48 UND 1111.1", "I1 01 29 UND 500", "I1 02 30 UND 500"}},
        {"A", {"A1 01 30 UND 1111.1", "A1 02 48 UND 1111.1", "I1 01 29 UND 500", "I1 02 30 UND 500"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        ejecute(QStringLiteral("UPDATE ARTICULO SET ESAR_COD = :E WHERE ARTI_COD = 'I1'"), {{"E", c.estado}});
        EXPECT_EQ(sugerido(proveedor, cierre), c.filas);
    }
}

TEST_F(OrdenSugerida, LoQueYaVieneOLoQueHayPuedeCubrirLaFalta)
{
    // The annulled order made live again: 50 - 5 - 15 - 7.
    ejecute(QStringLiteral("UPDATE ORDENES_COMPRA SET ORDC_ANULADO = 'N' WHERE ORDC_ID = 2"));
    EXPECT_EQ(sugerido(proveedor, cierre), (QStringList{"A1 01 23 UND 1111.1", "A1 02 48 UND 1111.1"}));
    // Orders that fill the maximum exactly leave nothing to ask for.
    ejecute(QStringLiteral("UPDATE ORDENES_COMPRA_DETALLE SET OCDE_CANT = 30 WHERE ORDC_ID = 2"));
    EXPECT_EQ(sugerido(proveedor, cierre), (QStringList{"A1 02 48 UND 1111.1"}));
    // Stock back at the minimum, far below the maximum, asks for nothing.
    ejecute(QStringLiteral("INSERT INTO ENTRADAS_DETALLE (ENTR_ID, ENDE_ITEM, ARTI_COD, BODE_COD, ENDE_CANT,"
                           " ENDE_UNIDAD, ENDE_FACTOR) VALUES (1, 2, 'A1', '02', 8, 'UND', 1)"));
    EXPECT_TRUE(sugerido(proveedor, cierre).isEmpty());
}

} // namespace
