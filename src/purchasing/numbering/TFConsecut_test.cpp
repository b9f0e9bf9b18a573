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

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>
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
              QPoint(static_cast<int>(std::ceil((cliente.width() - 370 - 125) / 2.0)),
                     static_cast<int>(std::ceil((cliente.height() - 287 - 120) / 2.0))));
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
