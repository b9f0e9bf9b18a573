// The composition window, opened with F12 from the edit window on the
// demo's rice, its components typed by code or barcode.
#include "masters/articulos/Tfarticulosprod.h"

#include "masters/articulos/TFEditararti.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldCheckBox.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QTableView>

namespace {

class ComposicionProducto : public ArticulosDePrueba<TFEditararti> {
protected:
    void abra_composicion(const QString& usuario = QStringLiteral("ADMIN"))
    {
        ingrese({}, usuario);
        modulo.dm.articulo_seleccionado.put(QStringLiteral("ARR500"));
        ASSERT_TRUE(abra(QStringLiteral("editar_articulo")));
        tecla(Qt::Key_F12);
        composicion = modulo.principal->findChild<Tfarticulosprod*>();
        ASSERT_NE(composicion, nullptr) << modulo.textos().join('\n').toStdString();
    }
    // The component and its quantity typed into the row being typed, then Down to a new one.
    void fila(const QString& componente, const QString& cantidad)
    {
        grid::DataGrid& g = *composicion->Grilla;
        g.view()->setFocus();
        g.setCurrentColumn(g.columnOf(u"ARPR_CODBAR"));
        QCoreApplication::processEvents();
        for (const QChar c : componente)
            teclee(QString(c));
        tecla(Qt::Key_Return);
        g.setCurrentColumn(g.columnOf(u"ARPR_CANT"));
        QCoreApplication::processEvents();
        for (const QChar c : cantidad)
            teclee(QString(c));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Down);
    }
    std::string guardada() const
    {
        QStringList r;
        for (const db::Row& f : lea(QStringLiteral(
                 "SELECT ARPR_ITEM || ':' || ARPR_CODBAR || '>' || ARPR_COMP || '/' || CAST(ARPR_CANT AS INTEGER) || ' ' || ARPR_UNIDAD "
                 "FROM ARTICULOS_PRODUCTO WHERE ARTI_COD = 'ARR500' ORDER BY ARPR_ITEM")))
            r << f[0].toText();
        return r.join(u' ').toStdString();
    }
    bool composicion_cerrada()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return composicion.isNull();
    }

    QPointer<Tfarticulosprod> composicion;
};

} // namespace

TEST_F(ComposicionProducto, ComponentesPorCodigoOBarrasNumeradosYF2GuardaConElPeso)
{
    abra_composicion();
    fila(QStringLiteral("GAS1500"), QStringLiteral("2"));
    EXPECT_EQ(composicion->CComposicion->recordCount(), 2);
    fila(QStringLiteral("7703153020012"), QStringLiteral("3")); // the syrup's barcode
    auto* peso = composicion->findChild<editors::FieldCheckBox*>(QStringLiteral("ARTI_PRODCANT"));
    peso->setFocus();
    tecla(Qt::Key_Space);
    tecla(Qt::Key_F2);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    EXPECT_TRUE(composicion_cerrada());
    // The empty row left by Down is dropped.
    EXPECT_EQ(guardada(), "1:GAS1500>GAS1500/2 UND 2:7703153020012>JAR120/3 FRASCO");
    EXPECT_EQ(guardado(QStringLiteral("ARR500"), QStringLiteral("ARTI_PRODCANT")), "S");
}

TEST_F(ComposicionProducto, SinLaOpcionCeroNoGuardaYSigueAbierta)
{
    abra_composicion(QStringLiteral("COMPRAS1"));
    fila(QStringLiteral("GAS1500"), QStringLiteral("2"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_FALSE(composicion_cerrada());
    EXPECT_EQ(guardada(), "");
    // The clerk's row is still there.
    EXPECT_TRUE(composicion->CComposicion->lookup({QStringLiteral("ARPR_COMP")}, {db::Value(QStringLiteral("GAS1500"))},
                                                  QStringLiteral("ARPR_ITEM")).has_value());
}
