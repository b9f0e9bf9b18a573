#include "core/words/NumeroALetras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace words;

namespace {

const TextosMontoEnLetras pesos{QStringLiteral("PESOS"), QStringLiteral("CENTAVOS"), QStringLiteral("M/CTE")};

Amount monto(const char* texto)
{
    return *Amount::fromString(QString::fromLatin1(texto));
}

std::string enLetras(const char* texto, const TextosMontoEnLetras& textos = pesos)
{
    return numero_a_letras(monto(texto), textos).toStdString();
}

struct Caso {
    const char* monto;
    const char* letras;
};

void verifique(const std::vector<Caso>& casos)
{
    for (const auto& [cantidad, letras] : casos)
        EXPECT_EQ(enLetras(cantidad), letras) << "monto " << cantidad;
}

} // namespace

TEST(NumeroALetras, MontosDeReferencia)
{
    verifique({
        {"1", "UN PESOS  M/CTE"},
        {"100", "CIEN PESOS  M/CTE"},
        {"101", "CIENTO UN PESOS  M/CTE"},
        {"1234.45", "UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS 45 CENTAVOS M/CTE"},
        {"16", "DIECISEIS PESOS  M/CTE"},
        {"20", "VEINTE PESOS  M/CTE"},
        {"22", "VEINTIDOS PESOS  M/CTE"},
        {"1000000", "UN MILLON PESOS  M/CTE"},
        {"2500000", "DOS MILLONES QUINIENTOS MIL PESOS  M/CTE"},
        {"2000000000", "DOS MIL MILLONES PESOS  M/CTE"},
        {"0.05", "PESOS 5 CENTAVOS M/CTE"},
        {"1000", "UN MIL PESOS  M/CTE"},
        {"21000", "VEINTIUN MIL PESOS  M/CTE"},
    });
}

TEST(NumeroALetras, CeroYNegativosDanTextoVacio)
{
    EXPECT_EQ(enLetras("0"), "");
    EXPECT_EQ(enLetras("-1"), "");
    EXPECT_EQ(enLetras("-0.0001"), "");
    EXPECT_EQ(enLetras("-1234.45"), "");
}

TEST(NumeroALetras, DecenasYCentenas)
{
    verifique({
        {"10", "DIEZ PESOS  M/CTE"},
        {"11", "ONCE PESOS  M/CTE"},
        {"15", "QUINCE PESOS  M/CTE"},
        {"17", "DIECISIETE PESOS  M/CTE"},
        {"19", "DIECINUEVE PESOS  M/CTE"},
        {"21", "VEINTIUN PESOS  M/CTE"},
        {"29", "VEINTINUEVE PESOS  M/CTE"},
        {"30", "TREINTA PESOS  M/CTE"},
        {"31", "TREINTA Y UN PESOS  M/CTE"},
        {"99", "NOVENTA Y NUEVE PESOS  M/CTE"},
        {"110", "CIENTO DIEZ PESOS  M/CTE"},
        {"115", "CIENTO QUINCE PESOS  M/CTE"},
        {"116", "CIENTO DIECISEIS PESOS  M/CTE"},
        {"120", "CIENTO VEINTE PESOS  M/CTE"},
        {"200", "DOSCIENTOS PESOS  M/CTE"},
        {"505", "QUINIENTOS CINCO PESOS  M/CTE"},
        {"999", "NOVECIENTOS NOVENTA Y NUEVE PESOS  M/CTE"},
    });
}

TEST(NumeroALetras, LimitesDeMilesYMillones)
{
    verifique({
        {"1001", "UN MIL UN PESOS  M/CTE"},
        {"100000", "CIEN MIL PESOS  M/CTE"},
        {"116016", "CIENTO DIECISEIS MIL DIECISEIS PESOS  M/CTE"},
        {"999999", "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE PESOS  M/CTE"},
        {"1000001", "UN MILLON UN PESOS  M/CTE"},
        {"1001000", "UN MILLON UN MIL PESOS  M/CTE"},
        {"21000000", "VEINTIUN MILLONES PESOS  M/CTE"},
        {"1000000000", "UN MIL MILLONES PESOS  M/CTE"},
        {"1001000000", "UN MIL UN MILLONES PESOS  M/CTE"},
        {"2000000100", "DOS MIL MILLONES CIEN PESOS  M/CTE"},
        {"999999999999",
         "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES "
         "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE PESOS  M/CTE"},
    });
}

TEST(NumeroALetras, CentavosRedondeadosAlPar)
{
    verifique({
        {"0.125", "PESOS 12 CENTAVOS M/CTE"},
        {"0.135", "PESOS 14 CENTAVOS M/CTE"},
        {"0.1251", "PESOS 13 CENTAVOS M/CTE"},
        {"7.0149", "SIETE PESOS 1 CENTAVOS M/CTE"},
        {"7.99", "SIETE PESOS 99 CENTAVOS M/CTE"},
        {"0.004", "PESOS  M/CTE"},
    });
}

TEST(NumeroALetras, CienCentavosPasanALaParteEntera)
{
    verifique({
        {"0.996", "UN PESOS  M/CTE"},
        {"0.995", "UN PESOS  M/CTE"},
        {"0.985", "PESOS 98 CENTAVOS M/CTE"},
        {"999.996", "UN MIL PESOS  M/CTE"},
        {"999999.995", "UN MILLON PESOS  M/CTE"},
    });
}

TEST(NumeroALetras, BillonesDesdeUnMillonDeMillones)
{
    verifique({
        {"1000000000000", "UN BILLON PESOS  M/CTE"},
        {"1000000000001", "UN BILLON UN PESOS  M/CTE"},
        {"1000001000000", "UN BILLON UN MILLON PESOS  M/CTE"},
        {"1005000000000", "UN BILLON CINCO MIL MILLONES PESOS  M/CTE"},
        {"2000000000000", "DOS BILLONES PESOS  M/CTE"},
        {"999999999999.995", "UN BILLON PESOS  M/CTE"},
    });
    // The largest amount the type can hold.
    EXPECT_EQ(numero_a_letras(Amount::fromScaled(INT64_MAX), pesos).toStdString(),
              "NOVECIENTOS VEINTIDOS BILLONES TRESCIENTOS TREINTA Y SIETE MIL DOSCIENTOS TRES MILLONES "
              "SEISCIENTOS OCHENTA Y CINCO MIL CUATROCIENTOS SETENTA Y SIETE PESOS 58 CENTAVOS M/CTE");
}

TEST(NumeroALetras, TextosDeLaConfiguracionTalComoVienen)
{
    const TextosMontoEnLetras dolares{QStringLiteral("DÓLARES"), QStringLiteral("CTVS."), QString()};
    EXPECT_EQ(enLetras("2.5", dolares), "DOS DÓLARES 50 CTVS. ");
    EXPECT_EQ(enLetras("3", dolares), "TRES DÓLARES  ");
    EXPECT_EQ(enLetras("3", TextosMontoEnLetras{}), "TRES   ");
}
