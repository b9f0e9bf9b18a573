#pragma once
// The program's data modules for in-process tests, created in the order
// main() creates them, with a scripted message service and a main window.

#include "app/Tfprincipal.h"
#include "app/signin/SecuenciaIngreso.h"
#include "core/numbering/ModulosDePrueba.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <memory>

struct ModuloDePrueba {
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDePrueba modulos{mensajes};
    Tfdm& dm = modulos.dm;
    Tfdmcmp& dmcmp = modulos.dmcmp;
    Tfdmfact& dmfact = modulos.dmfact;
    Tfdmter& dmter = modulos.dmter;
    TfdmArt& dmart = modulos.dmart;
    TfdmInv& dminv = modulos.dminv;
    Tfdmcnt& dmcnt = modulos.dmcnt;
    Tfdmcxp& dmcxp = modulos.dmcxp;
    Tfdmcja& dmcja = modulos.dmcja;
    Tfdmcar& dmcar = modulos.dmcar;
    Contexto& contexto = modulos.contexto;
    std::unique_ptr<Tfprincipal> principal;

    // Runs the sign-in in this process, as the main window's first
    // activation would; the window does not run it again when shown.
    bool ingrese(const QStringList& argumentos)
    {
        principal = std::make_unique<Tfprincipal>(contexto, argumentos);
        const bool ok = signin::SecuenciaIngreso(contexto, *principal).ejecute(argumentos);
        principal->primera_activacion = false;
        return ok;
    }
    QStringList textos() const { return mensajes.texts(); }
};
