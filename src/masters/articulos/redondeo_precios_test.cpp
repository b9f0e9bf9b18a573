#include "masters/articulos/redondeo_precios.h"

#include <gtest/gtest.h>

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

struct CasoRedondeo {
    int exponente;
    const char* precio;
    const char* esperado;
};

class RedondeoPrecio : public ::testing::TestWithParam<CasoRedondeo> {};

TEST_P(RedondeoPrecio, AlMultiploConfigurado)
{
    const CasoRedondeo caso = GetParam();
    EXPECT_EQ(articulos::redondee_precio(a(caso.precio), caso.exponente), a(caso.esperado))
        << "n = " << caso.exponente << ", precio " << caso.precio;
}

INSTANTIATE_TEST_SUITE_P(Casos, RedondeoPrecio,
                         ::testing::Values(CasoRedondeo{5, "1224", "1200"}, CasoRedondeo{5, "1225", "1200"},
                                           CasoRedondeo{5, "1226", "1250"}, CasoRedondeo{5, "1275", "1300"},
                                           CasoRedondeo{5, "125", "100"}, CasoRedondeo{5, "175", "200"},
                                           CasoRedondeo{5, "130", "150"}, CasoRedondeo{2, "1250", "1200"},
                                           CasoRedondeo{2, "1350", "1400"}, CasoRedondeo{2, "250", "200"},
                                           CasoRedondeo{2, "350", "400"}, CasoRedondeo{0, "1234.5", "1234"},
                                           CasoRedondeo{0, "1235.5", "1236"}, CasoRedondeo{0, "99.49", "99"},
                                           CasoRedondeo{-2, "10.125", "10.12"}));

TEST(PrecioMinimo, UltimoCostoConIvaRedondeadoACentenas)
{
    articulos::DatosPrecioMinimo datos;
    datos.base_costo = "ULTIMO";
    datos.ultimo_costo = a("1000");
    datos.costo_promedio = a("5000");
    datos.factor = a("1");
    datos.impuestos_incluidos = true;
    datos.iva_porcentaje = a("16");
    datos.exponente = 2;
    EXPECT_EQ(articulos::precio_minimo(datos), a("1200"));
}

TEST(PrecioMinimo, OtraBaseTomaElMayorDeLosDosCostos)
{
    articulos::DatosPrecioMinimo datos;
    datos.base_costo = "MAYOR";
    datos.ultimo_costo = a("900");
    datos.costo_promedio = a("950");
    datos.factor = a("1");
    datos.exponente = 0;
    EXPECT_EQ(articulos::precio_minimo(datos), a("950"));
    datos.base_costo = "PROMEDIO";
    datos.costo_promedio = a("800");
    EXPECT_EQ(articulos::precio_minimo(datos), a("800"));
}

TEST(PrecioMinimo, FactorDivideYConsumoEntraAntesDelIva)
{
    articulos::DatosPrecioMinimo datos;
    datos.base_costo = "ULTIMO";
    datos.ultimo_costo = a("1200");
    datos.factor = a("12");
    datos.impuestos_incluidos = true;
    datos.iva_porcentaje = a("19");
    datos.consumo = a("50");
    datos.exponente = 0;
    // (1200 / 12 + 50) x 1.19 = 178.5, half to even
    datos.consumo_en_base = true;
    EXPECT_EQ(articulos::precio_minimo(datos), a("178"));
    // 100 x 1.19 = 119
    datos.consumo_en_base = false;
    EXPECT_EQ(articulos::precio_minimo(datos), a("119"));
    // without taxes only the cost per unit, rounded
    datos.impuestos_incluidos = false;
    EXPECT_EQ(articulos::precio_minimo(datos), a("100"));
}

} // namespace
