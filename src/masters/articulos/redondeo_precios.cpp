#include "masters/articulos/redondeo_precios.h"

#include <algorithm>

namespace articulos {

Amount redondee_a_cincuenta(const Amount& precio)
{
    // Halving the nearest hundred of 2p sends an exact 25 or 75 to the
    // multiple of 100 on its even side.
    return (precio * 2.0L).roundedHalfEvenToPowerOfTen(2) / 2.0L;
}

Amount redondee_precio(const Amount& precio, int exponente)
{
    if (exponente == 5)
        return redondee_a_cincuenta(precio);
    return precio.roundedHalfEvenToPowerOfTen(exponente);
}

Amount precio_minimo(const DatosPrecioMinimo& datos)
{
    Amount costo;
    if (datos.base_costo == QLatin1String("ULTIMO"))
        costo = datos.ultimo_costo;
    else if (datos.base_costo == QLatin1String("PROMEDIO"))
        costo = datos.costo_promedio;
    else
        costo = std::max(datos.ultimo_costo, datos.costo_promedio);

    if (datos.factor != Amount::fromUnits(1) && datos.factor != Amount())
        costo = Amount::fromLongDouble(costo.toLongDouble() / datos.factor.toLongDouble());
    if (!datos.impuestos_incluidos)
        return redondee_precio(costo, datos.exponente);

    if (datos.consumo_en_base)
        costo = costo + datos.consumo;
    const long double con_iva = costo.toLongDouble() * (1.0L + datos.iva_porcentaje.toLongDouble() / 100.0L);
    return redondee_precio(Amount::fromLongDouble(con_iva), datos.exponente);
}

} // namespace articulos
