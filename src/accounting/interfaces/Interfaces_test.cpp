// Accounting interfaces on the demo company of a signed-in program: the
// choice at posting time, the list with its copy and delete, and the new
// and edit windows, driven with the keys.
#include "accounting/Tfdmcnt.h"
#include "accounting/interfaces/FormaInterfaz.h"
#include "accounting/interfaces/Tfinterfaces.h"
#include "app/testing/BusquedaDePrueba.h"
#include "core/Tfdm.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"
#include "purchasing/Tfdmcmp.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTimer>

namespace {

const QString compania = QStringLiteral("compania");

QString interfaz(int id, const char* prefijo, const char* nombre)
{
    return QStringLiteral("INSERT INTO INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PRE, "
                          "INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CTAINVEN) "
                          "VALUES (%1, 21, '%2', '%3', 'CC', '0000', 'K', 'A', 'P', 'A', 'P', 'P', 'P', '14350101')")
        .arg(id)
        .arg(QLatin1String(prefijo), QLatin1String(nombre));
}

class Interfaces : public BusquedaDePrueba<Tfinterfaces> {
protected:
    void SetUp() override
    {
        QStringList sql;
        for (const char* p : {"Z1", "Z2", "Z3", "Z4"})
            sql << QStringLiteral("INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO) "
                                  "VALUES (21, '%1', '000001', 'S', 'N', 'S')").arg(QLatin1String(p));
        sql << interfaz(9001, "Z2", "ZETA UNA") << interfaz(9002, "Z3", "ZETA DOS A") << interfaz(9003, "Z3", "ZETA DOS B")
            << interfaz(0, "Z4", "ZETA CERO")
            << QStringLiteral("INSERT INTO INTERFAZ_COMPRAS_CTAS (INCO_ID, INCC_ITEM, INCC_CUENTA, INCC_BASE, INCC_PORC, INCC_DB) "
                              "VALUES (9001, 1, '523550', 'SUBTOTAL', 0.5, 'S')")
            << QStringLiteral("INSERT INTO INTERFAZ_COMPRAS_CTAS (INCO_ID, INCC_ITEM, INCC_CUENTA, INCC_BASE, INCC_PORC, INCC_DB) "
                              "VALUES (9001, 4, '246005', 'SUBTOTAL', 0.5, 'N')");
        instalacion.ejecute(compania, sql);
    }
    QStringList filas(const QString& sql)
    {
        db::Transaction tr(*modulo.dm.compania());
        QStringList r;
        for (const db::Row& f : db::queryAll(tr, sql)) {
            QStringList celdas;
            for (int i = 0; i < f.size(); ++i)
                celdas << (f[i].isNull() ? QStringLiteral("-") : f[i].toText().trimmed());
            r << celdas.join(u'|');
        }
        return r;
    }
    template <typename V>
    V* abra_otra(const QString& ruta)
    {
        auto* v = qobject_cast<V*>(modulo.principal->navegador().abra(ruta));
        QCoreApplication::processEvents();
        return v;
    }
    void posicione(int id)
    {
        ASSERT_TRUE(ventana->CInterfaces->locate(QStringLiteral("INCO_ID"), id));
        ventana->Grilla->view()->setFocus();
    }
};

TEST_F(Interfaces, LaInterfazDelPrefijoSeEligeOSeAvisaQueNoHay)
{
    ingrese();
    struct Caso {
        const char* prefijo;
        bool elegir;
        std::vector<Qt::Key> teclas; // in the choice dialog, when it opens
        int interfaz;
        QString mensaje;
        int opciones; // rows the dialog offered; 0 when it did not open
    } casos[] = {
        {"Z1", true, {}, 0, Tfdmcmp::sin_interfaces(), 0},
        {"Z1", false, {}, 0, Tfdmcmp::sin_interfaces(), 0},
        {"Z2", true, {}, 9001, {}, 0},
        {"Z2", false, {}, 0, {}, 0}, // only the check
        {"Z3", true, {Qt::Key_Escape}, 0, {}, 2},
        {"Z3", true, {Qt::Key_Return}, 9002, {}, 2},
        {"Z3", true, {Qt::Key_Down, Qt::Key_F2}, 9003, {}, 2},
        {"Z4", true, {}, 0, Tfdmcmp::interfaz_cero(), 0},
    };
    for (const Caso& c : casos) {
        int opciones = 0;
        QString titulo;
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 1500))
                return;
            QWidget* w = QApplication::activeModalWidget();
            titulo = w->windowTitle();
            opciones = w->findChild<QListWidget*>()->count();
            for (Qt::Key k : c.teclas) {
                QTest::keyClick(w->focusWidget(), k);
                QCoreApplication::processEvents();
            }
        });
        const int antes = static_cast<int>(modulo.textos().size());
        const int elegida = modulo.dmcmp.abre_interfaz(modulo.contexto, 21, QString::fromLatin1(c.prefijo), c.elegir);
        QCoreApplication::processEvents();
        EXPECT_EQ(elegida, c.interfaz) << c.prefijo << c.teclas.size();
        EXPECT_EQ(modulo.textos().value(antes), c.mensaje) << c.prefijo;
        EXPECT_EQ(opciones, c.opciones) << c.prefijo;
        if (c.opciones) {
            EXPECT_EQ(titulo, QStringLiteral("Interfaz contable"));
        }
    }
}

TEST_F(Interfaces, CopiarLlevaLasCuentasAdicionalesTambienAlMismoPrefijo)
{
    ingrese();
    ASSERT_TRUE(abra(QStringLiteral("interfaz_contable")));
    for (const char* destino : {"Z1", "Z2"}) { // another prefix, and the one it has
        posicione(9001);
        tecla(Qt::Key_F8);
        ASSERT_TRUE(ventana->PanelCopia->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), ventana->NuevoPrefijo);
        ventana->NuevoPrefijo->setCurrentIndex(ventana->NuevoPrefijo->findText(QString::fromLatin1(destino)));
        tecla(Qt::Key_F2);
        EXPECT_FALSE(ventana->PanelCopia->isVisible());
        const QStringList copias = filas(QStringLiteral("SELECT INCO_ID FROM INTERFAZ_COMPRAS WHERE INCO_NOMBRE = 'ZETA UNA' "
                                                        "AND INCO_ID <> 9001 AND PREF_PRE = '%1'").arg(QLatin1String(destino)));
        ASSERT_EQ(copias.size(), 1) << destino;
        EXPECT_EQ(filas(QStringLiteral("SELECT INCC_ITEM, INCC_CUENTA, INCC_DB FROM INTERFAZ_COMPRAS_CTAS WHERE INCO_ID = ")
                        + copias[0] + QStringLiteral(" ORDER BY INCC_ITEM")),
                  (QStringList{"1|523550|S", "4|246005|N"}));
        EXPECT_EQ(filas(QStringLiteral("SELECT INCO_USUARIO, INCO_CTAINVEN FROM INTERFAZ_COMPRAS WHERE INCO_ID = ") + copias[0]),
                  (QStringList{"ADMIN|14350101"}));
    }
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM INTERFAZ_COMPRAS WHERE PREF_PRE = 'Z2'")), QStringList{"2"});
    // Esc hides the panel, and nothing is copied.
    tecla(Qt::Key_F8);
    tecla(Qt::Key_Escape);
    EXPECT_FALSE(ventana->PanelCopia->isVisible());
    EXPECT_FALSE(cerrada());
}

TEST_F(Interfaces, BorrarPreguntaPorElNombre)
{
    ingrese();
    ASSERT_TRUE(abra(QStringLiteral("interfaz_contable")));
    for (bool si : {false, true}) {
        posicione(9001);
        modulo.mensajes.answerYesNo(si);
        tecla(Qt::Key_F3);
        EXPECT_EQ(modulo.textos().last(), Tfinterfaces::pregunta_borrar(QStringLiteral("ZETA UNA")));
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM INTERFAZ_COMPRAS WHERE INCO_ID = 9001")),
                  QStringList{si ? "0" : "1"});
    }
}

TEST_F(Interfaces, UnaInterfazNuevaConSusCuentasYDeKaAVaciaLaFija)
{
    ingrese();
    auto* nueva = abra_otra<Tfnvainterfaz>(QStringLiteral("nueva_interfaz"));
    ASSERT_TRUE(nueva);
    EXPECT_EQ(QApplication::focusWidget(), nueva->Documento);
    FormaInterfaz::Origen& inventario = *nueva->origen("INCO_INVEN");
    EXPECT_EQ(inventario.caja->currentText(), QStringLiteral("A"));
    EXPECT_FALSE(inventario.fija->isEnabled());
    nueva->Nombre->setText(QStringLiteral("ZETA NUEVA"));
    inventario.caja->setFocus();
    inventario.caja->setCurrentIndex(inventario.caja->findData(QStringLiteral("K")));
    EXPECT_TRUE(inventario.fija->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), inventario.fija);
    QTest::keyClicks(inventario.fija, QStringLiteral("14350101"));
    inventario.caja->setFocus();
    inventario.caja->setCurrentIndex(inventario.caja->findData(QStringLiteral("A")));
    EXPECT_TRUE(inventario.fija->text().isEmpty());
    EXPECT_FALSE(inventario.fija->isEnabled());
    inventario.caja->setCurrentIndex(inventario.caja->findData(QStringLiteral("K")));
    QTest::keyClicks(inventario.fija, QStringLiteral("14350102"));

    // One extra account from the keyboard: debit by default, item 1.
    nueva->GCuentas->view()->setFocus();
    nueva->CCuentas->append();
    nueva->CCuentas->field(u"INCC_CUENTA").setText(QStringLiteral("523550"));
    nueva->CCuentas->field(u"INCC_BASE").setText(QStringLiteral("IVA"));
    nueva->CCuentas->field(u"INCC_PORC").setText(QStringLiteral("10"));
    QPointer<Tfnvainterfaz> abierta(nueva);
    tecla(Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abierta.isNull()) << modulo.textos().join('\n').toStdString();
    const QStringList creada = filas(QStringLiteral(
        "SELECT INCO_ID, PREF_PRE, INCO_INVEN, INCO_CTAINVEN, INCO_CXP, INCO_CENTRO, INCO_CONFIRMAR FROM INTERFAZ_COMPRAS "
        "WHERE INCO_NOMBRE = 'ZETA NUEVA'"));
    ASSERT_EQ(creada.size(), 1);
    const QStringList partes = creada[0].split(u'|');
    EXPECT_GT(partes[0].toInt(), 0);
    EXPECT_EQ(partes.mid(2), (QStringList{"K", "14350102", "P", "B", "N"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT INCC_ITEM, INCC_CUENTA, INCC_BASE, INCC_DB FROM INTERFAZ_COMPRAS_CTAS WHERE INCO_ID = ")
                    + partes[0]),
              QStringList{"1|523550|IVA|S"});
}

TEST_F(Interfaces, EditarSellaElUsuarioYNumeraTrasLaMayorLinea)
{
    ingrese();
    modulo.dmcnt.interfaz_a_modificar.put(9001);
    auto* mod = abra_otra<Tfmodinterfaz>(QStringLiteral("modificar_interfaz"));
    ASSERT_TRUE(mod);
    EXPECT_EQ(mod->Nombre->text(), QStringLiteral("ZETA UNA"));
    EXPECT_EQ(mod->Prefijo->currentText(), QStringLiteral("Z2"));
    EXPECT_TRUE(mod->origen("INCO_INVEN")->fija->isEnabled()); // its source is "K"
    EXPECT_FALSE(mod->origen("INCO_IVA")->fija->isEnabled());
    mod->CCuentas->append();
    EXPECT_EQ(mod->CCuentas->field(u"INCC_ITEM").asInt(), 5);
    mod->CCuentas->field(u"INCC_CUENTA").setText(QStringLiteral("236540"));
    mod->Nombre->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_EQ(filas(QStringLiteral("SELECT INCO_USUARIO FROM INTERFAZ_COMPRAS WHERE INCO_ID = 9001")), QStringList{"ADMIN"});
    EXPECT_EQ(filas(QStringLiteral("SELECT INCC_ITEM FROM INTERFAZ_COMPRAS_CTAS WHERE INCO_ID = 9001 ORDER BY INCC_ITEM")),
              (QStringList{"1", "4", "5"}));
}

TEST_F(Interfaces, UnaCopiaQueFallaNoDejaMedioInterfaz)
{
    // The server refuses the second extra account of any copy.
    instalacion.ejecute(compania, {
        QStringLiteral("CREATE EXCEPTION COPIA_RECHAZADA 'copia rechazada'"),
        QStringLiteral("CREATE TRIGGER RECHACE_COPIA FOR INTERFAZ_COMPRAS_CTAS BEFORE INSERT AS BEGIN "
                       "IF (NEW.INCO_ID NOT IN (9001) AND NEW.INCC_ITEM = 4) THEN EXCEPTION COPIA_RECHAZADA; END"),
    });
    ingrese();
    ASSERT_TRUE(abra(QStringLiteral("interfaz_contable")));
    posicione(9001);
    tecla(Qt::Key_F8);
    ventana->NuevoPrefijo->setCurrentIndex(ventana->NuevoPrefijo->findText(QStringLiteral("Z1")));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(modulo.textos().isEmpty()); // the shared handler told why
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM INTERFAZ_COMPRAS WHERE PREF_PRE = 'Z1'")), QStringList{"0"});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM INTERFAZ_COMPRAS_CTAS WHERE INCO_ID <> 9001")), QStringList{"0"});
}

} // namespace
