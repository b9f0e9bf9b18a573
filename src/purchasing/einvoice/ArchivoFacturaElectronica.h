#pragma once
// A received electronic invoice file as the clerk picks it: an .xml or the
// .zip the supplier mailed. It is read, and the signatures of the invoice,
// of the DIAN's response and of their container are checked.

#include "purchasing/einvoice/ArbolXml.h"
#include "purchasing/einvoice/DocumentoElectronico.h"
#include "purchasing/einvoice/FirmaDigital.h"

#include <QString>

#include <optional>

namespace factura_electronica {

struct ArchivoLeido {
    QString nombre_archivo;     // as chosen, without its folder
    QString nombre_xml;         // the entry read inside a .zip, else the same
    DocumentoElectronico documento;
    ResultadoFirma firma_documento;
    std::optional<ResultadoFirma> firma_respuesta;   // when the DIAN's response came
    std::optional<ResultadoFirma> firma_contenedor;  // when the container is signed

    bool firma_valida() const;
    // "Firma válida" or "Firma inválida: <which signature>: <why>".
    QString texto_firma() const;
    // "Validada por la DIAN (02)", "Rechazada por la DIAN (04)" or
    // "Sin validación de la DIAN" (also when the answer is about another
    // document than the one attached).
    QString texto_validacion() const;
};

// Throws ErrorLectura with a message for the clerk.
ArchivoLeido lea_archivo(const QString& ruta, const LimitesXml& limites = {});
ArchivoLeido lea_contenido(const QByteArray& contenido, const QString& nombre, const LimitesXml& limites = {});

}
