#include "app/menus/VentanasMenu.h"

#include "app/navegacion/Navegador.h"
#include "app/navegacion/Rutas.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

VentanaDeMenu::VentanaDeMenu(Contexto& contexto, navegacion::Navegador& navegador, const QString& clase)
    : ChildWindow(contexto.mensajes, navegacion::ventanaMenu(clase).titulo, navegacion::ventanaMenu(clase).tamano,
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
        const navegacion::Ruta* ruta = navegacion::ruta(b.ruta);
        boton->setEnabled(ruta && ruta->disponible());
        connect(boton, &QPushButton::clicked, this,
                [this, &navegador, nombre = b.ruta] { navegador.abra(nombre, this); });
        columna->addWidget(boton);
    }
    bindKey(QKeyCombination(Qt::Key_Escape), [this] { closeWindow(); });
}

void VentanaDeMenu::muestre(QMdiArea& area)
{
    QMdiSubWindow* marco = showInMdi(area);
    const QRect lugar = marco->geometry();
    marco->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    marco->setGeometry(lugar);
    marco->show();
}
