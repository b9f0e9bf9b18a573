#pragma once
// What the purchase invoice window remembers about the invoice being typed
// besides its records; reset for every new invoice except where told.

#include <QString>

struct EstadoFactura {
    bool cabecera_grabada = false;   // the header was posted (so from the first line on)
    int contador_lineas = 0;         // the last FCDE_ITEM given
    bool articulo_lote = false;      // the current line's article is managed by lots
    bool lineas_de_remision = false; // the lines came from delivery notes: no new lines
    bool orden_traida = false;
    QString id_orden = QStringLiteral("0"); // kept across invoices until a save
    bool cantidad_suprimida = false; // filling a line from an order skips the ordered-quantity check
    int consolidacion_por_limpiar = 0;

    // A new invoice; the order brought in stays, as the window keeps it.
    void reinicie()
    {
        const QString orden = id_orden;
        *this = EstadoFactura();
        id_orden = orden;
    }
};
