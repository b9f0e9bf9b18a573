#include "purchasing/einvoice/LectorDocumentoElectronico.h"
#include "purchasing/einvoice/ReglasDocumentoElectronico.h"
#include "purchasing/einvoice/testing/Muestras.h"

#include <gtest/gtest.h>

using namespace factura_electronica;
using namespace factura_electronica::prueba;

namespace {

// One amount of a consistent invoice changed: the rules it breaks, and the
// words the clerk reads for the first.
struct Cambio {
    const char* caso;
    QByteArray antes;
    QByteArray despues;
    std::vector<Regla> reglas;
    const char* mensaje;
};

const Cambio cambios[] = {
    {"precio", ">16.20</cbc:PriceAmount>", ">16.30</cbc:PriceAmount>", {Regla::valor_linea},
     "Línea 1: cantidad × precio − descuentos + cargos da 456400, la factura dice 453600."},
    {"total_de_lineas", "<cbc:LineExtensionAmount currencyID=\"COP\">453600.00",
     "<cbc:LineExtensionAmount currencyID=\"COP\">453700.00", {Regla::suma_lineas, Regla::total_con_impuestos},
     "Las líneas suman 453600 y el total de líneas de la factura dice 453700."},
    {"base_gravable", ">453600.00</cbc:TaxExclusiveAmount>", ">453000.00</cbc:TaxExclusiveAmount>",
     {Regla::base_gravable}, "Las bases gravables de las líneas suman 453600 y la base gravable de la factura dice 453000."},
    {"total_del_iva", "<cbc:TaxAmount currencyID=\"COP\">86184.00</cbc:TaxAmount> ",
     "<cbc:TaxAmount currencyID=\"COP\">86284.00</cbc:TaxAmount> ", {Regla::suma_impuesto, Regla::total_con_impuestos},
     "El total del impuesto 01 dice 86284 y sus partes suman 86184."},
    {"tarifa", "<cbc:Percent>19.00</cbc:Percent>", "<cbc:Percent>18.00</cbc:Percent>", {Regla::tarifa_impuesto},
     "Impuesto 01: 18 % de 453600 da 81648, la factura dice 86184."},
    {"descuento_general", "<cbc:Amount currencyID=\"COP\">0.00</cbc:Amount>",
     "<cbc:Amount currencyID=\"COP\">100.00</cbc:Amount>", {Regla::suma_descuentos},
     "Los descuentos de la factura suman 100 y su total dice 0."},
    {"a_pagar", ">539784.00</cbc:PayableAmount>", ">539785.00</cbc:PayableAmount>", {Regla::total_a_pagar},
     "El total a pagar debería ser 539784 y la factura dice 539785."},
    // One hundredth is the senders' rounding, not a fault.
    {"centavo_de_redondeo", ">539784.00</cbc:PayableAmount>", ">539784.01</cbc:PayableAmount>", {}, ""},
};

void PrintTo(const Cambio& c, std::ostream* os)
{
    *os << c.caso;
}

class SumaQueNoCuadra : public ::testing::TestWithParam<Cambio> {};

TEST_P(SumaQueNoCuadra, DiceQueReglaRompe)
{
    const Cambio& c = GetParam();
    const DocumentoElectronico d =
        lea_documento(muestra_cambiada(QStringLiteral("08-servimprex-invoice-fe5374.xml"), c.antes, c.despues));

    const std::vector<Reparo> reparos = revise_documento(d);

    std::vector<Regla> reglas;
    for (const Reparo& r : reparos) {
        reglas.push_back(r.regla);
        EXPECT_FALSE(r.impide_importar);
    }
    EXPECT_EQ(reglas, c.reglas);
    EXPECT_EQ(reparos.empty() ? QString() : reparos.front().mensaje, QString::fromUtf8(c.mensaje));
}

INSTANTIATE_TEST_SUITE_P(Casos, SumaQueNoCuadra, ::testing::ValuesIn(cambios),
                         [](const auto& info) { return std::string(info.param.caso); });

}

namespace {

TEST(ValoresDesmedidos, SeRechazanSinRomperLaRevision)
{
    const DocumentoElectronico d = lea_documento(muestra_cambiada(
        QStringLiteral("08-servimprex-invoice-fe5374.xml"), ">28000.00</cbc:InvoicedQuantity>",
        ">90000000000000.00</cbc:InvoicedQuantity>"));

    const std::vector<Reparo> reparos = revise_documento(d);

    ASSERT_EQ(reparos.size(), 1u);
    EXPECT_EQ(reparos[0].regla, Regla::fuera_de_rango);
    EXPECT_TRUE(reparos[0].impide_importar);
}

}
