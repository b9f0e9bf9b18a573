#pragma once
// Where every menu item and button of the module leads: the one table of
// routes (the window or main-window action behind a name, guarded by its
// access option of module "COMPRAS") and the tables of the main menu, the
// main window's buttons and the menu windows' buttons, each naming its route.
//
// A route whose window a later part of the module brings has no factory yet:
// its items show, disabled, where they will be, and the checks of the route
// already run as they will then.

#include <QKeySequence>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <span>
#include <vector>

struct Contexto;
class QWidget;
class Tfprincipal;

namespace navegacion {

// Creates the window, not yet shown (the navigator shows it in the main
// window's area, or modally); nullptr when, after looking, there is nothing
// to open (today's exchange rate is already stored) or when the route acts
// on the main window instead of opening one.
using Fabrica = std::function<QWidget*(Contexto&, Tfprincipal&)>;

struct Ruta {
    QString nombre;
    QString destino;  // what opens, as users know it
    int opcion = -1;  // of module "COMPRAS"; -1: open for everyone
    // Entry windows: the route of the document's search, which opens when
    // the entry option is refused (the search checks its own option).
    QString busqueda;
    Fabrica fabrica;
    bool disponible() const { return static_cast<bool>(fabrica); }
};

std::span<const Ruta> rutas();
// nullptr for an unknown name.
const Ruta* ruta(const QString& nombre);

// The main menu, in menu bar order. An item sits in `menu`, or in its
// `submenu` when one is given.
struct ItemMenu {
    QString menu;
    QString submenu;
    QString titulo;
    QKeySequence atajo;
    QString ruta;
};
std::span<const ItemMenu> menuPrincipal();

struct Boton {
    QString titulo;
    QString ruta;
};
// The top panel's two buttons, then the left panel's nine, top to bottom.
std::span<const Boton> botonesSuperiores();
std::span<const Boton> botonesLaterales();

// The menu windows: caption, size, place in the main window's client area
// (computed from its size) and buttons.
struct DefinicionMenu {
    QString clase;
    QString titulo;
    QSize tamano;
    std::function<QPoint(QSize cliente)> lugar;
    std::vector<Boton> botones;
};
const DefinicionMenu& ventanaMenu(const QString& clase);

// The route names other code opens by name.
namespace nombres {
inline const QString tasaCambio = QStringLiteral("tasa_cambio");
inline const QString comprasPorArticulo = QStringLiteral("compras_articulo");
// The searches as a document opens them, to pick (AbridorVentanas::elija).
inline const QString eligeProveedor = QStringLiteral("elige_proveedor");
inline const QString eligeArticulo = QStringLiteral("elige_articulo");
} // namespace nombres

} // namespace navegacion
