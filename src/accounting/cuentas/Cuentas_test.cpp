// The chart of accounts windows on the demo company of a signed-in program,
// driven with the keys: the list and picker, new and modified accounts, the
// standard chart.
#include "accounting/Tfdmcnt.h"
#include "accounting/cuentas/FormaCuenta.h"
#include "accounting/cuentas/Tfcentros.h"
#include "accounting/cuentas/Tfconceptos.h"
#include "accounting/cuentas/Tfcuentas.h"
#include "accounting/cuentas/Tfmodcuenta.h"
#include "accounting/cuentas/Tfnvacuenta.h"
#include "accounting/cuentas/Tfpuc.h"
#include "app/testing/BusquedaDePrueba.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <functional>

namespace {

const QString compania = QStringLiteral("compania");

class VentanasCuentas : public BusquedaDePrueba<Tfcuentas> {
protected:
    void SetUp() override
    {
        const char* cuentas[][4] = {{"539501", "ZZ PRUEBA ALFA", "S", "S"},
                                    {"539502", "ZZ PRUEBA BETA", "N", "N"},
                                    {"539503", "YY ZZ GAMMA", "N", "N"}};
        for (const auto& c : cuentas)
            instalacion.ejecute(compania,
                                QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO) "
                                               "VALUES (:COD, :NOM, :TER, :CEN)"),
                                {{"COD", c[0]}, {"NOM", c[1]}, {"TER", c[2]}, {"CEN", c[3]}});
    }

    std::optional<QString> valor(const QString& sql, const db::Bindings& v = {})
    {
        db::Transaction tr(*modulo.dm.compania());
        const auto f = db::queryOne(tr, sql, v);
        if (!f || (*f)[0].isNull())
            return std::nullopt;
        return (*f)[0].toText().trimmed();
    }
    QString banderas(const QString& cuenta)
    {
        return valor(QStringLiteral("SELECT CUEN_TERCERO || CUEN_CENTRO || CUEN_RETENCION FROM CUENTAS WHERE CUEN_COD = :C"),
                     {{"C", cuenta}})
            .value_or(QStringLiteral("<no existe>"));
    }

    // `pasos` runs on the modal window that the action opens; the action
    // returns when it closes.
    static void en_modal(std::function<void(QWidget&)> pasos)
    {
        QTimer::singleShot(0, [pasos = std::move(pasos)] {
            if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000))
                return;
            pasos(*QApplication::activeModalWidget());
            QTimer::singleShot(2000, [] {
                if (QWidget* abierta = QApplication::activeModalWidget())
                    abierta->close();
            });
        });
    }
    static void teclee(const QString& texto)
    {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QCoreApplication::processEvents();
    }
    template <typename V>
    V* abra_otra(const QString& ruta)
    {
        auto* v = qobject_cast<V*>(modulo.principal->navegador().abra(ruta));
        QCoreApplication::processEvents();
        return v;
    }
};

TEST_F(VentanasCuentas, BuscarPorNombreDesdeElTextoOEnCualquierPosicion)
{
    ingrese();
    ASSERT_TRUE(abra(QStringLiteral("cuentas")));
    struct Caso {
        int opcion;
        bool cualquiera;
        const char* texto;
        QStringList nombres;
    } casos[] = {
        {1, false, "ZZ P", {"ZZ PRUEBA ALFA", "ZZ PRUEBA BETA"}}, // at or after the text, in name order
        {1, false, "zz prueba b", {"ZZ PRUEBA BETA"}},
        {1, true, "ZZ", {"YY ZZ GAMMA", "ZZ PRUEBA ALFA", "ZZ PRUEBA BETA"}},
        {1, true, "PRUEBA B", {"ZZ PRUEBA BETA"}},
    };
    for (const Caso& c : casos) {
        busque(c.opcion, c.cualquiera, QString::fromUtf8(c.texto));
        QStringList nombres = columna(QStringLiteral("CUEN_NOM"));
        nombres.erase(std::remove_if(nombres.begin(), nombres.end(),
                                     [](const QString& n) { return !n.contains(QLatin1String("ZZ")); }),
                      nombres.end());
        EXPECT_EQ(nombres, c.nombres) << c.texto;
    }
    // From the text on means every name from it on, not only those holding it.
    busque(1, false, QStringLiteral("ZZ P"));
    for (const QString& n : columna(QStringLiteral("CUEN_NOM")))
        EXPECT_GE(n, QStringLiteral("ZZ P"));
    busque(0, false, QStringLiteral("5395"));
    EXPECT_EQ(columna(QStringLiteral("CUEN_COD")).value(0), QStringLiteral("539501"));
}

TEST_F(VentanasCuentas, ComoSelectorSinBotonesDeMantenimientoDevuelveLaCuentaConEnter)
{
    ingrese();
    struct Caso {
        const char* buscada;
        QStringList teclas;
        std::optional<QString> elegida;
    } casos[] = {
        {"53950", {"Return"}, QStringLiteral("539501")},       // positioned on the first code it starts
        {"prueba beta", {"Return"}, QStringLiteral("539502")}, // no code starts it: found in the names
        {"53950", {"Down", "Return"}, QStringLiteral("539502")},
        {"53950", {"Escape"}, std::nullopt},
    };
    for (const Caso& c : casos) {
        bool sin_mantenimiento = false;
        en_modal([&](QWidget& w) {
            sin_mantenimiento = true;
            for (QPushButton* b : w.findChildren<QPushButton*>())
                if (b->text().startsWith(QLatin1String("F5")) || b->text().startsWith(QLatin1String("F4"))
                    || b->text().startsWith(QLatin1String("F3")))
                    sin_mantenimiento = sin_mantenimiento && b->isHidden();
            for (const QString& t : c.teclas) {
                const Qt::Key k = t == QLatin1String("Return") ? Qt::Key_Return
                    : t == QLatin1String("Down")               ? Qt::Key_Down
                                                               : Qt::Key_Escape;
                QTest::keyClick(w.focusWidget(), k);
                QCoreApplication::processEvents();
            }
        });
        modulo.dmcnt.cuenta_buscada.put(QString::fromUtf8(c.buscada));
        const auto elegida = modulo.contexto.ventanas().elija(QStringLiteral("elige_cuenta"), modulo.dmcnt.cuenta_seleccionada);
        EXPECT_EQ(elegida, c.elegida) << c.buscada;
        EXPECT_TRUE(sin_mantenimiento) << c.buscada;
        EXPECT_FALSE(modulo.dmcnt.cuenta_buscada.has());
    }
}

TEST_F(VentanasCuentas, BorrarPreguntaYNoBorraLaQueTieneMovimientos)
{
    ingrese({QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA) "
                            "SELECT 900, TICO_COD, PRCO_PREF, '000001', '20260101' FROM PREFIJOS_CONTA ROWS 1"),
             QStringLiteral("INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO) "
                            "VALUES (900, 1, '539501', 10)")});
    ASSERT_TRUE(abra(QStringLiteral("cuentas")));
    busque(0, false, QStringLiteral("539501"));
    tecla(Qt::Key_F3);
    EXPECT_EQ(modulo.textos().value(0), Tfcuentas::ya_tiene_movimientos(QStringLiteral("539501")));
    EXPECT_EQ(banderas(QStringLiteral("539501")), QStringLiteral("SSN"));

    busque(0, false, QStringLiteral("539502"));
    modulo.mensajes.answerYesNo(false);
    tecla(Qt::Key_F3);
    EXPECT_EQ(banderas(QStringLiteral("539502")), QStringLiteral("NNN"));
    modulo.mensajes.answerYesNo(true);
    tecla(Qt::Key_F3);
    EXPECT_EQ(modulo.textos().value(2), QStringLiteral("Desea borrar definitivamente la cuenta 539502 ?"));
    EXPECT_EQ(banderas(QStringLiteral("539502")), QStringLiteral("<no existe>"));
    EXPECT_NE(columna(QStringLiteral("CUEN_COD")).value(0), QStringLiteral("539502"));
}

TEST_F(VentanasCuentas, NuevaCuentaTomaLasBanderasDelPadreYRechazaLaExistente)
{
    ingrese();
    auto* nueva = abra_otra<Tfnvacuenta>(QStringLiteral("nueva_cuenta"));
    ASSERT_TRUE(nueva);
    FormaCuenta& f = *nueva->Forma;
    EXPECT_EQ(QApplication::focusWidget(), f.Codigo);
    teclee(QStringLiteral("53950101"));
    tecla(Qt::Key_Return);
    // Before anything else is touched, the parent's flags are there.
    EXPECT_TRUE(f.Terceros->isChecked());
    EXPECT_TRUE(f.Centros->isChecked());
    EXPECT_FALSE(f.Retencion->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f.Nombre);
    teclee(QStringLiteral("AUXILIAR ALFA"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(banderas(QStringLiteral("53950101")), QStringLiteral("SSN"));
    EXPECT_TRUE(f.Codigo->text().isEmpty()); // the next one starts blank
    EXPECT_EQ(QApplication::focusWidget(), f.Codigo);

    teclee(QStringLiteral("539502"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(modulo.textos().value(0), Tfnvacuenta::ya_existe(QStringLiteral("539502")));
    EXPECT_TRUE(f.Codigo->text().isEmpty());
}

TEST_F(VentanasCuentas, NuevaCuentaSinCodigoNombreOConMedioParDeAjusteNoSeGraba)
{
    ingrese();
    auto* nueva = abra_otra<Tfnvacuenta>(QStringLiteral("nueva_cuenta"));
    ASSERT_TRUE(nueva);
    FormaCuenta& f = *nueva->Forma;
    struct Caso {
        const char* codigo;
        const char* nombre;
        const char* ajuste;
        const char* correccion;
        QString mensaje;
    } casos[] = {
        {"", "SIN CODIGO", "", "", FormaCuenta::falta_codigo()},
        {"53950201", "", "", "", FormaCuenta::falta_nombre()},
        {"53950202", "MEDIO PAR", "539503", "", FormaCuenta::falta_par_ajuste()},
    };
    for (const Caso& c : casos) {
        f.Codigo->setText(QString::fromLatin1(c.codigo));
        f.Nombre->setText(QString::fromLatin1(c.nombre));
        f.Ajustable->setChecked(*c.ajuste != 0);
        f.Ajuste->setText(QString::fromLatin1(c.ajuste));
        f.Correccion->setText(QString::fromLatin1(c.correccion));
        f.Nombre->setFocus();
        const int antes = static_cast<int>(modulo.textos().size());
        tecla(Qt::Key_F2);
        EXPECT_EQ(modulo.textos().value(antes), c.mensaje) << c.codigo;
        if (*c.codigo) {
            EXPECT_EQ(banderas(QString::fromLatin1(c.codigo)), QStringLiteral("<no existe>"));
        }
    }
}

TEST_F(VentanasCuentas, UnaFilaDelPucConCodigoExistenteDiceQueYaExisteYDejaElCodigoVacio)
{
    ingrese();
    auto* nueva = abra_otra<Tfnvacuenta>(QStringLiteral("nueva_cuenta"));
    ASSERT_TRUE(nueva);
    struct Caso {
        const char* codigo;
        bool existe;
    } casos[] = {{"110505", true}, {"110510", false}};
    for (const Caso& c : casos) {
        QString titulo;
        en_modal([&](QWidget& w) {
            titulo = w.windowTitle();
            w.findChild<QRadioButton*>(QStringLiteral("buscar_en_0"))->setChecked(true);
            QTest::keyClicks(w.focusWidget(), QString::fromLatin1(c.codigo));
            QTest::keyClick(w.focusWidget(), Qt::Key_Return); // search
            QTest::keyClick(w.focusWidget(), Qt::Key_Return); // pick
        });
        const int antes = static_cast<int>(modulo.textos().size());
        tecla(Qt::Key_F5);
        EXPECT_EQ(titulo, QStringLiteral("Plan Unico de Cuentas"));
        if (c.existe) {
            EXPECT_EQ(modulo.textos().value(antes), Tfnvacuenta::ya_existe(QString::fromLatin1(c.codigo)));
            EXPECT_TRUE(nueva->Forma->Codigo->text().isEmpty());
        } else {
            EXPECT_EQ(modulo.textos().size(), antes);
            EXPECT_EQ(nueva->Forma->Codigo->text(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(nueva->Forma->Nombre->text(), QStringLiteral("CAJAS MENORES"));
        }
    }
}

TEST_F(VentanasCuentas, CambiarLaRetencionDe2365SePuedeLlevarALasSubcuentas)
{
    const QStringList sin_retencion = {
        QStringLiteral("UPDATE CUENTAS SET CUEN_TERCERO = 'N', CUEN_CENTRO = 'N', CUEN_RETENCION = 'N' "
                       "WHERE CUEN_COD STARTING WITH '236'")};
    instalacion.ejecute(compania, {QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23654001', 'AUX 1')"),
                                   QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('23669901', 'AJENA')")});
    ingrese(sin_retencion);
    for (bool si : {false, true}) {
        modulo.dmcnt.cuenta_seleccionada.put(QStringLiteral("2365"));
        auto* mod = abra_otra<Tfmodcuenta>(QStringLiteral("modificar_cuenta"));
        ASSERT_TRUE(mod);
        EXPECT_EQ(mod->actual(), QStringLiteral("2365"));
        EXPECT_FALSE(mod->Forma->Codigo->isEnabled());
        EXPECT_TRUE(mod->Forma->Retencion->isEnabled());
        mod->Forma->Retencion->setFocus();
        tecla(Qt::Key_Space);
        EXPECT_TRUE(mod->Forma->Retencion->isChecked());
        EXPECT_TRUE(mod->Forma->Terceros->isChecked()); // retention needs a third party
        EXPECT_TRUE(mod->Forma->BaseMinima->isEnabled());
        modulo.mensajes.answerYesNo(si);
        tecla(Qt::Key_F2);
        EXPECT_EQ(modulo.textos().last(), Tfmodcuenta::pregunta_subcuentas());
        EXPECT_EQ(banderas(QStringLiteral("2365")), QStringLiteral("SNS"));
        for (const char* sub : {"236540", "23654001"})
            EXPECT_EQ(banderas(QString::fromLatin1(sub)), si ? QStringLiteral("SNS") : QStringLiteral("NNN")) << sub;
        EXPECT_EQ(banderas(QStringLiteral("23669901")), QStringLiteral("NNN"));
        tecla(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        instalacion.ejecute(compania, sin_retencion);
    }
}

TEST_F(VentanasCuentas, ModificarSaltaEntreCuentasEnOrdenYGrabaAlPasar)
{
    ingrese();
    modulo.dmcnt.cuenta_seleccionada.put(QStringLiteral("539502"));
    auto* mod = abra_otra<Tfmodcuenta>(QStringLiteral("modificar_cuenta"));
    ASSERT_TRUE(mod);
    mod->Forma->Nombre->setFocus();
    mod->Forma->Nombre->selectAll();
    teclee(QStringLiteral("ZZ PRUEBA BETA BIS"));
    tecla(Qt::Key_F5);
    EXPECT_EQ(mod->actual(), QStringLiteral("539503"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CUEN_NOM FROM CUENTAS WHERE CUEN_COD = '539502'")),
              std::optional<QString>(QStringLiteral("ZZ PRUEBA BETA BIS")));
    tecla(Qt::Key_F4);
    tecla(Qt::Key_F4);
    EXPECT_EQ(mod->actual(), QStringLiteral("539501"));
    EXPECT_EQ(mod->Forma->Nombre->text(), QStringLiteral("ZZ PRUEBA ALFA"));
}

TEST_F(VentanasCuentas, ElPucSinTipoConfiguradoMuestraElTipo5YCreaLasSeleccionadas)
{
    ingrese({QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = '' WHERE CONF_PROPIEDAD = 'TIPO DE PUC A UTILIZAR'"),
             QStringLiteral("INSERT INTO PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN) VALUES (5, '9', 'OTRO', 'N', 'N')"),
             QStringLiteral("INSERT INTO PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN) VALUES (5, '91', 'OTRO GRUPO', 'S', 'N')"),
             QStringLiteral("INSERT INTO PUC (TIPU_COD, PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN) VALUES (5, '9105', 'OTRA CUENTA', 'S', 'S')")});
    auto* puc = abra_otra<Tfpuc>(QStringLiteral("puc"));
    ASSERT_TRUE(puc);
    EXPECT_EQ(puc->tipo(), 5);
    QStringList codigos;
    for (int i = 0; i < puc->CBusqueda->recordCount(); ++i)
        codigos << puc->CBusqueda->valueAt(i, puc->CBusqueda->fieldIndex(u"PUC_COD")).toText();
    EXPECT_EQ(codigos, (QStringList{"9105", "9", "91"})); // name order
    // Opened by the main window it only browses.
    for (QPushButton* b : puc->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Enter:Seleccionar")) {
            EXPECT_TRUE(b->isHidden());
        }
    puc->grilla()->setRowSelected(0, true);
    puc->grilla()->setRowSelected(1, true);
    QPointer<Tfpuc> abierta(puc);
    tecla(Qt::Key_F11);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(abierta.isNull());
    EXPECT_EQ(banderas(QStringLiteral("9105")), QStringLiteral("SNS"));
    EXPECT_EQ(banderas(QStringLiteral("9")), QStringLiteral("NNN"));
    EXPECT_EQ(banderas(QStringLiteral("91")), QStringLiteral("SNN")); // a parent of 9105
}

TEST_F(VentanasCuentas, SinLaOpcionNoSeCreanCuentasNiSeGrabanCentros)
{
    struct Caso {
        const char* usuario;
        bool permitido;
    } casos[] = {{"COMPRAS1", false}, {"ADMIN", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        ModuloDePrueba otro;
        ASSERT_TRUE(otro.ingrese({QStringLiteral("ENTRADA"), QString::fromLatin1(c.usuario), QStringLiteral("001"),
                                  instalacion.claveCifrada()}));
        otro.principal->show();
        auto* nueva = otro.principal->navegador().abra(QStringLiteral("nueva_cuenta"));
        EXPECT_EQ(nueva != nullptr, c.permitido);
        EXPECT_EQ(otro.textos().contains(core::acceso::mensajeA()), !c.permitido);
        if (nueva)
            nueva->close();

        QPointer<Tfcentros> centros(qobject_cast<Tfcentros*>(otro.principal->navegador().abra(QStringLiteral("centros"))));
        ASSERT_TRUE(centros);
        QCoreApplication::processEvents();
        centros->CProyectos->append();
        centros->CProyectos->field(u"PROY_COD").setText(QStringLiteral("ZZ"));
        centros->CProyectos->field(u"PROY_NOM").setText(QStringLiteral("SEDE NUEVA"));
        centros->GProyectos->view()->setFocus();
        QTest::keyClick(centros->GProyectos->view(), Qt::Key_F2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(centros.isNull()); // closes either way
        EXPECT_EQ(otro.textos().contains(core::acceso::mensajeC()), !c.permitido);
        db::Transaction tr(*otro.dm.compania());
        EXPECT_EQ(db::queryOne(tr, QStringLiteral("SELECT PROY_NOM FROM PROYECTOS WHERE PROY_COD = 'ZZ'")).has_value(),
                  c.permitido);
    }
}

TEST_F(VentanasCuentas, ElSelectorDeCentrosDevuelveElParYElDeConceptosElCodigo)
{
    ingrese();
    en_modal([](QWidget& w) {
        auto* v = qobject_cast<Tfcentros*>(&w);
        if (!v)
            return;
        v->CProyectos->locate(QStringLiteral("PROY_COD"), QStringLiteral("FLO"));
        v->GCentros->view()->setFocus();
        QTest::keyClick(v->GCentros->view(), Qt::Key_F10); // "Seleccionar"
    });
    const auto sub = modulo.contexto.ventanas().elija(QStringLiteral("elige_centro"), modulo.dmcnt.subcentro_seleccionado);
    EXPECT_EQ(sub, std::optional<QString>(QStringLiteral("01")));
    EXPECT_EQ(modulo.dmcnt.centro_seleccionado.take(), std::optional<QString>(QStringLiteral("FLO")));

    auto* conceptos = abra_otra<Tfconceptos>(QStringLiteral("conceptos"));
    ASSERT_TRUE(conceptos);
    // A row without its code goes, silently; one with it is stored by F2.
    conceptos->CConceptos->append();
    conceptos->CConceptos->field(u"CONC_NOMBRE").setText(QStringLiteral("SIN CODIGO"));
    EXPECT_THROW(conceptos->CConceptos->append(), dataset::Abort); // the grid swallows it
    conceptos->CConceptos->append();
    conceptos->CConceptos->field(u"CONC_COD").setText(QStringLiteral("ARR"));
    conceptos->CConceptos->field(u"CONC_NOMBRE").setText(QStringLiteral("ARRENDAMIENTOS"));
    conceptos->Grilla->view()->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONCEPTO_CONTABLE WHERE CONC_NOMBRE = 'SIN CODIGO'")),
              std::optional<QString>(QStringLiteral("0")));
    EXPECT_EQ(valor(QStringLiteral("SELECT CONC_NOMBRE FROM CONCEPTO_CONTABLE WHERE CONC_COD = 'ARR'")),
              std::optional<QString>(QStringLiteral("ARRENDAMIENTOS")));
}

TEST_F(VentanasCuentas, UnaCuentaAusenteSeCreaEnLaVentanaNuevaConSuCodigoYQuedaValida)
{
    ingrese();
    struct Caso {
        const char* nombre; // typed in the new-account window; empty: Esc at once
        bool valida;
    } casos[] = {{"", false}, {"AUXILIAR DOS", true}};
    for (const Caso& c : casos) {
        QString codigo;
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto* nueva = qobject_cast<Tfnvacuenta*>(QApplication::activeModalWidget());
            if (!nueva || !nueva->focusWidget())
                return;
            vigia.stop();
            codigo = nueva->Forma->Codigo->text();
            if (*c.nombre) {
                nueva->Forma->Nombre->setFocus();
                QTest::keyClicks(nueva->Forma->Nombre, QString::fromLatin1(c.nombre));
                QTest::keyClick(nueva->Forma->Nombre, Qt::Key_F2);
            }
            QTest::keyClick(nueva->focusWidget(), Qt::Key_Escape);
        });
        vigia.start();
        modulo.mensajes.answerYesNo(true);
        EXPECT_EQ(modulo.dmcnt.valide_cuenta_c(modulo.contexto, QStringLiteral("53950102")), c.valida) << c.nombre;
        vigia.stop();
        EXPECT_EQ(codigo, QStringLiteral("53950102")); // the code came with the window
        EXPECT_EQ(banderas(QStringLiteral("53950102")), c.valida ? QStringLiteral("SSN") : QStringLiteral("<no existe>"));
        EXPECT_FALSE(modulo.dmcnt.cuenta_seleccionada.has());
    }
}

} // namespace
