#pragma once
// What a clerk must know about a document before entering it: faults that
// forbid the import (a NIT whose check digit is wrong, an invoice for another
// buyer) and sums that do not add up (the clerk decides). Each fault names
// the rule it breaks.

#include "purchasing/einvoice/DocumentoElectronico.h"

#include <QString>

#include <optional>
#include <vector>

namespace factura_electronica {

enum class Regla {
    digito_verificacion,
    comprador,
    valor_linea,         // quantity × price − discounts + charges
    suma_lineas,         // LegalMonetaryTotal/LineExtensionAmount
    suma_impuesto,       // a TaxTotal against its subtotals
    tarifa_impuesto,     // a subtotal's amount against base × percent
    base_gravable,       // TaxExclusiveAmount against the taxed lines
    total_con_impuestos, // TaxInclusiveAmount = lines + taxes
    suma_descuentos,     // AllowanceTotalAmount
    suma_cargos,         // ChargeTotalAmount
    total_a_pagar,       // PayableAmount
    fuera_de_rango,      // amounts too large to add up
};

struct Reparo {
    Regla regla;
    bool impide_importar = false;
    QString mensaje;
};

// The DIAN's check digit of a NIT (digits only); nullopt for text that is
// not a NIT.
std::optional<int> digito_verificacion(QStringView nit);

// nit_compania empty: the buyer is not checked.
std::vector<Reparo> revise_documento(const DocumentoElectronico& documento, const QString& nit_compania = {});

}
