#include "core/windows/Ventana.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/windows/AccionProtegida.h"
#include "platform/widgets/editors/FieldLink.h"
#include "platform/widgets/grid/DataGrid.h"

namespace core {

Ventana::Ventana(Contexto& contexto, const QString& titulo, QSize tamano, widgets::Placement lugar, QWidget* parent)
    : ChildWindow(contexto.mensajes, titulo, tamano, lugar, parent), contexto_(contexto)
{
}

bool Ventana::ejecute_protegido(const std::function<void()>& accion)
{
    return core::ejecute_protegido(contexto_.dm.errores(), accion);
}

void Ventana::grabe_y_cierre(const std::function<bool()>& grabe)
{
    if (!editors::commitPendingEdits(this))
        return;
    bool grabado = false;
    ejecute_protegido([&] { grabado = grabe(); });
    if (grabado)
        closeWindow();
}

void Ventana::showEvent(QShowEvent* event)
{
    if (!mostrada_) {
        mostrada_ = true;
        ajuste_grillas();
    }
    ChildWindow::showEvent(event);
}

void Ventana::ajuste_grillas()
{
    for (grid::DataGrid* grilla : findChildren<grid::DataGrid*>())
        grilla->setSearchTimeout(contexto_.sesion.duracion_busquedas);
}

} // namespace core
