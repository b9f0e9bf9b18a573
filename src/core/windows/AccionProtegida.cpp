#include "core/windows/AccionProtegida.h"

#include "core/errors/ServicioErrores.h"

#include <exception>

namespace core {

bool ejecute_protegido(ServicioErrores& errores, const std::function<void()>& accion)
{
    try {
        accion();
        return true;
    } catch (...) {
        // The service tells the silent cancel from the errors it reports.
        errores.ENoManejada(std::current_exception());
        return false;
    }
}

} // namespace core
