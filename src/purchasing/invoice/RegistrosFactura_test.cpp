// The purchase invoice's records and calculation on a real company
// database: the values of a new invoice and line, and the amounts the
// window shows and stores as a clerk types.
#include "purchasing/invoice/RegistrosFactura.h"

#include "purchasing/invoice/testing/FacturaDePrueba.h"
#include "core/config/Conversiones.h"
#include "app/modules/ModulosDatos.h"
#include "platform/amount/testing/PrintAmount.h"
#include "platform/dataset/Aggregate.h"
#include "platform/dataset/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "platform/widgets/window/MainStatusBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

const QString proveedor = QStringLiteral("800100200");

class FacturaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        factura_prueba::conecte(m, carpeta);
        ejecute({
            "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('01', 'PRINCIPAL', 'S')",
            "INSERT INTO TARIFA_IVA (TAIV_COD, TAIV_PORC) VALUES (16, 16)",
            "INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM) VALUES ('01', 'NACIONALES')",
            "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
            "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE) VALUES ('800100200', '01', 0)",
            "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
            " VALUES (21, 'FC', '000007', 'S', 'N', 'S')",
        });
        articulo("A16", 16, "0");
        configure("DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", "0");
        configure("FACTURAS", "NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO", "NO");
        configure("FACTURAS", "VERIFICAR CODIGOS DE LA ORDEN", "NO");
    }

    void ejecute(const QStringList& sentencias, const db::Bindings& valores = {})
    {
        factura_prueba::ejecute(m.dm, sentencias, valores);
    }
    void articulo(const char* codigo, int tarifa, const char* consumo)
    {
        ejecute({"INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ARTI_CONSUMO)"
                 " VALUES (:COD, :COD, 'UND', :TARIFA, :CONSUMO)"},
                {{"COD", codigo}, {"TARIFA", tarifa}, {"CONSUMO", consumo}});
    }
    void configure(const char* categoria, const char* propiedad, const char* valor, const char* modulo = "COMPRAS")
    {
        ejecute({"UPDATE CONFIGURACION SET CONF_VALOR = :VALOR"
                 " WHERE CONF_MODULO = :MODULO AND CONF_CATEGORIA = :CATEGORIA AND CONF_PROPIEDAD = :PROPIEDAD"},
                {{"VALOR", valor}, {"MODULO", modulo}, {"CATEGORIA", categoria}, {"PROPIEDAD", propiedad}});
    }

    // The invoice window's records, opened on a new invoice for the supplier.
    RegistrosFactura& abra()
    {
        m.dm.cargue_configuracion();
        r = std::make_unique<RegistrosFactura>(m.contexto);
        EXPECT_FALSE(r->abra());
        r->CFactura[u"TERC_NIT"].setText(proveedor);
        return *r;
    }
    void retenciones(const char* fuente, const char* iva, const char* ica)
    {
        r->CFactura[u"FACO_RTFTEPORC"].setText(QString::fromLatin1(fuente));
        r->CFactura[u"FACO_RTIVAPOR"].setText(QString::fromLatin1(iva));
        r->CFactura[u"FACO_RTICAPOR"].setText(QString::fromLatin1(ica));
    }
    // A line typed as the window fills it: the article, its unit (factor
    // and cost), the quantity, the discount; then posted.
    void linea(const char* articulo, const char* cantidad, const char* costo, const char* descuento = "0")
    {
        dataset::RecordSet& d = r->CDetalle;
        d.append();
        d[u"ARTI_COD"].setText(QString::fromLatin1(articulo));
        d[u"FCDE_FACTOR"].setText(QStringLiteral("1"));
        d[u"FCDE_PRUNIT"].setText(QString::fromLatin1(costo));
        d[u"FCDE_CANT"].setText(QString::fromLatin1(cantidad));
        d[u"FCDE_DTOPORC"].setText(QString::fromLatin1(descuento));
        d.post();
    }
    Amount cabecera(const char16_t* campo) const { return r->CFactura[campo].asAmount(); }
    Amount detalle(const char16_t* campo) const { return r->CDetalle[campo].asAmount(); }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
    std::unique_ptr<RegistrosFactura> r;
};

// --- a new invoice and a new line ----------------------------------------------------------

TEST_F(FacturaTest, UnaFacturaNuevaTomaPrefijoBodegaYValoresIniciales)
{
    RegistrosFactura& f = abra();
    dataset::RecordSet& c = f.CFactura;
    EXPECT_EQ(c[u"FACO_ID"].asInt(), 0);
    EXPECT_EQ(c[u"TIDO_COD"].asInt(), 21);
    EXPECT_EQ(c[u"PREF_PRE"].asText(), QStringLiteral("FC"));
    EXPECT_EQ(c[u"FACO_NUMERO"].asText(), QStringLiteral("000007"));
    EXPECT_TRUE(c[u"FACO_NUMERO"].isReadOnly()); // automatic numbering
    EXPECT_EQ(c[u"FACO_IMPTOS"].asText(), QStringLiteral("N"));
    EXPECT_FALSE(f.prefijo_seleccionable());
    EXPECT_EQ(c[u"BODE_COD"].asText(), QStringLiteral("01"));
    for (const char16_t* fecha : {u"FACO_FECHA", u"FACO_VENCE", u"FACO_DTOFFECHA"})
        EXPECT_EQ(c[fecha].asDate(), QDate::currentDate());
    for (const char16_t* marca : {u"FACO_ANULADO", u"FACO_TRANSMIT", u"FACO_SIMPLIFICADO", u"NUMOK"})
        EXPECT_EQ(c[marca].asText(), QStringLiteral("N"));
    for (const char16_t* monto : {u"FACO_DTOPORC", u"FACO_DTOMONTO", u"FACO_ADICIONAL", u"FACO_EXTRA",
                                  u"FACO_RTFTEPORC", u"FACO_RTIVAPOR", u"FACO_RTICAPOR", u"FACO_DTOFPOR"}) {
        EXPECT_FALSE(c[monto].isNull()) << QString::fromUtf16(monto).toStdString();
        EXPECT_TRUE(c[monto].asAmount().isZero());
    }
    EXPECT_EQ(c[u"FACO_USUARIO"].asText(), QStringLiteral("COMPRAS1"));
    EXPECT_EQ(cabecera(u"FACO_TRM"), a("1"));
    EXPECT_TRUE(f.CDetalle.aggregate(u"SumTotal")->isNull());
    EXPECT_EQ(f.calculo.suma_mercancia(), Amount());
}

TEST_F(FacturaTest, VariosPrefijosYBodegasDejanElegirYTomanElPrimero)
{
    ejecute({"INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
             " VALUES (21, 'AA', '000100', 'N', 'S', 'S')",
             "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('00', 'ALTERNA', 'S')"});
    RegistrosFactura& f = abra();
    EXPECT_TRUE(f.prefijo_seleccionable());
    const QString primero = f.CPrefijo().valueAt(0, f.CPrefijo().fieldIndex(u"PREF_PRE")).toText();
    EXPECT_EQ(f.CFactura[u"PREF_PRE"].asText(), primero);
    EXPECT_EQ(f.CFactura[u"BODE_COD"].asText(), f.CBodega.valueAt(0, f.CBodega.fieldIndex(u"BODE_COD")).toText());
    // Choosing the other prefix brings its number, its taxes flag and lets the number be typed.
    f.CFactura[u"PREF_PRE"].setText(QStringLiteral("AA"));
    EXPECT_EQ(f.CFactura[u"FACO_NUMERO"].asText(), QStringLiteral("000100"));
    EXPECT_EQ(f.CFactura[u"FACO_IMPTOS"].asText(), QStringLiteral("S"));
    EXPECT_FALSE(f.CFactura[u"FACO_NUMERO"].isReadOnly());
}

TEST_F(FacturaTest, CadaLineaNuevaTomaElSiguienteNumeroYLaBodegaDeLaCabecera)
{
    ejecute({"INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('02', 'NORTE', 'S')"});
    RegistrosFactura& f = abra();
    dataset::RecordSet& d = f.CDetalle;
    linea("A16", "1", "100");
    d.edit();
    d[u"BODE_COD"].setText(QStringLiteral("02"));
    d.post();
    EXPECT_EQ(d[u"NomBodega"].asText(), QStringLiteral("NORTE"));
    d.append();
    EXPECT_EQ(d[u"FCDE_ITEM"].asInt(), 2);
    EXPECT_EQ(d[u"BODE_COD"].asText(), QStringLiteral("01"));
    EXPECT_EQ(d[u"FCDE_ANULADO"].asText(), QStringLiteral("N"));
    EXPECT_EQ(d[u"FCDE_TRANSMIT"].asText(), QStringLiteral("N"));
    for (const char16_t* monto :
         {u"FCDE_CANT", u"FCDE_PRUNIT", u"FCDE_IVAPORC", u"FCDE_CONSUMO", u"FCDE_DTOPORC", u"FCDE_DEVUELTO"})
        EXPECT_TRUE(!d[monto].isNull() && d[monto].asAmount().isZero());
    // A line left without quantity is dropped without a word.
    d[u"ARTI_COD"].setText(QStringLiteral("A16"));
    EXPECT_THROW(d.post(), dataset::Abort);
    EXPECT_EQ(d.recordCount(), 1);
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

TEST_F(FacturaTest, BajoUnaOrdenConsolidadaLaLineaEsperaElNumeroDeLaOrden)
{
    configure("FACTURAS", "VERIFICAR CODIGOS DE LA ORDEN", "SI");
    RegistrosFactura& f = abra();
    f.estado.orden_traida = true;
    f.estado.id_orden = QStringLiteral("7");
    f.CFactura[u"FACO_CONSOLIDA"].setInt(5);
    f.CDetalle.append();
    EXPECT_EQ(f.CDetalle[u"FCDE_ITEM"].asInt(), 0);
    EXPECT_EQ(f.estado.contador_lineas, 1);
}

TEST_F(FacturaTest, SinNumeroDelProveedorNoEntraLaPrimeraLinea)
{
    configure("FACTURAS", "NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO", "SI");
    RegistrosFactura& f = abra();
    EXPECT_THROW(f.CDetalle.append(), dataset::Abort);
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("Debe indicar el número del documento del proveedor.")});
    EXPECT_EQ(f.CDetalle.recordCount(), 0);
}

TEST_F(FacturaTest, LaTasaDeCambioDeLaMonedaPredeterminada)
{
    configure("GENERAL", "PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR", "SI", "GENERAL");
    configure("GENERAL", "MONEDA PREDETERMINADA EN OPERACIONES CON EL EXTERIOR", "1", "GENERAL");
    ejecute({"INSERT INTO TASA_CAMBIO_MONEDA (TACA_ID, TACA_FECHA, TIMO_COD, TACA_VALOR)"
             " VALUES (1, CURRENT_DATE, 1, 3950.25)"});
    RegistrosFactura& f = abra();
    EXPECT_TRUE(f.CMoneda.isActive());
    EXPECT_EQ(f.moneda(), 1);
    EXPECT_EQ(cabecera(u"FACO_TRM"), a("3950.25"));
    f.tome_moneda(0); // no rate that day
    EXPECT_EQ(cabecera(u"FACO_TRM"), a("1"));
}

TEST_F(FacturaTest, UnaConfiguracionQueNoEsNumeroImpideAbrirLaFactura)
{
    for (const auto& [categoria, propiedad] :
         {std::pair{"DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES"},
          std::pair{"FACTURAS", "PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO"}}) {
        SCOPED_TRACE(propiedad);
        configure(categoria, propiedad, "X");
        m.dm.cargue_configuracion();
        EXPECT_THROW(RegistrosFactura(m.contexto), core::ErrorConversion);
        configure(categoria, propiedad, "0");
    }
}

// --- the shared error handlers --------------------------------------------------------------

TEST_F(FacturaTest, CadaConjuntoDeLaFacturaLlevaLosManejadoresCompartidos)
{
    widgets::MainStatusBar barra;
    m.dm.setBarraEstado(&barra);
    RegistrosFactura& f = abra();
    const QStringList nombres{"CFactura", "CDetalle", "CElectronica", "CBodega", "CMoneda", "COrdensug",
                              "CPreciosart", "CBorrar", "CArticfact", "CPrefijo"};
    QStringList listados;
    for (dataset::RecordSet* s : f.conjuntos())
        listados << s->objectName();
    EXPECT_EQ(listados, nombres);

    for (dataset::RecordSet* s : f.conjuntos()) {
        SCOPED_TRACE(s->objectName().toStdString());
        s->beforeFetch(*s);
        EXPECT_EQ(barra.state(), widgets::StatusState::Fetching);
        s->afterFetch(*s);
        EXPECT_EQ(barra.state(), widgets::StatusState::Idle);
    }
    for (dataset::RecordSet* s : f.conjuntos()) {
        SCOPED_TRACE(s->objectName().toStdString());
        const dataset::DataError rechazo(dataset::DataError::Kind::InvalidOperation, QStringLiteral("rechazado"));
        EXPECT_EQ(s->onEditError(*s, rechazo), dataset::ErrorAction::Abort);
        EXPECT_EQ(s->onPostError(*s, rechazo), dataset::ErrorAction::Abort);
        EXPECT_EQ(s->onDeleteError(*s, rechazo), dataset::ErrorAction::Abort);
        // The lines are applied with the header and reported under its table.
        if (!s->master()) {
            EXPECT_EQ(s->onUpdateError(*s, db::Error::client(QStringLiteral("rechazado")), dataset::UpdateKind::Insert),
                      dataset::ApplyAction::Abort);
        }
    }
    m.dm.setBarraEstado(nullptr);
}

TEST_F(FacturaTest, UnaLineaQueNoPuedeGrabarseSeAvisaYQuedaParaCorregir)
{
    RegistrosFactura& f = abra();
    dataset::RecordSet& d = f.CDetalle;
    d.append();
    d[u"ARTI_COD"].setText(QStringLiteral("A16"));
    d[u"FCDE_CANT"].setText(QStringLiteral("1"));
    d[u"BODE_COD"].clear();

    EXPECT_THROW(d.post(), dataset::Abort);

    // (The test installation has no install folder, which the log says first.)
    ASSERT_FALSE(mensajes.texts().isEmpty());
    EXPECT_EQ(mensajes.texts().back(), QStringLiteral("Los campos Bodega son obligatorios."));
    EXPECT_EQ(d.state(), dataset::State::Insert);
}

// --- line and totals -----------------------------------------------------------------------

struct CasoLinea {
    const char* imptos;
    const char *iva, *total;
};

class LineaFactura : public FacturaTest, public ::testing::WithParamInterface<CasoLinea> {};

TEST_P(LineaFactura, TresPorMilConDiezPorCientoEIvaDieciseis)
{
    abra();
    r->CFactura[u"FACO_IMPTOS"].setText(QString::fromLatin1(GetParam().imptos));
    linea("A16", "3", "1000", "10");
    EXPECT_EQ(detalle(u"FCDE_IVAPORC"), a("16"));
    EXPECT_EQ(detalle(u"FCDE_DTOMONTO"), a("100"));
    EXPECT_EQ(detalle(u"FCDE_IVAMONTO"), a(GetParam().iva));
    EXPECT_EQ(detalle(u"FCDE_TOTAL"), a(GetParam().total));
}

INSTANTIATE_TEST_SUITE_P(Impuestos, LineaFactura,
                         ::testing::Values(CasoLinea{"N", "432", "3132"}, CasoLinea{"S", "372.4138", "2700"}));

struct CasoTotales {
    const char* nombre;
    const char* exponente;
    const char* base;
    const char *iva, *total, *fuente, *reteiva, *ica, *neto;
};

class TotalesFactura : public FacturaTest, public ::testing::WithParamInterface<CasoTotales> {};

TEST_P(TotalesFactura, RetencionesSobreLaMercancia)
{
    const CasoTotales& c = GetParam();
    configure("DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", c.exponente);
    ejecute({"UPDATE PROVEEDORES SET PROV_RTFTEBASE = :BASE"}, {{"BASE", c.base}});
    abra();
    retenciones("2.5", "15", "6.9");
    linea("A16", "3", "1000", "10");
    EXPECT_EQ(r->calculo.suma_mercancia(), a("2700"));
    EXPECT_EQ(cabecera(u"FACO_IVAMONTO"), a(c.iva));
    EXPECT_EQ(cabecera(u"FACO_TOTAL"), a(c.total));
    EXPECT_EQ(cabecera(u"FACO_RTFTEMONTO"), a(c.fuente));
    EXPECT_EQ(cabecera(u"FACO_RTIVAMONTO"), a(c.reteiva));
    EXPECT_EQ(cabecera(u"FACO_RTICAMONTO"), a(c.ica));
    EXPECT_EQ(r->calculo.neto_a_pagar(), a(c.neto));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TotalesFactura,
    ::testing::Values(
        // 67.5 rounds to even, 64.8 and 18.63 to the nearest.
        CasoTotales{"unidades", "0", "0", "432", "3132", "68", "65", "19", "2980"},
        CasoTotales{"decenas", "1", "0", "430", "3130", "70", "60", "20", "2980"},
        // The base must be exceeded.
        CasoTotales{"base_igual_a_la_mercancia", "0", "2700", "432", "3132", "0", "65", "0", "3067"},
        CasoTotales{"base_superada", "0", "2699.99", "432", "3132", "68", "65", "19", "2980"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(FacturaTest, DescuentoMayorQueLaMercanciaSeRechaza)
{
    abra();
    linea("A16", "3", "1000", "10");
    r->CFactura[u"FACO_DTOMONTO"].setText(QStringLiteral("2700.01"));
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("Descuento mayor que el total.")});
    EXPECT_EQ(cabecera(u"FACO_DTOMONTO"), Amount());
    EXPECT_EQ(cabecera(u"FACO_TOTAL"), a("3132"));
    // A discount within the merchandise takes its share of the IVA with it.
    r->CFactura[u"FACO_DTOMONTO"].setText(QStringLiteral("270"));
    EXPECT_EQ(cabecera(u"FACO_IVAMONTO"), a("389")); // 432 x 2430 / 2700 = 388.8
    EXPECT_EQ(cabecera(u"FACO_TOTAL"), a("2819"));
}

TEST_F(FacturaTest, ElPorcentajeDeDescuentoSeAplicaALaMercancia)
{
    abra();
    linea("A16", "3", "1000", "10");
    r->CFactura[u"FACO_DTOPORC"].setText(QStringLiteral("10"));
    EXPECT_EQ(cabecera(u"FACO_DTOMONTO"), a("270"));
    r->CFactura[u"FACO_DTOPORC"].setText(QString());
    EXPECT_TRUE(r->CFactura[u"FACO_DTOPORC"].asAmount().isZero());
    EXPECT_FALSE(r->CFactura[u"FACO_DTOPORC"].isNull());
    EXPECT_EQ(cabecera(u"FACO_DTOMONTO"), Amount());
}

TEST_F(FacturaTest, ElDescuentoPorProntoPagoEsInformativo)
{
    abra();
    linea("A16", "3", "1000", "10");
    r->CFactura[u"FACO_DTOFPOR"].setText(QStringLiteral("2"));
    EXPECT_EQ(cabecera(u"FACO_DTOFMONTO"), a("54")); // 2 % of 3,132 - 432
    EXPECT_EQ(cabecera(u"FACO_TOTAL"), a("3132"));
    r->CFactura[u"FACO_DTOFMONTO"].setText(QStringLiteral("2700.01"));
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("Descuento mayor que el total.")});
    EXPECT_EQ(cabecera(u"FACO_DTOFMONTO"), Amount());
}

TEST_F(FacturaTest, LaOrdenSugeridaDelProveedorPorBodega)
{
    ejecute({"INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('02', 'NORTE', 'S')",
             "UPDATE ARTICULO SET ARTI_MIN = 5, ARTI_MAX = 20 WHERE ARTI_COD = 'A16'",
             "INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO, PVAR_FECHA)"
             " VALUES ('800100200', 'A16', 1500, '2026-01-01')"});
    RegistrosFactura& f = abra();
    f.abra_orden_sugerida(proveedor, QDate(2026, 6, 1), std::nullopt);
    EXPECT_EQ(f.COrdensug.recordCount(), 2);
    f.abra_orden_sugerida(proveedor, QDate(2026, 6, 1), QStringLiteral("02"));
    ASSERT_EQ(f.COrdensug.recordCount(), 1);
    EXPECT_EQ(f.COrdensug[u"BODEGA"].asText(), QStringLiteral("02"));
    EXPECT_EQ(f.COrdensug[u"CANT"].asAmount(), a("20"));
    EXPECT_EQ(f.COrdensug[u"COSTO"].asAmount(), a("1500"));
    f.abra_orden_sugerida(QStringLiteral("800'100"), QDate(2026, 6, 1), std::nullopt);
    EXPECT_TRUE(f.COrdensug.isEmpty());
}

struct CasoConsumo {
    const char* nombre;
    const char* fomento;
    const char* consumo; // the article's consumption value
    const char *consumo_linea, *extra, *total, *fuente;
};

class ConsumoFactura : public FacturaTest, public ::testing::WithParamInterface<CasoConsumo> {};

TEST_P(ConsumoFactura, FomentoFueraDelTotalImpoconsumoDentro)
{
    const CasoConsumo& c = GetParam();
    configure("FACTURAS", "USAR IMPOCONSUMO COMO PORCENTAJE DE FOMENTO", c.fomento);
    articulo("LICOR", 16, c.consumo);
    abra();
    retenciones("2.5", "0", "0");
    linea("LICOR", "1", "1000");
    EXPECT_EQ(detalle(u"FCDE_CONSUMO"), a(c.consumo_linea));
    EXPECT_EQ(cabecera(u"FACO_EXTRA"), a(c.extra));
    EXPECT_EQ(cabecera(u"FACO_TOTAL"), a(c.total));
    // Either way the withholding base is the merchandise without the consumption.
    EXPECT_EQ(cabecera(u"FACO_RTFTEMONTO"), a(c.fuente));
}

INSTANTIATE_TEST_SUITE_P(Modos, ConsumoFactura,
                         ::testing::Values(CasoConsumo{"fomento", "SI", "5", "50", "-50", "1110", "25"},
                                           CasoConsumo{"impoconsumo", "NO", "50", "50", "0", "1210", "25"},
                                           CasoConsumo{"sin_consumo", "SI", "0", "0", "0", "1160", "25"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(FacturaTest, RegimenSimplificadoAsumeElIvaAlSuperarLaBase)
{
    ejecute({"UPDATE PROVEEDORES SET PROV_RTFTEBASE = 5000"});
    abra();
    r->CFactura[u"FACO_SIMPLIFICADO"].setText(QStringLiteral("S"));
    linea("A16", "3", "1000");
    linea("A16", "3", "1000");
    EXPECT_EQ(detalle(u"FCDE_IVAMONTO"), Amount()); // 3,000 shown: not above 5,000
    EXPECT_EQ(cabecera(u"FACO_IVAMONTO"), Amount());
    linea("A16", "3", "1000");
    EXPECT_EQ(detalle(u"FCDE_IVAMONTO"), a("72")); // 480 x 15 %
    EXPECT_EQ(detalle(u"FCDE_TOTAL"), a("3072"));
    EXPECT_EQ(cabecera(u"FACO_IVAMONTO"), a("72"));
    EXPECT_EQ(cabecera(u"FACO_RTIVAMONTO"), cabecera(u"FACO_IVAMONTO"));
}

struct CasoConversion {
    const char* recalcular;
    const char *costo_incluido, *total_incluido;
};

class ConversionFactura : public FacturaTest, public ::testing::WithParamInterface<CasoConversion> {};

TEST_P(ConversionFactura, CambiarImpuestosIncluidosConvierteLosCostos)
{
    configure("DOCUMENTOS", "RECALCULAR COSTOS UNITARIOS AL CAMBIAR IMPUESTOS INCLUIDOS", GetParam().recalcular);
    abra();
    linea("A16", "1", "100");
    r->CFactura[u"FACO_IMPTOS"].setText(QStringLiteral("S"));
    EXPECT_EQ(detalle(u"FCDE_PRUNIT"), a(GetParam().costo_incluido));
    EXPECT_EQ(detalle(u"FCDE_TOTAL"), a(GetParam().total_incluido));
    EXPECT_EQ(cabecera(u"FACO_TOTAL"), a(GetParam().total_incluido));
    r->CFactura[u"FACO_IMPTOS"].setText(QStringLiteral("N"));
    EXPECT_EQ(detalle(u"FCDE_PRUNIT"), a("100"));
    EXPECT_EQ(detalle(u"FCDE_TOTAL"), a("116"));
}

INSTANTIATE_TEST_SUITE_P(Configuracion, ConversionFactura,
                         ::testing::Values(CasoConversion{"SI", "116", "116"}, CasoConversion{"NO", "100", "100"}));

TEST_F(FacturaTest, CambiarImpuestosIncluidosConvierteTodasLasLineasAntesDeLosTotales)
{
    configure("DOCUMENTOS", "RECALCULAR COSTOS UNITARIOS AL CAMBIAR IMPUESTOS INCLUIDOS", "SI");
    ejecute({"UPDATE PROVEEDORES SET PROV_RTFTEBASE = 5600"});
    abra();
    r->CFactura[u"FACO_SIMPLIFICADO"].setText(QStringLiteral("S"));
    r->CFactura[u"FACO_IMPTOS"].setText(QStringLiteral("S"));
    linea("A16", "1", "2900");
    linea("A16", "1", "2900");
    ASSERT_EQ(r->calculo.suma_mercancia(), a("5800"));
    r->CFactura[u"FACO_IMPTOS"].setText(QStringLiteral("N"));
    // Both lines against the 5,800 shown before the change: 2,500 of cost,
    // its IVA of 400 assumed at 15 %.
    for (int fila = 0; fila < 2; ++fila) {
        r->CDetalle.moveTo(fila);
        EXPECT_EQ(detalle(u"FCDE_PRUNIT"), a("2500"));
        EXPECT_EQ(detalle(u"FCDE_IVAMONTO"), a("60"));
    }
    EXPECT_EQ(cabecera(u"FACO_IVAMONTO"), a("120"));
    EXPECT_EQ(cabecera(u"FACO_TOTAL"), a("5120"));
    EXPECT_EQ(r->calculo.suma_mercancia(), a("5000"));
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

TEST_F(FacturaTest, UnaRetencionDigitadaSeReemplazaCuandoCambiaLaMercancia)
{
    abra();
    retenciones("2.5", "0", "0");
    linea("A16", "3", "1000", "10");
    r->CFactura[u"FACO_DTOMONTO"].setText(QStringLiteral("100"));
    EXPECT_EQ(cabecera(u"FACO_RTFTEMONTO"), a("65")); // 2.5 % of 2,600
    r->CFactura[u"FACO_RTFTEMONTO"].setText(QStringLiteral("50"));
    EXPECT_EQ(cabecera(u"FACO_RTFTEMONTO"), a("50"));
    EXPECT_EQ(r->calculo.neto_a_pagar(), cabecera(u"FACO_TOTAL") - a("50"));
    linea("A16", "1", "1000");
    EXPECT_EQ(cabecera(u"FACO_RTFTEMONTO"), a("90")); // 2.5 % of 3,600
}

struct CasoBaseCero {
    const char* nombre;
    bool linea, borrada;
    const char *adicional, *descuento;
    const char *total, *fuente, *reteiva, *ica, *neto;
};

class BaseDeRetenciones : public FacturaTest, public ::testing::WithParamInterface<CasoBaseCero> {};

// Whether anything is withheld depends on the withholding base (after the
// foot discount and the additional value), not on the merchandise.
TEST_P(BaseDeRetenciones, SinBaseNadaSeRetieneYElNetoEsElTotal)
{
    const CasoBaseCero& c = GetParam();
    abra();
    retenciones("2.5", "15", "6.9");
    if (c.linea)
        linea("A16", "3", "1000", "10");
    if (c.borrada)
        r->CDetalle.remove();
    r->CFactura[u"FACO_ADICIONAL"].setText(QString::fromLatin1(c.adicional));
    r->CFactura[u"FACO_DTOMONTO"].setText(QString::fromLatin1(c.descuento));
    EXPECT_EQ(cabecera(u"FACO_TOTAL"), a(c.total));
    EXPECT_EQ(cabecera(u"FACO_RTFTEMONTO"), a(c.fuente));
    EXPECT_EQ(cabecera(u"FACO_RTIVAMONTO"), a(c.reteiva));
    EXPECT_EQ(cabecera(u"FACO_RTICAMONTO"), a(c.ica));
    EXPECT_EQ(r->calculo.neto_a_pagar(), a(c.neto));
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BaseDeRetenciones,
    ::testing::Values(
        // Without merchandise the IVA is not shared out again and stays as it was.
        CasoBaseCero{"ultima_linea_borrada", true, true, "0", "0", "432", "0", "0", "0", "432"},
        // 12.5 to even and 3.45 on the additional value alone.
        CasoBaseCero{"solo_valor_adicional", false, false, "500", "0", "500", "12", "0", "3", "485"},
        CasoBaseCero{"descuento_igual_a_la_mercancia", true, false, "0", "2700", "0", "0", "0", "0", "0"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(FacturaTest, LosDescuentosPorItemSeSumanSinRedondearCadaFila)
{
    configure("FACTURAS", "DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM", "SI");
    abra();
    // 3 % of 1,234.25 is 37.0275 a unit; for 0.125 units 4.6284375, which
    // rounded row by row would sum 9.2568.
    linea("A16", "0.125", "1234.25", "3");
    linea("A16", "0.125", "1234.25", "3");
    EXPECT_EQ(r->CDetalle.aggregate(u"SumDtoit")->value(), a("9.2569"));
    EXPECT_EQ(cabecera(u"FACO_DTOMONTO"), a("9.2569"));
}

TEST_F(FacturaTest, ConDescuentoPorItemElDescuentoDelPieNoSeDigita)
{
    for (const char* modo : {"SI", "NO"}) {
        SCOPED_TRACE(modo);
        configure("FACTURAS", "DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM", modo);
        abra();
        for (const char16_t* campo : {u"FACO_DTOPORC", u"FACO_DTOMONTO"})
            EXPECT_EQ(r->CFactura[campo].isReadOnly(), modo == std::string("SI"));
    }
}

// --- per-article withholding ------------------------------------------------------------------

class RetencionPorArticulo : public FacturaTest {
protected:
    void SetUp() override
    {
        FacturaTest::SetUp();
        configure("DOCUMENTOS", "CALCULAR RETENCIONES POR ARTICULO", "SI");
        for (const char* codigo : {"R1", "R2", "R3"})
            articulo(codigo, 16, "0");
        ejecute({"INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_RTFTE, COAR_RTBASE) VALUES ('R1', 2.5, 0)",
                 "INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_RTFTE, COAR_RTBASE) VALUES ('R2', 3.5, 1000)",
                 "INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_RTFTE, COAR_RTBASE) VALUES ('R3', 1, 5000)"});
        abra();
        // A percentage at the header has no say in this mode.
        retenciones("10", "0", "0");
        linea("R1", "1", "1000"); // 25
        linea("R2", "1", "2000"); // 70
        linea("R3", "1", "3000"); // below its base: 0
    }

    Amount suma_participaciones()
    {
        Amount suma;
        const int campo = r->CDetalle.fieldIndex(u"rtfte");
        for (int fila = 0; fila < r->CDetalle.recordCount(); ++fila)
            suma += r->CDetalle.valueAt(fila, campo).toAmount();
        return suma;
    }
};

TEST_F(RetencionPorArticulo, LaRetencionEsLaSumaDeLasParticipaciones)
{
    EXPECT_EQ(r->calculo.retencion_articulos(), a("95"));
    EXPECT_EQ(suma_participaciones(), a("95"));
    EXPECT_EQ(cabecera(u"FACO_RTFTEMONTO"), a("95"));
    // Posting a line again replaces its share.
    r->CDetalle.first();
    r->CDetalle.edit();
    r->CDetalle[u"FCDE_CANT"].setText(QStringLiteral("2"));
    r->CDetalle.post();
    EXPECT_EQ(r->calculo.retencion_articulos(), a("120"));
    EXPECT_EQ(suma_participaciones(), a("120"));
    EXPECT_EQ(cabecera(u"FACO_RTFTEMONTO"), a("120"));
}

TEST_F(RetencionPorArticulo, UnaLineaBorradaSeLlevaSuParticipacion)
{
    ASSERT_TRUE(r->CDetalle.locate(QStringLiteral("ARTI_COD"), QStringLiteral("R2")));
    r->CDetalle.remove();
    EXPECT_EQ(r->calculo.retencion_articulos(), a("25"));
    EXPECT_EQ(suma_participaciones(), a("25"));
    EXPECT_EQ(cabecera(u"FACO_RTFTEMONTO"), a("25"));
    EXPECT_EQ(cabecera(u"FACO_TOTAL"), a("4640"));
}

} // namespace

// --- taxes included switched on and off -------------------------------------------------

class ImpuestosIdaYVuelta : public FacturaTest {
protected:
    void SetUp() override
    {
        FacturaTest::SetUp();
        ejecute({"INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('900300400', 'PROVEEDOR DOS', 'S')",
                 "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE) VALUES ('900300400', '01', 30000)",
                 "INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_RTFTE, COAR_RTBASE) VALUES ('A16', 2.5, 0)"});
        articulo("E0", 0, "0");
        articulo("B5", 5, "0");
        articulo("G19", 19, "0");
        articulo("L19", 19, "8"); // a levy of 8 %, or 8 a unit of consumption tax
        ejecute({"INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_RTFTE, COAR_RTBASE) VALUES ('G19', 3.5, 100000)",
                 "INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_RTFTE, COAR_RTBASE) VALUES ('L19', 1, 0)"});
    }

    // Every amount the invoice shows, header and lines.
    std::vector<std::string> montos() const
    {
        std::vector<std::string> salida;
        auto anote = [&](const QString& nombre, Amount valor) {
            salida.push_back((nombre + QLatin1Char('=') + valor.toString()).toStdString());
        };
        for (const char16_t* campo : {u"FACO_DTOMONTO", u"FACO_IVAMONTO", u"FACO_EXTRA", u"FACO_TOTAL",
                                      u"FACO_RTFTEMONTO", u"FACO_RTIVAMONTO", u"FACO_RTICAMONTO"})
            anote(QString::fromUtf16(campo), cabecera(campo));
        anote(QStringLiteral("Suma"), r->calculo.suma_mercancia());
        anote(QStringLiteral("Neto"), r->calculo.neto_a_pagar());
        const dataset::RecordSet& d = r->CDetalle;
        for (int fila = 0; fila < d.recordCount(); ++fila)
            for (const char16_t* campo :
                 {u"FCDE_PRUNIT", u"FCDE_DTOMONTO", u"FCDE_IVAMONTO", u"FCDE_CONSUMO", u"FCDE_TOTAL"})
                anote(QStringLiteral("%1[%2]").arg(QString::fromUtf16(campo)).arg(fila),
                      d.valueAt(fila, d.fieldIndex(campo)).toAmount());
        return salida;
    }
};

// Generated invoices typed line by line, then switched to costs with taxes
// and back: every amount returns to what the typing gave.
TEST_F(ImpuestosIdaYVuelta, LosTotalesVuelvenALosDigitados)
{
    std::mt19937 azar(20260614);
    auto uno_de = [&](std::initializer_list<const char*> opciones) {
        return std::data(opciones)[azar() % opciones.size()];
    };
    auto texto = [](Amount valor) { return valor.toString().toLatin1(); };
    const char* const si_no[] = {"NO", "SI"};
    for (int grupo = 0; grupo < 16; ++grupo) {
        configure("FACTURAS", "USAR IMPOCONSUMO COMO PORCENTAJE DE FOMENTO", si_no[grupo & 1]);
        configure("FACTURAS", "DESCUENTO PIE FACTURA IGUAL A SUMA DE DESCUENTOS POR ITEM", si_no[grupo >> 1 & 1]);
        configure("DOCUMENTOS", "CALCULAR RETENCIONES POR ARTICULO", si_no[grupo >> 2 & 1]);
        configure("DOCUMENTOS", "RECALCULAR COSTOS UNITARIOS AL CAMBIAR IMPUESTOS INCLUIDOS", si_no[grupo >> 3 & 1]);
        configure("DOCUMENTOS", "REDONDEO AL MULTIPLO DE DIEZ EN TOTALES", uno_de({"0", "1", "2", "-2"}));
        for (int factura = 0; factura < 20; ++factura) {
            SCOPED_TRACE(testing::Message() << "grupo " << grupo << ", factura " << factura);
            abra();
            if (azar() % 2)
                r->CFactura[u"TERC_NIT"].setText(QStringLiteral("900300400"));
            // One draw a statement, so that the invoices do not depend on
            // the order the compiler evaluates arguments in.
            const char* fuente = uno_de({"0", "2.5", "3.5", "11"});
            const char* reteiva = uno_de({"0", "15"});
            retenciones(fuente, reteiva, uno_de({"0", "6.9", "11.04"}));
            const int lineas = 1 + static_cast<int>(azar() % 6);
            for (int i = 0; i < lineas; ++i) {
                const char* articulo = uno_de({"A16", "E0", "B5", "G19", "L19"});
                const char* cantidad = uno_de({"1", "2", "3", "0.5", "2.25", "12", "7.125"});
                const QByteArray costo =
                    texto(Amount::fromScaled(static_cast<std::int64_t>(10000 + azar() % 25000000) * 100));
                linea(articulo, cantidad, costo, uno_de({"0", "0", "5", "10", "12.5", "33.33"}));
            }
            // The foot discount can be typed only outside line-discount mode.
            if (const unsigned pie = azar() % 3; !r->calculo.modo_descuento_items()) {
                if (pie == 1)
                    r->CFactura[u"FACO_DTOPORC"].setText(QString::fromLatin1(uno_de({"2", "5", "10", "15.5"})));
                else if (pie == 2)
                    r->CFactura[u"FACO_DTOMONTO"].setText(QString::fromLatin1(texto(
                        (r->calculo.suma_mercancia() * (static_cast<long double>(1 + azar() % 40) / 100))
                            .roundedHalfEvenToDecimals(2))));
            }
            if (azar() % 2)
                r->CFactura[u"FACO_ADICIONAL"].setText(
                    QString::fromLatin1(texto(Amount::fromScaled(static_cast<std::int64_t>(azar() % 500000) * 100))));

            const std::vector<std::string> digitados = montos();
            r->CFactura[u"FACO_IMPTOS"].setText(QStringLiteral("S"));
            r->CFactura[u"FACO_IMPTOS"].setText(QStringLiteral("N"));
            EXPECT_EQ(montos(), digitados);
            EXPECT_TRUE(mensajes.shown().isEmpty());
            if (HasFailure())
                return;
        }
    }
}
