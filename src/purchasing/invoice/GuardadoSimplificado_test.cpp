// The save of an invoice of a simplified-regime supplier: each line's IVA
// is worked out again over the invoice's whole merchandise, and what is
// stored is the IVA the buyer assumes and withholds.
#include "purchasing/cash/EgresoCompra.h"
#include "purchasing/invoice/GuardadoFactura.h"
#include "purchasing/invoice/RegistrosFactura.h"
#include "purchasing/invoice/ReglasFactura.h"

#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/dataset/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

struct CasoSimplificado {
    const char* nombre;
    const char* simplificado;  // the supplier's regime flag
    const char* base;          // the supplier's minimum withholding base
    // 10 TOR at 1,000 and 20 CLA at 2,000, both at 19 %: merchandise 50,000.
    const char* iva_tor_al_teclear; // before the save
    const char* iva_tor;
    const char* iva_cla;
    const char* iva;           // FACO_IVAMONTO stored
    const char* reteiva;       // FACO_RTIVAMONTO stored
};

void PrintTo(const CasoSimplificado& c, std::ostream* os) { *os << c.nombre; }

class SimplificadoAlGrabar : public ::testing::TestWithParam<CasoSimplificado> {
protected:
    void SetUp() override
    {
        const CasoSimplificado& c = GetParam();
        instalacion.ejecute(QStringLiteral("compania"), {
            "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD, GRUP_COD)"
            " VALUES ('TOR', 'TORNILLO', 'UND', 19, 'A', '01')",
            "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD, GRUP_COD)"
            " VALUES ('CLA', 'CLAVO', 'UND', 19, 'A', '01')",
            "INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV, COAR_CTAIVAC, COAR_CTACONS, COAR_CTARTFTE)"
            " SELECT ARTI_COD, '14350101', '240810', '14350101', '236540' FROM ARTICULO WHERE ARTI_COD IN ('TOR', 'CLA')",
            "UPDATE PROVEEDORES SET PROV_RTEIVA = 0 WHERE TERC_NIT = '91234567'",
        });
        instalacion.ejecute(QStringLiteral("compania"),
                            QStringLiteral("UPDATE PROVEEDORES SET PROV_SIMPLIFICADO = :S, PROV_RTFTEBASE = :BASE"
                                           " WHERE TERC_NIT = '91234567'"),
                            {{QStringLiteral("S"), QString::fromLatin1(c.simplificado)},
                             {QStringLiteral("BASE"), a(c.base)}});
        ASSERT_TRUE(modulo.ingrese({"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()}))
            << modulo.textos().join('\n').toStdString();
        r = std::make_unique<RegistrosFactura>(modulo.contexto);
        reglas = std::make_unique<ReglasFactura>(modulo.contexto, *r);
        reglas->abra();
        egreso = std::make_unique<EgresoCompra>(modulo.contexto);
        egreso->abra();
        GuardadoFactura::Ventana ventana;
        ventana.termine_linea = [this] { reglas->salga_de_lineas(); };
        guardado = std::make_unique<GuardadoFactura>(modulo.contexto, *r, *egreso, std::move(ventana));
    }

    void linea(const char* codigo, const char* cantidad, const char* costo)
    {
        dataset::RecordSet& d = r->CDetalle;
        d.append();
        d[u"FCDE_CODBAR"].setText(QString::fromLatin1(codigo));
        d[u"FCDE_CANT"].setAmount(a(cantidad));
        d[u"FCDE_PRUNIT"].setAmount(a(costo));
        d.post();
    }

    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
    std::unique_ptr<RegistrosFactura> r;
    std::unique_ptr<ReglasFactura> reglas;
    std::unique_ptr<EgresoCompra> egreso;
    std::unique_ptr<GuardadoFactura> guardado;
};

TEST_P(SimplificadoAlGrabar, GuardaElIvaDeCadaLineaSobreTodaLaMercancia)
{
    const CasoSimplificado& c = GetParam();
    dataset::RecordSet& f = r->CFactura;
    f[u"FACO_NUMPROV"].setText(QStringLiteral("0457"));
    f[u"TERC_NIT"].setText(QStringLiteral("91234567"));
    ASSERT_EQ(reglas->nombre_proveedor(), QStringLiteral("LUIS ALBERTO PEREZ GOMEZ"));
    EXPECT_EQ(f[u"FACO_SIMPLIFICADO"].asText(), QString::fromLatin1(c.simplificado));
    linea("TOR", "10", "1000");
    EXPECT_EQ(r->CDetalle[u"FCDE_IVAMONTO"].asAmount(), a(c.iva_tor_al_teclear));
    linea("CLA", "20", "2000");

    ASSERT_EQ(guardado->grabe(), GuardadoFactura::Paso::Grabada) << modulo.textos().join('|').toStdString();
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();

    db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
    const db::Bindings id{{QStringLiteral("ID"), guardado->ultima_factura()}};
    const auto lineas = db::queryAll(t, "select arti_cod, fcde_ivamonto, fcde_total from facturas_compras_detalle"
                                        " where faco_id = :ID order by fcde_item", id);
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0][1].toAmount(), a(c.iva_tor));
    EXPECT_EQ(lineas[1][1].toAmount(), a(c.iva_cla));
    EXPECT_EQ(lineas[0][2].toAmount(), a("10000") + a(c.iva_tor));
    EXPECT_EQ(lineas[1][2].toAmount(), a("40000") + a(c.iva_cla));
    const auto cabecera = db::queryOne(t, "select faco_ivamonto, faco_rtivamonto, faco_total, faco_simplificado"
                                          " from facturas_compra where faco_id = :ID", id);
    ASSERT_TRUE(cabecera);
    EXPECT_EQ((*cabecera)[0].toAmount(), a(c.iva));
    EXPECT_EQ((*cabecera)[1].toAmount(), a(c.reteiva));
    EXPECT_EQ((*cabecera)[2].toAmount(), a("50000") + a(c.iva));
    EXPECT_EQ((*cabecera)[3].toText(), QString::fromLatin1(c.simplificado));
}

// r = 15 %, the demo company's "PORCENTAJE DE RETENCION DE IVA PARA REGIMEN SIMPLIFICADO".
INSTANTIATE_TEST_SUITE_P(
    Regimen, SimplificadoAlGrabar,
    ::testing::Values(
        CasoSimplificado{"SinPasarLaBaseNoLlevaIva", "S", "60000", "0", "0", "0", "0", "0"},
        CasoSimplificado{"IgualALaBaseTampoco", "S", "50000", "0", "0", "0", "0", "0"},
        // The first line is worked out against the merchandise before it
        // (none), so it has no IVA while typed; the save works it out again
        // over the whole invoice.
        CasoSimplificado{"SobreLaBaseLlevaElIvaPorLaTasa", "S", "0", "0", "285", "1140", "1425", "1425"},
        CasoSimplificado{"LaQueCruzaLaBaseRecalculaLasAnteriores", "S", "20000", "0", "285", "1140", "1425", "1425"},
        CasoSimplificado{"RegimenComunConservaSuIva", "N", "0", "1900", "1900", "7600", "9500", "0"}),
    [](const ::testing::TestParamInfo<CasoSimplificado>& i) { return std::string(i.param.nombre); });

} // namespace
