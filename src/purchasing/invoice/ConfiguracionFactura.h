#pragma once
// The company's settings that shape the purchase invoice window, read once
// when the window is created: which columns and controls it shows, what
// the clerk may not type, and which checks the rules make. The duplicate
// supplier-number action is read each time it is needed, not here.

namespace core { class Configuracion; }

struct ConfiguracionFactura {
    bool columna_bodega = false;          // the lines' warehouse column is shown
    bool columnas_lote = false;           // the lot and expiry columns are shown
    bool fecha_solo_lectura = false;      // the invoice date cannot be typed
    bool verifica_cantidad_ordenada = false;
    bool numero_proveedor_obligatorio = false;
    bool verifica_orden = false;
    bool descuento_pie_solo_lectura = false;
    bool controles_moneda = false;        // currency label, selector and rate shown

    static ConfiguracionFactura lea(const core::Configuracion& config);
};
