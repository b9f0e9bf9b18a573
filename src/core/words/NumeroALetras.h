#pragma once
// Document totals written out in upper-case Spanish words, the way a cheque
// or an invoice carries them in Colombia: "UN MIL DOSCIENTOS PESOS 45
// CENTAVOS M/CTE". The wording is the company's, through three settings.

#include "platform/amount/Amount.h"

#include <QString>
#include <QStringView>

namespace words {

// Property names of the settings under module GENERAL, category GENERAL.
// The caller reads them anew for every amount, so a reload takes effect at
// the next print.
inline constexpr QStringView claveMoneda = u"NOMBRE DE LA MONEDA A USAR EN LOS MONTOS EN LETRAS";
inline constexpr QStringView claveFraccion = u"FRACCION DE MONEDA EN MONTOS EN LETRAS";
inline constexpr QStringView claveCierre = u"FINAL DE LA CADENA DE MONTOS EN LETRAS";

struct TextosMontoEnLetras {
    QString moneda;   // written after the words: "PESOS"
    QString fraccion; // written after the cents: "CENTAVOS"
    QString cierre;   // closes the text: "M/CTE"
};

// Zero and negative amounts give an empty text. The cents are rounded ties
// to even, and 100 of them count as one more unit of the whole part.
QString numero_a_letras(Amount monto, const TextosMontoEnLetras& textos);

} // namespace words
