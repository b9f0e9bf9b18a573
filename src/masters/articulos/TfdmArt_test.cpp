// The article look-ups and the stock and cost ledger on a real company
// database: purchase documents are stored with plain inserts, as the
// windows' save does, and the procedures are read through the data module.

#include "core/Tfdm.h"
#include "masters/TfdmArt.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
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
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (21, 'FC', '000001')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (24, 'DV', '000001')",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST, TAIV_COD, ARTI_CONSUMO)"
    " VALUES ('A1', 'ARROZ', 'UND', 'B', 19, 30)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('A1', 'UND', 1, 1)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('A1', 'CAJA', 12, 12)",
    "INSERT INTO BARRAS_ARTICULO (COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD) VALUES ('7701234', 'A1', 'ARROZ CAJA', 'CAJA')",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_EXIST, TAIV_COD) VALUES ('L1', 'JARABE', 'UND', 'L', 5)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('L1', 'UND', 1, 1)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('L1', 'PAQ', 6, 6)",
};

// Two boxes of A1 at 12,000 into 01, three packs of lot LT-9 of L1 at 6,000
// less 50 % into 02, 10 % foot discount; saved under identifier 0 first.
const char* const primera_factura[] = {
    "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE,"
    " FACO_IMPTOS, FACO_DTOPORC) VALUES (0, '01', '800100200', 'FC', '000001', '2026-03-01', '2026-03-31', 'N', 10)",
    "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
    " FCDE_FACTOR, FCDE_PRUNIT, FCDE_DTOPORC, FCDE_IVAPORC, FCDE_CODPROV)"
    " VALUES (0, 1, 'A1', '01', 2, 'CAJA', 12, 12000, 0, 19, 'P-77')",
    "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
    " FCDE_FACTOR, FCDE_PRUNIT, FCDE_DTOPORC, FCDE_IVAPORC, FCDE_LOTE, LOTE_VENCE)"
    " VALUES (0, 2, 'L1', '02', 3, 'PAQ', 6, 6000, 50, 5, 'LT-9', '2027-06-30')",
};

class LibroExistencias : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        const QString ruta = db::testdb::copyOfTemplate("company", carpeta.path("c.fdb"));
        dm.conecte_compania(db::testdb::embeddedParams(ruta));
        ejecute(maestros);
    }

    template <std::size_t N>
    void ejecute(const char* const (&sentencias)[N])
    {
        db::Transaction t(*dm.compania());
        for (const char* sql : sentencias)
            db::execute(t, QString::fromUtf8(sql));
        t.commit();
    }
    void ejecute(const char* sql)
    {
        const char* const una[] = {sql};
        ejecute(una);
    }

    std::vector<db::Row> filas(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction t(*dm.compania(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(t, sql, valores);
    }

    Amount existencia(const QString& articulo, const QString& bodega, const QString& unidad)
    {
        for (const db::Row& fila : filas("select BODEGA, EXISTENCIA from EXISTENCIAS_UNIDAD(:A, :F, :U)",
                                         {{"A", articulo}, {"F", cierre}, {"U", unidad}}))
            if (fila[0].toText() == bodega)
                return fila[1].toAmount();
        ADD_FAILURE() << "sin fila de la bodega " << bodega.toStdString();
        return {};
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    Tfdm dm{mensajes};
    TfdmArt dmart{dm};
};

TEST_F(LibroExistencias, FacturaEnIdentificadorCeroNoMueveHastaTenerIdentificador)
{
    ejecute(primera_factura);
    EXPECT_FALSE(dmart.tiene_movimiento("A1"));

    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ID = 1 WHERE FACO_ID = 0");

    EXPECT_TRUE(dmart.tiene_movimiento("A1"));
    EXPECT_EQ(existencia("A1", "01", "UND"), a("24"));
    EXPECT_EQ(existencia("A1", "01", "CAJA"), a("2"));
    EXPECT_EQ(existencia("A1", "02", "UND"), a("0"));
    EXPECT_EQ(existencia("L1", "02", "UND"), a("18"));
    EXPECT_EQ(existencia("L1", "02", "PAQ"), a("3"));
}

TEST_F(LibroExistencias, LineasCambiadasEnLaMismaTransaccionQuedanComoAlConfirmar)
{
    const char* const guardado[] = {
        "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,"
        " FACO_VENCE, FACO_IMPTOS) VALUES (3, '01', '800100200', 'FC', '000003', '2026-03-02', '2026-03-31', 'N')",
        "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
        " FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC) VALUES (3, 1, 'A1', '01', 10, 'UND', 1, 1000, 19)",
        "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
        " FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC) VALUES (3, 2, 'A1', '01', 5, 'UND', 1, 3000, 19)",
        "INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
        " FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC) VALUES (3, 3, 'A1', '01', 4, 'UND', 1, 2000, 19)",
        "DELETE FROM FACTURAS_COMPRAS_DETALLE WHERE FACO_ID = 3 AND FCDE_ITEM = 2",
        "UPDATE FACTURAS_COMPRAS_DETALLE SET FCDE_ITEM = 7, FCDE_CANT = 10 WHERE FACO_ID = 3 AND FCDE_ITEM = 3",
    };
    ejecute(guardado);

    const auto movimientos = filas("select MOAR_ITEM, MOAR_CANTENT from MOVIMIENTO_ARTICULO"
                                   " where TIDO_COD = 21 and MOAR_IDDOC = 3 order by MOAR_ITEM");
    ASSERT_EQ(movimientos.size(), 2u);
    EXPECT_EQ(movimientos[0][0].toInt(), 1);
    EXPECT_EQ(movimientos[0][1].toAmount(), a("10"));
    EXPECT_EQ(movimientos[1][0].toInt(), 7);
    EXPECT_EQ(movimientos[1][1].toAmount(), a("10"));
    EXPECT_EQ(existencia("A1", "01", "UND"), a("20"));
    // (10 x 1,000 + 10 x 2,000) / 20.
    EXPECT_EQ(dmart.costo_promedio("A1", "UND", cierre), a("1500"));

    const char* const borrado[] = {
        "DELETE FROM FACTURAS_COMPRAS_DETALLE WHERE FACO_ID = 3",
        "DELETE FROM FACTURAS_COMPRA WHERE FACO_ID = 3",
    };
    ejecute(borrado);
    EXPECT_FALSE(dmart.tiene_movimiento("A1"));
    EXPECT_EQ(existencia("A1", "01", "UND"), a("0"));
}

TEST_F(LibroExistencias, ComprasDevolucionYAnulacionMuevenExistenciasYCostos)
{
    ejecute(primera_factura);
    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ID = 1 WHERE FACO_ID = 0");

    // 24,000 less 10 % for 24 units: 900 a unit; the lot: 9,000 less 10 % for 18.
    EXPECT_EQ(dmart.ultimo_costo("A1", "UND", cierre), a("900"));
    EXPECT_EQ(dmart.ultimo_costo("A1", "CAJA", cierre), a("10800"));
    EXPECT_EQ(dmart.costo_promedio("A1", "CAJA", cierre), a("10800"));
    EXPECT_EQ(dmart.ultimo_costo("L1", "PAQ", cierre), a("2700"));
    EXPECT_EQ(dmart.ultimo_costo("A1", "UND", QDate(2026, 2, 28)), a("0"));

    const auto compras = filas("select BODEGA, EXISTENCIA, PROMEDIO, FECHACMP, CANTCMP"
                               "  from existencias_compras(:A, :F, :U) order by bodega",
                               {{"A", "A1"}, {"F", cierre}, {"U", "CAJA"}});
    ASSERT_EQ(compras.size(), 2u);
    EXPECT_EQ(compras[0][0].toText(), "01");
    EXPECT_EQ(compras[0][1].toAmount(), a("2"));
    EXPECT_EQ(compras[0][2].toAmount(), a("10800"));
    EXPECT_EQ(compras[0][3].toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(compras[0][4].toAmount(), a("2"));

    const auto lotes = filas("select LOTE, SALDO, VENCE from lista_lotes(:A, :B, 0)", {{"A", "L1"}, {"B", "02"}});
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0][0].toText(), "LT-9");
    EXPECT_EQ(lotes[0][1].toAmount(), a("18"));
    EXPECT_EQ(lotes[0][2].toDate(), QDate(2027, 6, 30));
    QStringList lista;
    dmart.lista_lotes("L1", "02", lista, a("19"));
    EXPECT_TRUE(lista.isEmpty());
    dmart.lista_lotes("L1", "02", lista, a("18"));
    EXPECT_EQ(lista, QStringList{"LT-9"});

    const auto proveedor = filas("select PVAR_COD, PVAR_COSTO from PROVEEDOR_ARTICULO where ARTI_COD = 'A1'");
    ASSERT_EQ(proveedor.size(), 1u);
    EXPECT_EQ(proveedor[0][0].toText(), "P-77");
    EXPECT_EQ(proveedor[0][1].toAmount(), a("900"));

    // Twelve more units at 1,200: (24 x 900 + 12 x 1,200) / 36 = 1,000.
    ejecute("INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,"
            " FACO_VENCE, FACO_IMPTOS) VALUES (2, '01', '800100200', 'FC', '000002', '2026-03-05', '2026-03-31', 'N')");
    ejecute("INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
            " FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC) VALUES (2, 1, 'A1', '01', 12, 'UND', 1, 1200, 19)");
    EXPECT_EQ(dmart.costo_promedio("A1", "UND", cierre), a("1000"));
    EXPECT_EQ(dmart.costo_promedio("A1", "UND", QDate(2026, 3, 4)), a("900"));
    EXPECT_EQ(dmart.ultimo_costo("A1", "CAJA", cierre), a("14400"));
    EXPECT_EQ(existencia("A1", "01", "CAJA"), a("3"));

    // A return of one box: out of stock, the average stays.
    ejecute("INSERT INTO DEVOLUCIONES_COMPRAS (DVCO_ID, TERC_NIT, PREF_PRE, BODE_COD, DVCO_NUMERO, DVCO_FECHA,"
            " DVCO_FACTID) VALUES (1, '800100200', 'DV', '01', '000001', '2026-03-06', 1)");
    ejecute("INSERT INTO DEVOLUCIONES_COMPRAS_DET (DVCO_ID, DVCD_ITEM, ARTI_COD, BODE_COD, DVCD_CANT, DVCD_UNIDAD,"
            " DVCD_FACTOR) VALUES (1, 1, 'A1', '01', 1, 'CAJA', 12)");
    EXPECT_EQ(existencia("A1", "01", "UND"), a("24"));
    EXPECT_EQ(dmart.costo_promedio("A1", "UND", cierre), a("1000"));

    // Annulling the first invoice takes out its units, its lot and its costs.
    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ANULADO = 'S' WHERE FACO_ID = 1");
    EXPECT_EQ(existencia("A1", "01", "UND"), a("0"));
    EXPECT_EQ(existencia("L1", "02", "UND"), a("0"));
    EXPECT_EQ(dmart.ultimo_costo("A1", "UND", cierre), a("1200"));
    EXPECT_EQ(dmart.costo_promedio("A1", "UND", cierre), a("1200"));
    EXPECT_EQ(dmart.ultimo_costo("L1", "UND", cierre), a("0"));
    EXPECT_TRUE(filas("select LOTE from lista_lotes('L1', '02', 0)").empty());
}

TEST_F(LibroExistencias, ElCostoDelProveedorVuelveAlDeLaUltimaCompraVigente)
{
    ejecute(primera_factura);
    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ID = 1 WHERE FACO_ID = 0");
    ejecute("INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,"
            " FACO_VENCE, FACO_IMPTOS) VALUES (2, '01', '800100200', 'FC', '000002', '2026-03-05', '2026-03-31', 'N')");
    ejecute("INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
            " FCDE_FACTOR, FCDE_PRUNIT, FCDE_IVAPORC) VALUES (2, 1, 'A1', '01', 12, 'UND', 1, 1200, 19)");
    auto proveedor = [&] {
        return filas("select PVAR_COSTO, PVAR_FECHA, PVAR_COD from PROVEEDOR_ARTICULO"
                     " where TERC_NIT = '800100200' and ARTI_COD = 'A1'");
    };
    ASSERT_EQ(proveedor().size(), 1u);
    EXPECT_EQ(proveedor()[0][0].toAmount(), a("1200"));

    ejecute("UPDATE FACTURAS_COMPRA SET FACO_ANULADO = 'S' WHERE FACO_ID = 2");
    EXPECT_EQ(proveedor()[0][0].toAmount(), a("900"));
    EXPECT_EQ(proveedor()[0][1].toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(proveedor()[0][2].toText(), "P-77"); // the supplier's code stays

    ejecute("DELETE FROM FACTURAS_COMPRA WHERE FACO_ID = 1");
    EXPECT_TRUE(proveedor()[0][0].isNull());
}

TEST_F(LibroExistencias, FacturaTraidaDeRemisionesNoEntraOtraVez)
{
    ejecute("INSERT INTO CONSOLIDE_FALTANTES (CEFA_ID, CEFA_ITEM, CEFA_TIPOORI, CEFA_IDORI, CEFA_TIPODES)"
            " VALUES (7, 1, 22, 3, 21)");
    ejecute(primera_factura);
    ejecute("UPDATE FACTURAS_COMPRA SET FACO_CONSOLIDA = 7, FACO_ID = 1 WHERE FACO_ID = 0");
    EXPECT_EQ(existencia("A1", "01", "UND"), a("0"));
    EXPECT_FALSE(dmart.tiene_movimiento("A1"));
}

TEST_F(LibroExistencias, ConsultasDeArticuloYUnidades)
{
    EXPECT_EQ(dmart.factor_unidad("A1", "CAJA"), a("12"));
    EXPECT_EQ(dmart.factor_unidad("A1", "UND"), a("1"));
    EXPECT_EQ(dmart.factor_unidad("A1", "BULTO"), a("1"));
    EXPECT_EQ(dmart.factor_unidad("", "CAJA"), a("1"));
    EXPECT_EQ(dmart.unidades("A1"), (QStringList{"UND", "CAJA"}));

    const TfdmArt::Impuestos impuestos = dmart.imptos_articulo("A1");
    const TfdmArt::Impuestos desconocido = dmart.imptos_articulo("NO-HAY");
    EXPECT_EQ(impuestos.iva, a("19"));
    EXPECT_EQ(impuestos.consumo, a("30"));
    EXPECT_EQ(desconocido.iva, Amount());
    EXPECT_EQ(desconocido.consumo, Amount());

    EXPECT_EQ(dmart.desc_articulo("A1"), "ARROZ");
    EXPECT_EQ(dmart.estado_articulo(""), "A");
    EXPECT_TRUE(dmart.descvar_articulo(""));
    EXPECT_EQ(dmart.barras_articulo("A1"), "7701234");
    EXPECT_TRUE(dmart.bodega_lote("02"));
    EXPECT_FALSE(dmart.bodega_lote("01"));
    // A quote in a code is looked up as it stands.
    EXPECT_EQ(dmart.desc_articulo("A1' or '1'='1"), "");

    // Longer than the column: not found. Fifteen characters are counted as
    // characters, not bytes.
    const QString largo(16, u'A');
    EXPECT_EQ(dmart.desc_articulo(largo), "");
    EXPECT_EQ(dmart.estado_articulo(largo), "");
    EXPECT_EQ(dmart.factor_unidad(largo, "CAJA"), a("1"));
    EXPECT_EQ(dmart.factor_unidad("A1", "CAJA-GRANDE"), a("1"));
    EXPECT_EQ(dmart.imptos_articulo(largo).iva, Amount());
    EXPECT_TRUE(dmart.unidades(largo).isEmpty());
    EXPECT_EQ(dmart.barras_articulo(largo), "");
    EXPECT_FALSE(dmart.tiene_movimiento(largo));
    EXPECT_EQ(dmart.desc_articulo(QString(15, u'Ñ')), "");
}

TEST_F(LibroExistencias, ValideArticuloYValideUnidadSobreCamposDeLinea)
{
    dataset::RecordSet linea;
    linea.defineField(dataset::FieldDef("ARTI_COD", dataset::FieldType::Text, dataset::FieldKind::Data, 15));
    linea.defineField(dataset::FieldDef("UNIDAD", dataset::FieldType::Text, dataset::FieldKind::Data, 8));
    linea.defineField(dataset::FieldDef("DESCR", dataset::FieldType::Text, dataset::FieldKind::Data, 60));
    linea.createDataSet();
    linea.append();
    dataset::Field& articulo = linea.field(u"ARTI_COD");
    dataset::Field& unidad = linea.field(u"UNIDAD");
    dataset::Field& descripcion = linea.field(u"DESCR");

    EXPECT_FALSE(dmart.valide_articulo("7701234", articulo, unidad, descripcion));
    EXPECT_EQ(articulo.asText(), "A1");
    EXPECT_EQ(unidad.asText(), "CAJA");
    EXPECT_EQ(descripcion.asText(), "ARROZ CAJA");

    descripcion.setText("MI DESCRIPCION");
    EXPECT_TRUE(dmart.valide_articulo("L1", articulo, unidad, descripcion));
    EXPECT_EQ(articulo.asText(), "L1");
    EXPECT_EQ(unidad.asText(), "CAJA");
    EXPECT_EQ(descripcion.asText(), "MI DESCRIPCION");

    EXPECT_FALSE(dmart.valide_articulo("ZZZ", articulo, unidad, descripcion));
    EXPECT_EQ(articulo.asText(), "L1");
    EXPECT_EQ(mensajes.texts().value(0), "Código no encontrado");
    EXPECT_FALSE(dmart.valide_articulo(QString(16, u'7'), articulo, unidad, descripcion));
    EXPECT_EQ(articulo.asText(), "L1");
    EXPECT_EQ(mensajes.texts().value(1), "Código no encontrado");

    dmart.valide_unidad("L1", unidad);
    EXPECT_EQ(unidad.asText(), "UND");
    unidad.setText("PAQ");
    dmart.valide_unidad("L1", unidad);
    EXPECT_EQ(unidad.asText(), "PAQ");
    unidad.setText("");
    dmart.valide_unidad("L1", unidad);
    EXPECT_EQ(unidad.asText(), "");
}

TEST_F(LibroExistencias, FilaDePrecioNuevaYValoresDeLaLista)
{
    ejecute("INSERT INTO LISTA_PRECIOS (LIPR_COD, LIPR_NOM, LIPR_MARGEN, LIPR_UTIL, LIPR_COMI, LIPR_COMIMONTO,"
            " LIPR_AUTO) VALUES (3, 'MAYORISTAS', 10, 12, 1.5, 200, 'S')");
    dataset::RecordSet precios;
    for (const char* nombre : {"PRAR_MARGEN", "PRAR_UTIL", "PRAR_COMI", "PRAR_COMIMONTO", "PRAR_CONSUMO",
                               "PRAR_FIJO", "PRAR_CANTMIN"})
        precios.defineField(dataset::FieldDef(nombre, dataset::FieldType::Amount));
    precios.defineField(dataset::FieldDef("LIPR_COD", dataset::FieldType::Integer));
    precios.defineField(dataset::FieldDef("PRAR_AUTO", dataset::FieldType::Text, dataset::FieldKind::Data, 1));
    precios.createDataSet();
    precios.append();

    TfdmArt::inicie_fila_precio(precios);
    EXPECT_EQ(precios.field(u"PRAR_AUTO").asText(), "N");
    EXPECT_EQ(precios.field(u"PRAR_FIJO").asAmount(), Amount());

    precios.field(u"LIPR_COD").setInt(3);
    dmart.tome_valores_lista(precios);
    EXPECT_EQ(precios.field(u"PRAR_MARGEN").asAmount(), a("10"));
    EXPECT_EQ(precios.field(u"PRAR_UTIL").asAmount(), a("12"));
    EXPECT_EQ(precios.field(u"PRAR_COMI").asAmount(), a("1.5"));
    EXPECT_EQ(precios.field(u"PRAR_COMIMONTO").asAmount(), a("200"));
    EXPECT_EQ(precios.field(u"PRAR_AUTO").asText(), "S");

    QStringList listas;
    EXPECT_EQ(dmart.lista_listas("A1", "S", listas, cierre), 3);
    EXPECT_EQ(listas, QStringList{"MAYORISTAS"});
    EXPECT_EQ(dmart.lista_listas("A1", "N", listas, cierre), 0);
    EXPECT_TRUE(listas.isEmpty());
}

} // namespace
