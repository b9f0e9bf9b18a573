#pragma once
// The menu windows: small MDI children that repeat a menu's choices as
// buttons, each button behind the same route, option and message as its
// menu item. They check nothing themselves; Esc closes them. Each opens at
// its own fixed place, so opening one twice stacks both at that place.

#include "platform/widgets/window/ChildWindow.h"

#include <QString>

class QMdiArea;
struct Contexto;
namespace navegacion { class Navegador; }

class VentanaDeMenu : public widgets::ChildWindow {
    Q_OBJECT
public:
    VentanaDeMenu(Contexto& contexto, navegacion::Navegador& navegador, const QString& clase);
    // Into the area, framed as a small tool window (no maximise button).
    void muestre(QMdiArea& area);
};

// Maintenance windows.
class TFMenumant : public VentanaDeMenu {
    Q_OBJECT
public:
    TFMenumant(Contexto& c, navegacion::Navegador& n) : VentanaDeMenu(c, n, QStringLiteral("TFMenumant")) {}
};

// The three groups of reports.
class Tfmnuinformes : public VentanaDeMenu {
    Q_OBJECT
public:
    Tfmnuinformes(Contexto& c, navegacion::Navegador& n) : VentanaDeMenu(c, n, QStringLiteral("Tfmnuinformes")) {}
};

class Tfmnuarticulo : public VentanaDeMenu {
    Q_OBJECT
public:
    Tfmnuarticulo(Contexto& c, navegacion::Navegador& n) : VentanaDeMenu(c, n, QStringLiteral("Tfmnuarticulo")) {}
};

class Tfmnuinfxprov : public VentanaDeMenu {
    Q_OBJECT
public:
    Tfmnuinfxprov(Contexto& c, navegacion::Navegador& n) : VentanaDeMenu(c, n, QStringLiteral("Tfmnuinfxprov")) {}
};

class Tfmnudocum : public VentanaDeMenu {
    Q_OBJECT
public:
    Tfmnudocum(Contexto& c, navegacion::Navegador& n) : VentanaDeMenu(c, n, QStringLiteral("Tfmnudocum")) {}
};
