// The arithmetic shared by the five purchase documents, through the rules
// each of them follows.
#include "purchasing/calculation/calculo_compra.h"

#include <gtest/gtest.h>

using namespace calculo;

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

struct CasoLinea {
    const char* nombre;
    ReglasDocumento (*reglas)();
    bool incluidos;
    bool fomento;
    const char *costo, *cantidad, *descuento, *iva, *consumo;
    const char *descuento_unidad, *iva_esperado, *total;
};

class Linea : public ::testing::TestWithParam<CasoLinea> {};

TEST_P(Linea, ImportesSegunElDocumento)
{
    const CasoLinea& c = GetParam();
    EntornoLinea entorno;
    entorno.impuestos_incluidos = c.incluidos;
    entorno.modo_fomento = c.fomento;
    const ImportesLinea r = calcule_linea({a(c.costo), a(c.cantidad), a(c.descuento), a(c.iva), a(c.consumo)},
                                          entorno, c.reglas().reglas_linea);
    EXPECT_EQ(r.descuento_unidad, a(c.descuento_unidad));
    EXPECT_EQ(r.iva, a(c.iva_esperado));
    EXPECT_EQ(r.total, a(c.total));
}

INSTANTIATE_TEST_SUITE_P(
    Documentos, Linea,
    ::testing::Values(
        CasoLinea{"orden_sin_impuestos", reglas_orden, false, false, "100", "2", "10", "19", "0", "10", "34.2", "214.2"},
        CasoLinea{"orden_con_impuestos", reglas_orden, true, false, "119", "1", "0", "19", "0", "0", "19", "119"},
        // Outside levy mode the consumption is added to a cost without taxes
        // and taken out before the IVA is extracted from one with them.
        CasoLinea{"orden_consumo_sumado", reglas_orden, false, false, "100", "1", "0", "19", "10", "0", "19", "129"},
        CasoLinea{"orden_consumo_extraido", reglas_orden, true, false, "129", "1", "0", "19", "10", "0", "19", "129"},
        CasoLinea{"orden_fomento", reglas_orden, false, true, "100", "1", "0", "19", "10", "0", "19", "119"},
        CasoLinea{"cotizacion_consumo_fuera_de_base", reglas_cotizacion, false, false, "100", "1", "0", "19", "10", "0",
                  "17.1", "127.1"},
        // The quotation adds the consumption whatever the levy mode.
        CasoLinea{"cotizacion_fomento", reglas_cotizacion, false, true, "100", "1", "0", "19", "10", "0", "17.1",
                  "127.1"},
        CasoLinea{"cotizacion_con_impuestos", reglas_cotizacion, true, false, "119", "1", "0", "19", "0", "0", "19",
                  "119"},
        CasoLinea{"devolucion", reglas_devolucion, false, false, "1000", "3", "10", "16", "0", "100", "432", "3132"},
        CasoLinea{"remision_con_impuestos", reglas_remision, true, false, "1000", "3", "10", "16", "0", "100",
                  "372.4138", "2700"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(RegimenSimplificado, CadaDocumentoTrataElIvaASuManera)
{
    EntornoLinea entorno;
    entorno.simplificado = true;
    entorno.factor_retencion = 0.15f;
    entorno.suma_mercancia = a("6000");
    entorno.base_minima = a("5000");
    const DatosLinea linea{a("1000"), a("3"), a("0"), a("16"), a("0")};

    EXPECT_EQ(calcule_linea(linea, entorno, reglas_orden().reglas_linea).iva, Amount());
    EXPECT_EQ(calcule_linea(linea, entorno, reglas_cotizacion().reglas_linea).iva, a("480"));
    // 480 x 0.15 in single precision: 72.0000029 before the one rounding.
    EXPECT_EQ(calcule_linea(linea, entorno, reglas_remision().reglas_linea).iva, a("72"));
    EXPECT_EQ(calcule_linea(linea, entorno, reglas_remision().reglas_linea).total, a("3072"));
    // The return looks at the invoice line, not at the supplier's base.
    EXPECT_EQ(calcule_linea(linea, entorno, reglas_devolucion().reglas_linea).iva, Amount());
    entorno.linea_facturada_con_iva = true;
    entorno.suma_mercancia = Amount();
    EXPECT_EQ(calcule_linea(linea, entorno, reglas_devolucion().reglas_linea).iva, a("72"));
}

TEST(Consumo, FomentoSobreElCostoOMontoPorUnidadBase)
{
    EXPECT_EQ(consumo_linea(a("5"), a("2"), a("1000"), a("12"), true, Evaluacion::Factura), a("100"));
    EXPECT_EQ(consumo_linea(a("30"), a("2"), a("1000"), a("12"), false, Evaluacion::Factura), a("720"));
    EXPECT_EQ(consumo_linea(a("30"), a("2"), a("1000"), a("12"), false, Evaluacion::Orden), a("720"));
}

TEST(ConversionCostos, IdaYVueltaDevuelveElCosto)
{
    for (const Evaluacion e : {Evaluacion::Factura, Evaluacion::Orden}) {
        const Amount con_iva = costo_convertido(a("100"), a("16"), true, e);
        EXPECT_EQ(con_iva, a("116"));
        EXPECT_EQ(costo_convertido(con_iva, a("16"), false, e), a("100"));
    }
    EXPECT_EQ(costo_convertido(a("100"), a("19"), false, Evaluacion::Factura), a("84.0336"));
}

TEST(ParticipacionRetencion, SoloSobreLaBaseMinimaDelArticulo)
{
    EXPECT_EQ(participacion_retencion(a("1160"), a("160"), a("0"), a("2.5"), a("0")), a("25"));
    EXPECT_EQ(participacion_retencion(a("1210"), a("160"), a("50"), a("2.5"), a("1000")), a("25"));
    EXPECT_EQ(participacion_retencion(a("1160"), a("160"), a("0"), a("2.5"), a("1000.01")), Amount());
}

// --- totals -----------------------------------------------------------------------

EntradaTotales entrada(const char* total, const char* iva, int exponente)
{
    EntradaTotales e;
    e.sumas.total = a(total);
    e.sumas.iva = a(iva);
    e.modo.exponente = exponente;
    return e;
}

TEST(TotalesFactura, LosMontosSeRedondeanUnaSolaVez)
{
    // 10.42 % of 1.20 is 0.12504: to hundredths 0.13. Rounded to four
    // decimals first it would be the tie 0.1250 and end at 0.12.
    EntradaTotales e = entrada("1.2", "0", -2);
    e.cabecera.dtoporc = a("10.42");
    EXPECT_EQ(calcule_totales(e, reglas_factura().reglas_totales).cabecera.dtomonto, a("0.13"));
}

TEST(TotalesOrden, RedondeoAlMultiploConEmpateAlPar)
{
    const ReglasTotales reglas = reglas_orden().reglas_totales;
    const std::pair<const char*, const char*> casos[] = {
        {"12345.67", "12300"}, {"12350", "12400"}, {"12250", "12200"}};
    for (const auto& [mercancia, total] : casos) {
        const ResultadoTotales r = calcule_totales(entrada(mercancia, "0", 2), reglas);
        EXPECT_EQ(r.cabecera.total, a(total)) << mercancia;
        EXPECT_FALSE(r.neto);
    }
}

TEST(TotalesOrden, SinLineasElIvaSeConserva)
{
    EntradaTotales e = entrada("0", "0", 0);
    e.cabecera.iva = a("50");
    e.cabecera.adicional = a("100");
    e.cabecera.extra = a("7");
    const ResultadoTotales r = calcule_totales(e, reglas_orden().reglas_totales);
    EXPECT_EQ(r.cabecera.iva, a("50"));
    EXPECT_EQ(r.cabecera.total, a("157"));
}

TEST(TotalesRemision, ElIvaSeReparteSinElConsumo)
{
    // Merchandise 1,100 of which consumption 100, IVA 190, additional 50:
    // (50 + 1,000) x 190 / 1,000 = 199.50, stored 200 (ties to even).
    EntradaTotales e = entrada("1290", "190", 0);
    e.sumas.consumo = a("100");
    e.cabecera.adicional = a("50");
    EXPECT_EQ(calcule_totales(e, reglas_remision().reglas_totales).cabecera.iva, a("200"));
    e.sumas.total = a("1288");
    e.sumas.iva = a("188");
    // 1,050 x 188 / 1,000 = 197.40; the order shares over 1,100 instead.
    EXPECT_EQ(calcule_totales(e, reglas_remision().reglas_totales).cabecera.iva, a("197"));
    EXPECT_EQ(calcule_totales(e, reglas_orden().reglas_totales).cabecera.iva, a("197"));
    e.cabecera.adicional = a("110");
    EXPECT_EQ(calcule_totales(e, reglas_remision().reglas_totales).cabecera.iva, a("209"));
    EXPECT_EQ(calcule_totales(e, reglas_orden().reglas_totales).cabecera.iva, a("207"));
}

TEST(TotalesDevolucion, RetencionesSiempreDesdeLosPorcentajes)
{
    EntradaTotales e = entrada("3132", "432", 0);
    e.suma_mostrada = a("2700");
    e.cabecera.rtfteporc = a("2.5");
    e.cabecera.rtivapor = a("15");
    e.cabecera.rticapor = a("6.9");
    e.cabecera.rtiva = a("10");   // typed: replaced all the same
    e.base_minima = a("999999");  // a return has no minimum base
    const ResultadoTotales r = calcule_totales(e, reglas_devolucion().reglas_totales);
    EXPECT_EQ(r.cabecera.rtfte, a("68")); // 67.5 to even
    EXPECT_EQ(r.cabecera.rtiva, a("65"));
    EXPECT_EQ(r.cabecera.rtica, a("19"));
    ASSERT_TRUE(r.neto);
    EXPECT_EQ(*r.neto, a("2980"));
}

TEST(TotalesDevolucion, ElFomentoSoloCuandoHayConsumo)
{
    EntradaTotales e = entrada("1160", "160", 0);
    e.modo.fomento = true;
    e.sumas.consumo = Amount();
    e.cabecera.extra = a("9");
    EXPECT_EQ(calcule_totales(e, reglas_devolucion().reglas_totales).cabecera.extra, a("9"));
    EXPECT_EQ(calcule_totales(e, reglas_factura().reglas_totales).cabecera.extra, Amount());
}

} // namespace
