// The numbering window on the demo installation, opened from its route.
#include "purchasing/numbering/TFConsecut.h"
#include "app/navegacion/Navegador.h"
#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/editors/Navigator.h"
#include "platform/widgets/grid/DataGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace {

class Consecutivos : public ::testing::Test {
protected:
    void SetUp() override
    {
        instalacion.ejecute(QStringLiteral("compania"), {
            "INSERT INTO PROYECTOS (PROY_COD, PROY_NOM) VALUES ('P1', 'PROYECTO UNO')",
            "INSERT INTO PROYECTOS (PROY_COD, PROY_NOM) VALUES ('P2', 'PROYECTO DOS')",
            "INSERT INTO CENTROS (PROY_COD, CENT_COD) VALUES ('P1', 'C1')",
            "INSERT INTO CENTROS (PROY_COD, CENT_COD) VALUES ('P1', 'C2')",
            "INSERT INTO CENTROS (PROY_COD, CENT_COD) VALUES ('P2', 'D1')",
        });
        ASSERT_TRUE(modulo.ingrese({"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()})) << modulo.textos().join('\n').toStdString();
        modulo.principal->resize(1024, 768);
        modulo.principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(modulo.principal.get()));
        ventana = qobject_cast<TFConsecut*>(modulo.principal->navegador().abra(QStringLiteral("numeracion")));
        ASSERT_NE(ventana, nullptr) << modulo.textos().join('\n').toStdString();
        QCoreApplication::processEvents(); // the window is up before the clerk types
        modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record);
    }

    void elija(const QString& nombre)
    {
        const int i = ventana->Documento->findText(nombre);
        ASSERT_GE(i, 0) << nombre.toStdString();
        ventana->Documento->setCurrentIndex(i);
        emit ventana->Documento->activated(i);
    }
    void pulse(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) { QTest::keyClick(ventana->Grilla->view(), tecla, mod); }
    // Keys as the clerk types them: each to whatever has the focus then (the
    // first one opens the cell's editor, the next ones go into it), with the
    // events each key queued handled before the next.
    static void teclee(const QString& texto)
    {
        for (const QChar c : texto) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void tecla(Qt::Key tecla)
    {
        QTest::keyClick(QApplication::focusWidget(), tecla);
        QCoreApplication::processEvents();
    }
    void edite_actual(const QString& prefijo, const QString& texto)
    {
        vaya_a(prefijo);
        ventana->Grilla->setFocus();
        ventana->Grilla->setCurrentColumn(ventana->Grilla->columnOf(u"PREF_ACTUAL"));
        teclee(texto);
        tecla(Qt::Key_Return);
    }
    void vaya_a(const QString& prefijo) { ASSERT_TRUE(ventana->CPrefijos->locate(QStringLiteral("PREF_PRE"), prefijo)); }
    // The stored prefixes of a type, "PRE/ACTUAL/auto iva activo" each.
    std::string prefijos(int tipo)
    {
        db::Database d = db::Database::attach(db::testdb::embeddedParams(rutaCompania()));
        db::Transaction tr(d, db::Transaction::Mode::ReadOnly);
        QStringList filas;
        for (const db::Row& r : db::queryAll(tr, QStringLiteral(
                 "SELECT PREF_PRE || '/' || PREF_ACTUAL || '/' || PREF_AUTO || PREF_IVAINC || COALESCE(PREF_ACTIVO, '-') "
                 "FROM PREFIJOS WHERE TIDO_COD = :T ORDER BY PREF_PRE"), {{"T", tipo}}))
            filas << r[0].toText();
        return filas.join(u' ').toStdString();
    }
    static std::string con(std::string lista, const std::string& fila) { return lista + ' ' + fila; }
    static std::string sin(std::string lista, const std::string& fila)
    {
        const auto at = lista.find(fila);
        if (at == std::string::npos)
            return lista + " (sin " + fila + ")";
        lista.erase(at, fila.size());
        if (at < lista.size() && lista[at] == ' ')
            lista.erase(at, 1);
        else if (at > 0 && lista[at - 1] == ' ')
            lista.erase(at - 1, 1);
        return lista;
    }
    QString rutaCompania() const { return instalacion.ubicacion() + QStringLiteral("/datos/001/norvale.fdb"); }
    bool cerrada() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ventana.isNull();
    }

    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
    QPointer<TFConsecut> ventana;
};

} // namespace

TEST_F(Consecutivos, AbreConLosTiposDeComprasEnOrdenDeNombreYSeUbica)
{
    EXPECT_EQ(ventana->Documento->currentText(), QStringLiteral("COTIZACION DE PROVEEDOR"));
    EXPECT_EQ(ventana->Documento->count(), 5);
    EXPECT_EQ(ventana->tipo(), 25);
    int filas = 0;
    for (const char* p : {"0000", "FL"})
        filas += ventana->CPrefijos->locate(QStringLiteral("PREF_PRE"), QString::fromLatin1(p)) ? 1 : 0;
    EXPECT_EQ(filas, 2) << "the demo's prefixes of the quotation";
    EXPECT_EQ(ventana->CPrefijos->field(u"TIDO_COD").asInt(), 25);
    const QSize cliente = widgets::ChildWindow::mainClientSize(modulo.principal.get());
    EXPECT_EQ(ventana->mdiSubWindow()->pos(),
              QPoint(static_cast<int>(std::ceil((cliente.width() - ventana->initialSize().width() - 125) / 2.0)),
                     static_cast<int>(std::ceil((cliente.height() - ventana->initialSize().height() - 120) / 2.0))));
}

TEST_F(Consecutivos, PrefijoNuevoTomaSNSYLaFilaSinPrefijoSeDescartaEnSilencio)
{
    const std::string antes = prefijos(21);
    elija(QStringLiteral("FACTURA DE COMPRA"));
    ventana->Navegador->trigger(editors::Navigator::Insert);
    auto& p = *ventana->CPrefijos;
    EXPECT_EQ(p.field(u"TIDO_COD").asInt(), 21);
    EXPECT_EQ(p.field(u"PREF_AUTO").asText() + p.field(u"PREF_IVAINC").asText() + p.field(u"PREF_ACTIVO").asText(),
              QStringLiteral("SNS"));
    p.field(u"PREF_PRE").setText(QStringLiteral("NV"));
    p.field(u"PREF_ACTUAL").setText(QStringLiteral("000500"));
    ventana->Navegador->trigger(editors::Navigator::Insert);
    p.field(u"PREF_ACTUAL").setText(QStringLiteral("000001")); // no prefix

    pulse(Qt::Key_F2);

    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(prefijos(21), con(antes, "NV/000500/SNS"));
}

TEST_F(Consecutivos, F3PreguntaYBorraAlGrabarYEscDescartaTodo)
{
    const std::string ordenes = prefijos(23), facturas = prefijos(21), cotizaciones = prefijos(25);
    elija(QStringLiteral("ORDEN DE COMPRA"));
    const int filas = ventana->CPrefijos->recordCount();
    vaya_a(QStringLiteral("FL"));
    modulo.mensajes.answerYesNo(false);
    pulse(Qt::Key_F3);
    EXPECT_EQ(ventana->CPrefijos->recordCount(), filas);
    modulo.mensajes.answerYesNo(true);
    pulse(Qt::Key_F3);
    EXPECT_EQ(modulo.textos(), QStringList(2, TFConsecut::pregunta_borrar(QStringLiteral("FL"))));
    EXPECT_EQ(ventana->CPrefijos->recordCount(), filas - 1);
    EXPECT_EQ(prefijos(23), ordenes) << "nothing is stored before F2";
    pulse(Qt::Key_F2);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(prefijos(23), sin(ordenes, "FL/000100/NNS"));

    // Esc: changes of several types are all discarded.
    ventana = qobject_cast<TFConsecut*>(modulo.principal->navegador().abra(QStringLiteral("numeracion")));
    ASSERT_NE(ventana, nullptr);
    ventana->CPrefijos->edit();
    ventana->CPrefijos->field(u"PREF_ACTUAL").setText(QStringLiteral("000900"));
    elija(QStringLiteral("FACTURA DE COMPRA"));
    ventana->Navegador->trigger(editors::Navigator::Insert);
    ventana->CPrefijos->field(u"PREF_PRE").setText(QStringLiteral("ZZ"));
    ventana->CPrefijos->field(u"PREF_ACTUAL").setText(QStringLiteral("000001"));
    pulse(Qt::Key_Escape);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(prefijos(25), cotizaciones);
    EXPECT_EQ(prefijos(21), facturas);
}

TEST_F(Consecutivos, SubcentrosSiguenAlProyectoDeLaFila)
{
    auto& p = *ventana->CPrefijos;
    vaya_a(QStringLiteral("0000"));
    p.edit();
    p.field(u"PREF_PROY").setText(QStringLiteral("P1"));
    EXPECT_EQ(ventana->subcentros(), (QStringList{"C1", "C2"}));
    vaya_a(QStringLiteral("FL"));
    p.edit();
    p.field(u"PREF_PROY").setText(QStringLiteral("P2"));
    EXPECT_EQ(ventana->subcentros(), QStringList{"D1"});
    vaya_a(QStringLiteral("0000"));
    EXPECT_EQ(ventana->subcentros(), (QStringList{"C1", "C2"}));
    // A row without a project leaves the list as it was.
    ventana->Navegador->trigger(editors::Navigator::Insert);
    EXPECT_EQ(ventana->subcentros(), (QStringList{"C1", "C2"}));
}

TEST_F(Consecutivos, NumeroConLetrasYPrefijoLargoSeRechazan)
{
    const std::string antes = prefijos(25);
    auto& p = *ventana->CPrefijos;
    vaya_a(QStringLiteral("FL"));
    p.edit();
    p.field(u"PREF_ACTUAL").setText(QStringLiteral("12 4a"));
    EXPECT_EQ(p.field(u"PREF_ACTUAL").asText(), QStringLiteral("000100"));
    EXPECT_EQ(modulo.textos(), QStringList{TFConsecut::actual_no_valido()});

    const auto& modelo = ventana->Grilla->model();
    const QModelIndex celda = modelo.index(p.recNo(), ventana->Grilla->columnOf(u"PREF_PRE"));
    ventana->Grilla->model().setData(celda, QStringLiteral("ABCDE"), Qt::EditRole);
    EXPECT_EQ(p.field(u"PREF_PRE").asText(), QStringLiteral("FL"));
    ASSERT_EQ(modulo.textos().size(), 2) << "the grid reports the refused value";

    pulse(Qt::Key_F2);
    EXPECT_EQ(prefijos(25), antes);
}

TEST_F(Consecutivos, TrasElNumeroConLetrasElFocoVuelveALaCeldaYLaFlechaNoCambiaElDocumento)
{
    const std::string otros = prefijos(21);
    const QString documento = ventana->Documento->currentText();
    const int columna = ventana->Grilla->columnOf(u"PREF_ACTUAL");
    edite_actual(QStringLiteral("FL"), QStringLiteral("12a"));

    EXPECT_EQ(modulo.textos(), QStringList{TFConsecut::actual_no_valido()});
    EXPECT_EQ(ventana->CPrefijos->field(u"PREF_ACTUAL").asText(), QStringLiteral("000100"));
    ASSERT_TRUE(ventana->Grilla->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(ventana->Grilla->currentColumn(), columna);
    EXPECT_EQ(ventana->CPrefijos->field(u"PREF_PRE").asText(), QStringLiteral("FL"));

    // The next keys stay in the grid: Down goes to the next prefix of the
    // same type, and what is typed lands in its number.
    tecla(Qt::Key_Down);
    EXPECT_EQ(ventana->Documento->currentText(), documento);
    EXPECT_EQ(ventana->tipo(), 25);
    EXPECT_EQ(ventana->CPrefijos->field(u"PREF_PRE").asText(), QStringLiteral("FLII"));
    teclee(QStringLiteral("7"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(ventana->CPrefijos->field(u"PREF_ACTUAL").asText(), QStringLiteral("000007"));

    pulse(Qt::Key_F2);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(prefijos(21), otros);
}

TEST_F(Consecutivos, ElNumeroActualSeRellenaASeisDigitosComoLasPropuestas)
{
    const struct {
        const char* tecleado;
        const char* guardado;
    } casos[] = {{"10", "000010"}, {"0", "000000"}, {"12345", "012345"}, {"123456", "123456"}};
    for (const auto& caso : casos) {
        edite_actual(QStringLiteral("FL"), QString::fromLatin1(caso.tecleado));
        EXPECT_EQ(ventana->CPrefijos->field(u"PREF_ACTUAL").asText(), QString::fromLatin1(caso.guardado)) << caso.tecleado;
    }
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    pulse(Qt::Key_F2);
    EXPECT_TRUE(cerrada());
    EXPECT_NE(prefijos(25).find("FL/123456/"), std::string::npos) << prefijos(25);
}

TEST_F(Consecutivos, AbreConElFocoEnElDocumentoYMuestraTodoSinCortarNada)
{
    EXPECT_EQ(QApplication::focusWidget(), ventana->Documento);

    // Every field and button inside the window, every column of the grid
    // inside its visible part.
    const QRect dentro = ventana->rect();
    QList<QWidget*> controles{ventana->Documento, ventana->Navegador, ventana->Grilla};
    for (QPushButton* boton : ventana->findChildren<QPushButton*>())
        controles << boton;
    for (QWidget* control : controles)
        EXPECT_TRUE(dentro.contains(QRect(control->mapTo(ventana, QPoint(0, 0)), control->size())))
            << control->metaObject()->className() << ' ' << control->objectName().toStdString();
    const QTableView& vista = *ventana->Grilla->view();
    const QHeaderView& titulos = *vista.horizontalHeader();
    for (int c = 0; c < titulos.count(); ++c) {
        if (titulos.isSectionHidden(c))
            continue;
        const int fin = titulos.sectionViewportPosition(c) + titulos.sectionSize(c);
        EXPECT_LE(fin, vista.viewport()->width()) << c;
    }

    // Maximised, the buttons keep their own width.
    ventana->mdiSubWindow()->showMaximized();
    QCoreApplication::processEvents();
    for (QPushButton* boton : ventana->findChildren<QPushButton*>()) {
        if (boton->text().contains(u':')) {
            EXPECT_LE(boton->width(), boton->sizeHint().width() + 8) << boton->text().toStdString();
        }
    }
}
