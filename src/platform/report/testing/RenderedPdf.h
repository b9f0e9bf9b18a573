#pragma once
// Renders PDF bytes back to page images with poppler's pdftoppm, so tests
// look at the ink a real PDF reader shows. Without pdftoppm the tests skip,
// unless NORVALE_REQUIRE_PDFTOPPM says the machine must have it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace report::testing {

inline bool pdfRendererInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

#define REQUIRE_PDF_RENDERER()                                                                  \
    do {                                                                                        \
        if (!::report::testing::pdfRendererInstalled()) {                                       \
            if (qEnvironmentVariableIsSet("NORVALE_REQUIRE_PDFTOPPM"))                          \
                FAIL() << "pdftoppm (poppler-utils) is required but not installed";             \
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";                        \
        }                                                                                       \
    } while (false)

// The pages, in order, in grayscale-comparable RGB; empty on failure.
inline std::vector<QImage> renderPdf(const QByteArray& pdf, int dotsPerInch)
{
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("in.pdf"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch),
                                                QStringLiteral("-png"), input, folder.filePath(QStringLiteral("page"))});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    std::vector<QImage> pages;
    const QStringList names = QDir(folder.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        pages.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

// The bounding box of the dark pixels inside area; null when there are none.
inline QRect inkIn(const QImage& page, const QRect& area)
{
    QRect ink;
    const QRect inside = area.intersected(page.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(page.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace report::testing
