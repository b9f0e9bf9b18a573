#include "masters/articulos/Tfcodigosbarrart.h"

#include "masters/articulos/ReplicaArticulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "masters/TfdmArt.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString barras = QStringLiteral(R"sql(
    SELECT COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO
      FROM BARRAS_ARTICULO
     WHERE ARTI_COD = :CODIGO
     ORDER BY COBA_COD)sql");

} // namespace

Tfcodigosbarrart::Tfcodigosbarrart(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Códigos de barras"), QSize(560, 300), widgets::Placement::Centred)
    , articulo_(contexto.dm.articulo_actual.take().value_or(QString()))
{
    descripcion_ = contexto.dmart.desc_articulo(articulo_);
    contexto.dmart.lista_unidades(articulo_, unidades_);

    CBarras = new dataset::RecordSet(contexto.dm.compania(), barras, this);
    CBarras->setObjectName(QStringLiteral("CBarras"));
    CBarras->setUpdateTable(QStringLiteral("BARRAS_ARTICULO"));
    CBarras->setKeyFields({QStringLiteral("COBA_COD")});
    CBarras->setParam(QStringLiteral("CODIGO"), articulo_);
    contexto.dm.ConfigurarProviders({CBarras});
    CBarras->onNewRecord.add([this](dataset::RecordSet& s) {
        s.field(u"ARTI_COD").setText(articulo_);
        s.field(u"COBA_DES").setText(descripcion_);
        s.field(u"COBA_UNIDAD").setText(unidades_.value(0));
        s.field(u"COBA_ACTIVO").setText(QStringLiteral("S"));
    });
    CBarras->beforePost.add([](dataset::RecordSet& s) {
        if (s.field(u"COBA_COD").asText().trimmed().isEmpty()) {
            s.cancel();
            throw dataset::Abort{};
        }
    });
    const auto recuerde = [this](dataset::RecordSet& s) {
        alEntrar_ = s.isEmpty() ? QString() : s.field(u"COBA_COD").asText();
    };
    CBarras->afterScroll.add(recuerde);
    CBarras->afterInsert.add(recuerde);
    CBarras->open();
    CBarras->field(u"COBA_COD").onChange.add([this](dataset::Field& f) { revise_barras(f); });

    Grilla = new grid::DataGrid(*CBarras, contexto.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("COBA_COD"), QStringLiteral("Código de barras"), 130));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("COBA_DES"), QStringLiteral("Descripción"), 220));
    grid::GridColumn unidad(QStringLiteral("COBA_UNIDAD"), QStringLiteral("Unidad"), 80);
    unidad.pickList = unidades_;
    Grilla->addColumn(unidad);
    grid::GridColumn activo(QStringLiteral("COBA_ACTIVO"), QStringLiteral("Activo"), 50);
    activo.checkBox = true;
    Grilla->addColumn(activo);
    if (const int col = Grilla->columnOf(u"ARTI_COD"); col >= 0)
        Grilla->setColumnVisible(col, false);
    Grilla->setStretchColumn(Grilla->columnOf(u"COBA_DES"));
    connect(Grilla, &grid::DataGrid::dataError, this,
            [this, &contexto](const dataset::DataError& e) { contexto.dm.errores().ManejarClientError(*CBarras, e); });

    auto* titulo = new QLabel(QStringLiteral("Artículo: ") + articulo_ + QStringLiteral("  ") + descripcion_, this);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2),
                                    [this] { grabe_y_cierre([this] { return grabe(); }); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Salir"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(titulo);
    todo->addWidget(Grilla, 1);
    todo->addLayout(botones);
    setFirstField(Grilla->view());
}

void Tfcodigosbarrart::revise_barras(dataset::Field& barras)
{
    const QString tecleado = barras.asText();
    if (revisando_ || tecleado.isEmpty() || tecleado == alEntrar_)
        return;
    const TfdmArt::ArticuloValidado hallado = contexto().dmart.consulte_articulo(tecleado);
    QString motivo;
    if (hallado.tipo == 1)
        motivo = QStringLiteral("El artículo ") + hallado.id + QStringLiteral(" ya tiene ese código de barras.");
    else if (hallado.tipo == 2)
        motivo = QStringLiteral("El código ya está asignado como código principal del artículo ") + hallado.descripcion;
    if (motivo.isEmpty())
        return;
    messages().information(windowTitle(), motivo);
    revisando_ = true;
    barras.setText(QString());
    revisando_ = false;
}

bool Tfcodigosbarrart::grabe()
{
    Tfdm& dm = contexto().dm;
    if (!dm.valide_acceso(dm.modulo, core::acceso::compras::nuevo_articulo)) {
        messages().information(windowTitle(), core::acceso::mensajeC());
        return false;
    }
    try {
        CBarras->checkBrowseOrPost();
    } catch (const dataset::Abort&) {
        // A row without barcode was dropped.
    }
    if (CBarras->applyUpdates() != 0)
        return false;
    replique_articulo(*this, replicacion::Tipo::Barras, articulo_, replicacion::barras(articulo_));
    return true;
}

void Tfcodigosbarrart::cancele()
{
    CBarras->cancel();
    CBarras->cancelUpdates();
    closeWindow();
}
