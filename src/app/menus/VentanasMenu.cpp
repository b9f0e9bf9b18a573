#include "app/menus/VentanasMenu.h"

#include "app/navegacion/Navegador.h"
#include "app/navegacion/Rutas.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/windows/AbridorVentanas.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The given size, widened when the caption would not fit beside the frame's
// icon and buttons ("Inf. x documento" in 172 pixels).
QSize tamanoPara(const navegacion::DefinicionMenu& definicion)
{
    constexpr int iconoYBotones = 96;
    const int ancho = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(definicion.titulo);
    return {std::max(definicion.tamano.width(), ancho + iconoYBotones), definicion.tamano.height()};
}

} // namespace

int VentanaDeMenu::otrasAbiertas() const
{
    const auto* marco = qobject_cast<const QMdiSubWindow*>(parentWidget());
    if (!marco || !marco->mdiArea())
        return 0;
    int otras = 0;
    for (const QMdiSubWindow* v : marco->mdiArea()->subWindowList())
        if (v != marco && qobject_cast<const VentanaDeMenu*>(v->widget()))
            ++otras;
    return otras;
}

VentanaDeMenu::VentanaDeMenu(Contexto& contexto, const QString& clase)
    : Ventana(contexto, navegacion::ventanaMenu(clase).titulo, tamanoPara(navegacion::ventanaMenu(clase)),
              widgets::Placement::Fixed)
{
    const navegacion::DefinicionMenu& definicion = navegacion::ventanaMenu(clase);
    setObjectName(clase);
    // Each opens at its given place, moved down and right by one title bar
    // for every menu window already open, so that no caption is covered.
    setFixedPosition([this, lugar = definicion.lugar](QSize cliente) {
        return lugar(cliente) + QPoint(pasoCascada, pasoCascada) * otrasAbiertas();
    });

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(8, 8, 8, 8);
    columna->setSpacing(6);
    for (const navegacion::Boton& b : definicion.botones) {
        auto* boton = new QPushButton(b.titulo, this);
        boton->setAutoDefault(false);
        boton->setProperty("ruta", b.ruta);
        boton->setMinimumHeight(26);
        boton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        if (const auto* navegador = dynamic_cast<const navegacion::Navegador*>(contexto.abridor))
            navegacion::muestre_motivo(*boton, navegador->motivo_inactiva(b.ruta));
        else
            navegacion::muestre_motivo(*boton, navegacion::ruta(b.ruta) && navegacion::ruta(b.ruta)->disponible()
                                                   ? QString() : navegacion::motivos::proximamente);
        connect(boton, &QPushButton::clicked, this,
                [this, nombre = b.ruta] { this->contexto().ventanas().abra(nombre, this); });
        columna->addWidget(boton);
    }
    bindKey(QKeyCombination(Qt::Key_Escape), [this] { closeWindow(); });
}

bool VentanaDeMenu::event(QEvent* event)
{
    // Framed as a small tool window (no maximise button) as soon as the
    // area gives it its frame, before the frame is placed and shown.
    if (event->type() == QEvent::ParentChange) {
        if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
            marco->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }
    return Ventana::event(event);
}
