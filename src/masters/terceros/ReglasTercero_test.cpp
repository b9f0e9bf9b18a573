// The entry rules shared by the third-party windows, without windows.
#include "masters/terceros/ReglasTercero.h"

#include <gtest/gtest.h>

namespace {

TEST(ReglasTercero, ElNombreDeUnaPersonaNaturalConservaSusBlancosOSoloLasPartesPresentes)
{
    struct Caso {
        const char* partes[4]; // first surname, second surname, first name, second name
        const char* compuesto;
        const char* dePartes;
    } casos[] = {
        {{"PEREZ", "", "LUIS", ""}, "PEREZ  LUIS ", "PEREZ LUIS "},
        {{"PEREZ", "GOMEZ", "LUIS", "ALBERTO"}, "PEREZ GOMEZ LUIS ALBERTO", "PEREZ GOMEZ LUIS ALBERTO"},
        {{"", "", "", "ANA"}, "   ANA", "ANA"},
        {{"", "", "", ""}, "   ", ""},
    };
    for (const Caso& c : casos) {
        const QString p[4] = {QString::fromLatin1(c.partes[0]), QString::fromLatin1(c.partes[1]),
                              QString::fromLatin1(c.partes[2]), QString::fromLatin1(c.partes[3])};
        EXPECT_EQ(terceros::nombre_compuesto(p[0], p[1], p[2], p[3]), QString::fromLatin1(c.compuesto)) << c.compuesto;
        EXPECT_EQ(terceros::nombre_de_partes(p[0], p[1], p[2], p[3]), QString::fromLatin1(c.dePartes)) << c.dePartes;
    }
}

TEST(ReglasTercero, SoloDigitosRechazaLetrasPuntosGuionesYMasDeQuince)
{
    const terceros::ReglasNit soloDigitos{true, false};
    const terceros::ReglasNit conLetras{false, true};
    struct Caso {
        const char* nit;
        bool rechazado; // when only digits are allowed
    } casos[] = {
        {"900123456", false}, {"123456789012345", false}, {"1234567890123456", true},
        {"900.123.456", true}, {"900123456-8", true},     {"80ABC12", true},
        {"900 123", true},     {"", false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(soloDigitos.rechaza(QString::fromLatin1(c.nit)), c.rechazado) << c.nit;
        EXPECT_FALSE(conLetras.rechaza(QString::fromLatin1(c.nit))) << c.nit;
    }
    EXPECT_EQ(soloDigitos.mascara(), QStringLiteral("999999999999999;0; "));
    EXPECT_TRUE(conLetras.mascara().isEmpty());
}

} // namespace
