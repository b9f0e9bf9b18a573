#include "platform/report/PagedOutput.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PrintJob.h"
#include "platform/report/ReportError.h"
#include "platform/report/Snapshot.h"
#include "platform/report/testing/RenderedPdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace report;
using report::testing::inkIn;
using report::testing::renderPdf;

namespace {

constexpr int dpi = 200;
constexpr double tolerance = 2.0;  // pixels
const QString family = QStringLiteral("DejaVu Sans");
const QString richBlock = QStringLiteral("<p>%1</p>").arg(QStringLiteral("HHH ").repeated(16));

QImage solidImage(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// One of each drawing on the first page, a text on the second.
PrintJob sampleJob()
{
    PrintJob job;
    job.setPreparation([](PrintJob& j) {
        j.setPaper(QPageSize::Letter);
        j.setTitle(QStringLiteral("Prueba de página"));
    });
    job.setOutput([](PrintJob& j) {
        j.setFont(family, 24);
        j.textLeft(1.0, 1.0, QStringLiteral("HHHH"));
        j.textRight(7.5, 2.0, QStringLiteral("HHHH"));
        j.setPen(2);
        j.line(1.0, 3.0, 6.0, 3.0);
        j.line(7.0, 3.5, 7.0, 5.0);
        j.box(1.0, 3.5, 3.0, 5.0);
        j.bitmap(4.0, 3.5, solidImage(96, 48, Qt::red), 2.0, 1.5);
        j.setFont(family, 12);
        j.richText(1.0, 6.0, 4.0, richBlock);
        j.newPage();
        j.setFont(family, 24);
        j.textLeft(2.0, 2.0, QStringLiteral("HHHH"));
    });
    return job;
}

QRect pixels(double left, double top, double right, double bottom)
{
    return QRect(QPoint(int(left * dpi), int(top * dpi)), QPoint(int(right * dpi), int(bottom * dpi)));
}

struct InkEdges {
    double left, top, right, bottom;  // inches
};

void expectInk(const QImage& page, const QRect& searched, const InkEdges& expected, const char* what)
{
    const QRect ink = inkIn(page, searched);
    ASSERT_FALSE(ink.isNull()) << what << ": no ink";
    EXPECT_NEAR(ink.left(), expected.left * dpi, tolerance) << what << " left";
    EXPECT_NEAR(ink.right() + 1, expected.right * dpi, tolerance) << what << " right";
    EXPECT_NEAR(ink.top(), expected.top * dpi, tolerance) << what << " top";
    EXPECT_NEAR(ink.bottom() + 1, expected.bottom * dpi, tolerance) << what << " bottom";
}

// Where the glyph outlines of a text whose line starts at (left, top) fall.
InkEdges textInk(const QString& text, double points, double left, double top)
{
    const QFontMetricsF metrics(layoutFont(Font{family, points}));
    const QRectF glyphs = metrics.tightBoundingRect(text);
    const double baseline = top + metrics.ascent() / layoutUnitsPerInch;
    return {left + glyphs.left() / layoutUnitsPerInch, baseline + glyphs.top() / layoutUnitsPerInch,
            left + glyphs.right() / layoutUnitsPerInch, baseline + glyphs.bottom() / layoutUnitsPerInch};
}

double advance(const QString& text, double points)
{
    return QFontMetricsF(layoutFont(Font{family, points})).horizontalAdvance(text) / layoutUnitsPerInch;
}

// Share of pixels that differ visibly between two renderings.
double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64)
                ++differing;
    return double(differing) / (qint64(a.width()) * a.height());
}

void expectSamePages(const std::vector<QImage>& expected, const std::vector<QImage>& actual, const char* route)
{
    ASSERT_EQ(actual.size(), expected.size()) << route;
    for (std::size_t index = 0; index < expected.size(); ++index)
        EXPECT_LT(differingShare(expected[index], actual[index]), 0.0001) << route << " page " << index + 1;
}

} // namespace

TEST(PrintJob, EveryDrawingLandsWhereItWasAsked)
{
    REQUIRE_PDF_RENDERER();
    const Document document = sampleJob().run();
    const std::vector<QImage> pages = renderPdf(pdfBytes(document), dpi);
    ASSERT_EQ(pages.size(), 2u);
    const QImage& first = pages[0];
    ASSERT_EQ(first.size(), QSize(int(8.5 * dpi), 11 * dpi));

    const double halfPen = 1.0 / 72.0;
    const QString h4 = QStringLiteral("HHHH");
    expectInk(first, pixels(0.5, 0.5, 4.0, 1.6), textInk(h4, 24, 1.0, 1.0), "left text");
    expectInk(first, pixels(4.0, 1.6, 8.2, 2.6), textInk(h4, 24, 7.5 - advance(h4, 24), 2.0), "right text");
    expectInk(first, pixels(0.5, 2.8, 6.5, 3.2), {1.0, 3.0 - halfPen, 6.0, 3.0 + halfPen}, "horizontal line");
    expectInk(first, pixels(6.5, 3.3, 7.5, 5.2), {7.0 - halfPen, 3.5, 7.0 + halfPen, 5.0}, "vertical line");
    expectInk(first, pixels(0.5, 3.3, 3.5, 5.3), {1.0 - halfPen, 3.5 - halfPen, 3.0 + halfPen, 5.0 + halfPen}, "box");
    expectInk(first, pixels(3.8, 3.3, 6.2, 4.6), {4.0, 3.5, 6.0, 3.5 + 48.0 / 96 * 1.5}, "bitmap");

    // The block wraps inside its two edges and starts with its top at y.
    RichTextItem block{{1.0, 6.0}, 4.0, Font{family, 12}, richBlock};
    const double blockHeight = layoutRichText(block)->size().height() / layoutUnitsPerInch;
    const QRect rich = inkIn(first, pixels(0.5, 5.8, 6.0, 8.0));
    const InkEdges firstLine = textInk(QStringLiteral("HHH"), 12, 1.0, 6.0);
    EXPECT_NEAR(rich.left(), firstLine.left * dpi, tolerance);
    EXPECT_NEAR(rich.top(), firstLine.top * dpi, tolerance);
    EXPECT_LE(rich.right(), 4.0 * dpi);
    EXPECT_GT(rich.right(), 3.0 * dpi);
    EXPECT_GT(blockHeight, 2.5 * QFontMetricsF(layoutFont(block.font)).lineSpacing() / layoutUnitsPerInch);
    EXPECT_LE(rich.bottom(), (6.0 + blockHeight) * dpi);

    expectInk(pages[1], pixels(0, 0, 8.5, 11), textInk(h4, 24, 2.0, 2.0), "second page text");
}

TEST(PrintJob, SnapshotAndPrinterGiveTheSamePagesAsThePdf)
{
    REQUIRE_PDF_RENDERER();
    const Document document = sampleJob().run();
    const std::vector<QImage> direct = renderPdf(pdfBytes(document), 100);
    ASSERT_EQ(direct.size(), 2u);

    QTemporaryDir folder;
    const QString snapshotPath = folder.filePath(QStringLiteral("copia.ndr"));
    saveSnapshot(document, snapshotPath);
    expectSamePages(direct, renderPdf(pdfBytes(openSnapshot(snapshotPath)), 100), "snapshot");

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = folder.filePath(QStringLiteral("impreso.pdf"));
    printer.setOutputFileName(printed);
    print(document, printer);
    QFile file(printed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    expectSamePages(direct, renderPdf(file.readAll(), 100), "printer");
}

TEST(PrintJob, PaperAndCallbacksShapeTheDocument)
{
    PrintJob job;
    QStringList steps;
    job.setPreparation([&](PrintJob& j) {
        steps << QStringLiteral("preparation");
        j.setCustomPaper(5.5, 8.5);
        j.setTitle(QStringLiteral("Factura de compra No. FC01000123"));
    });
    job.setOutput([&](PrintJob& j) {
        steps << QStringLiteral("output %1 x %2").arg(j.pageWidth()).arg(j.pageHeight());
        j.newPage();
    });
    const Document document = job.run();
    EXPECT_EQ(steps, QStringList({QStringLiteral("preparation"), QStringLiteral("output 5.5 x 8.5")}));
    EXPECT_EQ(document.paperInches, QSizeF(5.5, 8.5));
    EXPECT_EQ(document.title, QStringLiteral("Factura de compra No. FC01000123"));
    EXPECT_EQ(document.pages.size(), 2u);
    EXPECT_EQ(job.run().pages.size(), 2u) << "each run starts on a fresh first page";
}

TEST(PrintJob, PictureBytesThatAreNoPictureAreRefused)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    solidImage(4, 4, Qt::blue).save(&buffer, "PNG");
    QByteArray wide;
    QBuffer wideBuffer(&wide);
    wideBuffer.open(QIODevice::WriteOnly);
    solidImage(13000, 1, Qt::blue).save(&wideBuffer, "PNG");

    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"text", QByteArray("esto no es una imagen"), QStringLiteral("La imagen no es un mapa de bits válido.")},
        {"empty", QByteArray(), QStringLiteral("La imagen no es un mapa de bits válido.")},
        {"truncated png", png.left(30), QStringLiteral("La imagen no es un mapa de bits válido.")},
        {"bitmap header only", QByteArray("BM\x10\0\0\0\0\0\0\0", 10), QStringLiteral("La imagen no es un mapa de bits válido.")},
        {"too wide", wide, QStringLiteral("La imagen es demasiado grande (13000 x 1 puntos).")},
    };
    for (const auto& c : cases) {
        PrintJob job;
        try {
            job.bitmap(1, 1, c.bytes, 1, 1);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const Error& refused) {
            EXPECT_EQ(refused.message(), c.message) << c.name;
        }
        EXPECT_TRUE(job.document().pages.front().items.empty()) << c.name;
    }
    PrintJob job;
    EXPECT_THROW(job.bitmap(1, 1, QImage(), 1, 1), Error) << "a null picture";
    job.bitmap(1, 1, png, 1, 1);
    EXPECT_EQ(job.document().pages.front().items.size(), 1u) << "a real picture is kept";
}

TEST(PrintJob, PrinterIsChosenByItsPositionOrTheDefault)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    const QString fallback = QPrinterInfo::defaultPrinterName();
    std::vector<std::pair<int, QString>> cases = {{-1, fallback}, {int(installed.size()), fallback}, {-7, fallback}};
    for (int index = 0; index < installed.size(); ++index)
        cases.emplace_back(index, installed[index]);
    for (const auto& [index, expected] : cases) {
        QPrinter printer;
        printer.setPrinterName(QStringLiteral("otra"));
        choosePrinter(printer, index);
        EXPECT_EQ(printer.printerName().toStdString(), expected.toStdString()) << "position " << index;
    }
}
