// The VAT rates window of the demo company, typed into its grid.
#include "masters/articulos/Tftarifiva.h"

#include "masters/articulos/testing/ArticulosDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QTableView>

namespace {

class TarifasIva : public ArticulosDePrueba<Tftarifiva> {
protected:
    // Types into a cell of the row being typed (a new row at the end first
    // when `nueva`).
    void celda(bool nueva, const char* campo, const QString& texto)
    {
        grid::DataGrid& g = *ventana->Grilla;
        g.view()->setFocus();
        if (nueva) {
            ventana->CTarifas->last();
            tecla(Qt::Key_Down);
        }
        g.setCurrentColumn(g.columnOf(QString::fromLatin1(campo)));
        QCoreApplication::processEvents();
        for (const QChar c : texto)
            teclee(QString(c));
        tecla(Qt::Key_Return);
    }
    std::string tarifa(int codigo) const
    {
        const auto filas = lea(QStringLiteral("SELECT CAST(TAIV_PORC AS INTEGER) || '/' || COALESCE(TAIV_CTAVTA, '') "
                                              "FROM TARIFA_IVA WHERE TAIV_COD = :C"),
                               {{QStringLiteral("C"), codigo}});
        return filas.empty() ? std::string() : filas.front()[0].toText().toStdString();
    }
};

} // namespace

TEST_F(TarifasIva, UnaCuentaDeVentasQueNoExisteSeVaciaYF2GuardaLaTarifaNueva)
{
    ingrese();
    ASSERT_TRUE(abra(QStringLiteral("tarifas_iva")));
    celda(true, "TAIV_COD", QStringLiteral("8"));
    celda(false, "TAIV_PORC", QStringLiteral("8"));
    modulo.mensajes.answerYesNo(false); // not to be created
    celda(false, "TAIV_CTAVTA", QStringLiteral("999999"));
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("La cuenta especificada no existe. Desea Crearla?")});
    EXPECT_EQ(ventana->CTarifas->field(u"TAIV_CTAVTA").asText(), QString());
    celda(false, "TAIV_CTAVTA", QStringLiteral("413520"));
    EXPECT_EQ(ventana->CTarifas->field(u"TAIV_CTAVTA").asText(), QStringLiteral("413520"));
    tecla(Qt::Key_F2);
    EXPECT_TRUE(cerrada());
    EXPECT_EQ(tarifa(8), "8/413520");
}
