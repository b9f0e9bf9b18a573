#pragma once
// The invoice as the window computed it against what the electronic file
// says: each line's IVA and total, the invoice's IVA, withholdings and
// total. Amounts within one unit of the company's total rounding agree.

#include "purchasing/einvoice/DocumentoElectronico.h"

#include <QString>

#include <optional>
#include <vector>

namespace factura_electronica {

struct LineaCalculada {
    int linea_archivo = 0;   // index into the document's lines
    Amount iva;
    Amount total;            // after IVA and consumption
};

struct FacturaCalculada {
    std::vector<LineaCalculada> lineas;
    Amount iva;
    Amount total;
    Amount retefuente;
    Amount reteiva;
    Amount reteica;
    int exponente = 0;       // totals rounded to multiples of 10^exponente
};

struct Diferencia {
    QString concepto;        // "Línea 2 (TORNILLO): I.V.A.", "Total"...
    Amount archivo;
    Amount calculado;
};

std::vector<Diferencia> coteje(const DocumentoElectronico& documento, const FacturaCalculada& calculada);

// One line per difference, for the clerk.
QString texto_diferencias(const std::vector<Diferencia>& diferencias);

}
