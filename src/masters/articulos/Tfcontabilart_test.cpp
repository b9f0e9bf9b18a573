// The accounts window, opened with F11 from the edit window on the demo's
// rice (group 01, VAT rate 0).
#include "masters/articulos/Tfcontabilart.h"

#include "masters/articulos/TFEditararti.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"

namespace {

class ContabilizacionArticulo : public ArticulosDePrueba<TFEditararti> {
protected:
    void abra_contabilizacion(const QString& usuario, const QStringList& preparacion)
    {
        ingrese(QStringList{QStringLiteral(
                    "UPDATE GRUPO SET GRUP_CTAINVENT = 'G-INV', GRUP_CTACOMP = 'G-COM', GRUP_CTAIVACMP = 'G-IVC', "
                    "GRUP_CTAIVAVNT = 'G-IVV', GRUP_CTAVENTAS = 'G-VNT', GRUP_CTADEV = 'G-DEV', GRUP_CTACOSTOS = 'G-COS', "
                    "GRUP_CTARTFTEC = 'G-RFC', GRUP_CTARTFTEV = 'G-RFV', GRUP_RTFTEB = 500, GRUP_RTFTEP = 2.5 "
                    "WHERE GRUP_COD = '01'"),
                                QStringLiteral(
                    "UPDATE TARIFA_IVA SET TAIV_CTAINV = 'T-INV', TAIV_CTACOMP = 'T-COM', TAIV_CTAIVACMP = 'T-IVC', "
                    "TAIV_CTAIVAVNT = 'T-IVV', TAIV_CTAVTA = 'T-VNT', TAIV_CTADEV = 'T-DEV', TAIV_CTACOSTO = 'T-COS' "
                    "WHERE TAIV_COD = 0")}
                    + preparacion,
                usuario);
        modulo.dm.articulo_seleccionado.put(QStringLiteral("ARR500"));
        ASSERT_TRUE(abra(QStringLiteral("editar_articulo")));
        tecla(Qt::Key_F11);
        cuentas = modulo.principal->findChild<Tfcontabilart*>();
        ASSERT_NE(cuentas, nullptr) << modulo.textos().join('\n').toStdString();
    }
    // The stored row of the rice: accounts, base and rate.
    std::string guardada() const
    {
        const auto filas = lea(QStringLiteral(
            "SELECT COALESCE(COAR_CTAINV, '') || ' ' || COALESCE(COAR_CTAIVAV, '') || ' ' || COALESCE(COAR_CTARTFTE, '') "
            "|| ' ' || CAST(COAR_RTBASE AS INTEGER) || ' ' || CAST(COAR_RTFTE * 10 AS INTEGER) "
            "FROM CONTABIL_ARTICULO WHERE ARTI_COD = 'ARR500'"));
        return filas.empty() ? std::string("(ninguna)") : filas.front()[0].toText().toStdString();
    }
    bool cuentas_cerrada()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return cuentas.isNull();
    }

    QPointer<Tfcontabilart> cuentas;
};

// The demo's accounts of the rice: inventory, sales VAT, purchase withholding, base, rate.
constexpr const char* demo = "14350101  236540 0 0";

struct Sugerencia {
    const char* opcion; // "OPCION PARA CAMBIAR AUTOMATICAMENTE LAS CTAS CONTABLES DEL ARTICULO"
    bool si;
    const char* guardada;
};

void PrintTo(const Sugerencia& c, std::ostream* os)
{
    *os << c.opcion << (c.si ? " si" : " no");
}

class CuentasSugeridas : public ContabilizacionArticulo, public ::testing::WithParamInterface<Sugerencia> {};

} // namespace

TEST_P(CuentasSugeridas, F5TraeLasDelGrupoOLasDeLaTarifaYF2Guarda)
{
    const Sugerencia& c = GetParam();
    abra_contabilizacion(QStringLiteral("ADMIN"),
                         {configure("OPCION PARA CAMBIAR AUTOMATICAMENTE LAS CTAS CONTABLES DEL ARTICULO", c.opcion)});
    EXPECT_EQ(guardada(), demo);
    modulo.mensajes.answerYesNo(c.si);
    tecla(Qt::Key_F5);
    EXPECT_EQ(modulo.textos(), QStringList{Tfcontabilart::pregunta_sugerir()});
    tecla(Qt::Key_F2);
    EXPECT_TRUE(cuentas_cerrada());
    EXPECT_EQ(guardada(), c.guardada);
}

INSTANTIATE_TEST_SUITE_P(Casos, CuentasSugeridas, ::testing::Values(
    Sugerencia{"GRUPOS", true, "G-INV G-IVV G-RFC 500 25"},
    Sugerencia{"TARIFAS", true, "T-INV T-IVV 236540 0 0"}, // the rate carries no withholding
    Sugerencia{"GRUPOS", false, demo}));

TEST_F(ContabilizacionArticulo, SinLaOpcionCeroNoGuardaYSigueAbierta)
{
    abra_contabilizacion(QStringLiteral("COMPRAS1"), {});
    modulo.mensajes.answerYesNo(true);
    tecla(Qt::Key_F5);
    tecla(Qt::Key_F2);
    EXPECT_EQ(modulo.textos().last(), QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
    EXPECT_FALSE(cuentas_cerrada());
    EXPECT_EQ(guardada(), demo);
}
