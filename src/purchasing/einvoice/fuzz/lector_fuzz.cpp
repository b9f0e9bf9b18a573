// libFuzzer entry: any bytes, as a received file (.xml or .zip), through the
// reader, the signature check and the sums. Refusals are fine; a crash, a
// leak, undefined behaviour or any other exception is a finding.

#include "purchasing/einvoice/ArchivoFacturaElectronica.h"
#include "purchasing/einvoice/ReglasDocumentoElectronico.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray contenido(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const factura_electronica::ArchivoLeido a = factura_electronica::lea_contenido(contenido, QStringLiteral("f.xml"));
        factura_electronica::revise_documento(a.documento, QStringLiteral("900750483"));
        (void)a.texto_firma();
        (void)a.texto_validacion();
    } catch (const factura_electronica::ErrorLectura&) {
    }
    return 0;
}
