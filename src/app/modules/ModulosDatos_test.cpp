// The assembly of the data modules: every found-document slot a module
// names reaches the numbering.
#include "app/modules/ModulosDatos.h"

#include "core/numbering/Numeracion.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

TEST(ModulosDatos, CadaRanuraDeDocumentoEncontradoLlegaALaNumeracion)
{
    widgets::ScriptedMessageService mensajes;
    ModulosDatos m{mensajes};
    std::vector<core::numeracion::RanuraDocumento> ranuras;
    for (const auto& delModulo : {m.dmfact.ranuras_documento(), m.dminv.ranuras_documento(), m.dmcxp.ranuras_documento(),
                                  m.dmcja.ranuras_documento(), m.dmcar.ranuras_documento()})
        ranuras.insert(ranuras.end(), delModulo.begin(), delModulo.end());
    for (const auto& r : ranuras)
        r.ranura->put(r.tipo);

    m.dm.numeracion().vacie_ranuras();

    for (const auto& r : ranuras)
        EXPECT_FALSE(r.ranura->has()) << "type " << r.tipo;
}
