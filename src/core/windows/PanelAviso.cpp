#include "core/windows/PanelAviso.h"

#include <QLabel>
#include <QWidget>

namespace core {

QLabel* panel_aviso(QWidget& ventana, const QString& nombre)
{
    if (auto* panel = ventana.findChild<QLabel*>(nombre, Qt::FindDirectChildrenOnly))
        return panel;
    auto* panel = new QLabel(&ventana);
    panel->setObjectName(nombre);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setAutoFillBackground(true);
    panel->hide();
    return panel;
}

void muestre_aviso(QWidget& ventana, QLabel& panel, const QString& texto)
{
    if (texto.isEmpty()) {
        panel.hide();
        return;
    }
    panel.setText(texto);
    panel.adjustSize();
    panel.resize(panel.width() + 40, panel.height() + 20);
    panel.move((ventana.width() - panel.width()) / 2, (ventana.height() - panel.height()) / 2);
    panel.show();
    panel.raise();
    // The step runs on this thread: the notice must be painted before it.
    ventana.repaint();
}

} // namespace core
