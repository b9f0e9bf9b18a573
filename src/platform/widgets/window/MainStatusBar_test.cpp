#include "platform/widgets/window/MainStatusBar.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace widgets;
using namespace std::chrono_literals;

namespace {

class MainStatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar.setBeep([this] { ++beeps; });
        bar.resize(800, 24);
        bar.show();
    }

    bool returnsToIdle()
    {
        return QTest::qWaitFor([this] { return bar.state() == StatusState::Idle; }, 2000);
    }

    // "#rrggbb" of the bar right of the message text, left of the fixed panel.
    std::string painted()
    {
        return bar.grab().toImage().pixelColor(450, bar.height() / 2).name().toStdString();
    }

    MainStatusBar bar;
    int beeps = 0;
};

std::string rgb(const QColor& colour)
{
    return colour.name().toStdString();
}

const QString waitNotice = QStringLiteral("Solicitando información. Espere un momento...");

} // namespace

TEST_F(MainStatusBarTest, StartsIdleWithItsInitialText)
{
    EXPECT_EQ(bar.state(), StatusState::Idle);
    EXPECT_EQ(bar.messageText(), QStringLiteral("Mensaje"));
    EXPECT_EQ(painted(), rgb(QApplication::palette().color(QPalette::Button)));
}

TEST_F(MainStatusBarTest, AWarningPaintsTheBarRedUntilItsTimerEnds)
{
    bar.showWarning(QStringLiteral("Artículo sin existencias"), 30ms);

    EXPECT_EQ(bar.state(), StatusState::Warning);
    EXPECT_EQ(bar.messageText(), QStringLiteral("Advertencia: Artículo sin existencias"));
    EXPECT_EQ(bar.colour(), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(painted(), rgb(QColor(0xFF, 0x00, 0x00)));
    EXPECT_EQ(beeps, 1);

    ASSERT_TRUE(returnsToIdle());
    EXPECT_EQ(bar.messageText(), QString());
    EXPECT_EQ(painted(), rgb(QApplication::palette().color(QPalette::Button)));
}

TEST_F(MainStatusBarTest, EveryWarningRearmsTheTimerWithItsDuration)
{
    bar.showWarning(QStringLiteral("primera"), 10s);
    bar.showWarning(QStringLiteral("segunda"), 20ms);
    EXPECT_TRUE(returnsToIdle());

    bar.showWarning(QStringLiteral("primera"), 20ms);
    bar.showWarning(QStringLiteral("segunda"), 10s);
    QTest::qWait(150);
    EXPECT_EQ(bar.state(), StatusState::Warning);
    EXPECT_EQ(bar.messageText(), QStringLiteral("Advertencia: segunda"));
}

TEST_F(MainStatusBarTest, AReminderShowsOnlyOnAnIdleBarButAlwaysBeeps)
{
    EXPECT_TRUE(bar.showReminder(QStringLiteral("precio"), 30ms));
    EXPECT_EQ(bar.messageText(), QStringLiteral("RECORDAR: precio"));
    EXPECT_EQ(bar.colour(), QColor(0xA6, 0xCA, 0xF0));
    ASSERT_TRUE(returnsToIdle());

    bar.showWarning(QStringLiteral("aviso"), 10s);
    EXPECT_FALSE(bar.showReminder(QStringLiteral("precio"), 30ms));
    EXPECT_EQ(bar.state(), StatusState::Warning);
    EXPECT_EQ(bar.messageText(), QStringLiteral("Advertencia: aviso"));
    EXPECT_EQ(beeps, 3);
}

TEST_F(MainStatusBarTest, FetchNoticeInTheSkinsGlobalColourAndGoneAfterTheFetch)
{
    SkinColours colours = skinColours(Skin{});
    colours.global = QColor(0x12, 0x34, 0x56);
    bar.setSkinColours(colours);

    bar.beginFetch();
    EXPECT_EQ(bar.state(), StatusState::Fetching);
    EXPECT_EQ(bar.messageText(), waitNotice);
    EXPECT_EQ(painted(), rgb(QColor(0x12, 0x34, 0x56)));

    bar.endFetch();
    EXPECT_EQ(bar.state(), StatusState::Idle);
    EXPECT_EQ(bar.messageText(), QString());
}

TEST_F(MainStatusBarTest, FetchNoticeGivesWayToWarningsAndToSilentMode)
{
    bar.beginFetch();
    bar.showWarning(QStringLiteral("aviso"), 10s);
    bar.endFetch();
    EXPECT_EQ(bar.state(), StatusState::Warning);

    bar.beginFetch();
    EXPECT_EQ(bar.messageText(), QStringLiteral("Advertencia: aviso"));

    MainStatusBar silent;
    silent.setSilent(true);
    silent.beginFetch();
    EXPECT_EQ(silent.state(), StatusState::Idle);
    EXPECT_EQ(silent.messageText(), QStringLiteral("Mensaje"));
}

TEST_F(MainStatusBarTest, TheFixedPanelsTextKeepsAMarginFromTheWindowEdge)
{
    bar.setFixedPanelText(QStringLiteral("2024/05/31"));
    const QImage image = bar.grab().toImage();
    // The panel's text is white on the dark desktop colour: its last column
    // is the last one holding both.
    int last = -1;
    for (int x = image.width() / 2; x < image.width(); ++x) {
        bool panel = false;
        bool text = false;
        for (int y = image.height() / 2 - 4; y <= image.height() / 2 + 4; ++y) { // inside the panel
            panel = panel || image.pixelColor(x, y).lightness() < 100;
            text = text || image.pixelColor(x, y).lightness() > 200;
        }
        if (panel && text)
            last = x;
    }
    ASSERT_GT(last, 0);
    EXPECT_LE(last, image.width() - 1 - 8) << "text ends at " << last << " of " << image.width();
}
