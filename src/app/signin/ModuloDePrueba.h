#pragma once
// The program's data modules for in-process tests, created in the order
// main() creates them, with a scripted message service and a main window.

#include "app/Tfprincipal.h"
#include "app/signin/SecuenciaIngreso.h"
#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/modules/Tfdmcar.h"
#include "core/modules/Tfdmcja.h"
#include "core/modules/Tfdmfact.h"
#include "core/modules/TfdmInv.h"
#include "masters/TfdmArt.h"
#include "masters/Tfdmter.h"
#include "core/modules/Tfdmcxp.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "purchasing/Tfdmcmp.h"

#include <memory>

struct ModuloDePrueba {
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    Tfdm dm{mensajes};
    Tfdmcmp dmcmp;
    Tfdmfact dmfact;
    Tfdmter dmter{dm};
    TfdmArt dmart{dm};
    TfdmInv dminv;
    Tfdmcnt dmcnt;
    Tfdmcxp dmcxp;
    Tfdmcja dmcja;
    Tfdmcar dmcar;
    Contexto contexto{dm, dmcmp, dmfact, dmter, dmart, dminv, dmcnt, dmcxp, dmcja, dmcar, mensajes};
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
