// The purchasing print windows opened with their slot filled, driven by
// their keys offscreen; the pages they print are caught as PDF.
#include "printing/engine/testing/ImpresionDePrueba.h"
#include "printing/windows/Tfimprarticulo.h"
#include "printing/windows/Tfimprcotizaci.h"
#include "printing/windows/Tfimprdevolucionc.h"
#include "printing/windows/Tfimprfacturac.h"
#include "printing/windows/Tfimprorden.h"
#include "printing/windows/Tfimprremisionc.h"
#include "printing/setup/TFormMyPreview.h"
#include "printing/setup/TdtSetupForm.h"

#include "purchasing/Tfdmcmp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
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

    static QStringList textos_de(const QByteArray& pdf)
    {
        QStringList r;
        for (const Palabra& p : palabras(pdf))
            r << p.texto;
        return r;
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

TEST_F(VentanasDeImpresion, RemisionDevolucionYCotizacionConSuTipoYSuRanura)
{
    REQUIRE_PDFTOTEXT();
    ejecute("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('220505', 'PROVEEDORES')");
    struct Caso {
        int tipo;
        const char* detalle;
        const char* id;
        const char* linea;
        const char* cabecera; // the header table and its annulled column
        const char* anulado;
        handover::Slot<int> Tfdmcmp::*ranura;
        std::function<impresion::VentanaImpresion*(Contexto&)> abra;
        QString titulo;
        bool comprobante;
    };
    const Caso casos[] = {
        {22, "REMISION_PROVEEDOR_DET", "REPR_ID", "RPVD", "REMISION_PROVEEDOR", "REPR_ANULADO", &Tfdmcmp::remision_a_imprimir,
         [](Contexto& c) { return new Tfimprremisionc(c); }, u"Imprimir remisión"_qs, false},
        {24, "DEVOLUCIONES_COMPRAS_DET", "DVCO_ID", "DVCD", "DEVOLUCIONES_COMPRAS", "DVCO_ANULADO",
         &Tfdmcmp::devolucion_a_imprimir, [](Contexto& c) { return new Tfimprdevolucionc(c); }, u"Imprimir devolución"_qs, true},
        {25, "COTIZACIONES_PROVEEDOR_DET", "COPR_ID", "CPRD", "COTIZACION_PROVEEDOR", "COPR_ANULADO",
         &Tfdmcmp::cotizacion_a_imprimir, [](Contexto& c) { return new Tfimprcotizaci(c); }, u"Imprimir Cotización"_qs, false},
    };
    area.show();
    int consecutivo = 0;
    for (const Caso& c : casos) {
        guarde(c.tipo, 9, QStringLiteral("0000"), QStringLiteral("000009"));
        ejecute(QStringLiteral("INSERT INTO %1 (%2, %3_ITEM, ARTI_COD, BODE_COD, %3_CANT, %3_UNIDAD, %3_PRUNIT, %3_DESC, %3_TOTAL) "
                               "VALUES (9, 1, 'A1', '01', 1, 'UND', 100, 'ARANDELA', 100)")
                    .arg(QString::fromLatin1(c.detalle), QString::fromLatin1(c.id), QString::fromLatin1(c.linea)));
        ejecute(QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                               "ENCO_TIPOREF, ENCO_IDREF) VALUES (:C, 'CC', '0000', :N, '20260101', :T, 9)"),
                {{"C", ++consecutivo}, {"N", QStringLiteral("%1").arg(consecutivo, 6, 10, QChar(u'0'))}, {"T", c.tipo}});
        ejecute("INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_CONCEPTO, CODE_DEBITO) "
                "VALUES (:C, 1, '220505', 'ASIENTO', 100)", {{"C", consecutivo}});
        tipo = c.tipo;
        formato(10, true);
        datos({{"ARTICULO DESCRIPCION", 100, 300, 60, "", true}, {"CONCEPTO CONTABLE", 100, 1000, 60, "", true}});

        // Annulled: read when the window opens.
        ejecute(QStringLiteral("UPDATE %1 SET %2 = 'S' WHERE %3 = 9")
                    .arg(QString::fromLatin1(c.cabecera), QString::fromLatin1(c.anulado), QString::fromLatin1(c.id)));
        (modulos->dmcmp.*c.ranura).put(9);
        std::unique_ptr<impresion::VentanaImpresion> anulada(c.abra(modulos->contexto));
        EXPECT_TRUE(anulada->anulado()) << c.tipo;
        EXPECT_EQ(anulada->identificador(), 9);
        EXPECT_EQ(anulada->windowTitle(), c.titulo);
        EXPECT_FALSE((modulos->dmcmp.*c.ranura).take().has_value());
        anulada.reset();
        ejecute(QStringLiteral("UPDATE %1 SET %2 = 'N' WHERE %3 = 9")
                    .arg(QString::fromLatin1(c.cabecera), QString::fromLatin1(c.anulado), QString::fromLatin1(c.id)));

        (modulos->dmcmp.*c.ranura).put(9);
        std::vector<QByteArray> trabajos;
        QPointer<impresion::VentanaImpresion> v = c.abra(modulos->contexto);
        EXPECT_FALSE(v->anulado());
        v->cambie_entrega([&](const report::Document& d, bool) {
            EXPECT_TRUE(d.title.endsWith(u"0000000009"_qs)) << d.title.toStdString();
            trabajos.push_back(report::pdfBytes(d));
        });
        v->showInMdi(area);
        QCoreApplication::processEvents();
        QTest::keyClick(v.data(), Qt::Key_F2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(v.isNull());
        ASSERT_EQ(trabajos.size(), 1u) << c.tipo;
        const QStringList t = textos_de(trabajos[0]);
        EXPECT_TRUE(t.contains(u"ARANDELA"_qs));
        EXPECT_EQ(t.contains(u"ASIENTO"_qs), c.comprobante) << c.tipo;
    }
    EXPECT_TRUE(mensajes.texts().isEmpty()) << mensajes.texts().join(u'\n').toStdString();
}

TEST_F(VentanasDeImpresion, EsperarCopiasYContarlasSonOpcionesDeLaVentana)
{
    factura(7, 1);
    formato(10, true);
    datos({{"NUMERO", 100, 100, 6}});
    {
        db::Transaction tr(*compania);
        compania->executeImmediate(tr, QStringLiteral(
            "CREATE PROCEDURE INCREMENTE_NROCOPIA (TIPO INTEGER, ID INTEGER) AS BEGIN "
            "UPDATE FACTURAS_COMPRA SET FACO_NROCOPIA = FACO_NROCOPIA + 1 WHERE FACO_ID = :ID AND :TIPO = 21; END"));
        tr.commit();
    }
    impresion::FichaImpresion ficha;
    ficha.titulo = QStringLiteral("Impresión de facturas");
    ficha.tamano = QSize(324, 140);
    ficha.letra = u'F';
    ficha.tipo = 21;
    ficha.ranura = &modulos->dmcmp.factura_a_imprimir;
    ficha.filas = QStringLiteral("SELECT * FROM IMPR_FACTCOMP(:ID)");
    ficha.opciones.esperar_copias = true;
    ficha.opciones.contar_copias = true;
    modulos->dmcmp.factura_a_imprimir.put(7);
    area.show();
    int trabajos = 0;
    QPointer<impresion::VentanaImpresion> v = new impresion::VentanaImpresion(modulos->contexto, ficha);
    v->cambie_entrega([&](const report::Document&, bool) { ++trabajos; });
    v->showInMdi(area);
    QCoreApplication::processEvents();
    QTest::keyClick(v.data(), Qt::Key_F2);
    QTest::keyClick(v.data(), Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(trabajos, 2);
    EXPECT_EQ(consulte("SELECT FACO_NROCOPIA FROM FACTURAS_COMPRA WHERE FACO_ID = 7")->value(u"FACO_NROCOPIA").toInt(), 2);
    QTest::keyClick(v.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(mensajes.texts().isEmpty()) << mensajes.texts().join(u'\n').toStdString();
}

TEST_F(VentanasDeImpresion, LaFacturaAnuladaLlevaElSelloDeLaCarpetaDeInstalacion)
{
    REQUIRE_PDFTOTEXT();
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages is not installed";
    // The workstation's install folder, holding the stamp.
    db::testdb::ScratchFolder estacion;
    const QString instalacion = estacion.path(QStringLiteral("norvale"));
    QDir().mkpath(instalacion);
    QDir().mkpath(estacion.path(QStringLiteral("etc/Orvik")));
    {
        QSettings s(estacion.path(QStringLiteral("etc/Orvik/Norvale2009.conf")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Directorio"), instalacion);
    }
    qputenv("XDG_CONFIG_DIRS", estacion.path(QStringLiteral("etc")).toLocal8Bit());
    QImage sello(120, 60, QImage::Format_RGB32);
    sello.fill(Qt::red);
    ASSERT_TRUE(sello.save(instalacion + QStringLiteral("/anulado.bmp"), "BMP"));

    factura(7, 15, QStringLiteral("1000.00"), true);
    formato(10, true);
    datos({{"NUMERO ITEM", 100, 300, 60, "", true}});
    area.show();
    modulos->dmcmp.factura_a_imprimir.put(7);
    const auto trabajos = imprima_con<Tfimprfacturac>(Qt::Key_F2);
    ASSERT_EQ(trabajos.size(), 1u);
    QTemporaryDir carpeta;
    QFile f(carpeta.filePath(QStringLiteral("d.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(trabajos[0]);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), f.fileName()});
    p.waitForFinished(60000);
    const QStringList lineas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 4) << lineas.join(u'\n').toStdString(); // two title lines, one picture on each page
    EXPECT_TRUE(lineas[2].simplified().startsWith(u"1 "_qs));
    EXPECT_TRUE(lineas[3].simplified().startsWith(u"2 "_qs));
    EXPECT_TRUE(mensajes.texts().isEmpty()) << mensajes.texts().join(u'\n').toStdString();
}

TEST_F(VentanasDeImpresion, ConVistaPreviaElDialogoDeOpcionesDecide)
{
    // The company previews documents ("SI" in the template): the options
    // dialog comes first. Cancelled, nothing shows; accepted on the preview
    // (the only destination without printers), the pages show there.
    factura(7, 25);
    formato(10, true);
    datos({{"NUMERO ITEM", 100, 300, 60, "", true}});
    area.show();
    struct Caso { Qt::Key tecla; int paginas_vistas; };
    for (const Caso c : {Caso{Qt::Key_Escape, 0}, Caso{Qt::Key_Return, 3}}) {
        modulos->dmcmp.factura_a_imprimir.put(7);
        QPointer<Tfimprfacturac> v = new Tfimprfacturac(modulos->contexto);
        v->showInMdi(area);
        QCoreApplication::processEvents();
        QString titulo_dialogo;
        int paginas_vistas = 0;
        QString titulo_vista;
        QTimer::singleShot(0, [&] {
            QWidget* dialogo = QApplication::activeModalWidget();
            ASSERT_NE(qobject_cast<TdtSetupForm*>(dialogo), nullptr);
            titulo_dialogo = dialogo->windowTitle();
            if (c.tecla == Qt::Key_Return) {
                // The preview opens once the dialog is gone.
                QTimer::singleShot(50, [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* vista = qobject_cast<TFormMyPreview*>(w); vista && vista->isVisible()) {
                            paginas_vistas = vista->pageCount();
                            titulo_vista = vista->windowTitle();
                            vista->close();
                        }
                });
            }
            QTest::keyClick(dialogo, c.tecla);
        });
        QTest::keyClick(v.data(), Qt::Key_F2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(v.isNull());
        EXPECT_EQ(titulo_dialogo, u"Opciones"_qs);
        EXPECT_EQ(paginas_vistas, c.paginas_vistas);
        if (c.paginas_vistas) {
            EXPECT_TRUE(titulo_vista.contains(u"Factura de compra No. 0000000007"_qs)) << titulo_vista.toStdString();
        }
    }
    EXPECT_TRUE(mensajes.texts().isEmpty()) << mensajes.texts().join(u'\n').toStdString();
}

namespace {

// The texts of each page, in the order they were laid out.
std::vector<QStringList> textos_por_pagina(const report::Document& d)
{
    std::vector<QStringList> r;
    for (const report::Page& p : d.pages) {
        QStringList t;
        for (const report::Item& i : p.items)
            if (const auto* texto = std::get_if<report::TextItem>(&i))
                t << texto->text;
        r.push_back(t);
    }
    return r;
}

class Rotulos : public VentanasDeImpresion {
protected:
    void SetUp() override
    {
        VentanasDeImpresion::SetUp();
        ejecute("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD) VALUES ('A2', 'ARANDELA', 'UND')");
        ejecute("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD) VALUES ('B1', 'CLAVO', 'CAJA')");
        for (const char* unidad : {"UND", "PAR"})
            ejecute("INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('A2', :U, 1, 1)",
                    {{"U", unidad}});
        ejecute("INSERT INTO BARRAS_ARTICULO (COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD) VALUES ('7700000000099', 'A2', 'X', 'PAR')");
        ejecute("INSERT INTO BARRAS_ARTICULO (COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD) VALUES ('7700000000020', 'A2', 'X', 'UND')");
        tipo = 36;
        area.resize(800, 600);
        area.show();
    }

    void espere_copias(const char* valor)
    {
        ejecute("UPDATE CONFIGURACION SET CONF_VALOR = :V WHERE CONF_MODULO = 'FACTURACION' AND CONF_CATEGORIA = 'DOCUMENTOS' "
                "AND CONF_PROPIEDAD = 'ESPERAR PARA IMPRIMIR VARIAS COPIAS DE LOS DOCUMENTOS'",
                {{"V", valor}});
        dm->cargue_configuracion();
    }

    // Opens the window on `elegido`, sets the range and presses F2 `veces`
    // times; the jobs' pages as texts.
    std::vector<std::vector<QStringList>> imprima_rotulos(const QString& elegido, const QString& desde, const QString& hasta,
                                                          int cantidad, int veces = 1, Qt::Key tecla = Qt::Key_F2)
    {
        std::vector<std::vector<QStringList>> trabajos;
        modulos->dm.articulo_seleccionado.put(elegido);
        v = new Tfimprarticulo(modulos->contexto);
        v->cambie_entrega([&](const report::Document& d, bool) { trabajos.push_back(textos_por_pagina(d)); });
        v->showInMdi(area);
        QCoreApplication::processEvents();
        abierta_con = {v->Desde->text(), v->Hasta->text()};
        v->Desde->setText(desde);
        v->Hasta->setText(hasta);
        v->Cantidad->setValue(cantidad);
        for (int i = 0; i < veces && v; ++i) {
            QTest::keyClick(QApplication::focusWidget(), tecla);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        cerrada = v.isNull();
        return trabajos;
    }

    QPointer<Tfimprarticulo> v;
    QStringList abierta_con;
};

} // namespace

TEST_F(Rotulos, UnRotuloPorArticuloDelRangoPorLaCantidad)
{
    formato(2, true);
    datos({{"ARTICULO CODIGO", 100, 300, 15, "", true}, {"ARTICULO CODIGO BARRAS", 600, 300, 15, "", true}});
    struct Caso {
        const char* desde;
        const char* hasta;
        int cantidad;
        Qt::Key tecla;
        std::vector<QStringList> paginas;
    } casos[] = {
        {"A1", "A1", 1, Qt::Key_F2, {{"A1"}}},
        {"A1", "A2", 2, Qt::Key_Return, {{"A1", "A1"}, {"A2", "7700000000020", "A2", "7700000000020"}}},
        {"A", "B9", 1, Qt::Key_F2, {{"A1", "A2", "7700000000020"}, {"B1"}}}, // codes compared as text
    };
    for (const Caso& c : casos) {
        const auto trabajos =
            imprima_rotulos(u"A2"_qs, QString::fromLatin1(c.desde), QString::fromLatin1(c.hasta), c.cantidad, 1, c.tecla);
        EXPECT_EQ(abierta_con, (QStringList{u"A2"_qs, u"A2"_qs}));
        EXPECT_FALSE(modulos->dm.articulo_seleccionado.take().has_value());
        EXPECT_TRUE(cerrada);
        ASSERT_EQ(trabajos.size(), 1u) << c.desde << c.hasta;
        EXPECT_EQ(trabajos[0], c.paginas) << c.desde << c.hasta << c.cantidad;
    }
    EXPECT_TRUE(mensajes.texts().isEmpty()) << mensajes.texts().join(u'\n').toStdString();
}

TEST_F(Rotulos, LaCantidadSeAcotaEntreUnoYMil)
{
    for (auto [pedida, filas] : {std::pair{0, 1}, std::pair{-5, 1}, std::pair{3, 3}, std::pair{5000, 1000}}) {
        const auto r = consulte("SELECT COUNT(*) FROM IMPR_ARTICULO('A1', 'A1', :C)", {{"C", pedida}});
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ((*r)[0].toInt(), filas) << pedida;
    }
    const auto r = consulte("SELECT PREF, ITEM, ARTICULO, ARTIDES, UNIDAD FROM IMPR_ARTICULO('B1', 'B1', 2) ORDER BY ITEM DESC");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ((*r)[0].toText(), u"0000"_qs);
    EXPECT_EQ((*r)[1].toInt(), 2);
    EXPECT_EQ((*r)[3].toText(), u"CLAVO"_qs);
    EXPECT_EQ((*r)[4].toText(), u"CAJA"_qs);
}

TEST_F(Rotulos, EsperarCopiasDejaLaVentanaAbiertaParaOtraCopia)
{
    formato(10, true);
    datos({{"ARTICULO CODIGO", 100, 300, 15, "", true}});
    for (auto [valor, abierta] : {std::pair{"SI", true}, std::pair{"NO", false}}) {
        espere_copias(valor);
        const auto trabajos = imprima_rotulos(u"B1"_qs, u"B1"_qs, u"B1"_qs, 1, 2);
        EXPECT_EQ(cerrada, !abierta) << valor;
        EXPECT_EQ(trabajos.size(), abierta ? 2u : 1u) << valor;
        for (const auto& t : trabajos)
            EXPECT_EQ(t, std::vector<QStringList>{{u"B1"_qs}});
        delete v.data();
    }
}

TEST_F(Rotulos, SinFormatoOFueraDeRangoLoDice)
{
    formato(10, true);
    datos({{"ARTICULO CODIGO", 100, 300, 15, "", true}});
    EXPECT_TRUE(imprima_rotulos(u"A1"_qs, u"X"_qs, u"Z"_qs, 1).empty());
    ejecute("DELETE FROM FORMATOS WHERE TIDO_COD = 36");
    EXPECT_TRUE(imprima_rotulos(u"A1"_qs, u"A1"_qs, u"A1"_qs, 1).empty());
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(mensajes.texts(), (QStringList{impresion::VentanaImpresion::sin_formato(), impresion::VentanaImpresion::sin_formato()}));
}
