#include "purchasing/document/VentanaDocumento.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/session/Sesion.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/Navigator.h"
#include "platform/widgets/grid/DataGrid.h"
#include "purchasing/document/EdicionDocumento.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace documento {

VentanaDocumento::VentanaDocumento(Contexto& contexto, const QString& titulo)
    : Ventana(contexto, titulo, QSize(760, 520), widgets::Placement::Cascade)
{
    auto* arriba = new QWidget(this);
    arriba->setObjectName(QStringLiteral("Cabecera"));
    cabecera_ = new QGridLayout(arriba);
    cabecera_->setContentsMargins(0, 0, 0, 0);

    PanelLinea = new QFrame(this);
    PanelLinea->setObjectName(QStringLiteral("PanelLinea"));
    PanelLinea->setFrameShape(QFrame::StyledPanel);
    panel_ = new QGridLayout(PanelLinea);
    PanelLinea->hide();

    auto* abajo = new QWidget(this);
    abajo->setObjectName(QStringLiteral("Pie"));
    pie_ = new QGridLayout(abajo);
    pie_->setContentsMargins(0, 0, 0, 0);

    botones_ = new QHBoxLayout;
    botones_->addStretch(1);
    botones_->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), QKeyCombination(Qt::Key_F2), [this] { tecla_grabe(); }));
    botones_->addWidget(
        addKeyButton(QStringLiteral("ESC:Cancelar"), QKeyCombination(Qt::Key_Escape), [this] { tecla_escape(); }));
    bindKey(QKeyCombination(Qt::Key_F5), [this] { conmute_panel(); });

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(arriba);
    zonaLineas_ = new QVBoxLayout;
    todo->addLayout(zonaLineas_, 1);
    todo->addWidget(PanelLinea);
    todo->addWidget(abajo);
    todo->addLayout(botones_);

    moveFocusOnEnter(arriba);
    moveFocusOnEnter(PanelLinea);
    moveFocusOnEnter(abajo);
    connect(qApp, &QApplication::focusChanged, this, &VentanaDocumento::foco_cambiado);
}

void VentanaDocumento::instale_lineas(dataset::RecordSet& lineas, const QString& articulo)
{
    lineas_ = &lineas;
    articulo_ = articulo;
    Grilla = new grid::DataGrid(*lineas_, this->contexto().sesion.separadores, this);
    Grilla->setObjectName(QStringLiteral("Grilla"));
    Grilla->setAppendOnEnter(true);
    // Code, quantity, Down: the next line, without walking the other cells.
    Grilla->setDownLeavesEditor(true);
    Grilla->setTitleSort(grid::TitleSort::Local);
    Grilla->setContextMenu(grid::GridMenu::Editing);
    Grilla->beforePaste = [this] { termine_linea(*lineas_, articulo_); };
    connect(Grilla, &grid::DataGrid::dataError, this,
            [this](const dataset::DataError& e) { this->contexto().dm.errores().ManejarClientError(*lineas_, e); });
    // Going to the line panel is still working on the line.
    connect(Grilla, &grid::DataGrid::gridLeft, this, [this] {
        const QWidget* foco = QApplication::focusWidget();
        if (foco && (PanelLinea->isAncestorOf(foco) || !isAncestorOf(foco)))
            return;
        ejecute_protegido([this] { salga_de_lineas(); });
    });

    // Arriving at a document without lines starts its first line.
    connect(Grilla, &grid::DataGrid::gridEntered, this, [this] {
        if (lineas_->isEmpty() && lineas_->state() == dataset::State::Browse)
            Grilla->appendRow();
    });

    Navegador = new editors::Navigator(this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setRecordSet(lineas_);
    Navegador->setVisibleButtons(editors::Navigator::First | editors::Navigator::Prior | editors::Navigator::Next
                                 | editors::Navigator::Last | editors::Navigator::Insert
                                 | editors::Navigator::Delete | editors::Navigator::Post
                                 | editors::Navigator::Cancel);
    Navegador->setErrorReporter(
        [this](const dataset::DataError& e) { this->contexto().dm.errores().ManejarClientError(*lineas_, e); });

    zonaLineas_->addWidget(Grilla, 1);
    zonaLineas_->addWidget(Navegador);
}

bool VentanaDocumento::panel_visible() const { return PanelLinea->isVisible(); }

bool VentanaDocumento::panel_enfocado() const
{
    const QWidget* foco = QApplication::focusWidget();
    return panel_visible() && foco && PanelLinea->isAncestorOf(foco);
}

void VentanaDocumento::muestre_panel()
{
    PanelLinea->show();
    if (primeroPanel_)
        primeroPanel_->setFocus(Qt::OtherFocusReason);
}

void VentanaDocumento::oculte_panel()
{
    Grilla->view()->setFocus(Qt::OtherFocusReason);
    PanelLinea->hide();
}

void VentanaDocumento::conmute_panel()
{
    if (panel_enfocado())
        oculte_panel();
    else
        muestre_panel();
}

void VentanaDocumento::tecla_grabe()
{
    if (panel_enfocado())
        oculte_panel();
    else
        grabe();
}

void VentanaDocumento::tecla_escape()
{
    if (panel_enfocado()) {
        oculte_panel();
        return;
    }
    bool cerrar = false;
    ejecute_protegido([&] { cerrar = cancele(); });
    if (cerrar)
        closeWindow();
}

// Tab or a click out of the panel hides it as F5 does; a message box or
// another window taking the focus does not.
void VentanaDocumento::foco_cambiado(QWidget* antes, QWidget* ahora)
{
    if (!antes || !ahora || !panel_visible() || !PanelLinea->isAncestorOf(antes))
        return;
    if (PanelLinea->isAncestorOf(ahora) || !isAncestorOf(ahora))
        return;
    PanelLinea->hide();
    if (!Grilla->isAncestorOf(ahora))
        Grilla->view()->setFocus(Qt::OtherFocusReason);
}

void VentanaDocumento::no_disponible(const QString& funcion)
{
    contexto().dm.errores().mostrar_advertencia(funcion + QStringLiteral(": no disponible todavía"));
}

void VentanaDocumento::salga_de_lineas()
{
    if (lineas_)
        termine_linea(*lineas_, articulo_);
}

bool VentanaDocumento::queryClose()
{
    if (!cerrada_) {
        cerrada_ = true;
        ejecute_protegido([this] { cierre(); });
    }
    return true;
}

} // namespace documento
