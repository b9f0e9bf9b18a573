#include "masters/articulos/Tftarifiva.h"

#include "accounting/CajaCuenta.h"
#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString tarifas = QStringLiteral(R"sql(
    SELECT TAIV_COD, TAIV_PORC, TAIV_CTAINV, TAIV_CTACOMP, TAIV_CTAIVACMP, TAIV_CTAVTA, TAIV_CTAIVAVNT,
           TAIV_CTADEV, TAIV_CTACOSTO
      FROM TARIFA_IVA
     ORDER BY TAIV_COD)sql");

const std::vector<std::pair<const char*, const char*>> cuentas = {
    {"TAIV_CTAINV", "Inventario"}, {"TAIV_CTACOMP", "Compras"}, {"TAIV_CTAIVACMP", "IVA compras"},
    {"TAIV_CTAVTA", "Ventas"},     {"TAIV_CTAIVAVNT", "IVA ventas"}, {"TAIV_CTADEV", "Devoluciones"},
    {"TAIV_CTACOSTO", "Costo ventas"},
};

} // namespace

Tftarifiva::Tftarifiva(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Tarifas de IVA"), QSize(760, 300), widgets::Placement::Centred)
{
    CTarifas = new dataset::RecordSet(contexto.dm.compania(), tarifas, this);
    CTarifas->setObjectName(QStringLiteral("CTarifas"));
    CTarifas->setUpdateTable(QStringLiteral("TARIFA_IVA"));
    CTarifas->setKeyFields({QStringLiteral("TAIV_COD")});
    contexto.dm.ConfigurarProviders({CTarifas});
    CTarifas->beforePost.add([](dataset::RecordSet& s) {
        if (s.field(u"TAIV_COD").isNull()) {
            s.cancel();
            throw dataset::Abort{};
        }
    });
    CTarifas->open();
    CTarifas->field(u"TAIV_CTAVTA").onChange.add([this](dataset::Field& f) { revise_cuenta_ventas(f); });

    Grilla = new grid::DataGrid(*CTarifas, contexto.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("TAIV_COD"), QStringLiteral("Cod."), 45));
    grid::GridColumn porcentaje(QStringLiteral("TAIV_PORC"), QStringLiteral("Porc.%"), 60);
    porcentaje.displayFormat = QStringLiteral("#,##0.####");
    Grilla->addColumn(porcentaje);
    for (const auto& [campo, titulo] : cuentas)
        Grilla->addColumn(grid::GridColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 85));
    connect(Grilla, &grid::DataGrid::dataError, this,
            [this, &contexto](const dataset::DataError& e) { contexto.dm.errores().ManejarClientError(*CTarifas, e); });
    connect(Grilla->view(), &QTableView::doubleClicked, this,
            [this](const QModelIndex& celda) { ejecute_protegido([this, celda] { elija_cuenta(celda.column()); }); });

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2),
                                    [this] { grabe_y_cierre([this] { return grabe(); }); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc: Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Grilla, 1);
    todo->addLayout(botones);
    setFirstField(Grilla->view());
}

void Tftarifiva::revise_cuenta_ventas(dataset::Field& cuenta)
{
    const QString codigo = cuenta.asText().trimmed();
    if (revisando_ || codigo.isEmpty())
        return;
    if (contexto().dmcnt.valide_cuenta_c(contexto(), codigo, this))
        return;
    revisando_ = true;
    cuenta.setText(QString());
    revisando_ = false;
}

void Tftarifiva::elija_cuenta(int columna)
{
    Grilla->setCurrentColumn(columna);
    const QString nombre = Grilla->currentField();
    if (CTarifas->isEmpty() || !nombre.startsWith(QStringLiteral("TAIV_CTA")))
        return;
    Tfdmcnt& dmcnt = contexto().dmcnt;
    dmcnt.cuenta_buscada.put(CTarifas->field(nombre).asText());
    const std::optional<QString> elegida = contexto().ventanas().elija(CajaCuenta::ruta_picker(), dmcnt.cuenta_seleccionada, this);
    dmcnt.cuenta_buscada.clear();
    if (!elegida || elegida->isEmpty())
        return;
    if (CTarifas->state() == dataset::State::Browse)
        CTarifas->edit();
    CTarifas->field(nombre).setText(*elegida);
}

bool Tftarifiva::grabe()
{
    try {
        CTarifas->checkBrowseOrPost();
    } catch (const dataset::Abort&) {
        // A row without code was dropped.
    }
    return CTarifas->applyUpdates() == 0;
}

void Tftarifiva::cancele()
{
    CTarifas->cancel();
    CTarifas->cancelUpdates();
    closeWindow();
}
