#pragma once
// Opens routes: runs the route's access check, follows an entry window's
// refusal to its search, shows the refusal message of the option, creates
// the window and shows it in the main window's area, or modally for a pick.
// Errors while checking or opening reach the shared error handler and open
// nothing. Every window reaches it as the context's window opener.

#include "app/navegacion/Rutas.h"
#include "core/windows/AbridorVentanas.h"

#include <QString>

#include <span>

struct Contexto;
class QWidget;
class Tfprincipal;

namespace navegacion {

namespace motivos {
inline const QString sinAcceso = QStringLiteral("No tiene acceso a esta opción.");
inline const QString proximamente = QStringLiteral("Disponible próximamente.");
} // namespace motivos

// A menu item or button shows its route's state: why it is refused or still to
// come, disabled only in the second case.
template <typename Control>
void muestre_motivo(Control& control, const QString& motivo)
{
    // A refused option stays enabled: using it shows the refusal, as always.
    control.setEnabled(motivo != motivos::proximamente);
    control.setToolTip(motivo);
    control.setStatusTip(motivo);
}

class Navegador : public core::AbridorVentanas {
public:
    // `tabla`: the routes it opens, the module's own unless another is given.
    Navegador(Contexto& contexto, Tfprincipal& principal, std::span<const Ruta> tabla = rutas())
        : c_(contexto), principal_(principal), tabla_(tabla)
    {
    }

    struct Decision {
        const Ruta* ruta = nullptr; // what opens (its window may not exist yet)
        QString rechazo;            // the message when nothing opens
    };
    // Runs the checks only; db::Error when the rights cannot be read.
    Decision resuelva(const QString& nombre) const;
    // Why the route's items are disabled, as their tooltip and status tip
    // say it; empty when they answer. Rights that cannot be read leave the
    // items enabled: using one checks again and reports the failure.
    QString motivo_inactiva(const QString& nombre) const;

    QWidget* abra(const QString& nombre, const QWidget* desde = nullptr) override;
    widgets::ModalResult abra_modal(const QString& nombre, const QWidget* desde = nullptr) override;

private:
    // The route's window, created but not shown; nullptr after the refusal
    // message, or when the route has nothing to open.
    QWidget* cree(const QString& nombre, const QWidget* desde);

    Contexto& c_;
    Tfprincipal& principal_;
    std::span<const Ruta> tabla_;
};

} // namespace navegacion
