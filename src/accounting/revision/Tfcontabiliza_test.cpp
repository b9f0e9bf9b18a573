// The review window on a pending voucher of the demo company in a signed-in
// program: the keys, the line rules and the save.
#include "accounting/revision/Tfcontabiliza.h"

#include "accounting/Tfdmcnt.h"
#include "accounting/revision/ReglasComprobante.h"
#include "app/testing/BusquedaDePrueba.h"
#include "core/Tfdm.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

namespace rc = reglas_comprobante;
const QString compania = QStringLiteral("compania");

Amount monto(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

class Revision : public BusquedaDePrueba<Tfcontabiliza> {
protected:
    void SetUp() override
    {
        instalacion.ejecute(compania, {
            QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('539511', 'GASTO SIMPLE')"),
            QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO) VALUES ('539512', 'CON TERCERO', 'S')"),
            QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_RETENCION, CUEN_BASEMIN, CUEN_PORC) "
                           "VALUES ('539513', 'RETENCION', 'S', 'S', 100000, 2.5)"),
            QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_CENTRO) VALUES ('539514', 'CON CENTRO', 'S')"),
            QStringLiteral("INSERT INTO TERCEROS (TERC_NIT, TERC_NOM) VALUES ('800100', 'TERCERO DE PRUEBA')"),
            QStringLiteral("INSERT INTO CONTABILIZACION (CNTB_ID, CNTB_TIPOREF, CNTB_IDREF, CNTB_PREFREF, CNTB_NUMREF, "
                           "CNTB_FECHA, CNTB_TIPOCOMP, CNTB_PREFCNT, CNTB_NUMERO, CNTB_REF, CNTB_CONCEPTO) "
                           "VALUES (700, '21', 5, '0000', '000005', '20260115', 'CC', '0000', '000001', 'FC5', 'COMPRA 5')"),
            QStringLiteral("INSERT INTO CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_DEBITOS, CNDE_CREDITOS) "
                           "VALUES (700, 1, '539511', 1000, 0)"),
            QStringLiteral("INSERT INTO CONTABILIZACION_DET (CNTB_ID, CNDE_ITEM, CNDE_CUENTA, CNDE_TERC, CNDE_DEBITOS, "
                           "CNDE_CREDITOS) VALUES (700, 3, '539512', '800100', 0, 999.99)"),
        });
    }

    void abra_revision(const QStringList& configuracion = {})
    {
        ingrese(configuracion);
        modulo.dmcnt.comprobante_actual.put(700);
        ASSERT_TRUE(abra(QStringLiteral("revisar_contabilizacion")));
        ASSERT_EQ(ventana->CDetalle->recordCount(), 2) << modulo.textos().join(QLatin1Char('\n')).toStdString();
    }
    dataset::RecordSet& lineas() { return *ventana->CDetalle; }
    // A new line at the end, from the keyboard.
    void linea_nueva()
    {
        ventana->Grilla->view()->setFocus();
        lineas().last();
        tecla(Qt::Key_Down);
        ASSERT_EQ(lineas().state(), dataset::State::Insert);
    }
    // The clerk types `texto` into the cell of `campo` and presses Enter.
    void escriba(const char* campo, const QString& texto)
    {
        ventana->Grilla->setCurrentColumn(ventana->Grilla->columnOf(QString::fromLatin1(campo)));
        ventana->Grilla->view()->setFocus();
        // The first key opens the cell's editor, which takes the rest.
        for (const QChar letra : texto)
            QTest::keyClicks(QApplication::focusWidget(), QString(letra));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QString valor(const char* campo) { return lineas().field(QString::fromLatin1(campo)).asText(); }
    Amount importe(const char* campo)
    {
        const dataset::Field& f = lineas().field(QString::fromLatin1(campo));
        return f.isNull() ? Amount() : f.asAmount();
    }
    std::optional<Amount> suma(const QString& sql)
    {
        db::Transaction tr(*modulo.dm.compania());
        const auto f = db::queryOne(tr, sql);
        return f && !(*f)[0].isNull() ? std::optional<Amount>((*f)[0].toAmount()) : std::nullopt;
    }
    std::optional<QString> una(const QString& sql)
    {
        db::Transaction tr(*modulo.dm.compania());
        const auto f = db::queryOne(tr, sql);
        return f && !(*f)[0].isNull() ? std::optional<QString>((*f)[0].toText()) : std::nullopt;
    }
};

TEST(ReglasComprobante, BasePorPorcentajeYCuadre)
{
    struct Caso {
        const char *base, *porc;
        std::optional<std::pair<const char*, const char*>> valor;
    } casos[] = {
        {"1000000", "2.5", std::pair{"25000", "0"}},
        {"-1000000", "2.5", std::pair{"0", "25000"}},
        {"333.31", "1.5", std::pair{"4.9996", "0"}}, // 4.99965 to even at four decimals
        {"1000000", "0", std::nullopt},
        {"0", "2.5", std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto v = rc::valor_por_porcentaje(monto(c.base), monto(c.porc));
        ASSERT_EQ(v.has_value(), c.valor.has_value()) << c.base;
        if (v) {
            EXPECT_EQ(v->debito, monto(c.valor->first)) << c.base;
            EXPECT_EQ(v->credito, monto(c.valor->second)) << c.base;
        }
    }
    EXPECT_EQ(rc::cuadre(monto("500"), monto("300")).credito, monto("200"));
    EXPECT_EQ(rc::cuadre(monto("300"), monto("500")).debito, monto("200"));
}

TEST(ReglasComprobante, LaLineaPideLoQueSuCuentaExige)
{
    rc::Cuenta simple, tercero, centro, retencion;
    tercero.tercero = true;
    centro.centro = true;
    retencion.tercero = retencion.retencion = true;
    const Amount cien = monto("100");
    struct Caso {
        rc::Linea linea;
        std::optional<rc::Cuenta> cuenta;
        std::optional<QString> falta;
    } casos[] = {
        {{"", "", "", "", {}, {}, cien, {}}, std::nullopt, rc::falta_cuenta()},
        {{"999999", "", "", "", {}, {}, {}, {}}, std::nullopt, std::nullopt}, // not in the chart: not checked
        {{"539513", "", "", "", cien, cien, cien, {}}, retencion, rc::falta_nit()},
        {{"539513", "800100", "", "", {}, cien, cien, {}}, retencion, rc::falta_base()},
        {{"539513", "800100", "", "", cien, {}, cien, {}}, retencion, rc::falta_porcentaje()},
        {{"539512", "", "", "", {}, {}, cien, {}}, tercero, rc::falta_nit()},
        {{"539514", "", "BUC", "", {}, {}, cien, {}}, centro, rc::falta_centro()},
        {{"539511", "", "", "", {}, {}, {}, {}}, simple, rc::falta_valor(QStringLiteral("539511"))},
        {{"539511", "", "", "", {}, {}, {}, cien}, simple, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(rc::revise(c.linea, c.cuenta), c.falta) << c.linea.cuenta.toStdString();
    EXPECT_TRUE(rc::vacia(rc::Linea{}));
}

TEST_F(Revision, LaLineaNuevaSigueAlMayorNumeroYCalculaLaBasePorElPorcentaje)
{
    abra_revision();
    EXPECT_EQ(ventana->findChild<QLineEdit*>(QStringLiteral("Concepto"))->text(), QStringLiteral("COMPRA 5"));
    struct Caso {
        const char* base;
        const char* debito;
        const char* credito;
    } casos[] = {{"1000000", "25000", "0"}, {"-1000000", "0", "25000"}};
    int item = 4;
    for (const Caso& c : casos) {
        linea_nueva();
        EXPECT_EQ(lineas().field(u"CNDE_ITEM").asInt(), item++);
        escriba("CNDE_CUENTA", QStringLiteral("539513"));
        EXPECT_EQ(ventana->NombreCuenta->text(), QStringLiteral("RETENCION"));
        escriba("CNDE_TERC", QStringLiteral("\""));   // the line above's
        EXPECT_EQ(valor("CNDE_TERC"), QStringLiteral("800100"));
        EXPECT_EQ(ventana->NombreTercero->text(), QStringLiteral("TERCERO DE PRUEBA"));
        escriba("CNDE_BASE", QString::fromLatin1(c.base));
        // The account's percentage, since the base reaches its minimum.
        EXPECT_EQ(importe("CNDE_PORC"), monto("2.5")) << c.base;
        EXPECT_EQ(importe("CNDE_DEBITOS"), monto(c.debito)) << c.base;
        EXPECT_EQ(importe("CNDE_CREDITOS"), monto(c.credito)) << c.base;
        lineas().post();
        EXPECT_EQ(lineas().state(), dataset::State::Browse) << modulo.textos().join('\n').toStdString();
    }
}

TEST_F(Revision, ConceptoYReferenciaVaciosTomanLosDelEncabezadoYUnDebitoBorraElCredito)
{
    abra_revision();
    linea_nueva();
    escriba("CNDE_CUENTA", QStringLiteral("539511"));
    ventana->Grilla->setCurrentColumn(ventana->Grilla->columnOf(u"CNDE_CONC"));
    tecla(Qt::Key_Right); // leaves the concept cell empty
    EXPECT_EQ(valor("CNDE_CONC"), QStringLiteral("COMPRA 5"));
    ventana->Grilla->setCurrentColumn(ventana->Grilla->columnOf(u"CNDE_REF"));
    tecla(Qt::Key_Right);
    EXPECT_EQ(valor("CNDE_REF"), QStringLiteral("FC5"));
    escriba("CNDE_CREDITOS", QStringLiteral("10"));
    escriba("CNDE_DEBITOS", QStringLiteral("7"));
    EXPECT_EQ(importe("CNDE_CREDITOS"), Amount());
    EXPECT_EQ(importe("CNDE_DEBITOS"), monto("7"));
}

TEST_F(Revision, F5EnUnaLineaSinValoresLaCuadra)
{
    instalacion.ejecute(compania, {QStringLiteral("UPDATE CONTABILIZACION_DET SET CNDE_DEBITOS = 500 WHERE CNDE_ITEM = 1"),
                                   QStringLiteral("UPDATE CONTABILIZACION_DET SET CNDE_CREDITOS = 300 WHERE CNDE_ITEM = 3")});
    abra_revision();
    linea_nueva();
    escriba("CNDE_CUENTA", QStringLiteral("539511"));
    tecla(Qt::Key_F5);
    EXPECT_EQ(importe("CNDE_CREDITOS"), monto("200"));
    EXPECT_EQ(importe("CNDE_DEBITOS"), Amount());
    // A line that already has an amount keeps it.
    lineas().post();
    lineas().first();
    tecla(Qt::Key_F5);
    EXPECT_EQ(importe("CNDE_DEBITOS"), monto("500"));
}

TEST_F(Revision, UnaLineaQueLeFaltaLoQueSuCuentaPideNoSeAsienta)
{
    // No third party above to fill in an empty one.
    instalacion.ejecute(compania, {QStringLiteral("UPDATE CONTABILIZACION_DET SET CNDE_TERC = NULL WHERE CNDE_ITEM = 3")});
    abra_revision();
    struct Caso {
        const char* cuenta;
        const char* debito;
        QString mensaje;
    } casos[] = {
        {"539512", "10", rc::falta_nit()},
        {"539514", "10", rc::falta_centro()},
        {"539511", "0", rc::falta_valor(QStringLiteral("539511"))},
        {"", "10", rc::falta_cuenta()},
    };
    for (const Caso& c : casos) {
        linea_nueva();
        if (*c.cuenta)
            escriba("CNDE_CUENTA", QString::fromLatin1(c.cuenta));
        escriba("CNDE_DEBITOS", QString::fromLatin1(c.debito));
        const int antes = static_cast<int>(modulo.textos().size());
        tecla(Qt::Key_Up); // leaving the line posts it
        EXPECT_EQ(modulo.textos().value(antes), c.mensaje) << c.cuenta;
        EXPECT_EQ(lineas().state(), dataset::State::Insert) << c.cuenta;
        tecla(Qt::Key_Escape);
        EXPECT_EQ(lineas().recordCount(), 2);
    }
    // An empty line goes silently.
    linea_nueva();
    tecla(Qt::Key_Up);
    EXPECT_EQ(lineas().recordCount(), 2);
}

TEST_F(Revision, EscConCambiosPreguntaYNoLaDejaAbierta)
{
    abra_revision();
    linea_nueva();
    escriba("CNDE_CUENTA", QStringLiteral("539511"));
    escriba("CNDE_DEBITOS", QStringLiteral("1"));
    tecla(Qt::Key_Escape); // the line being typed goes first
    EXPECT_EQ(lineas().recordCount(), 2);
    EXPECT_FALSE(cerrada());
    ventana->Concepto->setFocus();
    QTest::keyClicks(ventana->Concepto, QStringLiteral(" BIS"));
    modulo.mensajes.answerYesNo(false);
    tecla(Qt::Key_Escape);
    EXPECT_EQ(modulo.textos().last(), Tfcontabiliza::pregunta_salir());
    EXPECT_FALSE(cerrada());
    modulo.mensajes.answerYesNo(true);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(una(QStringLiteral("SELECT CNTB_CONCEPTO FROM CONTABILIZACION WHERE CNTB_ID = 700")),
              std::optional<QString>(QStringLiteral("COMPRA 5")));
}

TEST_F(Revision, PlantillasReemplazanLasLineasTrasLaPregunta)
{
    instalacion.ejecute(compania, {
        // Only this template: the demo's are not the point here.
        QStringLiteral("DELETE FROM PLANTILLA_DETALLE"),
        QStringLiteral("DELETE FROM PLANTILLA_ENCABEZADO"),
        QStringLiteral("INSERT INTO PLANTILLA_ENCABEZADO (PLAN_ID, TICO_COD, PRCO_PREF, PLAN_CONCEPTO) VALUES (1, 'CC', '0000', 'FLETES')"),
        QStringLiteral("INSERT INTO PLANTILLA_DETALLE (PLAN_ID, PLDE_ITEM, CUEN_COD, PLDE_CONCEPTO, PLDE_DEBITOS, PLDE_CREDITOS) "
                       "VALUES (1, 1, '539511', 'FLETE', 50, 0)"),
        QStringLiteral("INSERT INTO PLANTILLA_DETALLE (PLAN_ID, PLDE_ITEM, CUEN_COD, TERC_NIT, PLDE_CONCEPTO, PLDE_DEBITOS, "
                       "PLDE_CREDITOS) VALUES (1, 2, '539512', '800100', 'FLETE POR PAGAR', 0, 50)"),
    });
    abra_revision();
    QTimer::singleShot(0, [] {
        if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000))
            QTest::keyClick(QApplication::activeModalWidget()->focusWidget(), Qt::Key_Return);
    });
    modulo.mensajes.answerYesNo(true);
    QPushButton* plantillas = nullptr;
    for (QPushButton* b : ventana->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Plantillas"))
            plantillas = b;
    ASSERT_TRUE(plantillas);
    plantillas->click();
    EXPECT_EQ(modulo.textos().value(0), Tfcontabiliza::pregunta_plantilla()) << modulo.textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(lineas().recordCount(), 2);
    EXPECT_EQ(ventana->debitos(), monto("50"));
    EXPECT_EQ(ventana->creditos(), monto("50"));
    EXPECT_EQ(ventana->Concepto->text(), QStringLiteral("FLETE POR PAGAR")); // the last line's
    // Back in the main window once the list is gone, as the window system does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modulo.principal->activateWindow();
    QApplication::setActiveWindow(modulo.principal.get());
    ventana->Grilla->view()->setFocus();
    tecla(Qt::Key_F2);
    EXPECT_TRUE(cerrada()) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(suma(QStringLiteral("SELECT SUM(CNDE_DEBITOS) FROM CONTABILIZACION_DET WHERE CNTB_ID = 700")), monto("50"));
}

struct CasoGrabar {
    const char* permitir;
    const char* credito;
    bool graba;
};

class RevisionGrabar : public Revision, public ::testing::WithParamInterface<CasoGrabar> {};

TEST_P(RevisionGrabar, DescuadradoSoloSiSePermiteYReemplazaElComprobanteGuardado)
{
    const CasoGrabar& c = GetParam();
    instalacion.ejecute(compania, {
        QStringLiteral("INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
                       "ENCO_TIPOREF, ENCO_IDREF) VALUES (901, 'CC', '0000', '000009', '20260101', 21, 5)"),
        QStringLiteral("INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO) VALUES (901, 1, '539511', 1)"),
    });
    abra_revision({QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = '") + QString::fromLatin1(c.permitir)
                   + QStringLiteral("' WHERE CONF_PROPIEDAD = 'PERMITIR COMPROBANTES DESCUADRADOS'")});
    lineas().last();
    ventana->Grilla->view()->setFocus();
    escriba("CNDE_CREDITOS", QString::fromLatin1(c.credito));
    tecla(Qt::Key_F2);
    EXPECT_EQ(cerrada(), c.graba) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(modulo.textos().contains(rc::descuadrado()), !c.graba);
    const auto guardado = suma(QStringLiteral("SELECT CNDE_CREDITOS FROM CONTABILIZACION_DET WHERE CNTB_ID = 700 AND CNDE_ITEM = 3"));
    EXPECT_EQ(guardado, monto(c.graba ? c.credito : "999.99"));
    EXPECT_EQ(una(QStringLiteral("SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO WHERE ENCO_CONSEC = 901")),
              std::optional<QString>(c.graba ? QStringLiteral("0") : QStringLiteral("1")));
    if (!c.graba) {
        modulo.mensajes.answerYesNo(true);
        ventana->closeWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, RevisionGrabar,
                         ::testing::Values(CasoGrabar{"NO", "999.99", false}, CasoGrabar{"NO", "1000.00", true},
                                           CasoGrabar{"SI", "999.99", true}));

TEST_F(Revision, BusquedaConInterrogacionYTerceroOCentroQueNoExisten)
{
    abra_revision();
    linea_nueva();
    // "?" and part of a name: the accounts window opens on it and Enter picks.
    // The picker opens once the cell's editor is done: watched from the
    // event loop, not waited for inside a handler.
    QString titulo;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->focusWidget())
            return;
        vigia.stop();
        titulo = modal->windowTitle();
        QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
        // A search starts in its text box: Enter searches, the second picks.
        if (QApplication::activeModalWidget() == modal && modal->focusWidget())
            QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
    });
    vigia.start();
    escriba("CNDE_CUENTA", QStringLiteral("?con centro"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !titulo.isEmpty() && QApplication::activeModalWidget() == nullptr; }, 3000));
    vigia.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(titulo, QStringLiteral("Mantenimiento de cuentas"));
    EXPECT_EQ(valor("CNDE_CUENTA"), QStringLiteral("539514"));

    // "?" in the third party: the third-party search, clients included, picks.
    titulo.clear();
    vigia.start();
    escriba("CNDE_TERC", QStringLiteral("?"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !titulo.isEmpty() && QApplication::activeModalWidget() == nullptr; }, 3000));
    vigia.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(titulo, QStringLiteral("Busqueda de Terceros"));
    EXPECT_FALSE(valor("CNDE_TERC").isEmpty());

    modulo.mensajes.answerYesNo(false);
    escriba("CNDE_TERC", QStringLiteral("999777"));
    EXPECT_EQ(modulo.textos().value(0), QStringLiteral("Tercero no encontrado. Desea crearlo?"));
    EXPECT_TRUE(valor("CNDE_TERC").isEmpty());

    escriba("CNDE_PROY", QStringLiteral("BUC"));
    escriba("CNDE_CENTRO", QStringLiteral("99"));
    EXPECT_EQ(modulo.textos().value(1), QStringLiteral("Centro-subcentro no encontrado."));
    EXPECT_TRUE(valor("CNDE_PROY").isEmpty());
    EXPECT_TRUE(valor("CNDE_CENTRO").isEmpty());
    escriba("CNDE_PROY", QStringLiteral("BUC"));
    escriba("CNDE_CENTRO", QStringLiteral("02"));
    EXPECT_EQ(modulo.textos().size(), 2);
    EXPECT_EQ(valor("CNDE_CENTRO"), QStringLiteral("02"));
}

} // namespace
