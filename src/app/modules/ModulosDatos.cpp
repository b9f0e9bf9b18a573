#include "app/modules/ModulosDatos.h"

#include "core/numbering/Numeracion.h"

ModulosDatos::ModulosDatos(widgets::MessageService& mensajes, const std::function<void(Tfdm&)>& tras_tfdm)
    : dm(mensajes)
    , tras_tfdm_(tras_tfdm, dm)
    , dmter(dm)
    , dmart(dm)
    , contexto{dm, dm.sesion(), dmcmp, dmfact, dmter, dmart, dminv, dmcnt, dmcxp, dmcja, dmcar, mensajes}
{
    core::numeracion::Numeracion& numeracion = dm.numeracion();
    numeracion.registre_ranuras(dmfact.ranuras_documento());
    numeracion.registre_ranuras(dminv.ranuras_documento());
    numeracion.registre_ranuras(dmcxp.ranuras_documento());
    numeracion.registre_ranuras(dmcja.ranuras_documento());
    numeracion.registre_ranuras(dmcar.ranuras_documento());
}
