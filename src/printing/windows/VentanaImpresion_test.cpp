// The purchasing print windows opened with their slot filled, driven by
// their keys offscreen; the pages they print are caught as PDF.
#include "printing/engine/testing/ImpresionDePrueba.h"
#include "printing/windows/Tfimprfacturac.h"
#include "printing/windows/Tfimprorden.h"

#include "purchasing/Tfdmcmp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QPointer>
#include <QTest>

using namespace impresion::prueba;

namespace {

class VentanasDeImpresion : public ImpresionDePrueba {
protected:
    // Opens the window, presses the key and returns the PDFs of the jobs.
    template <typename Ventana>
    std::vector<QByteArray> imprima_con(Qt::Key tecla, const std::function<void(Ventana&)>& antes = {})
    {
        std::vector<QByteArray> trabajos;
        QPointer<Ventana> v = new Ventana(modulos->contexto);
        v->cambie_entrega([&](const report::Document& d, bool) { trabajos.push_back(report::pdfBytes(d)); });
        v->showInMdi(area);
        QCoreApplication::processEvents();
        if (antes)
            antes(*v);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(v.data()), tecla);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cerrada = v.isNull();
        return trabajos;
    }

    QMdiArea area;
    bool cerrada = false;
};

} // namespace

TEST_F(VentanasDeImpresion, LaFacturaSeImprimeConF2OEnterYLaVentanaSeCierra)
{
    REQUIRE_PDFTOTEXT();
    factura(7, 2);
    formato(10, true);
    datos({{"NUMERO", 100, 100, 6}, {"ARTICULO DESCRIPCION", 100, 300, 60, "", true}});
    area.resize(1000, 700);
    area.show();
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_Return}) {
        modulos->dmcmp.factura_a_imprimir.put(7);
        const auto trabajos = imprima_con<Tfimprfacturac>(tecla);
        ASSERT_EQ(trabajos.size(), 1u) << tecla;
        const auto ps = palabras(trabajos[0]);
        EXPECT_EQ(con_texto(ps, u"000007"_qs).size(), 1u);
        EXPECT_EQ(con_texto(ps, u"TORNILLO"_qs).size(), 2u);
        EXPECT_TRUE(cerrada);
        EXPECT_FALSE(modulos->dmcmp.factura_a_imprimir.take().has_value());
    }
    EXPECT_TRUE(mensajes.texts().isEmpty()) << mensajes.texts().join(u'\n').toStdString();
}

TEST_F(VentanasDeImpresion, SinFormatoLoDiceYSeCierraSinImprimir)
{
    factura(7, 2);
    area.show();
    modulos->dmcmp.factura_a_imprimir.put(7);
    EXPECT_TRUE(imprima_con<Tfimprfacturac>(Qt::Key_F2).empty());
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(mensajes.texts(), QStringList{impresion::VentanaImpresion::sin_formato()});
}

TEST_F(VentanasDeImpresion, LaOrdenPorRangoDeBodegas)
{
    REQUIRE_PDFTOTEXT();
    ejecute("INSERT INTO BODEGA (BODE_COD, BODE_NOM) VALUES ('02', 'NORTE')");
    ejecute("INSERT INTO BODEGA (BODE_COD, BODE_NOM) VALUES ('03', 'SUR')");
    orden(3, {"01", "02", "01"});
    tipo = 23;
    formato(10, true);
    datos({{"CANTIDAD", 600, 300, 60, "0", true}, {"BODEGA ITEM", 700, 300, 60, "", true},
           {"NUMERO PAGINA", 1400, 50, 60}});
    area.show();
    auto rango = [](const QString& desde, const QString& hasta, bool por_bodega) {
        return std::function<void(Tfimprorden&)>([=](Tfimprorden& v) {
            v.Desde->setCurrentIndex(v.Desde->findData(desde));
            v.Hasta->setCurrentIndex(v.Hasta->findData(hasta));
            v.PorBodega->setChecked(por_bodega);
        });
    };
    struct Caso { const char* desde; const char* hasta; bool por_bodega; std::vector<QStringList> bodegas; };
    const Caso casos[] = {
        {"", "", false, {{"01", "02", "01"}}},
        {"02", "03", false, {{"02"}}},
        {"", "", true, {{"01", "01"}, {"02"}}},
        {"03", "03", false, {}},
        {"03", "03", true, {}},
    };
    for (const Caso& c : casos) {
        const qsizetype antes = mensajes.texts().size();
        modulos->dmcmp.orden_a_imprimir.put(3);
        const auto trabajos = imprima_con<Tfimprorden>(Qt::Key_F2, rango(c.desde, c.hasta, c.por_bodega));
        EXPECT_TRUE(cerrada);
        EXPECT_FALSE(modulos->dmcmp.orden_a_imprimir.take().has_value());
        ASSERT_EQ(trabajos.size(), c.bodegas.size()) << c.desde << c.hasta << c.por_bodega;
        for (size_t i = 0; i < trabajos.size(); ++i) {
            QStringList vistas;
            for (const Palabra& p : palabras(trabajos[i]))
                if (p.texto.size() == 2 && p.x0 > 200 && p.x0 < 400)
                    vistas << p.texto;
            EXPECT_EQ(vistas, c.bodegas[i]);
            // Every job starts at page 1.
            QStringList paginas;
            for (const Palabra& p : palabras(trabajos[i]))
                if (p.x0 > 500)
                    paginas << p.texto;
            EXPECT_EQ(paginas, QStringList{u"1"_qs});
        }
        EXPECT_EQ(mensajes.texts().size() - antes, c.bodegas.empty() ? 1 : 0);
        if (c.bodegas.empty()) {
            EXPECT_EQ(mensajes.texts().last(), impresion::VentanaImpresion::sin_formato());
        }
    }
}
