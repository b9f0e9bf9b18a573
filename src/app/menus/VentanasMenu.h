#pragma once
// The menu windows: small MDI children that repeat a menu's choices as
// buttons, each button behind the same route, option and message as its
// menu item. They check nothing themselves; Esc closes them. Each opens at
// its own place, cascaded from there over the menu windows already open.

#include "core/windows/Ventana.h"

#include <QString>

struct Contexto;

class VentanaDeMenu : public core::Ventana {
    Q_OBJECT
public:
    VentanaDeMenu(Contexto& contexto, const QString& clase);

    // One title bar: what each menu window already open moves the next one.
    static constexpr int pasoCascada = 26;

protected:
    bool event(QEvent* event) override;

private:
    int otrasAbiertas() const;
};

// Maintenance windows.
class TFMenumant : public VentanaDeMenu {
    Q_OBJECT
public:
    explicit TFMenumant(Contexto& c) : VentanaDeMenu(c, QStringLiteral("TFMenumant")) {}
};

// The three groups of reports.
class Tfmnuinformes : public VentanaDeMenu {
    Q_OBJECT
public:
    explicit Tfmnuinformes(Contexto& c) : VentanaDeMenu(c, QStringLiteral("Tfmnuinformes")) {}
};

class Tfmnuarticulo : public VentanaDeMenu {
    Q_OBJECT
public:
    explicit Tfmnuarticulo(Contexto& c) : VentanaDeMenu(c, QStringLiteral("Tfmnuarticulo")) {}
};

class Tfmnuinfxprov : public VentanaDeMenu {
    Q_OBJECT
public:
    explicit Tfmnuinfxprov(Contexto& c) : VentanaDeMenu(c, QStringLiteral("Tfmnuinfxprov")) {}
};

class Tfmnudocum : public VentanaDeMenu {
    Q_OBJECT
public:
    explicit Tfmnudocum(Contexto& c) : VentanaDeMenu(c, QStringLiteral("Tfmnudocum")) {}
};
