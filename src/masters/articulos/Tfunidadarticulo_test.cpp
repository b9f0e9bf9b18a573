// The units window, opened with F6 from the edit window on the demo's rice
// (UND 1, PACA 25/24, BULTO 50/48), typed into its grid.
#include "masters/articulos/Tfunidadarticulo.h"

#include "masters/articulos/TFEditararti.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QMdiArea>
#include <QTableView>

namespace {

class UnidadesArticulo : public ArticulosDePrueba<TFEditararti> {
protected:
    void abra_unidades(const QString& usuario = QStringLiteral("ADMIN"), const QStringList& preparacion = {})
    {
        ingrese(preparacion, usuario);
        modulo.dm.articulo_seleccionado.put(QStringLiteral("ARR500"));
        ASSERT_TRUE(abra(QStringLiteral("editar_articulo")));
        tecla(Qt::Key_F6);
        unidades = modulo.principal->findChild<Tfunidadarticulo*>();
        ASSERT_NE(unidades, nullptr) << modulo.textos().join('\n').toStdString();
        EXPECT_EQ(unidades->articulo(), QStringLiteral("ARR500"));
    }
    // Types into the cell of the unit's row (a new row at the end for "", the
    // row being typed for "."); an empty text clears the cell.
    void celda(const QString& unidad, const char* campo, const QString& texto)
    {
        dataset::RecordSet& s = *unidades->CUnidades;
        grid::DataGrid& g = *unidades->Grilla;
        g.view()->setFocus();
        if (unidad.isEmpty()) {
            s.last();
            tecla(Qt::Key_Down);
        } else if (unidad != QStringLiteral(".")) {
            ASSERT_TRUE(s.locate(QStringLiteral("UNAR_UNIDAD"), unidad)) << unidad.toStdString();
        }
        g.setCurrentColumn(g.columnOf(QString::fromLatin1(campo)));
        QCoreApplication::processEvents();
        if (texto.isEmpty()) {
            teclee(QStringLiteral("x"));
            tecla(Qt::Key_Backspace);
        } else {
            for (const QChar c : texto)
                teclee(QString(c));
        }
        tecla(Qt::Key_Return);
    }
    // "UNIT=quantity/price" of the rice, by unit.
    std::string guardadas() const
    {
        QStringList r;
        for (const db::Row& f : lea(QStringLiteral(
                 "SELECT UNAR_UNIDAD || '=' || CAST(UNAR_FACCAN AS INTEGER) || '/' || CAST(UNAR_FACPRE AS INTEGER) "
                 "FROM UNIDAD_ARTICULO WHERE ARTI_COD = 'ARR500' ORDER BY UNAR_UNIDAD")))
            r << f[0].toText();
        return r.join(u' ').toStdString();
    }
    bool unidades_cerrada()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return unidades.isNull();
    }

    QPointer<Tfunidadarticulo> unidades;
    const std::string originales = "BULTO=50/48 PACA=25/24 UND=1/1";
};

} // namespace

TEST_F(UnidadesArticulo, ElFactorDeCantidadPasaAlDePrecioYF2GuardaYCierra)
{
    abra_unidades();
    celda(QStringLiteral("PACA"), "UNAR_FACCAN", QStringLiteral("30"));
    EXPECT_EQ(unidades->CUnidades->field(u"UNAR_FACPRE").asInt(), 30);
    celda(QString(), "UNAR_UNIDAD", QStringLiteral("DOCENA"));
    celda(QStringLiteral("."), "UNAR_FACCAN", QStringLiteral("12"));
    celda(QString(), "UNAR_FACCAN", QStringLiteral("7")); // a row without unit is dropped
    tecla(Qt::Key_F2);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
    EXPECT_TRUE(unidades_cerrada());
    EXPECT_EQ(guardadas(), "BULTO=50/48 DOCENA=12/12 PACA=30/30 UND=1/1");
}

struct Rechazo {
    const char* usuario;
    const char* unidad; // the row typed into, "" a new one
    const char* campo;
    const char* texto;
    const char* mensaje; // the start of what the clerk is told
};

void PrintTo(const Rechazo& c, std::ostream* os)
{
    *os << c.usuario << " " << c.unidad << " " << c.campo << "=\"" << c.texto << '"';
}

class UnidadRechazada : public UnidadesArticulo, public ::testing::WithParamInterface<Rechazo> {};

TEST_P(UnidadRechazada, NoGuardaYDejaLaVentanaConLoTecleado)
{
    const Rechazo& c = GetParam();
    abra_unidades(QString::fromLatin1(c.usuario));
    const QString fila = QString::fromLatin1(c.unidad);
    celda(fila, c.campo, QString::fromLatin1(c.texto));
    if (fila.isEmpty())
        celda(QStringLiteral("."), "UNAR_FACCAN", QStringLiteral("3"));
    tecla(Qt::Key_F2);
    ASSERT_FALSE(modulo.textos().isEmpty());
    EXPECT_TRUE(modulo.textos().last().startsWith(QString::fromUtf8(c.mensaje))) << modulo.textos().join('\n').toStdString();
    EXPECT_FALSE(unidades_cerrada());
    EXPECT_EQ(guardadas(), originales);
    EXPECT_EQ(unidades->CUnidades->recordCount(), fila.isEmpty() ? 4 : 3);
}

INSTANTIATE_TEST_SUITE_P(Casos, UnidadRechazada, ::testing::Values(
    Rechazo{"ADMIN", "PACA", "UNAR_FACCAN", "", "No puede dejar el factor de cantidad vacio."},
    Rechazo{"ADMIN", "", "UNAR_UNIDAD", "UND", "Ya existe el registro en la tabla UNIDAD_ARTICULO"}, // the server refuses
    Rechazo{"COMPRAS1", "PACA", "UNAR_FACCAN", "30", "Acceso no permitido. NO se grabarán los cambios."}));
