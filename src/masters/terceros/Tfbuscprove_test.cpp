// The supplier search on the demo company, opened from the menu to browse
// or by a document to pick, driven with the keys.
#include "masters/terceros/Tfbuscprove.h"
#include "masters/terceros/VentanaTercero.h"

#include "app/navegacion/Rutas.h"
#include "app/testing/BusquedaDePrueba.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/dataset/RecordSet.h"
#include "core/Tfdm.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/window/MainStatusBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

class BusquedaAcreedores : public BusquedaDePrueba<Tfbuscprove> {
protected:
    void SetUp() override
    {
        const char* proveedores[][4] = {
            {"7001", "ZETA FERRETERIA", "ANA", "P-1"},
            {"7002", "ZETA MADERAS", "Zoila Paez", "P-2"},
            {"7003", "ZULIA 50% O'HARA", "LUIS", "P-3"},
            {"7004", "ZULIA 500 HARA", "MARIO", "P-4"},
        };
        for (const auto& p : proveedores) {
            instalacion.ejecute(QStringLiteral("compania"),
                                QStringLiteral("INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_CONTACTO, TERC_CIU, TERC_PROV) "
                                               "VALUES (:NIT, :NOM, :CONTACTO, :CIU, 'S')"),
                                {{"NIT", p[0]}, {"NOM", QString::fromUtf8(p[1])}, {"CONTACTO", p[2]},
                                 {"CIU", QStringLiteral("CIUDAD %1").arg(QString::fromLatin1(p[0]).right(1))}});
            instalacion.ejecute(QStringLiteral("compania"),
                                QStringLiteral("INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_COD) VALUES (:NIT, '01', :COD)"),
                                {{"NIT", p[0]}, {"COD", p[3]}});
        }
        ingrese({}, usuario);
    }

    QString usuario = QStringLiteral("ADMIN");
    QStringList nitsPropios() const { return columna(QStringLiteral("TERC_NIT"), QStringLiteral("700")); }
};

TEST_F(BusquedaAcreedores, CadaColumnaDeBuscarEnDesdeLaPosicionOEnCualquiera)
{
    ASSERT_TRUE(abra(navegacion::nombres::eligeProveedor));
    // The first list: every supplier by name, inactive ones too.
    EXPECT_TRUE(columna(QStringLiteral("TERC_NOM")).contains(QStringLiteral("SUMINISTROS EL RETIRO LTDA")));
    EXPECT_EQ(nitsPropios(), (QStringList{"7001", "7002", "7003", "7004"}));
    struct Caso {
        int opcion; // NIT, name, code, contact
        bool cualquiera;
        const char* texto;
        QStringList nits; // in the order shown
    } casos[] = {
        {1, false, "zeta", {"7001", "7002", "7003", "7004"}}, // names from ZETA on
        {1, false, "zulia", {"7003", "7004"}},
        {1, true, "madera", {"7002"}},
        {1, true, "50%", {"7003"}},       // the percent sign is a character, not "anything"
        {1, true, "o'hara", {"7003"}},    // a quote is a character too
        {0, true, "7004", {"7004"}},
        {0, false, "7003", {"7003", "7004"}},
        {2, false, "p-2", {"7002", "7003", "7004"}},
        {3, true, "zoi", {"7002"}},      // contact, whatever its case
    };
    for (const Caso& c : casos) {
        busque(c.opcion, c.cualquiera, QString::fromUtf8(c.texto));
        EXPECT_EQ(nitsPropios(), c.nits) << c.texto;
        EXPECT_TRUE(modulo.textos().isEmpty()) << c.texto << modulo.textos().join('\n').toStdString();
    }
}

TEST_F(BusquedaAcreedores, ElegidoPorUnDocumentoDevuelveElNitConEnter)
{
    struct Caso {
        QStringList teclas; // text typed, or "Return"/"Escape"
        std::optional<QString> elegido;
    } casos[] = {
        {{"zeta m", "Return", "Return"}, QStringLiteral("7002")}, // searches, then picks
        {{"zeta m", "Return", "Escape"}, std::nullopt},
    };
    for (const Caso& c : casos) {
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000))
                return;
            QWidget* modal = QApplication::activeModalWidget();
            for (const QString& t : c.teclas) {
                QWidget* foco = modal ? modal->focusWidget() : nullptr;
                if (!foco)
                    break;
                if (t == QLatin1String("Return"))
                    QTest::keyClick(foco, Qt::Key_Return);
                else if (t == QLatin1String("Escape"))
                    QTest::keyClick(foco, Qt::Key_Escape);
                else
                    QTest::keyClicks(foco, t);
                QCoreApplication::processEvents();
            }
            // Never leave the test waiting on a window that did not close.
            QTimer::singleShot(2000, [] {
                if (QWidget* abierta = QApplication::activeModalWidget())
                    abierta->close();
            });
        });
        const auto elegido = modulo.contexto.ventanas().elija(navegacion::nombres::eligeProveedor, modulo.dmter.nit_seleccionado);
        EXPECT_EQ(elegido, c.elegido) << c.teclas.join(' ').toStdString() << modulo.textos().join('\n').toStdString();
        EXPECT_FALSE(modulo.dmter.nit_seleccionado.has());
    }
}

TEST_F(BusquedaAcreedores, EnUnaVentanaDelDocumentoEnterEligeYCierra)
{
    ASSERT_TRUE(abra(navegacion::nombres::eligeProveedor));
    busque(0, true, QStringLiteral("7003"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(modulo.dmter.nit_seleccionado.take(), std::optional<QString>(QStringLiteral("7003")));
}

TEST_F(BusquedaAcreedores, DesdeElMenuEnterModificaF5CreaYLasTeclasSinVentanaLoDicen)
{
    ASSERT_TRUE(abra(QStringLiteral("busqueda_proveedores")));
    EXPECT_TRUE(ventana->modoConsulta());
    EXPECT_FALSE(modulo.dm.desde_menu.has()); // taken by this window only
    busque(0, true, QStringLiteral("7003"));
    widgets::MainStatusBar* barra = modulo.dm.barraEstado();
    ASSERT_TRUE(barra);
    struct Caso {
        Qt::Key tecla;
        const char* abre;  // the caption of the window it opens, or
        const char* dice;  // what the status bar says
    } casos[] = {
        {Qt::Key_Return, "Modificar acreedor", ""}, // browsing, Enter modifies
        {Qt::Key_F4, "Modificar acreedor", ""},
        {Qt::Key_F5, "Nuevo acreedor", ""},
        {Qt::Key_F8, "", "F8:Cartera: no disponible todavía"},
        {Qt::Key_F9, "", "F9:Movimiento: no disponible todavía"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecla);
        barra->setMessageText(QString());
        ventana->grilla()->view()->setFocus();
        tecla(c.tecla);
        QMdiSubWindow* activa = modulo.principal->areaMdi()->activeSubWindow();
        ASSERT_TRUE(activa);
        if (*c.abre) {
            EXPECT_EQ(activa->widget()->windowTitle(), QString::fromUtf8(c.abre));
            // The edit window opened on the supplier of the row.
            if (auto* otra = qobject_cast<VentanaTercero*>(activa->widget()); otra && QByteArray(c.abre).startsWith("Modificar")) {
                EXPECT_EQ(otra->CTercero->field(u"TERC_NIT").asText(), QStringLiteral("7003"));
            }
            activa->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        } else {
            EXPECT_TRUE(barra->messageText().endsWith(QString::fromUtf8(c.dice))) << barra->messageText().toStdString();
        }
    }
    EXPECT_FALSE(cerrada());
    EXPECT_FALSE(modulo.dmter.nit_seleccionado.has());
    EXPECT_FALSE(modulo.dmter.nit_a_modificar.has());
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    ventana->grilla()->view()->setFocus();
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(cerrada());
}

// What another window left in the hand-over slots does not reach a new
// supplier typed from the search (F5) nor, without a NIT, one from the menu.
TEST_F(BusquedaAcreedores, ElNuevoAcreedorNoHeredaLoQueOtraVentanaDejo)
{
    for (const bool desde_busqueda : {true, false}) {
        SCOPED_TRACE(desde_busqueda);
        if (desde_busqueda) {
            ASSERT_TRUE(abra(QStringLiteral("busqueda_proveedores")));
            modulo.dmter.nit_seleccionado.put(QStringLiteral("805007404"));
        }
        modulo.dmter.nombre_seleccionado.put(QStringLiteral("ICOMALLAS S. A."));
        modulo.dmter.direccion_seleccionada.put(QStringLiteral("CL 36 8A 36"));
        if (desde_busqueda) {
            ventana->grilla()->view()->setFocus();
            tecla(Qt::Key_F5);
        } else {
            modulo.principal->navegador().abra(QStringLiteral("nuevo_proveedor"));
        }
        QMdiSubWindow* activa = modulo.principal->areaMdi()->activeSubWindow();
        ASSERT_TRUE(activa);
        auto* nueva = qobject_cast<VentanaTercero*>(activa->widget());
        ASSERT_TRUE(nueva);
        EXPECT_EQ(nueva->windowTitle(), u"Nuevo acreedor");
        for (const char* campo : {"TERC_NIT", "TERC_NOM", "TERC_DIR"})
            EXPECT_TRUE(nueva->CTercero->field(QString::fromLatin1(campo)).asText().isEmpty()) << campo;
        EXPECT_FALSE(modulo.dmter.nit_seleccionado.has());
        EXPECT_FALSE(modulo.dmter.nombre_seleccionado.has());
        EXPECT_FALSE(modulo.dmter.direccion_seleccionada.has());
        activa->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

TEST_F(BusquedaAcreedores, UnTituloOrdenaPorSuColumnaYSoloPorLasDeLaGrilla)
{
    ASSERT_TRUE(abra(navegacion::nombres::eligeProveedor));
    busque(1, false, QStringLiteral("zeta"));
    grid::DataGrid* g = ventana->grilla();
    QHeaderView* titulos = g->view()->horizontalHeader();
    const int ciudad = g->columnOf(u"TERC_CIU");
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(ciudad) + 5, titulos->height() / 2));
    QCoreApplication::processEvents();
    // Ordered by city, the search condition dropped: every supplier is back.
    const QStringList ciudades = columna(QStringLiteral("TERC_CIU"));
    QStringList ordenadas = ciudades;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(ciudades, ordenadas);
    EXPECT_EQ(nitsPropios().size(), 4);
    EXPECT_TRUE(ventana->CBusqueda->sql().endsWith(QStringLiteral(" order by TERC_CIU")))
        << ventana->CBusqueda->sql().toStdString();

    // A name that is not one of the grid's columns never reaches the statement.
    const QString antes = ventana->CBusqueda->sql();
    emit g->sortRequested(QStringLiteral("TERC_NOM; DELETE FROM TERCEROS"), false);
    emit g->sortRequested(QStringLiteral("TERC_CTAPROV"), false);
    EXPECT_EQ(ventana->CBusqueda->sql(), antes);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
}

// A clerk whose rights the administrator changes while the program runs.
class BorradoDeAcreedores : public BusquedaAcreedores {
protected:
    BorradoDeAcreedores() { usuario = QStringLiteral("COMPRAS1"); }
};

TEST_F(BorradoDeAcreedores, EliminarPreguntaYSinLaOpcionCierraLaVentana)
{
    struct Caso {
        const char* opcion; // option 12 of the clerk
        bool si;            // the answer to the question
        bool queda;         // the supplier is still there
        bool abierta;
    } casos[] = {{"N", true, true, false}, {"S", false, true, true}, {"S", true, false, true}};
    for (const Caso& c : casos) {
        instalacion.ejecute(QStringLiteral("compania"),
                            {QStringLiteral("DELETE FROM ACCESO_USUARIO WHERE USER_COD = 'COMPRAS1' AND ACUS_OPCION = 12"),
                             QStringLiteral("INSERT INTO ACCESO_USUARIO VALUES ('COMPRAS1', 'COMPRAS', 12, '%1')")
                                 .arg(QLatin1String(c.opcion))});
        modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record);
        ASSERT_TRUE(abra(navegacion::nombres::eligeProveedor));
        busque(0, true, QStringLiteral("7004"));
        if (*c.opcion == 'S')
            modulo.mensajes.answerYesNo(c.si);
        tecla(Qt::Key_F3);
        EXPECT_EQ(!cerrada(), c.abierta) << c.opcion << c.si;
        EXPECT_EQ(modulo.textos().join('\n'),
                  *c.opcion == 'S' ? QStringLiteral("Desea borrar definitivamente el tercero con NIT 7004 ?")
                                   : QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."))
            << c.opcion << c.si;
        if (ventana) {
            EXPECT_EQ(nitsPropios().contains(QStringLiteral("7004")), c.queda) << c.opcion << c.si;
            ventana->closeWindow();
            cerrada();
        }
    }
}

} // namespace
