// A purchase invoice printed on a complete letter-size format, looked at as
// a reader would: columns aligned, amounts flush right, nothing overlapping.
// With NORVALE_MUESTRAS set to a folder, its pages are also left there as
// PNG pictures.
#include "printing/engine/testing/FormatoFactura.h"
#include "printing/engine/testing/ImpresionDePrueba.h"

#include "platform/report/testing/RenderedPdf.h"

#include <QDir>

using namespace impresion;
using namespace impresion::prueba;

namespace {

class FacturaImpresa : public ImpresionDePrueba {
protected:
    void SetUp() override
    {
        ImpresionDePrueba::SetUp();
        ejecute("UPDATE TERCEROS SET TERC_NOM = 'FERRETERIA EL TORNILLO S.A.S.', TERC_DIR = 'Carrera 50 # 45-12', "
                "TERC_CIU = 'Medellín', TERC_TEL = '(604) 321 0000' WHERE TERC_NIT = '900'");
        ejecute("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('143501', 'INVENTARIO MERCANCIAS')");
        ejecute("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('240805', 'IVA DESCONTABLE')");
        ejecute("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('236540', 'RETENCION EN LA FUENTE')");
        ejecute("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('220505', 'PROVEEDORES NACIONALES')");
        struct Articulo { const char* codigo; const char* nombre; const char* cant; const char* precio; int iva; };
        const Articulo articulos[] = {
            {"TOR-1/4", "TORNILLO HEXAGONAL 1/4 X 2", "120", "350", 19},
            {"TUE-1/4", "TUERCA HEXAGONAL 1/4", "120", "90", 19},
            {"CLA-2", "CLAVO CON CABEZA 2 PULGADAS (KG)", "15.5", "8900", 19},
            {"CEM-50", "CEMENTO GRIS USO GENERAL 50 KG", "40", "32500", 5},
            {"PIN-GL", "PINTURA VINILO BLANCO GALON", "12", "58900", 19},
            {"BRO-3", "BROCHA DE 3 PULGADAS", "24", "7400", 19},
            {"LIJ-100", "LIJA DE AGUA GRANO 100", "200", "1200", 19},
            {"SEM-VER", "SEMILLAS DE PASTO (BOLSA)", "10", "15000", 0},
        };
        guarde(21, 41, QStringLiteral("0000"), QStringLiteral("000041"));
        db::Transaction tr(*compania);
        int item = 0;
        Amount subtotal, iva;
        for (const Articulo& a : articulos) {
            const Amount cant = *Amount::fromString(QString::fromLatin1(a.cant));
            const Amount neto = (cant * *Amount::fromString(QString::fromLatin1(a.precio))).roundedHalfEvenToDecimals(2);
            const Amount impuesto = percentage(neto, Amount::fromUnits(a.iva)).roundedHalfEvenToDecimals(2);
            subtotal += neto;
            iva += impuesto;
            db::execute(tr, QStringLiteral("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD) VALUES (:C, :N, 'UND')"),
                        {{"C", a.codigo}, {"N", a.nombre}});
            db::execute(tr, QStringLiteral("INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, "
                                           "FCDE_CANT, FCDE_UNIDAD, FCDE_PRUNIT, FCDE_DESC, FCDE_IVAPORC, FCDE_IVAMONTO, "
                                           "FCDE_TOTAL) VALUES (41, :I, :C, '01', :Q, 'UND', :P, :N, :IP, :IV, :T)"),
                        {{"I", ++item}, {"C", a.codigo}, {"Q", cant}, {"P", *Amount::fromString(QString::fromLatin1(a.precio))},
                         {"N", a.nombre}, {"IP", a.iva}, {"IV", impuesto}, {"T", neto + impuesto}});
        }
        const Amount retencion = percentage(subtotal, *Amount::fromString(QStringLiteral("2.5"))).roundedHalfEvenToDecimals(0);
        const Amount total = subtotal + iva;
        db::execute(tr, QStringLiteral("UPDATE FACTURAS_COMPRA SET FACO_NUMPROV = 'FE-88231', FACO_VENCE = FACO_FECHA + 30, "
                                       "FACO_IVAMONTO = :IV, FACO_RTFTEMONTO = :R, FACO_TOTAL = :T, "
                                       "FACO_OBS = 'Mercancía recibida completa en la bodega principal.' WHERE FACO_ID = 41"),
                    {{"IV", iva}, {"R", retencion}, {"T", total}});
        db::execute(tr, QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, "
                                       "ENCO_FECHA, ENCO_TIPOREF, ENCO_IDREF) VALUES (1, 'CC', '0000', '000041', '20260101', 21, 41)"));
        struct Asiento { const char* cuenta; Amount debito, credito; };
        const Asiento asientos[] = {{"143501", subtotal, {}}, {"240805", iva, {}}, {"236540", {}, retencion},
                                    {"220505", {}, total - retencion}};
        item = 0;
        for (const Asiento& a : asientos)
            db::execute(tr, QStringLiteral("INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, TERC_NIT, "
                                           "CODE_DEBITO, CODE_CREDITO) VALUES (1, :I, :C, '900', :D, :K)"),
                        {{"I", ++item}, {"C", a.cuenta}, {"D", a.debito}, {"K", a.credito}});
        impresion::prueba::escriba_formato_factura(tr, QStringLiteral("0000"));
        tr.commit();
    }
};

bool se_cruzan(const Palabra& a, const Palabra& b)
{
    return a.pagina == b.pagina && a.x0 < b.x1 - 0.5 && b.x0 < a.x1 - 0.5 && a.y0 < b.y1 - 0.5 && b.y0 < a.y1 - 0.5;
}

} // namespace

TEST_F(FacturaImpresa, ColumnasAlineadasYNadaSeMonta)
{
    REQUIRE_PDFTOTEXT();
    const QByteArray pdf = imprima(41);
    const auto ps = palabras(pdf);
    const QString carpeta = qEnvironmentVariable("NORVALE_MUESTRAS");
    if (!carpeta.isEmpty() && report::testing::pdfRendererInstalled()) {
        const auto imagenes = report::testing::renderPdf(pdf, 110);
        ASSERT_FALSE(imagenes.empty());
        QDir().mkpath(carpeta);
        EXPECT_TRUE(imagenes.front().save(QDir(carpeta).filePath(QStringLiteral("factura-impresa.png"))));
    }
    ASSERT_EQ(paginas(pdf), 1);
    for (size_t i = 0; i < ps.size(); ++i)
        for (size_t j = i + 1; j < ps.size(); ++j)
            EXPECT_FALSE(se_cruzan(ps[i], ps[j])) << ps[i].texto.toStdString() << " / " << ps[j].texto.toStdString();
    // Every line's total ends on the column's right edge, and the eight
    // lines are one spacing apart.
    std::vector<const Palabra*> totales;
    for (const Palabra& p : ps)
        if (p.texto.startsWith(u'$') && p.x1 > 560 && p.y0 > 230 && p.y0 < 340)
            totales.push_back(&p);
    ASSERT_EQ(totales.size(), 8u);
    for (const Palabra* t : totales)
        EXPECT_NEAR(t->x1, totales.front()->x1, 0.5);
    for (size_t i = 1; i < totales.size(); ++i)
        EXPECT_NEAR(totales[i]->y0 - totales[i - 1]->y0, totales[1]->y0 - totales[0]->y0, 0.5);
    EXPECT_FALSE(con_texto(ps, u"FERRETERIA"_qs).empty());
    EXPECT_FALSE(con_texto(ps, u"PROVEEDORES"_qs).empty());
    EXPECT_FALSE(con_texto(ps, u"FE-88231"_qs).empty());

}
