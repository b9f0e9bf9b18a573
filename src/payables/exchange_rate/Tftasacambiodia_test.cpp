// The daily exchange-rate window on the demo installation, opened from its
// menu item while today's rate is missing, and driven with the keys.
#include "payables/exchange_rate/Tftasacambiodia.h"
#include "app/navegacion/Navegador.h"
#include "app/navegacion/Rutas.h"
#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/editors/FieldDateEdit.h"
#include "platform/widgets/editors/FieldLineEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

class TasaDeCambio : public ::testing::Test {
protected:
    // `configuracion`: statements run on the company before signing in.
    void abra(const QStringList& configuracion = {})
    {
        if (!configuracion.isEmpty())
            instalacion.ejecute(QStringLiteral("compania"), configuracion);
        ASSERT_TRUE(modulo.ingrese({"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()}))
            << modulo.textos().join('\n').toStdString();
        modulo.principal->resize(1024, 768);
        modulo.principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(modulo.principal.get()));
        ventana = qobject_cast<Tftasacambiodia*>(modulo.principal->navegador().abra(navegacion::nombres::tasaCambio));
        ASSERT_NE(ventana, nullptr) << modulo.textos().join('\n').toStdString();
        QCoreApplication::processEvents(); // the window is up before the clerk types
        valor = ventana->findChild<editors::FieldLineEdit*>(QStringLiteral("TACA_VALOR"));
        fecha = ventana->findChild<editors::FieldDateEdit*>(QStringLiteral("TACA_FECHA"));
        ASSERT_TRUE(valor && fecha);
    }
    // Keys to whatever has the focus, as the clerk types them.
    static void teclee(const QString& texto)
    {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QCoreApplication::processEvents();
    }
    static void tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), tecla, mod);
        QCoreApplication::processEvents();
    }
    bool cerrada() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ventana.isNull();
    }
    // The stored rates of the default currency, "yyyy/MM/dd=cents" each.
    std::string tasas() const
    {
        db::Database base = db::Database::attach(db::testdb::embeddedParams(
            instalacion.ubicacion() + QStringLiteral("/datos/001/norvale.fdb")));
        db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
        QStringList filas;
        for (const db::Row& r : db::queryAll(tr, QStringLiteral(
                 "SELECT TACA_FECHA, COALESCE(CAST(TACA_VALOR * 100 AS BIGINT), -1) FROM TASA_CAMBIO_MONEDA "
                 "WHERE TIMO_COD = 1 ORDER BY TACA_FECHA")))
            filas << r[0].toDate().toString(QStringLiteral("yyyy/MM/dd")) + u'=' + r[1].toText();
        return filas.join(u' ').toStdString();
    }
    static std::string hoy(const char* centavos)
    {
        return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toStdString() + '=' + centavos;
    }

    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
    QPointer<Tftasacambiodia> ventana;
    editors::FieldLineEdit* valor = nullptr;
    editors::FieldDateEdit* fecha = nullptr;
};

} // namespace

TEST_F(TasaDeCambio, AbreConElFocoEnLaTasaYLoTecleadoEsLaTasaDeHoy)
{
    abra();
    const std::string antes = tasas();
    EXPECT_EQ(QApplication::focusWidget(), valor);
    // Its caption names the field (the label is the field's buddy).
    for (const QLabel* rotulo : ventana->findChildren<QLabel*>()) {
        if (rotulo->text() == QStringLiteral("Tasa de cambio:")) {
            EXPECT_EQ(rotulo->buddy(), valor);
        }
    }

    teclee(QStringLiteral("4123"));
    tecla(Qt::Key_F2);

    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(tasas(), (antes.empty() ? "" : antes + ' ') + hoy("412300"));
}

TEST_F(TasaDeCambio, SinTasaOConTasaNoPositivaNoGuardaYVuelveALaTasa)
{
    abra();
    const std::string antes = tasas();
    for (const char* tecleado : {"", "0", "-5"}) {
        valor->setFocus();
        valor->selectAll();
        tecla(Qt::Key_Delete);
        teclee(QString::fromLatin1(tecleado));
        tecla(Qt::Key_Tab, Qt::ShiftModifier); // the clerk is on another field when saving
        ASSERT_NE(QApplication::focusWidget(), valor);
        tecla(Qt::Key_F2);

        EXPECT_EQ(modulo.textos(), QStringList{Tftasacambiodia::tasa_no_valida()}) << tecleado;
        EXPECT_EQ(modulo.mensajes.shown().value(0).title, QStringLiteral("Tasa de cambio diaria"));
        EXPECT_FALSE(cerrada()) << tecleado;
        EXPECT_EQ(QApplication::focusWidget(), valor) << tecleado;
        EXPECT_EQ(tasas(), antes) << tecleado;
        modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record);
    }
    // Corrected, it is stored.
    valor->selectAll();
    teclee(QStringLiteral("3950.5"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(cerrada()) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(tasas(), (antes.empty() ? "" : antes + ' ') + hoy("395050"));
}

TEST_F(TasaDeCambio, UnaFechaQueLaRevisionDeFechasRechazaNoSeGuardaYVuelveALaFecha)
{
    abra({QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = '20000101' WHERE CONF_PROPIEDAD = 'FECHA DE BLOQUEO'"),
          QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = '30' "
                         "WHERE CONF_PROPIEDAD = 'MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS'")});
    const std::string antes = tasas();
    teclee(QStringLiteral("4000"));
    ventana->CTasa->field(u"TACA_FECHA").setDate(QDate::currentDate().addYears(2));
    tecla(Qt::Key_F2);

    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral(
        "La fecha del documento es demasiado lejana. Revise la fecha del mismo y la fecha del sistema.")});
    EXPECT_FALSE(cerrada());
    EXPECT_EQ(tasas(), antes);
    EXPECT_EQ(QApplication::focusWidget(), fecha);
    EXPECT_EQ(ventana->CTasa->field(u"TACA_FECHA").asDate(), QDate::currentDate());

    tecla(Qt::Key_F2);
    EXPECT_TRUE(cerrada()) << modulo.textos().join('\n').toStdString();
    EXPECT_EQ(tasas(), (antes.empty() ? "" : antes + ' ') + hoy("400000"));
}

TEST_F(TasaDeCambio, UnaTasaQueNoEsNumeroSeNombraPorSuRotulo)
{
    abra();
    const std::string antes = tasas();
    teclee(QStringLiteral("abc"));
    tecla(Qt::Key_F2);

    ASSERT_EQ(modulo.textos().size(), 1) << modulo.textos().join('\n').toStdString();
    EXPECT_TRUE(modulo.textos()[0].contains(QStringLiteral("Tasa de cambio"))) << modulo.textos()[0].toStdString();
    EXPECT_FALSE(modulo.textos()[0].contains(QStringLiteral("TACA_VALOR"))) << modulo.textos()[0].toStdString();
    EXPECT_FALSE(cerrada());
    EXPECT_EQ(QApplication::focusWidget(), valor);
    EXPECT_EQ(tasas(), antes);
}
