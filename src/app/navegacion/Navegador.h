#pragma once
// Opens routes: runs the route's access check, follows an entry window's
// refusal to its search, shows the refusal message of the option, and
// creates the window. Errors while checking or opening reach the shared
// error handler and open nothing.

#include <QString>

struct Contexto;
class QWidget;
class Tfprincipal;

namespace navegacion {

struct Ruta;

class Navegador {
public:
    Navegador(Contexto& contexto, Tfprincipal& principal) : c_(contexto), principal_(principal) {}

    struct Decision {
        const Ruta* ruta = nullptr; // what opens (its window may not exist yet)
        QString rechazo;            // the message when nothing opens
    };
    // Runs the checks only; db::Error when the rights cannot be read.
    Decision resuelva(const QString& nombre) const;

    // The window opened, or nullptr. `desde` is the window whose item was
    // chosen: its caption titles the refusal message.
    QWidget* abra(const QString& nombre, const QWidget* desde = nullptr);

private:
    Contexto& c_;
    Tfprincipal& principal_;
};

} // namespace navegacion
