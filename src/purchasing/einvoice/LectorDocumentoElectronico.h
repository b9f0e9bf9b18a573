#pragma once
// Reads a supplier's electronic document as the DIAN defines it in UBL 2.1:
// the AttachedDocument container (the invoice or credit note as CDATA, the
// DIAN's ApplicationResponse beside it) or the bare Invoice or CreditNote.
// A file that cannot be an invoice is refused with a message for the clerk;
// whether what it says adds up is ReglasDocumentoElectronico's business.

#include "purchasing/einvoice/ArbolXml.h"
#include "purchasing/einvoice/DocumentoElectronico.h"

#include <QByteArray>

namespace factura_electronica {

// Throws ErrorLectura.
DocumentoElectronico lea_documento(const QByteArray& contenido, const LimitesXml& limites = {});

// A UBL amount or quantity: digits with an optional point, at most four
// significant decimals (the amount type holds no more). nullopt otherwise.
std::optional<Amount> lea_cantidad(QStringView texto);

}
