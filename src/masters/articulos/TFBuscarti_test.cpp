// The article search on the demo company, opened from the menu to browse
// or by a document to pick, driven with the keys.
#include "masters/articulos/TFBuscarti.h"
#include "masters/articulos/TFEditararti.h"
#include "masters/articulos/TFNuevoarti.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include "app/navegacion/Rutas.h"
#include "app/testing/BusquedaDePrueba.h"
#include "core/Tfdm.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"
#include "printing/windows/Tfimprarticulo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QTest>

namespace {

class BusquedaArticulos : public BusquedaDePrueba<TFBuscarti> {
protected:
    void SetUp() override
    {
        const char* articulos[][4] = {
            {"ZT001", "TORNILLO HEXAGONAL ACERO GALVANIZADO 1/4 PULGADA", "TORN HEX", "A"},
            {"ZT002", "TORNILLO ESTRELLA 50% DESCUENTO", "TORN EST", "N"},
            {"ZT003", "TUERCA HEXAGONAL", "TUERCA", "I"},
            {"ZT004", "ARANDELA 500 PLANA", "ARANDELA", "A"},
        };
        for (const auto& a : articulos)
            instalacion.ejecute(QStringLiteral("compania"),
                                QStringLiteral("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ESAR_COD, "
                                               "ARTI_UNIDAD, GRUP_COD, MARC_COD, TAIV_COD) "
                                               "VALUES (:COD, :DES, :CORTA, :ESTADO, 'UND', '01', 'DIA', 19)"),
                                {{"COD", a[0]}, {"DES", a[1]}, {"CORTA", a[2]}, {"ESTADO", a[3]}});
        instalacion.ejecute(QStringLiteral("compania"),
                            {QStringLiteral("INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) "
                                            "VALUES ('ZT001', 'UND', 1, 1)"),
                             QStringLiteral("INSERT INTO BARRAS_ARTICULO (COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD) "
                                            "VALUES ('7701234500011', 'ZT001', 'TORNILLO', 'UND')")});
    }

    QStringList codigos() const { return columna(QStringLiteral("CODIGO"), QStringLiteral("ZT")); }
    // How many articles with the code ZT004 the company holds.
    int guardados_zt004() const
    {
        db::Database base = db::Database::attach(db::testdb::embeddedParams(
            instalacion.ubicacion() + QStringLiteral("/datos/001/norvale.fdb")));
        db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
        return static_cast<int>(db::queryAll(tr, QStringLiteral("SELECT 1 FROM ARTICULO WHERE ARTI_COD = 'ZT004'")).size());
    }
};

TEST_F(BusquedaArticulos, CadaPalabraEnSuColumnaDesdeElPrincipioOEnCualquierParte)
{
    ingrese();
    ASSERT_TRUE(abra(navegacion::nombres::eligeArticulo));
    EXPECT_FALSE(ventana->findChild<QCheckBox*>(QStringLiteral("inactivos"))->isVisible());
    struct Caso {
        int opcion; // code, description, additional, barcode
        bool cualquiera;
        const char* texto;
        QStringList codigos;
        const char* orden;
    } casos[] = {
        {1, false, "torn", {"ZT002", "ZT001"}, "DES"},
        {1, false, "tor hex", {"ZT001"}, "DES"}, // the first word starts it, the others anywhere
        {1, false, "hex", {}, "DES"},
        {1, true, "hex", {"ZT001"}, "DES"},      // the inactive nut is left out
        {1, true, "agon alva", {"ZT001"}, "DES"}, // inside words
        {1, true, "tor hex ace gal 1/4 xyz", {"ZT001"}, "DES"}, // the sixth word is dropped
        {1, true, "tor hex ace gal xyz 1/4", {}, "DES"},        // but the fifth is not
        {1, true, "50%", {"ZT002"}, "DES"},      // a percent sign, not "anything"
        {1, true, "o'brien", {}, "DES"},         // a quote is just a letter
        {0, false, "zt00", {"ZT001", "ZT002", "ZT004"}, "CODIGO"},
        {2, true, "est", {"ZT002"}, "DES"},
        {3, true, "2345", {"ZT001"}, "REF"},
    };
    for (const Caso& c : casos) {
        busque(c.opcion, c.cualquiera, QString::fromUtf8(c.texto));
        EXPECT_EQ(codigos(), c.codigos) << c.texto;
        EXPECT_EQ(modulo.dm.orden_articulos.peek().value_or(QString()).toStdString(), c.orden) << c.texto;
        EXPECT_TRUE(modulo.textos().isEmpty()) << c.texto << modulo.textos().join('\n').toStdString();
    }
    // The barcode shown is the article's.
    busque(0, false, QStringLiteral("zt001"));
    EXPECT_EQ(ventana->CBusqueda->field(u"REF").asText(), QStringLiteral("7701234500011"));
}

TEST_F(BusquedaArticulos, ElegidoConEnterDevuelveElCodigoYCierra)
{
    ingrese();
    ASSERT_TRUE(abra(navegacion::nombres::eligeArticulo));
    busque(1, true, QStringLiteral("torn est"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(modulo.dm.articulo_seleccionado.take(), std::optional<QString>(QStringLiteral("ZT002")));
}

TEST_F(BusquedaArticulos, DesdeElMenuMuestraLosInactivosEnRojoSiSePide)
{
    ingrese();
    ASSERT_TRUE(abra(QStringLiteral("busqueda_articulos")));
    auto* inactivos = ventana->findChild<QCheckBox*>(QStringLiteral("inactivos"));
    ASSERT_TRUE(inactivos->isVisible());
    busque(1, true, QStringLiteral("hexagonal"));
    EXPECT_EQ(codigos(), QStringList{"ZT001"});
    inactivos->setChecked(true); // reruns the search
    EXPECT_EQ(codigos(), (QStringList{"ZT001", "ZT003"}));
    tecla(Qt::Key_Return); // browsing: Enter modifies, it does not pick
    EXPECT_FALSE(cerrada());
    auto* edicion = qobject_cast<TFEditararti*>(QApplication::focusWidget()->window()->findChild<TFEditararti*>());
    ASSERT_NE(edicion, nullptr);
    EXPECT_EQ(edicion->CArticulo->field(u"ARTI_COD").asText(), QStringLiteral("ZT001"));
    EXPECT_FALSE(modulo.dm.articulo_seleccionado.has());
    edicion->closeWindow();
    QCoreApplication::processEvents();
    ventana->activateWindow();
    ventana->grilla()->setFocus();

    busque(1, true, QStringLiteral("a"));
    grid::DataGrid* g = ventana->grilla();
    const int estado = g->columnOf(u"ESTADO");
    struct Caso {
        const char* codigo;
        QColor color;
    } casos[] = {{"ZT003", QColor(192, 0, 0)}, {"ZT002", QColor(0, 128, 0)}, {"ZT004", QColor()}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(ventana->CBusqueda->locate(QStringLiteral("CODIGO"), QString::fromLatin1(c.codigo)));
        const QVariant color = g->model().data(g->model().index(ventana->CBusqueda->recNo(), estado), Qt::ForegroundRole);
        EXPECT_EQ(color.value<QColor>(), c.color) << c.codigo;
    }
}

TEST_F(BusquedaArticulos, UnTituloOrdenaPorSuColumnaYQuedaComoOrdenDeLaBusqueda)
{
    ingrese();
    ASSERT_TRUE(abra(navegacion::nombres::eligeArticulo));
    busque(0, false, QStringLiteral("zt"));
    grid::DataGrid* g = ventana->grilla();
    QHeaderView* titulos = g->view()->horizontalHeader();
    const int estado = g->columnOf(u"ESTADO");
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(estado) + 5, titulos->height() / 2));
    QCoreApplication::processEvents();
    QStringList estados;
    for (const QString& codigo : codigos())
        estados << (codigo == QLatin1String("ZT002") ? "N" : "A");
    EXPECT_EQ(estados, (QStringList{"A", "A", "N"})) << codigos().join(' ').toStdString();
    EXPECT_EQ(modulo.dm.orden_articulos.peek().value_or(QString()), QStringLiteral("ESTADO"));
    const QString antes = ventana->CBusqueda->sql();
    emit g->sortRequested(QStringLiteral("ESTADO DESC, (SELECT 1 FROM RDB$DATABASE)"), false);
    EXPECT_EQ(ventana->CBusqueda->sql(), antes);
}

TEST_F(BusquedaArticulos, LaExistenciaSeVeSoloCuandoLaConfiguracionLoDice)
{
    ingrese({QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = 'NO' "
                            "WHERE CONF_PROPIEDAD = 'VER EXISTENCIA EN CONSULTA ARTICULOS'")});
    ASSERT_TRUE(abra(navegacion::nombres::eligeArticulo));
    grid::DataGrid* g = ventana->grilla();
    EXPECT_TRUE(g->view()->isColumnHidden(g->columnOf(u"EXISTEN")));
    ventana->closeWindow();
    instalacion.ejecute(QStringLiteral("compania"),
                        {QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = 'SI' "
                                        "WHERE CONF_PROPIEDAD = 'VER EXISTENCIA EN CONSULTA ARTICULOS'")});
    modulo.dm.cargue_configuracion();
    ASSERT_TRUE(abra(navegacion::nombres::eligeArticulo));
    EXPECT_FALSE(ventana->grilla()->view()->isColumnHidden(ventana->grilla()->columnOf(u"EXISTEN")));
}

TEST_F(BusquedaArticulos, LaExistenciaCuentaLosMovimientosVivosHastaHoy)
{
    struct Movimiento {
        int dias;       // from today
        int entra, sale;
        const char* anulado;
    } movimientos[] = {{-10, 10, 0, "N"}, {-2, 0, 3, "N"}, {-1, 100, 0, "S"}, {0, 1, 0, "N"}, {3, 5, 0, "N"}};
    int id = 900000;
    for (const Movimiento& m : movimientos)
        instalacion.ejecute(QStringLiteral("compania"),
                            QStringLiteral("INSERT INTO MOVIMIENTO_ARTICULO (MOAR_ID, ARTI_COD, BODE_COD, TIDO_COD, "
                                           "MOAR_IDDOC, MOAR_ITEM, MOAR_FECHA, MOAR_CANTENT, MOAR_CANTSAL, MOAR_ANULADO) "
                                           "VALUES (:ID, 'ZT001', (SELECT MIN(BODE_COD) FROM BODEGA), 21, :ID, 1, "
                                           ":FECHA, :ENTRA, :SALE, :ANULADO)"),
                            {{"ID", ++id}, {"FECHA", QDate::currentDate().addDays(m.dias)}, {"ENTRA", m.entra},
                             {"SALE", m.sale}, {"ANULADO", m.anulado}});
    ingrese();
    ASSERT_TRUE(abra(navegacion::nombres::eligeArticulo));
    busque(0, false, QStringLiteral("zt001"));
    ASSERT_EQ(codigos().value(0), QStringLiteral("ZT001"));
    EXPECT_EQ(ventana->CBusqueda->field(u"EXISTEN").asText(), QStringLiteral("8")); // 10 - 3 + 1
}

} // namespace

TEST_F(BusquedaArticulos, F3BorraElArticuloTrasLaPregunta)
{
    ingrese();
    ASSERT_TRUE(abra(QStringLiteral("busqueda_articulos")));
    busque(0, false, QStringLiteral("ZT004"));
    ASSERT_EQ(codigos(), QStringList{"ZT004"});
    ventana->grilla()->setFocus();
    for (const bool si : {false, true}) {
        modulo.mensajes.answerYesNo(si);
        tecla(Qt::Key_F3);
        EXPECT_EQ(modulo.textos().last(), QStringLiteral("Esta seguro de eliminar el artículo ARANDELA 500 PLANA?"));
        EXPECT_EQ(codigos(), si ? QStringList{} : QStringList{"ZT004"});
    }
    EXPECT_FALSE(cerrada());
}

TEST_F(BusquedaArticulos, SinSusOpcionesF3CierraYF5NoAbreElNuevo)
{
    const QString opcion = QStringLiteral("INSERT INTO ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                          "VALUES ('COMPRAS1', 'COMPRAS', %1, 'S')");
    ingrese({opcion.arg(1)}, QStringLiteral("COMPRAS1"));
    ASSERT_TRUE(abra(QStringLiteral("busqueda_articulos")));
    busque(0, false, QStringLiteral("ZT004"));
    ventana->grilla()->setFocus();
    tecla(Qt::Key_F5);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.")});
    EXPECT_EQ(modulo.principal->findChild<TFNuevoarti*>(), nullptr);
    tecla(Qt::Key_F3);
    EXPECT_EQ(modulo.textos().size(), 2);
    EXPECT_EQ(modulo.textos().last(), QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."));
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(guardados_zt004(), 1);
}

TEST_F(BusquedaArticulos, LaBusquedaSigueAlArticuloCambiadoRenombradoOBorrado)
{
    ingrese();
    ASSERT_TRUE(abra(navegacion::nombres::eligeArticulo));
    struct Caso {
        const char* cambio;
        bool cualquiera;
        const char* texto;
        QStringList codigos;
    } casos[] = {
        {"UPDATE ARTICULO SET ARTI_DES = 'Arandela de caucho ñandú' WHERE ARTI_COD = 'ZT004'", true, "ÑAND cauc", {"ZT004"}},
        {nullptr, true, "plana", {}},
        {nullptr, false, "aranDELA ñandú", {"ZT004"}},
        {nullptr, true, "candú", {}},
        {"UPDATE ARTICULO SET ARTI_COD = 'ZT009' WHERE ARTI_COD = 'ZT004'", true, "caucho", {"ZT009"}},
        {"DELETE FROM ARTICULO WHERE ARTI_COD = 'ZT009'", true, "caucho", {}},
    };
    for (const Caso& c : casos) {
        if (c.cambio)
            instalacion.ejecute(QStringLiteral("compania"), {QString::fromUtf8(c.cambio)});
        // Accented letters have no key of their own: the text is put into the box.
        busque(1, c.cualquiera, QString());
        ventana->cajaTexto()->setFocus();
        ventana->cajaTexto()->setText(QString::fromUtf8(c.texto));
        tecla(Qt::Key_Return);
        EXPECT_EQ(codigos(), c.codigos) << c.texto;
    }
}

TEST_F(BusquedaArticulos, LasColumnasListadasSiguenCadaCambioDeSusFuentes)
{
    ingrese();
    ASSERT_TRUE(abra(navegacion::nombres::eligeArticulo));
    const QString movimiento = QStringLiteral(
        "INSERT INTO MOVIMIENTO_ARTICULO (MOAR_ID, ARTI_COD, BODE_COD, TIDO_COD, MOAR_IDDOC, MOAR_ITEM, "
        "MOAR_FECHA, MOAR_CANTENT) VALUES (%1, 'ZT011', (SELECT MIN(BODE_COD) FROM BODEGA), 21, %1, 1, :FECHA, %2)");
    struct Caso {
        QString cambio;
        int dias; // the date bound to :FECHA, from today
        const char* codigo;
        QStringList fila; // REF, GRUPO, MARCA, IVA, PRECIO, EXISTEN
    } casos[] = {
        {QStringLiteral("INSERT INTO BARRAS_ARTICULO (COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD) "
                        "VALUES ('7700000000009', 'ZT001', 'OTRO', 'UND')"),
         0, "ZT001", {"7700000000009", "ABARROTES", "DIANA", "19", "0", "0"}},
        {QStringLiteral("DELETE FROM BARRAS_ARTICULO WHERE COBA_COD = '7700000000009'"),
         0, "ZT001", {"7701234500011", "ABARROTES", "DIANA", "19", "0", "0"}},
        // The barcodes follow a new code by cascade.
        {QStringLiteral("UPDATE ARTICULO SET ARTI_COD = 'ZT011' WHERE ARTI_COD = 'ZT001'"),
         0, "ZT011", {"7701234500011", "ABARROTES", "DIANA", "19", "0", "0"}},
        {QStringLiteral("UPDATE BARRAS_ARTICULO SET COBA_COD = '7709999999999' WHERE COBA_COD = '7701234500011'"),
         0, "ZT011", {"7709999999999", "ABARROTES", "DIANA", "19", "0", "0"}},
        {QStringLiteral("DELETE FROM BARRAS_ARTICULO WHERE ARTI_COD = 'ZT011'"),
         0, "ZT011", {"", "ABARROTES", "DIANA", "19", "0", "0"}},
        {QStringLiteral("UPDATE GRUPO SET GRUP_NOM = 'FERRETERIA' WHERE GRUP_COD = '01'"),
         0, "ZT011", {"", "FERRETERIA", "DIANA", "19", "0", "0"}},
        {QStringLiteral("UPDATE ARTICULO SET GRUP_COD = '02', MARC_COD = 'POS', TAIV_COD = 5, ARTI_PRECIO = 1250.5 "
                        "WHERE ARTI_COD = 'ZT011'"),
         0, "ZT011", {"", "DROGUERIA", "POSTOBON", "5", "1250.5", "0"}},
        {QStringLiteral("UPDATE MARCAS SET MARC_NOM = 'GASEOSAS' WHERE MARC_COD = 'POS'"),
         0, "ZT011", {"", "DROGUERIA", "GASEOSAS", "5", "1250.5", "0"}},
        {QStringLiteral("UPDATE TARIFA_IVA SET TAIV_PORC = 8 WHERE TAIV_COD = 5"),
         0, "ZT011", {"", "DROGUERIA", "GASEOSAS", "8", "1250.5", "0"}},
        {movimiento.arg(900001).arg(10), 0, "ZT011", {"", "DROGUERIA", "GASEOSAS", "8", "1250.5", "10"}},
        // Dated after the search's day: not yet in stock, until moved back.
        {movimiento.arg(900002).arg(5), 1, "ZT011", {"", "DROGUERIA", "GASEOSAS", "8", "1250.5", "10"}},
        {QStringLiteral("UPDATE MOVIMIENTO_ARTICULO SET MOAR_FECHA = :FECHA WHERE MOAR_ID = 900002"),
         -1, "ZT011", {"", "DROGUERIA", "GASEOSAS", "8", "1250.5", "15"}},
        {QStringLiteral("UPDATE MOVIMIENTO_ARTICULO SET MOAR_CANTSAL = 2 WHERE MOAR_ID = 900001 AND MOAR_FECHA = :FECHA"),
         0, "ZT011", {"", "DROGUERIA", "GASEOSAS", "8", "1250.5", "13"}},
        {QStringLiteral("UPDATE MOVIMIENTO_ARTICULO SET MOAR_ANULADO = 'S' WHERE MOAR_ID = 900002 AND MOAR_FECHA < :FECHA"),
         0, "ZT011", {"", "DROGUERIA", "GASEOSAS", "8", "1250.5", "8"}},
        {QStringLiteral("UPDATE MOVIMIENTO_ARTICULO SET MOAR_ANULADO = 'N' WHERE MOAR_ID = 900002 AND MOAR_FECHA < :FECHA"),
         0, "ZT011", {"", "DROGUERIA", "GASEOSAS", "8", "1250.5", "13"}},
        {QStringLiteral("DELETE FROM MOVIMIENTO_ARTICULO WHERE MOAR_ID = 900001 AND MOAR_FECHA = :FECHA"),
         0, "ZT011", {"", "DROGUERIA", "GASEOSAS", "8", "1250.5", "5"}},
    };
    for (const Caso& c : casos) {
        if (c.cambio.contains(QLatin1String(":FECHA")))
            instalacion.ejecute(QStringLiteral("compania"), c.cambio, {{"FECHA", QDate::currentDate().addDays(c.dias)}});
        else
            instalacion.ejecute(QStringLiteral("compania"), {c.cambio});
        busque(0, false, QString::fromLatin1(c.codigo));
        ASSERT_EQ(codigos(), QStringList{QString::fromLatin1(c.codigo)}) << c.cambio.toStdString();
        QStringList fila;
        for (const char* campo : {"REF", "GRUPO", "MARCA", "IVA", "PRECIO", "EXISTEN"})
            fila << ventana->CBusqueda->field(QString::fromLatin1(campo)).asText();
        EXPECT_EQ(fila.join(u'|').toStdString(), c.fila.join(u'|').toStdString()) << c.cambio.toStdString();
    }
}

TEST_F(BusquedaArticulos, F11ImprimeLosRotulosDelArticuloActual)
{
    ingrese();
    ASSERT_TRUE(abra(QStringLiteral("busqueda_articulos")));
    busque(0, false, QStringLiteral("ARR500"));
    ventana->grilla()->setFocus();
    QStringList rango;
    std::vector<report::Document> trabajos;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* rotulos = modal ? qobject_cast<Tfimprarticulo*>(modal) : nullptr;
        if (modal && !rotulos)
            rotulos = modal->findChild<Tfimprarticulo*>();
        if (!rotulos || !modal->focusWidget())
            return;
        vigia.stop();
        rango = {rotulos->windowTitle(), rotulos->Desde->text(), rotulos->Hasta->text()};
        rotulos->cambie_entrega([&](const report::Document& d, bool) { trabajos.push_back(d); });
        rotulos->Cantidad->setValue(3);
        QTest::keyClick(modal->focusWidget(), Qt::Key_F2);
    });
    vigia.start();
    tecla(Qt::Key_F11);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 3000));
    vigia.stop();
    EXPECT_EQ(rango, (QStringList{QStringLiteral("Imprimir rótulo artículo"), QStringLiteral("ARR500"), QStringLiteral("ARR500")}));
    ASSERT_EQ(trabajos.size(), 1u);
    // The demo's label format: one label a page.
    ASSERT_EQ(trabajos[0].pages.size(), 3u);
    for (const report::Page& pagina : trabajos[0].pages) {
        QStringList textos;
        for (const report::Item& i : pagina.items)
            if (const auto* t = std::get_if<report::TextItem>(&i))
                textos << t->text;
        for (const char* esperado : {"ARR500", "ARROZ DIANA 500 G", "7702511000014"})
            EXPECT_TRUE(textos.contains(QString::fromLatin1(esperado))) << textos.join(u'|').toStdString();
    }
    EXPECT_FALSE(modulo.dm.articulo_seleccionado.take().has_value());
    EXPECT_FALSE(ventana.isNull());
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join(u'\n').toStdString();
}
