#include "masters/terceros/Tfgruprov.h"

#include "accounting/CajaCuenta.h"
#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/grid/GridColumn.h"

namespace {

std::vector<grid::GridColumn> columnas()
{
    std::vector<grid::GridColumn> c{grid::GridColumn(QStringLiteral("GRPR_COD"), QStringLiteral("Código"), 50),
                                    grid::GridColumn(QStringLiteral("GRPR_NOM"), QStringLiteral("Nombre"), 200)};
    const char* titulos[] = {"Cta. por pagar", "Cta. Rte. fuente", "Cta. Rte. IVA", "Cta. Rte. ICA"};
    for (int i = 0; i < 4; ++i)
        c.emplace_back(Tfgruprov::columnas_cuenta().at(i), QString::fromLatin1(titulos[i]), 100);
    return c;
}

} // namespace

const QStringList& Tfgruprov::columnas_cuenta()
{
    static const QStringList campos{QStringLiteral("GRPR_CTAPROV"), QStringLiteral("GRPR_CTARTFTE"),
                                    QStringLiteral("GRPR_CTARTIVA"), QStringLiteral("GRPR_CTARTICA")};
    return campos;
}

Tfgruprov::Tfgruprov(Contexto& contexto)
    : VentanaTabla(contexto, QStringLiteral("Grupos acreedores"), QSize(720, 360), QStringLiteral("GRUPOS_PROVEEDORES"),
                   QStringLiteral("GRPR_COD"), columnas())
{
    setObjectName(QStringLiteral("Tfgruprov"));
    for (const QString& campo : columnas_cuenta()) {
        CTabla->field(campo).onChange.add([this](dataset::Field& f) {
            const QString cuenta = f.asText().trimmed();
            if (revisando_ || cuenta.isEmpty())
                return;
            revisando_ = true;
            struct Fin { bool& b; ~Fin() { b = false; } } fin{revisando_};
            if (!this->contexto().dmcnt.valide_cuenta_c(this->contexto(), cuenta, this))
                f.clear();
        });
    }
    connect(grilla(), &grid::DataGrid::cellDoubleClicked, this, [this](int, const QString& campo) {
        if (columnas_cuenta().contains(campo))
            ejecute_protegido([&] { elija_cuenta(campo); });
    });
}

void Tfgruprov::elija_cuenta(const QString& campo)
{
    if (CTabla->isEmpty() && CTabla->state() != dataset::State::Insert)
        return;
    Tfdmcnt& dmcnt = contexto().dmcnt;
    dmcnt.cuenta_buscada.put(CTabla->field(campo).asText());
    const auto elegida = contexto().ventanas().elija(CajaCuenta::ruta_picker(), dmcnt.cuenta_seleccionada, this);
    dmcnt.cuenta_buscada.clear();
    if (!elegida || elegida->isEmpty())
        return;
    if (CTabla->state() == dataset::State::Browse)
        CTabla->edit();
    // Chosen in the chart: no second check.
    revisando_ = true;
    struct Fin { bool& b; ~Fin() { b = false; } } fin{revisando_};
    CTabla->field(campo).setText(*elegida);
}
