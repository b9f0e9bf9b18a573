#pragma once
// The arithmetic of a purchase document's lines and totals, as pure
// functions of the values: the record-set layer (CalculoDocumento) reads the
// fields, calls these and writes the results back in the order the windows
// expect.
//
// Two roundings exist and no other: every value that lands in a field is
// rounded once to four decimals, ties to even, after being formed in
// extended precision; the header amounts marked below are rounded to a
// multiple of 10^d through double precision (Amount::roundedToPowerOfTen).

#include "platform/amount/Amount.h"
#include "purchasing/calculation/reglas_documento.h"

#include <optional>
#include <vector>

namespace calculo {

// --- lines ---------------------------------------------------------------------

struct DatosLinea {
    Amount costo;      // unit cost, with or without taxes as the header says
    Amount cantidad;
    Amount descuento;  // percent
    Amount iva_porc;
    Amount consumo;    // consumption amount of the line
};

// What the line's amounts depend on beyond its own values.
struct EntornoLinea {
    bool impuestos_incluidos = false; // the header flag is anything but "N"
    bool modo_fomento = false;
    bool simplificado = false;        // the header's regime flag is "S"
    // For the simplified-regime adjustment.
    float factor_retencion = 0;       // the configured percentage / 100, single precision
    Amount suma_mercancia;            // as the last totals calculation showed it
    Amount base_minima;               // the supplier's minimum withholding base
    bool linea_facturada_con_iva = false;
};

struct ImportesLinea {
    Amount descuento_unidad;
    Amount neto;
    Amount iva;
    Amount total;
};

ImportesLinea calcule_linea(const DatosLinea& linea, const EntornoLinea& entorno, const ReglasLinea& reglas);

// The consumption amount from the article's consumption value: a levy
// percentage on the cost, or an amount per base unit.
Amount consumo_linea(Amount valor, Amount cantidad, Amount costo, Amount factor, bool modo_fomento,
                     Evaluacion evaluacion);

// A unit cost moved into or out of the IVA when the taxes-included flag changes.
Amount costo_convertido(Amount costo, Amount iva_porc, bool a_impuestos_incluidos, Evaluacion evaluacion);

// A line's share of the withholding at source in per-article mode: nothing
// while the article's minimum base exceeds the line's base.
Amount participacion_retencion(Amount total, Amount iva, Amount consumo, Amount tasa, Amount base_minima);

// --- totals ----------------------------------------------------------------------

struct Sumas {
    Amount total;                          // SumTotal
    Amount iva;                            // SumIva
    std::optional<Amount> consumo;         // SumConsumo; empty without contributing lines
    std::optional<Amount> descuento_items; // SumDtoit
};

struct Cabecera {
    Amount dtoporc, dtomonto, adicional, iva, extra, total;
    Amount rtfteporc, rtfte, rtivapor, rtiva, rticapor, rtica;
    bool simplificado = false;
};

struct ModoTotales {
    int exponente = 0;             // d: header amounts rounded to multiples of 10^d
    bool fomento = false;
    bool descuento_items = false;  // the foot discount is the sum of the line discounts
    bool por_articulo = false;     // withholding at source from the lines' shares
};

struct EntradaTotales {
    Sumas sumas;
    Cabecera cabecera;
    Amount suma_mostrada;          // "Suma Mercancía" as the last calculation left it
    Amount retencion_articulos;    // R, the sum of the lines' shares
    Amount base_minima;            // the supplier's minimum withholding base
    ModoTotales modo;
};

struct Escritura {
    Amount Cabecera::*campo; // the header amount written
    Amount valor;
};

struct ResultadoTotales {
    // Every field write, in the order the steps make them (a write of the
    // value a field already holds is a write too: the windows see it).
    std::vector<Escritura> escrituras;
    Cabecera cabecera;             // the header after the writes
    Amount suma_mercancia;         // the new "Suma Mercancía"
    std::optional<Amount> neto;    // the new "Neto a pagar"; empty: keep the shown one
    bool descuento_mayor = false;  // "Descuento mayor que el total." is due
};

ResultadoTotales calcule_totales(const EntradaTotales& entrada, const ReglasTotales& reglas);

} // namespace calculo
