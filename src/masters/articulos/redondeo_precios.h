#pragma once
// Sale price rounding and the suggested minimum sale price, as pure
// functions of their values so that the article module, the price windows
// and the tests share one rule.

#include "platform/amount/Amount.h"

#include <QString>

namespace articulos {

// The rounding setting n: 5 means multiples of 50, any other value multiples
// of 10^n; exact halves go to the multiple of 100 (for 50) or the even
// multiple (for 10^n).
Amount redondee_precio(const Amount& precio, int exponente);
Amount redondee_a_cincuenta(const Amount& precio);

struct DatosPrecioMinimo {
    QString base_costo;        // "ULTIMO", "PROMEDIO", anything else: the larger
    Amount ultimo_costo;
    Amount costo_promedio;
    Amount factor;             // neither 0 nor 1 divides the cost
    bool impuestos_incluidos = false;
    bool consumo_en_base = false; // the consumption tax goes into the base before IVA
    Amount iva_porcentaje;
    Amount consumo;
    int exponente = 0;
};
Amount precio_minimo(const DatosPrecioMinimo& datos);

} // namespace articulos
