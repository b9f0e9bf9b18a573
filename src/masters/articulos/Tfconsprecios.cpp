#include "masters/articulos/Tfconsprecios.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/session/Sesion.h"
#include "masters/TfdmArt.h"
#include "platform/amount/AmountFormat.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString precios = QStringLiteral(R"sql(
    SELECT * FROM PRECIOS_UNIDAD(:CODIGO, :UNIDAD) ORDER BY LISTA)sql");

const QString listas = QStringLiteral(R"sql(
    SELECT LIPR_COD, LIPR_NOM FROM LISTA_PRECIOS ORDER BY LIPR_COD)sql");

} // namespace

Tfconsprecios::Tfconsprecios(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Consulta de Precios"), QSize(560, 320), widgets::Placement::Centred)
    , articulo_(contexto.dm.articulo_actual.take().value_or(QString()))
{
    Tfdm& dm = contexto.dm;
    TfdmArt& dmart = contexto.dmart;
    CListas = new dataset::RecordSet(dm.compania(), listas, this);
    CPrecios = new dataset::RecordSet(dm.compania(), precios, this);
    CPrecios->setObjectName(QStringLiteral("CPrecios"));
    CPrecios->setParam(QStringLiteral("CODIGO"), articulo_);
    CPrecios->setParam(QStringLiteral("UNIDAD"), QString());
    dataset::FieldDef redondeado(QStringLiteral("PRECIO_REDONDEADO"), dataset::FieldType::Amount, dataset::FieldKind::Calculated);
    redondeado.displayFormat = QStringLiteral("#,###.00");
    CPrecios->defineField(redondeado);
    CPrecios->onCalcFields.add([&dmart](dataset::RecordSet& s) {
        s.field(u"PRECIO_REDONDEADO").setAmount(dmart.redondee_precio(s.field(u"PRECIO").asAmount()));
    });
    dm.ConfigurarProviders({CListas, CPrecios});
    CListas->open();

    Unidad = new QComboBox(this);
    Unidad->setObjectName(QStringLiteral("unidad"));
    Unidad->addItems(dmart.unidades(articulo_));
    PrecioMinimo = new QLineEdit(this);
    PrecioMinimo->setObjectName(QStringLiteral("precio_minimo"));
    PrecioMinimo->setReadOnly(true);
    PrecioMinimo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const bool verCostos = dm.configuracion(QStringLiteral("FACTURACION"), QStringLiteral("ARTICULOS"),
                                            QStringLiteral("VER COSTOS EN CONSULTA DE PRECIOS"))
                           == QStringLiteral("SI");
    auto* rotuloMinimo = new QLabel(QStringLiteral("Precio mínimo:"), this);
    rotuloMinimo->setVisible(verCostos);
    PrecioMinimo->setVisible(verCostos);

    CPrecios->setParam(QStringLiteral("UNIDAD"), Unidad->currentText());
    CPrecios->open();
    Grilla = new grid::DataGrid(*CPrecios, contexto.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    grid::GridColumn lista(QStringLiteral("LISTA"), QStringLiteral("Lista"), 200);
    lista.lookup = {CListas, QStringLiteral("LIPR_COD"), QStringLiteral("LIPR_NOM")};
    Grilla->addColumn(lista);
    grid::GridColumn precio(QStringLiteral("PRECIO_REDONDEADO"), QStringLiteral("Precio"), 100);
    Grilla->addColumn(precio);
    grid::GridColumn minima(QStringLiteral("CANTMIN"), QStringLiteral("Cant. Min"), 80);
    minima.displayFormat = QStringLiteral("#,##0.####");
    Grilla->addColumn(minima);
    for (int i = 0; i < CPrecios->fieldCount(); ++i) {
        const QString campo = CPrecios->field(i).name();
        if (const int col = Grilla->columnOf(campo);
            col >= 0 && campo != u"LISTA" && campo != u"PRECIO_REDONDEADO" && campo != u"CANTMIN")
            Grilla->setColumnVisible(col, false);
    }
    Grilla->setReadOnly(true);
    Grilla->setStretchColumn(Grilla->columnOf(u"LISTA"));
    const int sucursal = dm.sucursal;
    Grilla->setRowStyle([sucursal](const dataset::RowRef& fila) {
        grid::RowStyle estilo;
        const db::Value empresa = fila.value(u"SUBEMPRESA");
        if (!empresa.isNull() && empresa.toInt() == sucursal) {
            estilo.bold = true;
            estilo.background = QColor(255, 255, 0);
        }
        return estilo;
    });
    connect(Unidad, &QComboBox::currentIndexChanged, this, [this] { ejecute_protegido([this] { consulte(); }); });

    auto* arriba = new QFormLayout;
    arriba->addRow(QStringLiteral("Artículo:"), new QLabel(articulo_ + QStringLiteral("  ") + dmart.desc_articulo(articulo_), this));
    arriba->addRow(QStringLiteral("Unidad:"), Unidad);
    auto* pie = new QHBoxLayout;
    pie->addWidget(rotuloMinimo);
    pie->addWidget(PrecioMinimo);
    pie->addStretch(1);
    const auto cierre = [this] { closeWindow(); };
    pie->addWidget(addKeyButton(QStringLiteral("F2: Cerrar"), QKeyCombination(Qt::Key_F2), cierre));
    pie->addWidget(addKeyButton(QStringLiteral("Esc: Salir"), QKeyCombination(Qt::Key_Escape), cierre));
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(Grilla, 1);
    todo->addLayout(pie);
    setFirstField(Unidad);
    consulte();
}

void Tfconsprecios::consulte()
{
    const QString unidad = Unidad->currentText();
    if (CPrecios->param(QStringLiteral("UNIDAD")).toText() != unidad) {
        CPrecios->close();
        CPrecios->setParam(QStringLiteral("UNIDAD"), unidad);
        CPrecios->open();
    }
    if (!PrecioMinimo->isVisibleTo(this))
        return;
    TfdmArt& dmart = contexto().dmart;
    PrecioMinimo->setText(formatAmount(dmart.precio_minimo(articulo_, unidad, Amount::fromUnits(1), QStringLiteral("S")),
                                       u"#,##0.00", contexto().sesion.separadores));
}
