#include "masters/articulos/Tfprovxart.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/session/Sesion.h"
#include "masters/TfdmArt.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString proveedores = QStringLiteral(R"sql(
    SELECT T.TERC_NOM, P.TERC_NIT, P.PVAR_COD, P.PVAR_DES, P.PVAR_COSTO, P.PVAR_FECHA
      FROM PROVEEDOR_ARTICULO P
      JOIN TERCEROS T ON T.TERC_NIT = P.TERC_NIT
     WHERE P.ARTI_COD = :CODIGO
     ORDER BY P.PVAR_FECHA DESC)sql");

} // namespace

Tfprovxart::Tfprovxart(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Proveedores por artículo"), QSize(760, 300), widgets::Placement::Centred)
{
    const QString articulo = contexto.dm.articulo_existencias.take().value_or(QString());
    TfdmArt& dmart = contexto.dmart;
    const Amount iva = dmart.imptos_articulo(articulo).iva;
    CProveedores = new dataset::RecordSet(contexto.dm.compania(), proveedores, this);
    CProveedores->setObjectName(QStringLiteral("CProveedores"));
    CProveedores->setParam(QStringLiteral("CODIGO"), articulo);
    dataset::FieldDef conImpuestos(QStringLiteral("COSTO_IMPTOS"), dataset::FieldType::Amount, dataset::FieldKind::Calculated);
    conImpuestos.displayFormat = QStringLiteral("#,##0.00");
    CProveedores->defineField(conImpuestos);
    CProveedores->onCalcFields.add([iva](dataset::RecordSet& s) {
        const long double costo = s.field(u"PVAR_COSTO").asAmount().toLongDouble();
        s.field(u"COSTO_IMPTOS").setAmount(Amount::roundedToPowerOfTen(costo * (1.0L + iva.toLongDouble() / 100.0L), 0));
    });
    contexto.dm.ConfigurarProviders({CProveedores});
    CProveedores->open();

    Grilla = new grid::DataGrid(*CProveedores, contexto.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("TERC_NOM"), QStringLiteral("Proveedor"), 200));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("PVAR_COD"), QStringLiteral("Código"), 90));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("PVAR_DES"), QStringLiteral("Descripción"), 200));
    grid::GridColumn costo(QStringLiteral("PVAR_COSTO"), QStringLiteral("U. Costo"), 90);
    costo.displayFormat = QStringLiteral("#,##0.00");
    Grilla->addColumn(costo);
    Grilla->addColumn(grid::GridColumn(QStringLiteral("COSTO_IMPTOS"), QStringLiteral("Costo + Imptos"), 100));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("PVAR_FECHA"), QStringLiteral("Fecha"), 80));
    if (const int col = Grilla->columnOf(u"TERC_NIT"); col >= 0)
        Grilla->setColumnVisible(col, false);
    Grilla->setReadOnly(true);
    Grilla->setStretchColumn(Grilla->columnOf(u"TERC_NOM"));

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Salir"), QKeyCombination(Qt::Key_Escape), [this] { closeWindow(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(new QLabel(articulo + QStringLiteral("  ") + dmart.desc_articulo(articulo), this));
    todo->addWidget(Grilla, 1);
    todo->addLayout(botones);
    setFirstField(Grilla->view());
}
