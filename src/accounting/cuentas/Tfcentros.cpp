#include "accounting/cuentas/Tfcentros.h"

#include "accounting/Tfdmcnt.h"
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

namespace acceso = core::acceso;

Tfcentros::Tfcentros(Contexto& contexto)
    : Ventana(contexto, QStringLiteral("Registro de centros de costo"), QSize(280, 382), widgets::Placement::Centred)
{
    setObjectName(QStringLiteral("Tfcentros"));
    modal_ = contexto.dm.seleccion_modal.take().value_or(false);
    db::Database* base = contexto.dm.compania();
    CProyectos = new dataset::RecordSet(base, QStringLiteral("SELECT * FROM PROYECTOS ORDER BY PROY_COD"), this);
    CProyectos->setObjectName(QStringLiteral("CProyectos"));
    CCentros = new dataset::RecordSet(
        base, QStringLiteral("SELECT * FROM CENTROS WHERE PROY_COD = :PROY_COD ORDER BY CENT_COD"), this);
    CCentros->setObjectName(QStringLiteral("CCentros"));
    CProyectos->addDetail(CCentros, {QStringLiteral("PROY_COD")}, {QStringLiteral("PROY_COD")});
    contexto.dm.ConfigurarProviders({CProyectos, CCentros});
    // Rows without their code are dropped, silently.
    for (auto [conjunto, campo] : {std::pair{CProyectos, u"PROY_COD"}, std::pair{CCentros, u"CENT_COD"}}) {
        const QStringView clave = campo;
        conjunto->beforePost.add([clave](dataset::RecordSet& s) {
            if (s.field(clave).asText().trimmed().isEmpty()) {
                s.cancel();
                throw dataset::Abort{};
            }
        });
    }
    CProyectos->open();

    auto grilla = [this, &contexto](dataset::RecordSet& s, const char* nombre) {
        auto* g = new grid::DataGrid(s, contexto.sesion.separadores, this);
        g->setObjectName(QString::fromLatin1(nombre));
        connect(g, &grid::DataGrid::cellDoubleClicked, this, [this](int, const QString&) { seleccione(); });
        connect(g, &grid::DataGrid::dataError, this,
                [this, &s](const dataset::DataError& e) { this->contexto().dm.errores().ManejarClientError(s, e); });
        return g;
    };
    GProyectos = grilla(*CProyectos, "GProyectos");
    GProyectos->addColumn(grid::GridColumn(QStringLiteral("PROY_COD"), QStringLiteral("Código"), 50));
    GProyectos->addColumn(grid::GridColumn(QStringLiteral("PROY_NOM"), QStringLiteral("Nombre"), 170));
    GCentros = grilla(*CCentros, "GCentros");
    GCentros->addColumn(grid::GridColumn(QStringLiteral("CENT_COD"), QStringLiteral("Código"), 50));
    GCentros->addColumn(grid::GridColumn(QStringLiteral("CENT_NOM"), QStringLiteral("Nombre"), 170));
    if (const int col = GCentros->columnOf(u"PROY_COD"); col >= 0)
        GCentros->setColumnVisible(col, false);

    auto* botones = new QHBoxLayout;
    botones->addWidget(addKeyButton(QStringLiteral("Seleccionar"), QKeyCombination(Qt::Key_F10), [this] { seleccione(); }));
    botones->addStretch(1);
    botones->addWidget(addKeyButton(QStringLiteral("F2: &Grabar"), QKeyCombination(Qt::Key_F2), [this] { grabe(); }));
    botones->addWidget(addKeyButton(QStringLiteral("Esc:Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { cancele(); }));
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(new QLabel(QStringLiteral("Proyectos"), this));
    todo->addWidget(GProyectos, 1);
    todo->addWidget(new QLabel(QStringLiteral("Centros de costo"), this));
    todo->addWidget(GCentros, 1);
    todo->addLayout(botones);
    bindKey(QKeyCombination(Qt::Key_F12), [this] {
        (GProyectos->hasGridFocus() ? GCentros : GProyectos)->view()->setFocus(Qt::ShortcutFocusReason);
    });
    setFirstField(GProyectos->view());
}

void Tfcentros::onActivated()
{
    contexto().dmcnt.centro_seleccionado.clear();
    contexto().dmcnt.subcentro_seleccionado.clear();
}

void Tfcentros::seleccione()
{
    if (CCentros->isEmpty())
        return;
    ejecute_protegido([this] {
        CCentros->checkBrowseOrPost();
        contexto().dmcnt.subcentro_seleccionado.put(CCentros->field(u"CENT_COD").asText());
        contexto().dmcnt.centro_seleccionado.put(CCentros->field(u"PROY_COD").asText());
    });
    if (isModalDialog() || modal_)
        done(widgets::ModalResult::Ok);
    else
        closeWindow();
}

void Tfcentros::grabe()
{
    if (!contexto().dm.valide_acceso(acceso::moduloContabilidad, acceso::contabilidad::grabar_centros_costo)) {
        contexto().mensajes.information(windowTitle(), acceso::mensajeC());
        cancele();
        return;
    }
    grabe_y_cierre([this] {
        for (dataset::RecordSet* s : {CCentros, CProyectos}) {
            try {
                s->checkBrowseOrPost();
            } catch (const dataset::Abort&) {
            }
        }
        return CProyectos->applyUpdates() == 0;
    });
}

void Tfcentros::cancele()
{
    CCentros->cancel();
    CProyectos->cancel();
    CProyectos->cancelUpdates();
    closeWindow();
}
