#include "masters/articulos/Tfarticulosprod.h"

#include "masters/articulos/ReplicaArticulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/TfdmArt.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/FieldCheckBox.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString composicion = QStringLiteral(R"sql(
    SELECT ARTI_COD, ARPR_ITEM, ARPR_CODBAR, ARPR_COMP, ARPR_CANT, ARPR_UNIDAD
      FROM ARTICULOS_PRODUCTO
     WHERE ARTI_COD = :CODIGO
     ORDER BY ARPR_ITEM)sql");

const QString productoSql = QStringLiteral(R"sql(
    SELECT ARTI_COD, ARTI_DES, ARTI_PRODCANT FROM ARTICULO WHERE ARTI_COD = :CODIGO)sql");

const QString marqueProducido = QStringLiteral(R"sql(
    UPDATE ARTICULO SET ARTI_PRODCANT = :PESO WHERE ARTI_COD = :CODIGO)sql");

// The article search as a picker.
const QString rutaBusqueda = QStringLiteral("elige_articulo");

} // namespace

Tfarticulosprod::Tfarticulosprod(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Composición producto"), QSize(640, 360), widgets::Placement::Centred)
    , producto_(contexto.dm.articulo_actual.take().value_or(QString()))
{
    Tfdm& dm = contexto.dm;
    TfdmArt& dmart = contexto.dmart;
    CProducto = new dataset::RecordSet(dm.compania(), productoSql, this);
    CProducto->setParam(QStringLiteral("CODIGO"), producto_);
    CComposicion = new dataset::RecordSet(dm.compania(), composicion, this);
    CComposicion->setObjectName(QStringLiteral("CComposicion"));
    CComposicion->setUpdateTable(QStringLiteral("ARTICULOS_PRODUCTO"));
    CComposicion->setKeyFields({QStringLiteral("ARTI_COD"), QStringLiteral("ARPR_ITEM")});
    CComposicion->setParam(QStringLiteral("CODIGO"), producto_);
    dataset::FieldDef descripcion(QStringLiteral("DESCRIPCION"), dataset::FieldType::Text, dataset::FieldKind::Calculated, 60);
    CComposicion->defineField(descripcion);
    CComposicion->onCalcFields.add([&dmart](dataset::RecordSet& s) {
        s.field(u"DESCRIPCION").setText(dmart.desc_articulo(s.field(u"ARPR_COMP").asText()));
    });
    CComposicion->onNewRecord.add([this](dataset::RecordSet& s) {
        std::int64_t mayor = 0;
        for (int i = 0; i < s.recordCount(); ++i)
            mayor = std::max(mayor, s.valueAt(i, s.fieldIndex(u"ARPR_ITEM")).toInt());
        s.field(u"ARPR_ITEM").setInt(mayor + 1);
        s.field(u"ARTI_COD").setText(producto_);
    });
    CComposicion->beforePost.add([](dataset::RecordSet& s) {
        if (s.field(u"ARPR_COMP").asText().isEmpty()) {
            s.cancel();
            throw dataset::Abort{};
        }
    });
    dm.ConfigurarProviders({CProducto, CComposicion});
    CProducto->open();
    CComposicion->open();
    CComposicion->field(u"ARPR_CODBAR").onChange.add([this](dataset::Field& f) { componente_tecleado(f); });
    CComposicion->field(u"ARPR_CANT").setDisplayFormat(QStringLiteral("#,###.00"));

    Grilla = new grid::DataGrid(*CComposicion, contexto.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("ARPR_CODBAR"), QStringLiteral("Componente"), 120));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("DESCRIPCION"), QStringLiteral("Descripción"), 240));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("ARPR_CANT"), QStringLiteral("Cantidad"), 80));
    grid::GridColumn unidad(QStringLiteral("ARPR_UNIDAD"), QStringLiteral("Unidad"), 80);
    unidad.pickListForRow = [&dmart](dataset::RecordSet& s) { return dmart.unidades(s.field(u"ARPR_COMP").asText()); };
    Grilla->addColumn(unidad);
    for (const char* oculto : {"ARTI_COD", "ARPR_ITEM", "ARPR_COMP"})
        if (const int col = Grilla->columnOf(QString::fromLatin1(oculto)); col >= 0)
            Grilla->setColumnVisible(col, false);
    Grilla->setStretchColumn(Grilla->columnOf(u"DESCRIPCION"));
    connect(Grilla, &grid::DataGrid::dataError, this,
            [this, &dm](const dataset::DataError& e) { dm.errores().ManejarClientError(*CComposicion, e); });
    connect(Grilla->view(), &QTableView::doubleClicked, this,
            [this] { ejecute_protegido([this] { elija_componente(); }); });

    auto* peso = new editors::FieldCheckBox(QStringLiteral("Peso total de componentes igual a peso cantidad producida"), this);
    peso->setObjectName(QStringLiteral("ARTI_PRODCANT"));
    peso->setField(CProducto, QStringLiteral("ARTI_PRODCANT"));

    const QString nombre = CProducto->isEmpty() ? QString() : CProducto->field(u"ARTI_DES").asText();
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2),
                                    [this] { grabe_y_cierre([this] { return grabe(); }); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(new QLabel(QStringLiteral("Producto: ") + producto_ + QStringLiteral("  ") + nombre, this));
    todo->addWidget(Grilla, 1);
    todo->addWidget(peso);
    todo->addLayout(botones);
    setFirstField(Grilla->view());

    if (!CProducto->isEmpty())
        CProducto->edit();
    if (CComposicion->isEmpty())
        CComposicion->append();
}

void Tfarticulosprod::componente_tecleado(dataset::Field& tecleado)
{
    if (poniendo_)
        return;
    const QString texto = tecleado.asText().trimmed();
    if (texto.startsWith(u'?')) {
        elija_componente();
        return;
    }
    dataset::RecordSet& s = tecleado.recordSet();
    s.field(u"ARPR_UNIDAD").clear();
    if (texto.isEmpty()) {
        s.field(u"ARPR_COMP").clear();
        return;
    }
    const TfdmArt::ArticuloValidado hallado = contexto().dmart.consulte_articulo(texto);
    if (hallado.tipo != 1 && hallado.tipo != 2) {
        messages().information(windowTitle(), QStringLiteral("Código no encontrado"));
        s.field(u"ARPR_COMP").clear();
        return;
    }
    s.field(u"ARPR_COMP").setText(hallado.id);
    s.field(u"ARPR_UNIDAD").setText(hallado.unidad);
}

void Tfarticulosprod::elija_componente()
{
    const std::optional<QString> elegido =
        contexto().ventanas().elija(rutaBusqueda, contexto().dm.articulo_seleccionado, this);
    if (elegido && !elegido->isEmpty())
        ponga_componente(*elegido);
    else if (CComposicion->state() != dataset::State::Browse
             && CComposicion->field(u"ARPR_CODBAR").asText().startsWith(u'?')) {
        poniendo_ = true;
        CComposicion->field(u"ARPR_CODBAR").clear();
        poniendo_ = false;
    }
}

void Tfarticulosprod::ponga_componente(const QString& codigo)
{
    if (CComposicion->state() == dataset::State::Browse) {
        if (CComposicion->isEmpty() || !CComposicion->field(u"ARPR_COMP").asText().isEmpty())
            CComposicion->append();
        else
            CComposicion->edit();
    }
    CComposicion->field(u"ARPR_CODBAR").setText(codigo);
}

bool Tfarticulosprod::grabe()
{
    Tfdm& dm = contexto().dm;
    if (!dm.valide_acceso(dm.modulo, core::acceso::compras::nuevo_articulo)) {
        messages().information(windowTitle(), core::acceso::mensajeC());
        return false;
    }
    try {
        CComposicion->checkBrowseOrPost();
    } catch (const dataset::Abort&) {
        // A row without component was dropped.
    }
    if (CComposicion->applyUpdates() != 0)
        return false;
    const bool igual = !CProducto->isEmpty() && CProducto->field(u"ARTI_PRODCANT").isYes();
    {
        db::Transaction tr(*dm.compania());
        db::execute(tr, marqueProducido,
                    {{QStringLiteral("PESO"), igual ? QStringLiteral("S") : QStringLiteral("N")},
                     {QStringLiteral("CODIGO"), producto_}});
        tr.commit();
    }
    CProducto->cancel();
    replique_articulo(*this, replicacion::Tipo::Composicion, producto_,
                      replicacion::composicion(producto_));
    return true;
}

void Tfarticulosprod::cancele()
{
    CComposicion->cancel();
    CComposicion->cancelUpdates();
    CProducto->cancel();
    closeWindow();
}
