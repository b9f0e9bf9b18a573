#pragma once
// The program's data modules, created in their fixed order, their found-
// document slots handed to the numbering, and the context every window
// receives. The program and its tests assemble the modules here and
// nowhere else; they live as long as this object.

#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/modules/Tfdmcar.h"
#include "core/modules/Tfdmcja.h"
#include "core/modules/Tfdmfact.h"
#include "inventory/TfdmInv.h"
#include "masters/TfdmArt.h"
#include "masters/Tfdmter.h"
#include "payables/Tfdmcxp.h"
#include "purchasing/Tfdmcmp.h"

#include <functional>

namespace widgets { class MessageService; }

class ModulosDatos {
public:
    // `tras_tfdm` runs once the shared module exists and before the area
    // modules are created: the program installs its error handler and shows
    // its splash window there.
    explicit ModulosDatos(widgets::MessageService& mensajes, const std::function<void(Tfdm&)>& tras_tfdm = {});
    ModulosDatos(const ModulosDatos&) = delete;
    ModulosDatos& operator=(const ModulosDatos&) = delete;

    Tfdm dm;

private:
    struct Paso {
        Paso(const std::function<void(Tfdm&)>& hacer, Tfdm& dm)
        {
            if (hacer)
                hacer(dm);
        }
    } tras_tfdm_;

public:
    Tfdmcmp dmcmp;
    Tfdmfact dmfact;
    Tfdmter dmter;
    TfdmArt dmart;
    TfdmInv dminv;
    Tfdmcnt dmcnt;
    Tfdmcxp dmcxp;
    Tfdmcja dmcja;
    Tfdmcar dmcar;
    Contexto contexto;
};
