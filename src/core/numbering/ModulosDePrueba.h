#pragma once
// The program's data modules for in-process tests, in the order main()
// creates them, over the message service the test gives.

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
#include "purchasing/Tfdmcmp.h"

#include "platform/widgets/messages/MessageService.h"

struct ModulosDePrueba {
    explicit ModulosDePrueba(widgets::MessageService& servicio) : mensajes(servicio), dm(servicio)
    {
        dm.enlace_ranuras(contexto);
    }

    widgets::MessageService& mensajes;
    Tfdm dm;
    Tfdmcmp dmcmp;
    Tfdmfact dmfact;
    Tfdmter dmter{dm};
    TfdmArt dmart{dm};
    TfdmInv dminv;
    Tfdmcnt dmcnt;
    Tfdmcxp dmcxp;
    Tfdmcja dmcja;
    Tfdmcar dmcar;
    Contexto contexto{dm, dm.sesion(), dmcmp, dmfact, dmter, dmart, dminv, dmcnt, dmcxp, dmcja, dmcar, mensajes};
};
