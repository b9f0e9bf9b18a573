#pragma once
// How a window opens another without knowing the main window: by the name
// of its route (app/navegacion/Rutas.h), with the route's access check and
// refusal message, as its menu item would. The navigator implements it;
// every window reaches it through Contexto::ventanas().

#include "platform/handover/Slot.h"
#include "platform/widgets/window/ChildWindow.h"

#include <QString>

#include <optional>

class QWidget;

namespace core {

class AbridorVentanas {
public:
    virtual ~AbridorVentanas() = default;

    // The window, opened in the main window's area; nullptr when the option
    // is refused (after its message), when there is nothing to open, or when
    // opening failed (reported). `desde`, the window that asks, titles the
    // refusal.
    virtual QWidget* abra(const QString& ruta, const QWidget* desde = nullptr) = 0;
    // The route's window as a modal dialog over the main window; returns
    // when it closes, with what it was closed with (Ok: it accepted), or
    // None when nothing opened.
    virtual widgets::ModalResult abra_modal(const QString& ruta, const QWidget* desde = nullptr) = 0;

    // A pick: the route's window opened modally, and what it left in
    // `ranura` if it closed with Ok. The slot is empty afterwards either way,
    // so a later pick never reads an old choice.
    template <typename T>
    std::optional<T> elija(const QString& ruta, handover::Slot<T>& ranura, const QWidget* desde = nullptr)
    {
        ranura.clear();
        const widgets::ModalResult resultado = abra_modal(ruta, desde);
        std::optional<T> elegido = ranura.take();
        if (resultado != widgets::ModalResult::Ok)
            return std::nullopt;
        return elegido;
    }

protected:
    AbridorVentanas() = default;
    AbridorVentanas(const AbridorVentanas&) = default;
    AbridorVentanas& operator=(const AbridorVentanas&) = default;
};

} // namespace core
