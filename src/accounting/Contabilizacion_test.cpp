// Posting purchase invoices and returns on a real company database:
// invoices typed through the invoice's records and calculation, stored,
// posted with the database's procedures through the purchasing data
// module, and the pending and stored vouchers read back.
#include "app/modules/ModulosDatos.h"
#include "platform/amount/testing/PrintAmount.h"
#include "platform/dataset/Aggregate.h"
#include "platform/dataset/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "purchasing/invoice/RegistrosFactura.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

const char* const maestros[] = {
    "INSERT INTO PROYECTOS (PROY_COD, PROY_NOM) VALUES ('P1', 'SEDE')",
    "INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM) VALUES ('P1', '01', 'BODEGA')",
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_PROY, BODE_CENTRO) VALUES ('01', 'PRINCIPAL', 'S', 'P1', '01')",
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('02', 'SIN CENTRO', 'S')",
    "INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM, GRPR_CTAPROV, GRPR_CTARTFTE, GRPR_CTARTIVA, GRPR_CTARTICA)"
    " VALUES ('01', 'NACIONALES', '220505', '236540', '236701', '236801')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'COMUN', 'S')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE) VALUES ('800100200', '01', 0)",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('900300400', 'CON BASE', 'S')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE) VALUES ('900300400', '01', 300000)",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('79123456', 'SIMPLIFICADO', 'S')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE, PROV_SIMPLIFICADO, PROV_RTEIVA)"
    " VALUES ('79123456', '01', 0, 'S', 15)",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO, PREF_PROY, PREF_CENTRO)"
    " VALUES (21, 'FC', '000001', 'S', 'N', 'S', 'P1', '01')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
    " VALUES (24, 'DV', '000001', 'S', 'N', 'S')",
    "INSERT INTO TIPO_COMPROBANTE (TICO_COD, TICO_NOM) VALUES ('CC', 'COMPRAS')",
    "INSERT INTO PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) VALUES ('CC', '01', '000041')",
    "INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO) VALUES ('246005', 'CUOTAS DE FOMENTO', 'S')",
    // Interfaces: 1 from articles and supplier with a pair of extra accounts,
    // 2 fixed accounts and the prefix's centre, 3 per-article withholding
    // with the consumption tax in the cost, 4 the returns'.
    "INSERT INTO INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PRE, INCO_CONFIRMAR,"
    " INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CTAEXTRA, INCO_CTADTO,"
    " INCO_CTAADIC, INCO_CENTRO) VALUES (1, 21, 'FC', 'ARTICULOS', 'CC', '01', 'S', 'A', 'A', 'P', 'A', 'P', 'P', 'P',"
    " '246005', '421040', '523550', 'B')",
    "INSERT INTO INTERFAZ_COMPRAS_CTAS (INCO_ID, INCC_ITEM, INCC_CUENTA, INCC_BASE, INCC_PORC, INCC_DB)"
    " VALUES (1, 1, '523550', 'SUBTOTAL', 0.5, 'S')",
    "INSERT INTO INTERFAZ_COMPRAS_CTAS (INCO_ID, INCC_ITEM, INCC_CUENTA, INCC_BASE, INCC_PORC, INCC_DB)"
    " VALUES (1, 2, '246005', 'SUBTOTAL', 0.5, 'N')",
    "INSERT INTO INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PRE, INCO_CONFIRMAR,"
    " INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CTAINVEN, INCO_CTAIVA,"
    " INCO_CTACXP, INCO_CTACONSUMO, INCO_CTAEXTRA, INCO_CTARTFTE, INCO_CTARTIVA, INCO_CTARTICA, INCO_CTADTO,"
    " INCO_CTAADIC, INCO_CENTRO) VALUES (2, 21, 'FC', 'FIJAS', 'CC', '01', 'N', 'K', 'K', 'K', 'K', 'K', 'K', 'K',"
    " '143501', '240810', '220505', '613520', '246005', '236540', '236701', '236801', '421040', '523550', 'P')",
    "INSERT INTO INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PRE,"
    " INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CTAEXTRA, INCO_CTADTO,"
    " INCO_CTAADIC) VALUES (3, 21, 'FC', 'POR ARTICULO', 'CC', '01', 'A', 'A', 'P', 'N', 'A', 'P', 'P', '246005',"
    " '421040', '523550')",
    "INSERT INTO INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PRE,"
    " INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CTAEXTRA, INCO_CTADTO,"
    " INCO_CTAADIC) VALUES (4, 24, 'DV', 'DEVOLUCIONES', 'CC', '01', 'A', 'A', 'P', 'A', 'P', 'P', 'P', '246005',"
    " '421040', '523550')",
    "INSERT INTO INTERFAZ_COMPRAS_CTAS SELECT 4, INCC_ITEM, INCC_CUENTA, INCC_BASE, INCC_PORC, INCC_VALOR, INCC_DB"
    " FROM INTERFAZ_COMPRAS_CTAS WHERE INCO_ID = 1",
};

// The chart the interfaces name, from the standard chart.
const char* const plan[] = {"143501", "240810", "220505", "236540", "236701", "236801", "421040",
                            "429581", "523550", "613520"};

class Contabilizacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        m.dm.conecte_compania(db::testdb::embeddedParams(
            db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("c.fdb")))));
        core::Sesion sesion;
        sesion.usuario = QStringLiteral("COMPRAS1");
        m.dm.inicie_sesion(std::move(sesion));
        for (const char* codigo : plan)
            ejecute("EXECUTE PROCEDURE CREE_CUENTA_PUC (:C)", {{"C", codigo}});
        for (const char* sql : maestros)
            ejecute(sql);
        ejecute("UPDATE CUENTAS SET CUEN_CENTRO = 'S' WHERE CUEN_COD IN ('523550', '613520')");
        articulo("E0", 0, "0", "1", "0");
        articulo("B5", 5, "0", "2.5", "0");
        articulo("G19", 19, "0", "3.5", "100000");
        articulo("L19", 19, "8", "1", "0"); // a levy of 8 %, or 8 a unit of consumption tax
        configure("COMPRAS", "DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", "0");
        configure("COMPRAS", "FACTURAS", "NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO", "NO");
        configure("COMPRAS", "FACTURAS", "VERIFICAR CODIGOS DE LA ORDEN", "NO");
        configure("COMPRAS", "FACTURAS", "PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO", "15");
        configure("CONTABILIDAD", "COMPRAS", "CUENTA DE AJUSTE AL PESO", "429581");
    }

    void ejecute(const char* sql, const db::Bindings& valores = {})
    {
        db::Transaction t(*m.dm.compania());
        db::execute(t, QString::fromUtf8(sql), valores);
        t.commit();
    }
    std::vector<db::Row> lea(const char* sql, const db::Bindings& valores = {})
    {
        db::Transaction t(*m.dm.compania(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(t, QString::fromUtf8(sql), valores);
    }
    void articulo(const char* codigo, int tarifa, const char* consumo, const char* rtfte, const char* base)
    {
        ejecute("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ARTI_CONSUMO)"
                " VALUES (:COD, :COD, 'UND', :TARIFA, :CONSUMO)",
                {{"COD", codigo}, {"TARIFA", tarifa}, {"CONSUMO", consumo}});
        ejecute("INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV, COAR_CTAIVAC, COAR_CTACONS, COAR_CTARTFTE,"
                " COAR_RTFTE, COAR_RTBASE) VALUES (:COD, '143501', '240810', '613520', '236540', :RTFTE, :BASE)",
                {{"COD", codigo}, {"RTFTE", a(rtfte)}, {"BASE", a(base)}});
    }
    void configure(const char* modulo, const char* categoria, const char* propiedad, const char* valor)
    {
        ejecute("UPDATE CONFIGURACION SET CONF_VALOR = :VALOR"
                " WHERE CONF_MODULO = :MODULO AND CONF_CATEGORIA = :CATEGORIA AND CONF_PROPIEDAD = :PROPIEDAD",
                {{"VALOR", valor}, {"MODULO", modulo}, {"CATEGORIA", categoria}, {"PROPIEDAD", propiedad}});
    }

    RegistrosFactura& abra(const char* nit)
    {
        m.dm.cargue_configuracion();
        r = std::make_unique<RegistrosFactura>(m.contexto);
        EXPECT_FALSE(r->abra());
        r->CFactura[u"TERC_NIT"].setText(QString::fromLatin1(nit));
        return *r;
    }
    void linea(const char* articulo, const char* cantidad, const QString& costo, const char* descuento)
    {
        dataset::RecordSet& d = r->CDetalle;
        d.append();
        d[u"ARTI_COD"].setText(QString::fromLatin1(articulo));
        d[u"FCDE_FACTOR"].setText(QStringLiteral("1"));
        d[u"FCDE_PRUNIT"].setText(costo);
        d[u"FCDE_CANT"].setText(QString::fromLatin1(cantidad));
        d[u"FCDE_DTOPORC"].setText(QString::fromLatin1(descuento));
        d.post();
    }
    // Stores the typed invoice as the save does and gives it its identifier.
    void guarde(int id)
    {
        if (r->CFactura.state() != dataset::State::Browse)
            r->CFactura.post();
        ASSERT_EQ(r->CFactura.applyUpdates(), 0);
        ejecute("UPDATE FACTURAS_COMPRA SET FACO_ID = :ID WHERE FACO_ID = 0", {{"ID", id}});
    }
    Amount cabecera(const char16_t* campo) const { return r->CFactura[campo].asAmount(); }

    struct Linea {
        QString cuenta, concepto, documento;
        Amount base, porc, debito, credito;
    };
    std::vector<Linea> pendiente(int cntb)
    {
        std::vector<Linea> lineas;
        for (const db::Row& f : lea("SELECT CNDE_CUENTA, CNDE_CONC, CNDE_DOCNUMERO, CNDE_BASE, CNDE_PORC,"
                                    " CNDE_DEBITOS, CNDE_CREDITOS FROM CONTABILIZACION_DET WHERE CNTB_ID = :ID"
                                    " ORDER BY CNDE_ITEM",
                                    {{"ID", cntb}}))
            lineas.push_back({f[0].toText(), f[1].toText(), f[2].toText(), f[3].toAmount(), f[4].toAmount(),
                              f[5].toAmount(), f[6].toAmount()});
        return lineas;
    }
    static Amount suma(const std::vector<Linea>& lineas, Amount Linea::*campo, const QString& concepto = QString())
    {
        Amount total;
        for (const Linea& l : lineas)
            if (concepto.isEmpty() || l.concepto == concepto)
                total += l.*campo;
        return total;
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
    std::unique_ptr<RegistrosFactura> r;
};

// Invoices generated at random through the calculation, each stored, posted
// and completed, and every fourth returned whole: the voucher balances to
// the cent, its payable line is what the supplier is owed, each withholding
// line carries the invoice's amount and base, the stored voucher is the
// pending one, and the return's voucher is the invoice's mirror.
TEST_F(Contabilizacion, CadaFacturaGeneradaDaUnComprobanteCuadrado)
{
    std::mt19937 azar(20260615);
    auto uno_de = [&](std::initializer_list<const char*> opciones) {
        return std::data(opciones)[azar() % opciones.size()];
    };
    auto texto = [](Amount valor) { return valor.toString(); };
    const char* const si_no[] = {"NO", "SI"};
    int id = 0, ajustes = 0;
    for (int grupo = 0; grupo < 16; ++grupo) {
        const bool fomento = grupo & 1;
        configure("COMPRAS", "FACTURAS", "USAR IMPOCONSUMO COMO PORCENTAJE DE FOMENTO", si_no[grupo & 1]);
        const bool descuento_items = grupo >> 1 & 1;
        configure("COMPRAS", "FACTURAS", "DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM", si_no[descuento_items]);
        configure("COMPRAS", "DEVOLUCIONES", "DESCUENTO PIE DEVOLUCION IGUAL A SUMA DE DESCUENTOS POR ITEM",
                  si_no[descuento_items]);
        configure("COMPRAS", "DOCUMENTOS", "CALCULAR RETENCIONES POR ARTICULO", si_no[grupo >> 2 & 1]);
        configure("COMPRAS", "DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", grupo >> 3 & 1 ? "2" : "0");
        for (int factura = 0; factura < 20; ++factura) {
            ++id;
            SCOPED_TRACE(testing::Message() << "grupo " << grupo << ", factura " << factura << ", id " << id);
            abra(uno_de({"800100200", "900300400", "79123456"}));
            r->CFactura[u"FACO_IMPTOS"].setText(QString::fromLatin1(uno_de({"N", "S"})));
            const char* fuente = uno_de({"0", "2.5", "3.5", "11"});
            r->CFactura[u"FACO_RTFTEPORC"].setText(QString::fromLatin1(fuente));
            if (r->CFactura[u"FACO_SIMPLIFICADO"].asText() != QLatin1String("S"))
                r->CFactura[u"FACO_RTIVAPOR"].setText(QString::fromLatin1(uno_de({"0", "15"})));
            r->CFactura[u"FACO_RTICAPOR"].setText(QString::fromLatin1(uno_de({"0", "6.9", "11.04"})));
            const int lineas = 1 + static_cast<int>(azar() % 6);
            for (int i = 0; i < lineas; ++i) {
                const char* articulo = uno_de({"E0", "B5", "G19", "L19"});
                const char* cantidad = uno_de({"1", "2", "3", "0.5", "2.25", "12", "7.125"});
                const QString costo = texto(Amount::fromScaled(static_cast<std::int64_t>(10000 + azar() % 25000000) * 100));
                linea(articulo, cantidad, costo, uno_de({"0", "0", "5", "10", "12.5", "33.33"}));
            }
            if (const unsigned pie = azar() % 3; !r->calculo.modo_descuento_items()) {
                if (pie == 1)
                    r->CFactura[u"FACO_DTOPORC"].setText(QString::fromLatin1(uno_de({"2", "5", "10", "15.5"})));
                else if (pie == 2)
                    r->CFactura[u"FACO_DTOMONTO"].setText(texto(
                        (r->calculo.suma_mercancia() * (static_cast<long double>(1 + azar() % 40) / 100))
                            .roundedHalfEvenToDecimals(2)));
            }
            if (azar() % 2)
                r->CFactura[u"FACO_ADICIONAL"].setText(texto(Amount::fromScaled(static_cast<std::int64_t>(azar() % 500000) * 100)));
            if (azar() % 3 == 0)
                r->CFactura[u"FACO_EXTRA"].setText(texto(Amount::fromScaled(static_cast<std::int64_t>(azar() % 90000) * 100)));
            const int interfaz = 1 + static_cast<int>(azar() % 3);
            guarde(id);
            if (HasFailure())
                return;

            const int cntb = m.dmcmp.contabilice_facturac(m.contexto, id, interfaz);
            ASSERT_GT(cntb, 0);
            EXPECT_EQ(m.dmcmp.mostrar_contabilizacion, interfaz == 1);
            EXPECT_TRUE(mensajes.shown().isEmpty()) << mensajes.texts().join(QLatin1Char('\n')).toStdString();
            const std::vector<Linea> v = pendiente(cntb);
            EXPECT_EQ(suma(v, &Linea::debito), suma(v, &Linea::credito));

            const QString documento = QStringLiteral("FC") + r->CFactura[u"FACO_NUMERO"].asText();
            const Linea* cxp = nullptr;
            for (const Linea& l : v)
                if (l.documento == documento)
                    cxp = &l;
            ASSERT_NE(cxp, nullptr);
            EXPECT_EQ(cxp->credito, r->calculo.neto_a_pagar());
            EXPECT_EQ(cxp->cuenta, QStringLiteral("220505"));

            const Amount bruto =
                r->CDetalle.aggregate(u"SumTotal")->valueOrZero() - r->CDetalle.aggregate(u"SumIva")->valueOrZero();
            const Amount consumo = r->CDetalle.aggregate(u"SumConsumo")->valueOrZero();
            const Amount base = bruto - (descuento_items ? Amount() : cabecera(u"FACO_DTOMONTO")) + cabecera(u"FACO_ADICIONAL") - (fomento ? Amount() : consumo);
            const Amount holgura = a("0.01") * (lineas + 1);
            struct Retencion { const char* concepto; const char16_t* monto; Amount base; };
            for (const Retencion& ret : {Retencion{"RETENCION EN LA FUENTE", u"FACO_RTFTEMONTO", base},
                                         Retencion{"RETENCION DE IVA", u"FACO_RTIVAMONTO", cabecera(u"FACO_IVAMONTO")},
                                         Retencion{"RETENCION DE ICA", u"FACO_RTICAMONTO", base}}) {
                SCOPED_TRACE(ret.concepto);
                const QString concepto = QString::fromLatin1(ret.concepto);
                EXPECT_EQ(suma(v, &Linea::credito, concepto), cabecera(ret.monto));
                if (cabecera(ret.monto).isZero() || (interfaz == 3 && concepto.endsWith(u"FUENTE")))
                    continue;
                const Amount diferencia = suma(v, &Linea::base, concepto) + ret.base;
                EXPECT_LE(diferencia.isNegative() ? -diferencia : diferencia, holgura) << diferencia.toString().toStdString();
            }
            for (const Linea& l : v)
                if (l.concepto == QLatin1String("AJUSTE AL PESO"))
                    ++ajustes;

            Tfdmcmp::contabilice_pendiente(m.contexto, cntb);
            const auto guardado = lea("SELECT E.ENCO_NUMERO, E.ENCO_MONTO, COUNT(*), SUM(D.CODE_DEBITO), SUM(D.CODE_CREDITO)"
                                      " FROM COMPROBANTE_ENCABEZADO E JOIN COMPROBANTE_DETALLE D ON D.ENCO_CONSEC = E.ENCO_CONSEC"
                                      " WHERE E.ENCO_TIPOREF = 21 AND E.ENCO_IDREF = :ID GROUP BY 1, 2",
                                      {{"ID", id}});
            ASSERT_EQ(guardado.size(), 1u);
            EXPECT_EQ(guardado[0][0].toText(), QStringLiteral("%1").arg(41 + id, 6, 10, QLatin1Char('0')));
            EXPECT_EQ(guardado[0][1].toAmount(), suma(v, &Linea::debito));
            EXPECT_EQ(guardado[0][2].toInt(), static_cast<std::int64_t>(v.size()));
            EXPECT_EQ(guardado[0][3].toAmount(), guardado[0][4].toAmount());
            EXPECT_TRUE(lea("SELECT 1 FROM CONTABILIZACION WHERE CNTB_ID = :ID", {{"ID", cntb}}).empty());

            if (id % 4 == 0 && interfaz == 1) {
                // The whole invoice returned: the same amounts, type 24.
                ejecute("INSERT INTO DEVOLUCIONES_COMPRAS (DVCO_ID, TERC_NIT, PREF_PRE, BODE_COD, DVCO_NUMERO, DVCO_FECHA,"
                        " DVCO_DTOMONTO, DVCO_ADICIONAL, DVCO_IVAMONTO, DVCO_EXTRA, DVCO_RTFTEPORC, DVCO_RTFTEMONTO,"
                        " DVCO_RTIVAPORC, DVCO_RTIVAMONTO, DVCO_RTICAPORC, DVCO_RTICAMONTO, DVCO_TOTAL, DVCO_SIMPLIFICADO,"
                        " DVCO_FACTID, DVCO_FACTURA)"
                        " SELECT FACO_ID, TERC_NIT, 'DV', BODE_COD, LPAD(FACO_ID, 6, '0'), FACO_FECHA, FACO_DTOMONTO,"
                        " FACO_ADICIONAL, FACO_IVAMONTO, FACO_EXTRA, FACO_RTFTEPORC, FACO_RTFTEMONTO, FACO_RTIVAPOR,"
                        " FACO_RTIVAMONTO, FACO_RTICAPOR, FACO_RTICAMONTO, FACO_TOTAL, FACO_SIMPLIFICADO, FACO_ID,"
                        " PREF_PRE || FACO_NUMERO FROM FACTURAS_COMPRA WHERE FACO_ID = :ID",
                        {{"ID", id}});
                ejecute("INSERT INTO DEVOLUCIONES_COMPRAS_DET (DVCO_ID, DVCD_ITEM, ARTI_COD, BODE_COD, DVCD_CANT,"
                        " DVCD_IVAPORC, DVCD_IVAMONTO, DVCD_CONSUMO, DVCD_TOTAL)"
                        " SELECT FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_IVAPORC, FCDE_IVAMONTO,"
                        " FCDE_CONSUMO, FCDE_TOTAL FROM FACTURAS_COMPRAS_DETALLE WHERE FACO_ID = :ID",
                        {{"ID", id}});
                const int devolucion = m.dmcmp.contabilice_devolucionc(m.contexto, id, 4);
                ASSERT_GT(devolucion, 0);
                EXPECT_TRUE(mensajes.shown().isEmpty()) << mensajes.texts().join(QLatin1Char('\n')).toStdString();
                const std::vector<Linea> espejo = pendiente(devolucion);
                ASSERT_EQ(espejo.size(), v.size());
                for (size_t i = 0; i < v.size(); ++i) {
                    EXPECT_EQ(espejo[i].cuenta, v[i].cuenta);
                    EXPECT_EQ(espejo[i].debito, v[i].credito) << v[i].concepto.toStdString();
                    EXPECT_EQ(espejo[i].credito, v[i].debito) << v[i].concepto.toStdString();
                    EXPECT_EQ(espejo[i].base, -v[i].base);
                }
                const auto aplicada = lea("SELECT CNDE_DOCAPLICAR, CNDE_DOCTIPOA, CNDE_DOCTIPON FROM CONTABILIZACION_DET"
                                          " WHERE CNTB_ID = :ID AND CNDE_DOCNUMERO IS NOT NULL",
                                          {{"ID", devolucion}});
                ASSERT_EQ(aplicada.size(), 1u);
                EXPECT_EQ(aplicada[0][0].toText(), documento);
                EXPECT_EQ(aplicada[0][1].toInt(), 21);
                EXPECT_EQ(aplicada[0][2].toInt(), 24);
            }
            if (HasFailure())
                return;
        }
    }
    // The documents' rounding was met, and settled.
    EXPECT_GT(ajustes, 0);
}

// Documents written directly: what the posting says and leaves when it
// cannot do all of its work.
TEST_F(Contabilizacion, SinFilaConErroresYRepetida)
{
    const char* factura = "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA,"
                          " FACO_VENCE, FACO_ANULADO, FACO_ADICIONAL, FACO_TOTAL) VALUES (:ID, :BODE, '800100200', 'FC',"
                          " LPAD(CAST(:ID AS INTEGER), 6, '0'), '2026-03-01', '2026-03-31', :ANULADO, 100, 1100)";
    ejecute(factura, {{"ID", 1}, {"BODE", "01"}, {"ANULADO", "S"}});
    ejecute(factura, {{"ID", 2}, {"BODE", "02"}, {"ANULADO", "N"}}); // its warehouse has no cost centre
    ejecute("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD) VALUES ('SIN', 'SIN CUENTAS', 'UND', 0)");
    ejecute("INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_TOTAL)"
            " VALUES (2, 1, 'E0', '02', 1, 1000)");

    // Absent and annulled documents give no row: nothing to review or complete.
    for (int id : {99, 1}) {
        EXPECT_EQ(m.dmcmp.contabilice_facturac(m.contexto, id, 1), 0);
        EXPECT_FALSE(m.dmcmp.mostrar_contabilizacion);
    }
    // An interface of another document type prepares nothing and says so.
    EXPECT_EQ(m.dmcmp.contabilice_facturac(m.contexto, 2, 4), 0);
    const QString encabezado = QStringLiteral("Se presentaron los siguientes errores en la contabilización: ");
    EXPECT_EQ(mensajes.texts(),
              QStringList{encabezado + QStringLiteral("1:La interfaz contable 4 no existe para este tipo de documento"
                                                      " o no tiene comprobante y prefijo contable. ")});

    // A missing cost centre is listed, and the voucher is still completed.
    size_t errores = 0;
    for (int vez = 0; vez < 2; ++vez) {
        const int cntb = m.dmcmp.contabilice_facturac(m.contexto, 2, 1);
        ASSERT_GT(cntb, 0);
        EXPECT_TRUE(mensajes.texts().back().startsWith(
            encabezado + QStringLiteral("5:La cuenta 523550 de VALOR ADICIONAL exige centro de costo y el documento"
                                        " no lo tiene. ")));
        const size_t filas = lea("SELECT 1 FROM ERRORES WHERE ERRO_TIPODOC = 21 AND ERRO_IDDOC = 2").size();
        EXPECT_GT(filas, 0u);
        if (vez == 1) { // run again: the rows rewritten, not added to
            EXPECT_EQ(filas, errores);
        }
        errores = filas;
    }
    EXPECT_EQ(lea("SELECT CNTB_ID FROM CONTABILIZACION WHERE CNTB_TIPOREF = '21' AND CNTB_IDREF = 2").size(), 1u);
    const int cntb = lea("SELECT CNTB_ID FROM CONTABILIZACION WHERE CNTB_IDREF = 2")[0][0].toInt();
    Tfdmcmp::contabilice_pendiente(m.contexto, cntb);
    EXPECT_EQ(lea("SELECT 1 FROM COMPROBANTE_ENCABEZADO WHERE ENCO_TIPOREF = 21 AND ENCO_IDREF = 2").size(), 1u);

    // An account the chart lacks keeps the voucher pending when completed.
    ejecute("INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_TOTAL)"
            " VALUES (2, 2, 'SIN', '02', 1, 0.01)");
    const int otra = m.dmcmp.contabilice_facturac(m.contexto, 2, 1);
    ASSERT_GT(otra, 0);
    EXPECT_TRUE(mensajes.texts().back().contains(QStringLiteral("2:Falta la cuenta de INVENTARIO SIN.")));
    Tfdmcmp::contabilice_pendiente(m.contexto, otra);
    EXPECT_EQ(lea("SELECT 1 FROM CONTABILIZACION WHERE CNTB_ID = :ID", {{"ID", otra}}).size(), 1u);
    EXPECT_EQ(lea("SELECT 1 FROM ERRORES WHERE ERRO_IDDOC = 2 AND ERRO_CODIGO = '8'").size(), 1u);
}

} // namespace
