#pragma once
// The company's record of the electronic invoices already entered: by CUFE
// (stored with the purchase invoice) and, for invoices typed by hand before,
// by supplier and supplier's invoice number. Reads never change anything.

#include "purchasing/einvoice/ArchivoFacturaElectronica.h"

#include "platform/db/Transaction.h"

namespace dataset { class RecordSet; }
namespace db { class Database; class Error; }

#include <QString>

#include <optional>

namespace factura_electronica {

struct FacturaRegistrada {
    int faco_id = 0;
    QString prefijo;
    QString numero;
    bool por_cufe = false; // false: found by supplier and number

    QString mensaje() const; // "Esa factura electrónica ya fue registrada: ..."
};

// The supplier's number as the purchase invoice keeps it: its column is ten
// wide, and the end of a longer number (prefix first) is what tells two
// invoices apart. The whole number is stored beside the CUFE.
QString numero_proveedor(const DocumentoElectronico& documento);

std::optional<FacturaRegistrada> factura_registrada(db::Transaction& tr, const DocumentoElectronico& documento);

// Stores the file's CUFE, name and signature result with the purchase
// invoice faco_id, in the caller's transaction. Throws ErrorLectura when
// that CUFE is stored already.
void registre_factura_electronica(db::Transaction& tr, int faco_id, const ArchivoLeido& archivo);

// The same row kept in `electronica`, the record set of the table nested
// under the purchase invoice's header, so that the apply that stores the
// header and lines stores it too: both or neither. A row left by a refused
// apply is replaced; without a file, quite_registro drops it.
void ponga_registro(dataset::RecordSet& electronica, int faco_id, const ArchivoLeido& archivo);
void quite_registro(dataset::RecordSet& electronica);

// The server refused the row because its CUFE was stored meanwhile (by
// another workstation, after the import found it free).
bool cufe_repetido(const db::Error& error);
// "Esa factura electrónica ya fue registrada: ..." with the invoice that
// holds the CUFE, read in a transaction of its own.
QString mensaje_cufe_repetido(db::Database& base, const QString& cufe);

}
