#pragma once
// What every window receives: the data modules, created once in their fixed
// order by the program and living as long as it, the session, and the
// opener of other windows. Windows pass values to each other only through
// the hand-over slots on these modules.

#include <stdexcept>

namespace widgets { class MessageService; }
namespace core { struct Sesion; class AbridorVentanas; }

class Tfdm;
class Tfdmcmp;
class Tfdmfact;
class Tfdmter;
class TfdmArt;
class TfdmInv;
class Tfdmcnt;
class Tfdmcxp;
class Tfdmcja;
class Tfdmcar;

struct Contexto {
    Tfdm& dm;
    // The sign-in's values, read-only: only the sign-in fills them, once.
    const core::Sesion& sesion;
    Tfdmcmp& dmcmp;
    Tfdmfact& dmfact;
    Tfdmter& dmter;
    TfdmArt& dmart;
    TfdmInv& dminv;
    Tfdmcnt& dmcnt;
    Tfdmcxp& dmcxp;
    Tfdmcja& dmcja;
    Tfdmcar& dmcar;
    widgets::MessageService& mensajes;
    // Set by the main window, whose navigator opens the routes.
    core::AbridorVentanas* abridor = nullptr;

    // How a window opens another, or picks from one.
    core::AbridorVentanas& ventanas() const
    {
        if (!abridor)
            throw std::logic_error("windows open through the main window's navigator, which does not exist yet");
        return *abridor;
    }
};
