#pragma once
// The base of the module's working windows: a ChildWindow that holds the
// context, gives every grid it holds the session's incremental-search
// time-out when it is first shown (the derived constructor builds the grids
// after this one has run), and runs its actions guarded.

#include "platform/widgets/window/ChildWindow.h"

#include <functional>

struct Contexto;

namespace core {

class Ventana : public widgets::ChildWindow {
    Q_OBJECT
public:
    Ventana(Contexto& contexto, const QString& titulo, QSize tamano, widgets::Placement lugar,
            QWidget* parent = nullptr);

    Contexto& contexto() const { return contexto_; }

protected:
    // core::ejecute_protegido with the shared error service.
    bool ejecute_protegido(const std::function<void()>& accion);
    // "F2: Grabar" of a window that stores and closes: the field being
    // typed in is committed first, `grabe` runs guarded and tells whether
    // the changes were stored; only then the window closes.
    void grabe_y_cierre(const std::function<bool()>& grabe);

    void showEvent(QShowEvent* event) override;

private:
    void ajuste_grillas();

    Contexto& contexto_;
    bool mostrada_ = false;
};

} // namespace core
