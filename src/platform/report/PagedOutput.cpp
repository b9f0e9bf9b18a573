#include "platform/report/PagedOutput.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"
#include "platform/report/SaveWhole.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {
namespace {

constexpr int pdfDotsPerInch = 1200;

void paintPages(const Document& document, QPagedPaintDevice& device)
{
    device.setPageSize(QPageSize(document.paperInches, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(QStringLiteral("No se pudo iniciar la impresión de \"%1\".").arg(document.title));
    for (std::size_t index = 0; index < document.pages.size(); ++index) {
        if (index > 0)
            device.newPage();
        paint(document.pages[index], painter, device.logicalDpiX());
    }
    painter.end();
}

} // namespace

QByteArray pdfBytes(const Document& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(pdfDotsPerInch);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Compras"));
        paintPages(document, writer);
    }
    return bytes;
}

void writePdf(const Document& document, const QString& path)
{
    saveWhole(path, pdfBytes(document));
}

void choosePrinter(QPrinter& printer, int printerIndex)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (printerIndex >= 0 && printerIndex < installed.size())
        printer.setPrinterName(installed[printerIndex]);
    else
        printer.setPrinterName(QPrinterInfo::defaultPrinterName());
}

void print(const Document& document, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setDocName(document.title);
    paintPages(document, printer);
}

} // namespace report
