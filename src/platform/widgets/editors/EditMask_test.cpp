#include "platform/widgets/editors/EditMask.h"
#include "platform/widgets/editors/FieldImage.h"

#include <gtest/gtest.h>

using namespace editors;

namespace {

struct MaskCase {
    const char* mask;
    const char* inputMask; // "" when typed freely
    const char* pattern;   // "" when positional
    bool keepLiterals;
};

class Mascara : public ::testing::TestWithParam<MaskCase> {};

TEST_P(Mascara, SeTraduceAlEditorDeQt)
{
    const MaskCase& c = GetParam();
    const EditMask m = parseEditMask(QString::fromUtf8(c.mask));
    EXPECT_EQ(m.inputMask, QString::fromUtf8(c.inputMask));
    EXPECT_EQ(m.pattern, QString::fromUtf8(c.pattern));
    EXPECT_EQ(m.keepLiterals, c.keepLiterals);
}

INSTANTIATE_TEST_SUITE_P(Casos, Mascara, ::testing::Values(
    MaskCase{"", "", "", true},
    MaskCase{"999999999999999;0; ", "", R"(\d?\d?\d?\d?\d?\d?\d?\d?\d?\d?\d?\d?\d?\d?\d?)", false},
    MaskCase{"000;1", "", R"(\d\d\d)", true},
    MaskCase{"!99/99/0000;1;_", "00/00/9999;_", "", true},
    MaskCase{">LL-000;0;_", ">AA-999;_", "", false},
    MaskCase{"\\A99 l;1; ", "\\A00 a; ", "", true}));

TEST(Mascara, NitSoloAdmiteQuinceDigitos)
{
    MaskValidator v(parseEditMask(u"999999999999999;0; "), nullptr);
    auto state = [&](QString text) {
        int pos = 0;
        return v.validate(text, pos);
    };
    EXPECT_EQ(state(QStringLiteral("800123456")), QValidator::Acceptable);
    EXPECT_EQ(state(QStringLiteral("")), QValidator::Acceptable);
    EXPECT_EQ(state(QStringLiteral("80012-3")), QValidator::Invalid);
    EXPECT_EQ(state(QStringLiteral("1234567890123456")), QValidator::Invalid);
}

TEST(Mascara, SinLiteralesGuardaSoloLoEscrito)
{
    const EditMask m = parseEditMask(u"99-99;0;_");
    EXPECT_EQ(m.valueOf(QStringLiteral("12-3_"), u'_'), QStringLiteral("123"));
    const EditMask keep = parseEditMask(u"99-99;1;_");
    EXPECT_EQ(keep.valueOf(QStringLiteral("12-3_"), u'_'), QStringLiteral("12-3"));
}

TEST(FiltroDeArchivos, SeEscribeComoLoPideElDialogo)
{
    EXPECT_EQ(qtFileFilter(u"Archivos de mapas de bits|*.bmp"), QStringLiteral("Archivos de mapas de bits (*.bmp)"));
    EXPECT_EQ(qtFileFilter(u"Mapas de bits|*.bmp|JPEG|*.jpg;*.jpeg"),
              QStringLiteral("Mapas de bits (*.bmp);;JPEG (*.jpg *.jpeg)"));
}

} // namespace
