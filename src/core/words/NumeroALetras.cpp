#include "core/words/NumeroALetras.h"

#include <array>
#include <cstdint>

namespace words {
namespace {

constexpr std::array<const char*, 10> unidades{
    "", "UN", "DOS", "TRES", "CUATRO", "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
constexpr std::array<const char*, 6> diezAQuince{
    "DIEZ", "ONCE", "DOCE", "TRECE", "CATORCE", "QUINCE"};
constexpr std::array<const char*, 10> decenas{
    "", "", "", "TREINTA", "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
constexpr std::array<const char*, 10> centenas{
    "", "", "DOSCIENTOS", "TRESCIENTOS", "CUATROCIENTOS", "QUINIENTOS",
    "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};

// One group of three digits (0..999); every word ends in one blank, and a
// zero group writes nothing. The unit 1 is always "UN", also before MIL.
QString escriba_grupo(int grupo)
{
    const int centena = grupo / 100;
    const int decena = grupo / 10 % 10;
    const int unidad = grupo % 10;

    QString texto;
    if (centena == 1)
        texto += decena == 0 && unidad == 0 ? QLatin1String("CIEN ") : QLatin1String("CIENTO ");
    else if (centena > 1)
        texto += QLatin1String(centenas[centena]) + u' ';

    if (decena == 1) {
        if (unidad <= 5)
            return texto + QLatin1String(diezAQuince[unidad]) + u' ';
        return texto + QLatin1String("DIECI") + QLatin1String(unidades[unidad]) + u' ';
    }
    if (decena == 2) {
        if (unidad == 0)
            return texto + QLatin1String("VEINTE ");
        return texto + QLatin1String("VEINTI") + QLatin1String(unidades[unidad]) + u' ';
    }
    if (decena > 2) {
        texto += QLatin1String(decenas[decena]) + u' ';
        if (unidad != 0)
            texto += QLatin1String("Y ");
    }
    if (unidad != 0)
        texto += QLatin1String(unidades[unidad]) + u' ';
    return texto;
}

// Long scale, as Spanish counts: MIL MILLONES for 10^9, BILLON for 10^12.
// The largest amount the type holds is below a thousand billions, so the
// billions fit in one group.
QString escriba_entero(std::int64_t entero)
{
    const int billones = static_cast<int>(entero / 1'000'000'000'000);
    const int milesDeMillones = static_cast<int>(entero / 1'000'000'000 % 1000);
    const int millones = static_cast<int>(entero / 1'000'000 % 1000);
    const int miles = static_cast<int>(entero / 1000 % 1000);
    const int unidadesSimples = static_cast<int>(entero % 1000);

    QString texto;
    if (billones != 0)
        texto += escriba_grupo(billones) + (billones == 1 ? QLatin1String("BILLON ") : QLatin1String("BILLONES "));
    if (milesDeMillones != 0)
        texto += escriba_grupo(milesDeMillones) + QLatin1String("MIL ");
    // "DOS MIL MILLONES": the millions word stands even when its own group
    // is zero, as long as the thousands of millions are not.
    if (millones != 0 || milesDeMillones != 0) {
        const bool unMillon = milesDeMillones == 0 && millones == 1;
        texto += escriba_grupo(millones) + (unMillon ? QLatin1String("MILLON ") : QLatin1String("MILLONES "));
    }
    if (miles != 0)
        texto += escriba_grupo(miles) + QLatin1String("MIL ");
    return texto + escriba_grupo(unidadesSimples);
}

} // namespace

QString numero_a_letras(Amount monto, const TextosMontoEnLetras& textos)
{
    if (monto.scaled() <= 0)
        return {};

    // Rounding the whole amount to hundredths carries 0.996 into 1.00, so
    // the cents never read 100.
    const std::int64_t centesimas = monto.roundedHalfEvenToDecimals(2).scaled() / 100;
    const std::int64_t entero = centesimas / 100;
    const int centavos = static_cast<int>(centesimas % 100);

    QString texto = escriba_entero(entero) + textos.moneda + u' ';
    if (centavos > 0)
        texto += QString::number(centavos) + u' ' + textos.fraccion;
    return texto + u' ' + textos.cierre;
}

} // namespace words
