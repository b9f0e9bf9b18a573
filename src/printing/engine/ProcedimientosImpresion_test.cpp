// The print procedures on real documents: one row per line in item order
// with the header on every row, and the sums the formats print.
#include "core/testing/CompaniaDePrueba.h"
#include "platform/amount/Amount.h"

#include <gtest/gtest.h>

namespace {

Amount a(const char* t) { return *Amount::fromString(QString::fromLatin1(t)); }

struct Documento {
    int tipo;
    const char* detalle;
    const char* id;
    const char* linea; // the line columns' prefix
    const char* consulta;
    const char* propias; // columns only this document returns
};

const Documento documentos[] = {
    {21, "FACTURAS_COMPRAS_DETALLE", "FACO_ID", "FCDE", "SELECT * FROM IMPR_FACTCOMP(:ID)", "VENCE REMISION REFITEM SUBTOTITCON LOTE"},
    {22, "REMISION_PROVEEDOR_DET", "REPR_ID", "RPVD", "SELECT * FROM IMPR_REMIPROV(:ID)", "PEDIDO NUMPROV LOTE ARTIPROV"},
    {23, "ORDENES_COMPRA_DETALLE", "ORDC_ID", "OCDE", "SELECT * FROM IMPR_ORDENCMP(:ID, '0', 'zz')", "DIASPAGO BOD1 BOD0 CANTB1 CANTB0"},
    {24, "DEVOLUCIONES_COMPRAS_DET", "DVCO_ID", "DVCD", "SELECT * FROM IMPR_DEVOLPROV(:ID)", "FACTURA TOTALPAGAR IVA1"},
    {25, "COTIZACIONES_PROVEEDOR_DET", "COPR_ID", "CPRD", "SELECT * FROM IMPR_COTIPROV(:ID)", "DIASVENCE ARTIPROV"},
};

class ProcedimientosImpresion : public core::prueba::CompaniaDePrueba {
protected:
    void SetUp() override
    {
        CompaniaDePrueba::SetUp();
        ejecute("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, ARTI_PESO, GRUP_COD) VALUES ('A1', 'TORNILLO', 'UND', 2, NULL)");
        ejecute("INSERT INTO BODEGA (BODE_COD, BODE_NOM) VALUES ('02', 'NORTE')");
    }

    // Lines given as (item, warehouse, quantity, IVA %, IVA, total), stored
    // in the order given.
    struct Linea { int item; const char* bodega; const char* cant; const char* ivaporc; const char* iva; const char* total; };
    void lineas(const Documento& d, int id, std::initializer_list<Linea> ls)
    {
        const QString p = QString::fromLatin1(d.linea);
        const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3_ITEM, ARTI_COD, BODE_COD, %3_CANT, %3_UNIDAD, %3_PRUNIT, "
                                           "%3_DESC, %3_IVAPORC, %3_IVAMONTO, %3_TOTAL) "
                                           "VALUES (:ID, :I, 'A1', :B, :C, 'UND', 100, :DES, :P, :IVA, :T)")
                                .arg(QString::fromLatin1(d.detalle), QString::fromLatin1(d.id), p);
        for (const Linea& l : ls)
            ejecute(sql, {{"ID", id}, {"I", l.item}, {"B", l.bodega}, {"C", a(l.cant)}, {"DES", QStringLiteral("LINEA %1").arg(l.item)},
                          {"P", a(l.ivaporc)}, {"IVA", a(l.iva)}, {"T", a(l.total)}});
    }

    std::vector<db::Row> filas(const QString& sql, int id)
    {
        db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
        return db::queryAll(tr, sql, {{"ID", id}});
    }
};

} // namespace

TEST_F(ProcedimientosImpresion, CadaDocumentoDaSusLineasEnOrdenConLaCabeceraEnCadaFila)
{
    for (const Documento& d : documentos) {
        guarde(d.tipo, 5, QStringLiteral("0000"), QStringLiteral("000005"));
        lineas(d, 5, {{3, "01", "1", "0", "0", "100"}, {1, "01", "2", "19", "38", "238"}, {2, "02", "1", "0", "0", "100"}});
        const auto rs = filas(QString::fromLatin1(d.consulta), 5);
        ASSERT_EQ(rs.size(), 3u) << d.tipo;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rs[size_t(i)].value(u"ITEM").toInt(), i + 1) << d.tipo;
            EXPECT_EQ(rs[size_t(i)].value(u"ARTIDES").toText(), QStringLiteral("LINEA %1").arg(i + 1));
            EXPECT_EQ(rs[size_t(i)].value(u"PREF").toText(), u"0000");
            EXPECT_EQ(rs[size_t(i)].value(u"NUMERO").toText(), u"000005");
            EXPECT_EQ(rs[size_t(i)].value(u"NOMTERCERO").toText(), u"PROVEEDOR");
            EXPECT_EQ(rs[size_t(i)].value(u"SUBTOTAL").toAmount(), a("400")) << d.tipo;
        }
        for (const QString& c : QString::fromLatin1(d.propias).split(u' '))
            EXPECT_GE(rs[0].indexOf(c), 0) << d.tipo << " " << c.toStdString();
        EXPECT_EQ(rs[0].indexOf(u"PESOTOT") >= 0, d.tipo != 25) << d.tipo;
        EXPECT_TRUE(filas(QString::fromLatin1(d.consulta), 99).empty());
    }
}

TEST_F(ProcedimientosImpresion, SumasDeLaFactura)
{
    guarde(21, 1, QStringLiteral("0000"), QStringLiteral("000001"));
    ejecute("UPDATE FACTURAS_COMPRA SET FACO_VENCE = FACO_FECHA + 30, FACO_TOTAL = 1000, FACO_RTFTEMONTO = 25, "
            "FACO_RTIVAMONTO = 10, FACO_RTICAMONTO = 5, FACO_SIMPLIFICADO = 'S' WHERE FACO_ID = 1");
    const Documento& f = documentos[0];
    lineas(f, 1, {{1, "01", "1", "19", "19", "119"}, {2, "01", "2", "5", "10", "210"},
                  {3, "01", "1", "19", "38", "238"}, {4, "01", "3", "0", "0", "300"}});
    ejecute("UPDATE FACTURAS_COMPRAS_DETALLE SET FCDE_CONSUMO = 7 WHERE FACO_ID = 1 AND FCDE_ITEM = 4");
    const auto rs = filas(QStringLiteral("SELECT * FROM IMPR_FACTCOMP(:ID)"), 1);
    ASSERT_EQ(rs.size(), 4u);
    const db::Row& r = rs[0];
    struct Caso { const char* columna; const char* valor; };
    for (const Caso c : {Caso{"SUBTOTAL", "800"}, Caso{"TOTCONSUMO", "7"}, Caso{"SUMAEX", "293"},
                         Caso{"SUMAGR", "500"}, Caso{"SUMA1", "200"}, Caso{"IVA1", "10"}, Caso{"SUMA2", "300"},
                         Caso{"IVA2", "57"}, Caso{"SUMA3", "0"}, Caso{"TOTALPAGAR", "960"}, Caso{"PESOTOT", "14"}})
        EXPECT_EQ(r.value(QString::fromLatin1(c.columna)).toAmount(), a(c.valor)) << c.columna;
    EXPECT_EQ(r.value(u"DIASVENCE").toInt(), 30);
    EXPECT_EQ(r.value(u"SIMPLIFICADO").toText(), u"SIMPLIFICADO");
    EXPECT_EQ(rs[3].value(u"SUBTOTIT").toAmount(), a("293"));
    EXPECT_EQ(rs[3].value(u"SUBTOTITCON").toAmount(), a("300"));
}

TEST_F(ProcedimientosImpresion, LaOrdenFiltraPorBodegaYRepartePorBodegas)
{
    guarde(23, 1, QStringLiteral("0000"), QStringLiteral("000001"));
    lineas(documentos[2], 1, {{1, "01", "4", "0", "0", "400"}, {2, "02", "6", "0", "0", "600"}});
    const auto todas = filas(QStringLiteral("SELECT * FROM IMPR_ORDENCMP(:ID, '0', 'zz')"), 1);
    ASSERT_EQ(todas.size(), 2u);
    EXPECT_EQ(todas[0].value(u"BOD1").toText(), u"01");
    EXPECT_EQ(todas[0].value(u"BOD2").toText(), u"02");
    EXPECT_TRUE(todas[0].value(u"BOD3").isNull());
    EXPECT_EQ(todas[0].value(u"CANTB1").toAmount(), a("4"));
    EXPECT_EQ(todas[0].value(u"CANTB2").toAmount(), a("0"));
    EXPECT_EQ(todas[1].value(u"CANTB2").toAmount(), a("6"));
    const auto norte = filas(QStringLiteral("SELECT * FROM IMPR_ORDENCMP(:ID, '02', '02')"), 1);
    ASSERT_EQ(norte.size(), 1u);
    EXPECT_EQ(norte[0].value(u"ITEM").toInt(), 2);
    EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM IMPR_ORDENCMP(:ID, '03', '09')"), 1).empty());
}

TEST_F(ProcedimientosImpresion, ElComprobanteGuardadoDelDocumento)
{
    ejecute("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('220505', 'PROVEEDORES NACIONALES')");
    ejecute("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
            "ENCO_TIPOREF, ENCO_IDREF) VALUES (4, 'CC', '0000', '000004', '20260101', 21, 8)");
    for (int item : {2, 1})
        ejecute("INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, CODE_CONCEPTO, CODE_CREDITO) "
                "VALUES (4, :I, '220505', '900', :C, 10)",
                {{"I", item}, {"C", QStringLiteral("LINEA %1").arg(item)}});
    db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
    const auto rs = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_CONTABILIZACION(21, 8)"));
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].value(u"CONCEPTO").toText(), u"LINEA 1");
    EXPECT_EQ(rs[1].value(u"CONCEPTO").toText(), u"LINEA 2");
    EXPECT_EQ(rs[0].value(u"NOMCUENTA").toText(), u"PROVEEDORES NACIONALES");
    EXPECT_EQ(rs[0].value(u"NOMTERC").toText(), u"PROVEEDOR");
    EXPECT_TRUE(db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_CONTABILIZACION(24, 8)")).empty());
}

TEST_F(ProcedimientosImpresion, SinComprobanteGuardadoElPendienteDelDocumento)
{
    ejecute("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('220505', 'PROVEEDORES NACIONALES')");
    for (int id : {1, 2}) {
        ejecute("INSERT INTO CONTABILIZACION (CNTB_ID, CNTB_TIPOREF, CNTB_IDREF, CNTB_PREFREF, CNTB_NUMREF) "
                "VALUES (:C, '24', 8, '0000', '000008')", {{"C", id}});
        ejecute("INSERT INTO CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_CONC, CNDE_CREDITOS) "
                "VALUES (:C, 1, '220505', :T, 10)", {{"C", id}, {"T", QStringLiteral("PENDIENTE %1").arg(id)}});
    }
    {
        db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
        const auto rs = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_CONTABILIZACION(24, 8)"));
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].value(u"CONCEPTO").toText(), u"PENDIENTE 2");
        EXPECT_EQ(rs[0].value(u"NOMCUENTA").toText(), u"PROVEEDORES NACIONALES");
        EXPECT_TRUE(db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_CONTABILIZACION(21, 8)")).empty());
    }
    // Once stored, the stored voucher is the one printed.
    ejecute("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
            "ENCO_TIPOREF, ENCO_IDREF) VALUES (4, 'CC', '0000', '000004', '20260101', 24, 8)");
    ejecute("INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_CREDITO) "
            "VALUES (4, 1, '220505', 'GUARDADO', 10)");
    db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
    const auto rs = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_CONTABILIZACION(24, 8)"));
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].value(u"CONCEPTO").toText(), u"GUARDADO");
}
