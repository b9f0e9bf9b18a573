#include "masters/articulos/ReplicaArticulo.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/errors/ServicioErrores.h"
#include "core/windows/Ventana.h"
#include "platform/db/Error.h"

#include <QLabel>

namespace {

// The window's panel, centred over it while shown.
QLabel* panel_de(core::Ventana& ventana)
{
    const QString nombre = QStringLiteral("Replicando");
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

} // namespace

void replique_articulo(core::Ventana& ventana, replicacion::Tipo tipo, const QString& articulo,
                       const replicacion::Sentencias& sentencias)
{
    Contexto& contexto = ventana.contexto();
    replicacion::ServicioReplicacion servicio(contexto.dm, contexto.mensajes, ventana.windowTitle());
    if (!servicio.activa())
        return;
    QLabel* panel = panel_de(ventana);
    servicio.panel = [&ventana, panel](const QString& texto) {
        if (texto.isEmpty()) {
            panel->hide();
            return;
        }
        panel->setText(texto);
        panel->adjustSize();
        panel->resize(panel->width() + 40, panel->height() + 20);
        panel->move((ventana.width() - panel->width()) / 2, (ventana.height() - panel->height()) / 2);
        panel->show();
        panel->raise();
        ventana.repaint();
    };
    try {
        servicio.replique(tipo, {articulo}, sentencias);
    } catch (const db::Error& error) {
        contexto.dm.errores().ENoManejada(error);
    }
}
