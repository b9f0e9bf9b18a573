#include "masters/articulos/Tfunidadarticulo.h"

#include "masters/articulos/ReplicaArticulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/access/OpcionesAcceso.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/messages/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString unidades = QStringLiteral(R"sql(
    SELECT ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA
      FROM UNIDAD_ARTICULO
     WHERE ARTI_COD = :CODIGO
     ORDER BY UNAR_FACCAN, UNAR_UNIDAD)sql");

} // namespace

Tfunidadarticulo::Tfunidadarticulo(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Presentaciones"), QSize(420, 300), widgets::Placement::Centred)
    , articulo_(contexto.dm.articulo_actual.take().value_or(QString()))
{
    CUnidades = new dataset::RecordSet(contexto.dm.compania(), unidades, this);
    CUnidades->setObjectName(QStringLiteral("CUnidades"));
    CUnidades->setUpdateTable(QStringLiteral("UNIDAD_ARTICULO"));
    CUnidades->setKeyFields({QStringLiteral("ARTI_COD"), QStringLiteral("UNAR_UNIDAD")});
    CUnidades->setParam(QStringLiteral("CODIGO"), articulo_);
    contexto.dm.ConfigurarProviders({CUnidades});
    CUnidades->onNewRecord.add([this](dataset::RecordSet& s) {
        s.field(u"ARTI_COD").setText(articulo_);
        s.field(u"UNAR_ACTIVA").setText(QStringLiteral("S"));
    });
    CUnidades->beforePost.add([this](dataset::RecordSet& s) {
        if (s.field(u"UNAR_UNIDAD").asText().trimmed().isEmpty()) {
            s.cancel();
            throw dataset::Abort{};
        }
        if (s.field(u"UNAR_FACCAN").isNull()) {
            refuse(Grilla->view(), Grilla->model().index(s.recNo(), Grilla->columnOf(u"UNAR_FACCAN")), factor_vacio());
            throw dataset::Abort{};
        }
    });
    CUnidades->open();
    CUnidades->field(u"UNAR_FACCAN").onChange.add([](dataset::Field& cantidad) {
        cantidad.recordSet().field(u"UNAR_FACPRE").setValue(cantidad.value());
    });
    for (const char* factor : {"UNAR_FACCAN", "UNAR_FACPRE"})
        CUnidades->field(QString::fromLatin1(factor)).setDisplayFormat(QStringLiteral("#,##0.####"));

    Grilla = new grid::DataGrid(*CUnidades, contexto.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("UNAR_UNIDAD"), QStringLiteral("Unidad"), 90));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("UNAR_FACCAN"), QStringLiteral("Factor Cantidad"), 100));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("UNAR_FACPRE"), QStringLiteral("Factor Precio"), 100));
    grid::GridColumn activa(QStringLiteral("UNAR_ACTIVA"), QStringLiteral("Activa"), 50);
    activa.checkBox = true;
    Grilla->addColumn(activa);
    if (const int col = Grilla->columnOf(u"ARTI_COD"); col >= 0)
        Grilla->setColumnVisible(col, false);
    Grilla->setStretchColumn(Grilla->columnOf(u"UNAR_UNIDAD"));
    connect(Grilla, &grid::DataGrid::dataError, this,
            [this, &contexto](const dataset::DataError& e) { contexto.dm.errores().ManejarClientError(*CUnidades, e); });

    auto* titulo = new QLabel(QStringLiteral("Artículo: ") + articulo_, this);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2),
                                    [this] { grabe_y_cierre([this] { return grabe(); }); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(titulo);
    todo->addWidget(Grilla, 1);
    todo->addLayout(botones);
    setFirstField(Grilla->view());

    if (CUnidades->isEmpty())
        CUnidades->append();
    else
        CUnidades->edit();
}

bool Tfunidadarticulo::grabe()
{
    Tfdm& dm = contexto().dm;
    if (!dm.valide_acceso(dm.modulo, core::acceso::compras::nuevo_articulo)) {
        messages().information(windowTitle(), core::acceso::mensajeC());
        return false;
    }
    try {
        CUnidades->checkBrowseOrPost();
    } catch (const dataset::Abort&) {
        // A row without unit was dropped; one without factor keeps the window open.
        if (CUnidades->state() != dataset::State::Browse)
            return false;
    }
    if (CUnidades->applyUpdates() != 0)
        return false;
    replique_articulo(*this, replicacion::Tipo::Unidades, articulo_, replicacion::unidades(articulo_));
    return true;
}

void Tfunidadarticulo::cancele()
{
    CUnidades->cancel();
    CUnidades->cancelUpdates();
    closeWindow();
}
