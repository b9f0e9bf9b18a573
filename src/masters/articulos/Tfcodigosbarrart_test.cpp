// The barcodes window, opened with F7 from the edit window on the demo's
// rice, typed into its grid.
#include "masters/articulos/Tfcodigosbarrart.h"

#include "masters/articulos/TFEditararti.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QTableView>

namespace {

class BarrasArticulo : public ArticulosDePrueba<TFEditararti> {
protected:
    void abra_barras(const QString& usuario = QStringLiteral("ADMIN"))
    {
        ingrese({}, usuario);
        modulo.dm.articulo_seleccionado.put(QStringLiteral("ARR500"));
        ASSERT_TRUE(abra(QStringLiteral("editar_articulo")));
        tecla(Qt::Key_F7);
        barras = modulo.principal->findChild<Tfcodigosbarrart*>();
        ASSERT_NE(barras, nullptr) << modulo.textos().join('\n').toStdString();
    }
    // A new row at the end with the barcode typed into it; a new row whose
    // barcode was refused is typed into again.
    void nueva(const QString& codigo)
    {
        grid::DataGrid& g = *barras->Grilla;
        dataset::RecordSet& s = *barras->CBarras;
        g.view()->setFocus();
        if (s.state() != dataset::State::Insert) {
            s.last();
            tecla(Qt::Key_Down);
        }
        g.setCurrentColumn(g.columnOf(u"COBA_COD"));
        QCoreApplication::processEvents();
        for (const QChar c : codigo)
            teclee(QString(c));
        tecla(Qt::Key_Return);
    }
    std::string guardados() const
    {
        QStringList r;
        for (const db::Row& f : lea(QStringLiteral(
                 "SELECT COBA_COD || '/' || COBA_DES || '/' || COBA_UNIDAD || '/' || COBA_ACTIVO "
                 "FROM BARRAS_ARTICULO WHERE ARTI_COD = 'ARR500' ORDER BY COBA_COD")))
            r << f[0].toText();
        return r.join(u' ').toStdString();
    }
    bool barras_cerrada()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return barras.isNull();
    }

    QPointer<Tfcodigosbarrart> barras;
};

} // namespace

TEST_F(BarrasArticulo, RechazaElDeOtroArticuloOSuCodigoYGuardaElNuevo)
{
    abra_barras();
    const std::string antes = guardados();
    struct Caso {
        const char* tecleado;
        const char* mensaje; // nullptr: accepted
    } casos[] = {
        {"7702090011111", "El artículo GAS1500 ya tiene ese código de barras."},
        {"GAS1500", "El código ya está asignado como código principal del artículo GASEOSA COLOMBIANA 1.5 L"},
        {"7709999999999", nullptr},
    };
    for (const Caso& c : casos) {
        const int mostrados = static_cast<int>(modulo.textos().size());
        nueva(QString::fromLatin1(c.tecleado));
        if (c.mensaje) {
            EXPECT_EQ(modulo.textos().value(mostrados).toStdString(), c.mensaje);
            EXPECT_EQ(barras->CBarras->field(u"COBA_COD").asText(), QString()) << c.tecleado;
        } else {
            EXPECT_EQ(static_cast<int>(modulo.textos().size()), mostrados) << modulo.textos().join('\n').toStdString();
        }
    }
    tecla(Qt::Key_F2);
    EXPECT_TRUE(barras_cerrada());
    // The new row has the article's description and first unit.
    EXPECT_EQ(guardados(), antes + " 7709999999999/ARROZ DIANA 500 G/UND/S");
}

TEST_F(BarrasArticulo, SinLaOpcionCeroNoGuardaYSigueAbierta)
{
    abra_barras(QStringLiteral("COMPRAS1"));
    const std::string antes = guardados();
    nueva(QStringLiteral("7709999999999"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Acceso no permitido. NO se grabarán los cambios.")});
    EXPECT_FALSE(barras_cerrada());
    EXPECT_EQ(guardados(), antes);
}
