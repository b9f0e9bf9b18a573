// The file the options dialog chose, written in each of its formats.
#include "platform/report/ui/ChosenOutput.h"
#include "platform/report/PrintJob.h"
#include "platform/report/ReportError.h"
#include "platform/report/Snapshot.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

TEST(ChosenOutput, EachFormatWritesItsOwnKindOfFile)
{
    PrintJob job;
    job.setTitle(QStringLiteral("Remisión"));
    job.textLeft(1, 1, QStringLiteral("Señores"));
    const Document document = job.document();
    struct Case {
        FileFormatKind format;
        QByteArray start;
    } cases[] = {
        {FileFormatKind::Snapshot, "NVPAGES\n"},
        {FileFormatKind::Rtf, "{\\rtf1"},
        {FileFormatKind::PlainText, ""},
        {FileFormatKind::Pdf, "%PDF"},
        {FileFormatKind::Html, "<!DOCTYPE html>"},
        {FileFormatKind::NativePrinter, ""},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        PrintOptions options;
        options.destination = Destination::File;
        options.format = c.format;
        options.fileName = folder.filePath(QStringLiteral("salida%1").arg(int(c.format)));
        writeChosenFile(document, options);
        QFile file(options.fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << int(c.format);
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(c.start)) << int(c.format);
        if (c.format == FileFormatKind::PlainText) {
            EXPECT_TRUE(bytes.contains("Se")) << bytes.toStdString();
        }
        if (c.format == FileFormatKind::Snapshot) {
            EXPECT_EQ(decodeSnapshot(bytes).pages.size(), 1u);
        }
        EXPECT_FALSE(bytes.isEmpty()) << int(c.format);
    }
}

// Duplex is left out: a machine without printers prints to PDF, which has
// no sides.
TEST(ChosenOutput, ThePrinterTakesTheChosenCopiesAndCollation)
{
    PrintOptions options;
    options.copies = 3;
    options.collate = true;
    QPrinter printer;
    setUpPrinter(printer, options);
    EXPECT_EQ(printer.copyCount(), 3);
    EXPECT_TRUE(printer.collateCopies());
}

TEST(ChosenOutput, AFileThatCannotBeWrittenIsRefused)
{
    PrintJob job;
    PrintOptions options;
    options.format = FileFormatKind::Pdf;
    options.fileName = QStringLiteral("/nonexistent-folder/salida.pdf");
    EXPECT_THROW(writeChosenFile(job.document(), options), Error);
}

} // namespace
