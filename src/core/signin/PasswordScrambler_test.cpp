#include "core/signin/PasswordScrambler.h"

#include <gtest/gtest.h>

using namespace signin;

TEST(ClaveCifrada, CadaPosicionSeCorreNMasIMasSuLlave)
{
    const ScramblingKeys keys{3, 5, 7};
    // n = 4: shifts 4+1+3, 4+2+5, 4+3+7, 4+4+3 → 8, 11, 14, 11
    const QString scrambled = *scramble(QStringLiteral("abcd"), keys);
    ASSERT_EQ(scrambled.size(), 4);
    EXPECT_EQ(scrambled[0].unicode(), 'a' + 8);
    EXPECT_EQ(scrambled[1].unicode(), 'b' + 11);
    EXPECT_EQ(scrambled[2].unicode(), 'c' + 14);
    EXPECT_EQ(scrambled[3].unicode(), 'd' + 11);
    EXPECT_EQ(unscramble(scrambled, keys), QStringLiteral("abcd"));
}

TEST(ClaveCifrada, DaLaVueltaEnElByteYVuelveIgual)
{
    const ScramblingKeys keys{40, 41, 42};
    const QString password = QStringLiteral("\u00fe\u00ffz");
    const QString scrambled = *scramble(password, keys);
    EXPECT_LT(scrambled[0].unicode(), 0xfe); // wrapped modulo 256
    EXPECT_EQ(unscramble(scrambled, keys), password);
}

TEST(ClaveCifrada, RechazaLoQueUnaLineaDeOrdenesNoLleva)
{
    EXPECT_FALSE(scramble(QStringLiteral("\u0100"), {1, 2, 3}));
    // 253 + n (1) + i (1) + K1 (1) = 256 → NUL.
    EXPECT_FALSE(scramble(QString(QChar(253)), {1, 2, 3}));
}
