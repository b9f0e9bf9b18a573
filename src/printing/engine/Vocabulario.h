#pragma once
// The names a print format's data items may carry, what each prints and in
// which documents it exists. The engine looks every item up here; it knows
// nothing else about a document.

#include <QStringView>

namespace impresion {

// How a value is found and printed.
enum class Clase {
    Texto,          // the column, through the text rule
    Dinero,         // the column, number rule with the currency format
    Numero,         // the column, number rule without it
    Fecha,          // the date column as "yyyy/MM/dd"
    FechaLetras,    // the date column with day and month names
    Letras,         // the amount column in words
    SinImpuestos,   // SUBTOTAL less TOTCONSUMO, as money
    UsuarioNombre,
    UsuarioCodigo,
    Pagina,
    AuditoriaFecha,
    AuditoriaHora,
    AuditoriaUsuario,
    CompaniaNombre,
    CompaniaDireccion,
    CompaniaTelefonos,
    CompaniaNit,
    CompaniaEncabezado,
    Logo,
    Barras,         // the article's first active barcode for the unit
    DescAdicional,  // the article's ARTI_OBS
    PrecioVenta,    // the fixed price of the configured list
    Observaciones,  // text; a rich-text block in the purchase order
};

// Header and closing items, line items, voucher items.
enum class Seccion { Encabezado, Linea, Comprobante };

struct Termino {
    QStringView nombre;
    QStringView columna; // empty for values that do not come from a column
    Clase clase;
    Seccion seccion;
    QStringView documentos; // letters of the documents that know it; empty: all
};

// F invoice, R delivery note, O order, D return, Q quotation; other areas'
// documents add their letters to the table.
const Termino* busque_termino(QStringView nombre, Seccion seccion, QChar documento);

} // namespace impresion
