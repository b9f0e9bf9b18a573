// The account box from the keyboard and the mouse on a real company chart:
// "?" and a double click pick through the accounts window, a typed code is
// checked when the box is left and a refused one keeps the focus.
#include "accounting/CajaCuenta.h"

#include "accounting/Tfdmcnt.h"
#include "app/modules/ModulosDatos.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The accounts window as a picker: it sees the filter and answers with
// `eleccion`, or is cancelled.
class PickerDePrueba : public core::AbridorVentanas {
public:
    explicit PickerDePrueba(Tfdmcnt& dmcnt) : dmcnt_(dmcnt) {}
    QWidget* abra(const QString&, const QWidget*) override { return nullptr; }
    widgets::ModalResult abra_modal(const QString& ruta, const QWidget*) override
    {
        rutas << ruta;
        filtros << dmcnt_.cuenta_buscada.take().value_or(QStringLiteral("<nada>"));
        if (!eleccion)
            return widgets::ModalResult::Cancel;
        dmcnt_.cuenta_seleccionada.put(*eleccion);
        return widgets::ModalResult::Ok;
    }
    QStringList rutas, filtros;
    std::optional<QString> eleccion;

private:
    Tfdmcnt& dmcnt_;
};

class CajaCuentaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        m.dm.conecte_compania(db::testdb::embeddedParams(
            db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("c.fdb")))));
        m.contexto.abridor = &picker;
        db::Transaction tr(*m.dm.compania());
        for (const char* codigo : {"2408", "240810", "1435"})
            db::execute(tr, QStringLiteral("INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES (:COD, :COD)"),
                        {{QStringLiteral("COD"), QString::fromLatin1(codigo)}});
        tr.commit();

        auto* capa = new QVBoxLayout(&ventana);
        capa->addWidget(caja = new QLineEdit);
        capa->addWidget(siguiente = new QLineEdit);
        cuenta = conecte_caja_cuenta(m.contexto, *caja);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        caja->setFocus();
    }

    void escriba(const QString& texto, Qt::Key tecla)
    {
        caja->setFocus();
        caja->clear();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(QApplication::focusWidget(), tecla);
        QApplication::processEvents();
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes;
    ModulosDatos m{mensajes};
    PickerDePrueba picker{m.dmcnt};
    QWidget ventana;
    QLineEdit* caja = nullptr;
    QLineEdit* siguiente = nullptr;
    CajaCuenta* cuenta = nullptr;
};

TEST_F(CajaCuentaTest, InterrogacionAbreElPickerFiltradoYTraeLaEleccion)
{
    picker.eleccion = QStringLiteral("240810");
    escriba(QStringLiteral("?2408"), Qt::Key_Return);
    EXPECT_EQ(picker.rutas, QStringList{CajaCuenta::ruta_picker()});
    EXPECT_EQ(picker.filtros, QStringList{QStringLiteral("2408")});
    EXPECT_EQ(caja->text(), QStringLiteral("240810"));
    EXPECT_FALSE(m.dmcnt.cuenta_seleccionada.has());
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

TEST_F(CajaCuentaTest, PickerCanceladoDevuelveLaUltimaCuentaValida)
{
    escriba(QStringLiteral("240810"), Qt::Key_Tab);
    escriba(QStringLiteral("?"), Qt::Key_Return);
    EXPECT_EQ(picker.filtros, QStringList{QString()});
    EXPECT_EQ(caja->text(), QStringLiteral("240810"));
}

TEST_F(CajaCuentaTest, DobleClicAbreElPickerConElTexto)
{
    caja->setText(QStringLiteral("24"));
    picker.eleccion = QStringLiteral("240810");
    QTest::mouseDClick(caja, Qt::LeftButton);
    EXPECT_EQ(picker.filtros, QStringList{QStringLiteral("24")});
    EXPECT_EQ(caja->text(), QStringLiteral("240810"));
}

TEST_F(CajaCuentaTest, CodigoEscritoSeRevisaAlSalir)
{
    escriba(QStringLiteral("240810"), Qt::Key_Tab);
    EXPECT_TRUE(mensajes.shown().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), siguiente);

    escriba(QStringLiteral("1435"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("La cuenta es de nivel inferior al mínimo afectable.")});
    EXPECT_EQ(QApplication::focusWidget(), caja); // the refused code keeps the focus
    EXPECT_FALSE(cuenta->valide());
    EXPECT_TRUE(picker.rutas.isEmpty());
}

} // namespace
