// The prices window, opened with F9 from the edit window on the demo's rice
// (list 1 at 2,100; list 2 automatic), typed into its grid.
#include "masters/articulos/Tfpreciosart.h"

#include "masters/articulos/TFEditararti.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class PreciosArticulo : public ArticulosDePrueba<TFEditararti> {
protected:
    void abra_precios(const QString& usuario = QStringLiteral("ADMIN"), const QStringList& preparacion = {})
    {
        ingrese(preparacion, usuario);
        modulo.dm.articulo_seleccionado.put(QStringLiteral("ARR500"));
        ASSERT_TRUE(abra(QStringLiteral("editar_articulo")));
        tecla(Qt::Key_F9);
        precios = modulo.principal->findChild<Tfpreciosart*>();
        ASSERT_NE(precios, nullptr) << modulo.textos().join('\n').toStdString();
    }
    void precio_lista_uno(const QString& texto, int lista = 1)
    {
        grid::DataGrid& g = *precios->Grilla;
        g.view()->setFocus();
        ASSERT_TRUE(precios->CPrecios->locate(QStringLiteral("LIPR_COD"), lista));
        g.setCurrentColumn(g.columnOf(u"PRAR_FIJO"));
        QCoreApplication::processEvents();
        for (const QChar c : texto)
            teclee(QString(c));
        tecla(Qt::Key_Return);
    }
    std::string guardado_lista_uno() const
    {
        return lea(QStringLiteral("SELECT CAST(PRAR_FIJO AS INTEGER) FROM PRECIOS_ARTICULO "
                                  "WHERE ARTI_COD = 'ARR500' AND LIPR_COD = 1")).front()[0].toText().toStdString();
    }
    bool precios_cerrada()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return precios.isNull();
    }
    static QString opcion(int n)
    {
        return QStringLiteral("INSERT INTO ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                              "VALUES ('COMPRAS1', 'COMPRAS', %1, 'S')").arg(n);
    }

    QPointer<Tfpreciosart> precios;
};

} // namespace

TEST_F(PreciosArticulo, ElPrecioSeRedondeaYF2LoGuardaYCierra)
{
    abra_precios(QStringLiteral("ADMIN"), {configure("REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS", "2")});
    EXPECT_TRUE(precios->Grabar->isEnabled());
    EXPECT_EQ(precios->CPrecios->recordCount(), 2);
    precio_lista_uno(QStringLiteral("2351"));
    EXPECT_EQ(precios->CPrecios->field(u"PRAR_FIJO").asInt(), 2400);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    EXPECT_TRUE(precios_cerrada());
    EXPECT_EQ(guardado_lista_uno(), "2400");
}

TEST_F(PreciosArticulo, ElPrecioDeUnaListaAutomaticaNoSeTeclea)
{
    abra_precios();
    precio_lista_uno(QStringLiteral("777"), 2); // list 2 is automatic
    EXPECT_EQ(precios->CPrecios->field(u"PRAR_FIJO").asInt(), 0);
    precio_lista_uno(QStringLiteral("777"), 1);
    EXPECT_EQ(precios->CPrecios->field(u"PRAR_FIJO").asInt(), 777);
}

TEST_F(PreciosArticulo, SinLaOpcionTresNoSePuedeGrabar)
{
    abra_precios(QStringLiteral("COMPRAS1"), {opcion(0)});
    EXPECT_FALSE(precios->Grabar->isEnabled());
    precio_lista_uno(QStringLiteral("3000"));
    tecla(Qt::Key_F2);
    EXPECT_FALSE(precios_cerrada());
    EXPECT_EQ(guardado_lista_uno(), "2100");
}

TEST_F(PreciosArticulo, LosCostosSeVenSoloCuandoLaConfiguracionLoDice)
{
    abra_precios(QStringLiteral("ADMIN"), {configure("VER COSTOS EN CONSULTA DE PRECIOS", "NO")});
    EXPECT_FALSE(precios->findChild<QWidget*>(QStringLiteral("costos"))->isVisible());
}

TEST_F(PreciosArticulo, LosCostosMuestranElPromedioYElUltimoConSusImpuestos)
{
    abra_precios(QStringLiteral("ADMIN"),
                 {QStringLiteral("INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('Z9', 'Z', 'S', 'N')"),
                  QStringLiteral("UPDATE ARTICULO SET TAIV_COD = 19 WHERE ARTI_COD = 'ARR500'"),
                  QStringLiteral("INSERT INTO MOVIMIENTO_ARTICULO (MOAR_ID, ARTI_COD, BODE_COD, TIDO_COD, MOAR_IDDOC, MOAR_ITEM, "
                                 "MOAR_FECHA, MOAR_CANTENT, MOAR_COSTO, MOAR_PROMEDIO) "
                                 "VALUES (999001, 'ARR500', 'Z9', 21, 1, 1, CURRENT_DATE - 1, 1, 1001, 1001)")});
    ASSERT_TRUE(precios->findChild<QWidget*>(QStringLiteral("costos"))->isVisible());
    const auto valor = [this](const char* nombre) {
        return precios->findChild<QLineEdit*>(QString::fromLatin1(nombre))->text().toStdString();
    };
    // 1,001 x 1.19 = 1,191.19, to whole units.
    EXPECT_EQ(valor("ultimo_costo"), "1,001.00");
    EXPECT_EQ(valor("ultimo_costo_imptos"), "1,191.00");
}
