// The price consultation, opened with F9 from the article search on the
// demo's rice by the clerk of branch 2.
#include "masters/articulos/Tfconsprecios.h"

#include "masters/articulos/TFBuscarti.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QTableView>

namespace {

class ConsultaPrecios : public ArticulosDePrueba<TFBuscarti> {
protected:
    void abra_consulta(const QStringList& preparacion)
    {
        ingrese(QStringList{QStringLiteral("INSERT INTO ACCESO_USUARIO (USER_COD, ACUS_MODULO, ACUS_OPCION, ACUS_SI) "
                                           "VALUES ('COMPRAS1', 'COMPRAS', 1, 'S')"),
                            QStringLiteral("UPDATE PRECIOS_ARTICULO SET PRAR_FIJO = 2151 WHERE ARTI_COD = 'ARR500' AND LIPR_COD = 1")}
                    + preparacion,
                QStringLiteral("COMPRAS1"));
        ASSERT_TRUE(abra(QStringLiteral("busqueda_articulos")));
        ASSERT_TRUE(ventana->CBusqueda->locate(QStringLiteral("CODIGO"), QStringLiteral("ARR500")));
        ventana->grilla()->setFocus();
        tecla(Qt::Key_F9);
        consulta = modulo.principal->findChild<Tfconsprecios*>();
        ASSERT_NE(consulta, nullptr) << modulo.textos().join('\n').toStdString();
    }
    // "list=price" of the rows shown, the branch's in capitals with a star.
    std::string filas() const
    {
        QStringList r;
        dataset::RecordSet& s = *consulta->CPrecios;
        grid::DataGrid& g = *consulta->Grilla;
        for (int i = 0; i < s.recordCount(); ++i) {
            const QFont letra = g.model().data(g.model().index(i, g.columnOf(u"LISTA")), Qt::FontRole).value<QFont>();
            r << s.valueAt(i, s.fieldIndex(u"LISTA")).toText() + u'='
                     + QString::number(s.valueAt(i, s.fieldIndex(u"PRECIO_REDONDEADO")).toAmount().toLongDouble(), 'f', 0)
                     + (letra.bold() ? QStringLiteral("*") : QString());
        }
        return r.join(u' ').toStdString();
    }

    QPointer<Tfconsprecios> consulta;
};

} // namespace

TEST_F(ConsultaPrecios, PreciosRedondeadosDeLaUnidadYLaListaDeLaSucursalResaltada)
{
    abra_consulta({configure("REDONDEO AL MULTIPLO DE DIEZ EN PRECIOS", "2")});
    EXPECT_EQ(consulta->Unidad->currentText(), QStringLiteral("UND"));
    const std::string porUnidad = filas();
    EXPECT_EQ(porUnidad.substr(0, 7), "1=2200 ");
    EXPECT_NE(porUnidad.find("2="), std::string::npos);
    EXPECT_EQ(porUnidad.back(), '*'); // list 2 belongs to branch 2

    consulta->Unidad->setFocus();
    consulta->Unidad->setCurrentIndex(consulta->Unidad->findText(QStringLiteral("PACA")));
    QCoreApplication::processEvents();
    EXPECT_EQ(consulta->CPrecios->param(QStringLiteral("UNIDAD")).toText(), QStringLiteral("PACA"));
    EXPECT_NE(filas(), porUnidad);
    EXPECT_TRUE(consulta->PrecioMinimo->isVisible());
    tecla(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(consulta.isNull());
}

TEST_F(ConsultaPrecios, SinVerCostosNoMuestraElPrecioMinimo)
{
    abra_consulta({configure("VER COSTOS EN CONSULTA DE PRECIOS", "NO")});
    EXPECT_FALSE(consulta->PrecioMinimo->isVisible());
}
