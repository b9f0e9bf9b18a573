#pragma once
// The program in the test's process: its data modules, assembled as main()
// assembles them, a scripted message service and a main window.

#include "app/Tfprincipal.h"
#include "app/signin/SecuenciaIngreso.h"
#include "app/modules/ModulosDatos.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <memory>

struct ModuloDePrueba {
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos modulos{mensajes};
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
