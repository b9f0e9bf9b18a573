#include "platform/report/PrintJob.h"
#include "platform/report/TextOutput.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace report;

namespace {

// The characters at (row, column) of a page of the text output.
QString at(const QString& text, int page, int row, int column, int length)
{
    const QStringList pages = text.split(QLatin1Char('\f'));
    const QStringList lines = pages.value(page).split(QStringLiteral("\r\n"));
    return lines.value(row).leftJustified(column + length).mid(column, length);
}

} // namespace

TEST(TextOutput, ItemsLandOnTheTenByTenSixGrid)
{
    PrintJob job;  // letter: 85 columns, 66 lines
    job.setFont(QStringLiteral("Courier"), 10);
    job.textLeft(1.0, 0.5, QStringLiteral("IZQUIERDA"));
    job.textRight(8.0, 1.0, QStringLiteral("1.234,50"));
    job.textLeft(2.04, 1.52, QStringLiteral("CERCA"));
    job.textLeft(8.3, 2.0, QStringLiteral("CORTADO"));
    job.textLeft(1.0, 20.0, QStringLiteral("FUERA"));
    job.line(1.0, 4.0, 2.0, 4.0);
    job.richText(1.0, 5.0, 2.0, QStringLiteral("<p>uno dos tres cuatro</p>"));
    job.newPage();
    job.textLeft(0.0, 0.0, QStringLiteral("P2"));
    const QString text = plainText(job.document());

    const struct {
        const char* what;
        int page, row, column;
        QString expected;
    } cases[] = {
        {"left edge at its column", 0, 3, 10, QStringLiteral("IZQUIERDA")},
        {"nothing before a left edge", 0, 3, 9, QStringLiteral(" ")},
        {"right edge just before its column", 0, 6, 72, QStringLiteral("1.234,50")},
        {"nothing at the right edge's column", 0, 6, 80, QStringLiteral(" ")},
        {"nearest line and column", 0, 9, 20, QStringLiteral("CERCA")},
        {"cut at the paper's edge", 0, 12, 83, QStringLiteral("CO ")},
        {"horizontal line as dashes", 0, 24, 9, QStringLiteral(" ----------  ")},
        {"rich text wrapped, first line", 0, 30, 10, QStringLiteral("uno dos   ")},
        {"rich text wrapped, second line", 0, 31, 10, QStringLiteral("tres      ")},
        {"rich text wrapped, third line", 0, 32, 10, QStringLiteral("cuatro    ")},
        {"second page after a form feed", 1, 0, 0, QStringLiteral("P2")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(text, c.page, c.row, c.column, int(c.expected.size())).toStdString(), c.expected.toStdString())
            << c.what;
    EXPECT_FALSE(text.contains(QStringLiteral("FUERA"))) << "below the paper";
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2) << "every page ends in a form feed";
}
