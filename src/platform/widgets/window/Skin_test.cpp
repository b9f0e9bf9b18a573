#include "platform/widgets/window/MainStatusBar.h"
#include "platform/widgets/window/Skin.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

using namespace widgets;

TEST(Skin, TheConfiguredColourHoldsHueTimesAHundredPlusSaturation)
{
    EXPECT_EQ(Skin::fromConfiguredColour(8015), (Skin{80, 15}));
    EXPECT_EQ(Skin::fromConfiguredColour(0), (Skin{0, 0}));
    EXPECT_EQ(Skin::fromConfiguredColour(8000), (Skin{80, 0}));
    EXPECT_EQ(Skin::fromConfiguredColour(25099), (Skin{250, 99}));
    EXPECT_EQ(Skin::fromConfiguredColour(35099), (Skin{350, 99}));
}

TEST(Skin, HueTurnsTheColoursAndSaturationTintsTheGreys)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette base = fusion->standardPalette();

    const QPalette grey = skinPalette(Skin{80, 0});
    EXPECT_EQ(grey.color(QPalette::Button), base.color(QPalette::Button));
    EXPECT_EQ(grey.color(QPalette::Highlight).hsvHue(), (base.color(QPalette::Highlight).hsvHue() + 80) % 360);

    const QPalette tinted = skinPalette(Skin{80, 15});
    EXPECT_EQ(tinted.color(QPalette::Window).hsvHue(), 80);
    EXPECT_EQ(tinted.color(QPalette::Window).hsvSaturation(), 15 * 255 / 100);
    EXPECT_EQ(tinted.color(QPalette::Window).value(), base.color(QPalette::Window).value());
    EXPECT_EQ(tinted.color(QPalette::Base), base.color(QPalette::Base));
    EXPECT_EQ(tinted.color(QPalette::Text), base.color(QPalette::Text));
}

TEST(Skin, ApplyingSetsFusionAndTheIdleStatusBarFollows)
{
    MainStatusBar bar;
    applySkin(Skin{200, 40});

    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), skinPalette(Skin{200, 40}).color(QPalette::Button));
    bar.resize(800, 24);
    EXPECT_EQ(bar.grab().toImage().pixelColor(450, 12).name(), skinPalette(Skin{200, 40}).color(QPalette::Button).name());

    applySkin(Skin{});
}
