#include "accounting/cuentas/Tfconceptos.h"

#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QPushButton>
#include <QVBoxLayout>

Tfconceptos::Tfconceptos(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Conceptos"), QSize(270, 201), widgets::Placement::Centred)
{
    setObjectName(QStringLiteral("Tfconceptos"));
    desde_menu_ = contexto.dm.desde_menu.take().value_or(false);
    CConceptos = new dataset::RecordSet(contexto.dm.compania(),
                                        QStringLiteral("SELECT * FROM CONCEPTO_CONTABLE ORDER BY CONC_COD"), this);
    CConceptos->setObjectName(QStringLiteral("CConceptos"));
    contexto.dm.ConfigurarProviders({CConceptos});
    CConceptos->beforePost.add([](dataset::RecordSet& s) {
        if (s.field(u"CONC_COD").asText().trimmed().isEmpty()) {
            s.cancel();
            throw dataset::Abort{};
        }
    });
    CConceptos->open();
    Grilla = new grid::DataGrid(*CConceptos, contexto.sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("CONC_COD"), QStringLiteral("Código"), 60));
    Grilla->addColumn(grid::GridColumn(QStringLiteral("CONC_NOMBRE"), QStringLiteral("Nombre"), 170));
    connect(Grilla, &grid::DataGrid::dataError, this,
            [this](const dataset::DataError& e) { this->contexto().dm.errores().ManejarClientError(*CConceptos, e); });
    connect(Grilla, &grid::DataGrid::cellDoubleClicked, this, [this](int, const QString&) {
        if (!desde_menu_)
            seleccione();
    });

    auto* botones = new QHBoxLayout;
    QPushButton* elegir = new QPushButton(QStringLiteral("Enter:Selecciona"), this);
    connect(elegir, &QPushButton::clicked, this, [this] { seleccione(); });
    botones->addWidget(elegir);
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: &Grabar"), QKeyCombination(Qt::Key_F2), [this] {
        grabe_y_cierre([this] {
            try {
                CConceptos->checkBrowseOrPost();
            } catch (const dataset::Abort&) {
            }
            return CConceptos->applyUpdates() == 0;
        });
    }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc:Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Grilla, 1);
    todo->addLayout(botones);
    setFirstField(Grilla->view());
}

void Tfconceptos::seleccione()
{
    if (CConceptos->isEmpty())
        return;
    contexto().dmcnt.concepto_seleccionado.put(CConceptos->field(u"CONC_COD").asText());
    if (isModalDialog())
        done(widgets::ModalResult::Ok);
    else
        closeWindow();
}

void Tfconceptos::cancele()
{
    CConceptos->cancel();
    CConceptos->cancelUpdates();
    closeWindow();
}
