#pragma once
// A window's action, run the one way every window runs them: a refusal
// (dataset::Abort) ends it without a word, any other failure goes to the
// error service, which logs and shows it; nothing climbs to the event loop.

#include <functional>

namespace core {

class ServicioErrores;

// True when the action ran to its end.
bool ejecute_protegido(ServicioErrores& errores, const std::function<void()>& accion);

} // namespace core
