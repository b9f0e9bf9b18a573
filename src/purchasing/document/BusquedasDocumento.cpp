#include "purchasing/document/BusquedasDocumento.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/windows/AbridorVentanas.h"
#include "masters/Tfdmter.h"

namespace documento {

namespace {

const QString ruta_proveedor = QStringLiteral("elige_proveedor");
const QString ruta_articulo = QStringLiteral("elige_articulo");

} // namespace

std::optional<QString> elija_proveedor(Contexto& contexto, const QWidget* desde)
{
    return contexto.ventanas().elija(ruta_proveedor, contexto.dmter.nit_seleccionado, desde);
}

std::optional<QString> elija_articulo(Contexto& contexto, const QString& actual, const QWidget* desde)
{
    // The search reads the code it starts from in the slot it answers in,
    // so the slot is filled here rather than cleared as a plain pick does.
    handover::Slot<QString>& ranura = contexto.dm.articulo_seleccionado;
    ranura.clear();
    if (!actual.isEmpty())
        ranura.put(actual);
    const widgets::ModalResult resultado = contexto.ventanas().abra_modal(ruta_articulo, desde);
    std::optional<QString> elegido = ranura.take();
    if (resultado != widgets::ModalResult::Ok || !elegido || elegido->isEmpty())
        return std::nullopt;
    return elegido;
}

} // namespace documento
