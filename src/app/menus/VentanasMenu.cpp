#include "app/menus/VentanasMenu.h"

#include "app/navegacion/Navegador.h"
#include "app/navegacion/Rutas.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/windows/AbridorVentanas.h"

#include <QEvent>

#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

VentanaDeMenu::VentanaDeMenu(Contexto& contexto, const QString& clase)
    : Ventana(contexto, navegacion::ventanaMenu(clase).titulo, navegacion::ventanaMenu(clase).tamano,
              widgets::Placement::Fixed)
{
    const navegacion::DefinicionMenu& definicion = navegacion::ventanaMenu(clase);
    setObjectName(clase);
    setFixedPosition(definicion.lugar);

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
