#include "platform/report/ui/ChosenOutput.h"

#include "platform/report/HtmlOutput.h"
#include "platform/report/PagedOutput.h"
#include "platform/report/ReportError.h"
#include "platform/report/RtfOutput.h"
#include "platform/report/Snapshot.h"
#include "platform/report/TextOutput.h"

#include <QFileInfo>
#include <QPrinter>

namespace report {

void setUpPrinter(QPrinter& printer, const PrintOptions& options)
{
    choosePrinter(printer, options.printerIndex);
    printer.setCopyCount(options.copies);
    printer.setCollateCopies(options.collate);
    switch (options.duplex) {
    case Duplex::None: printer.setDuplex(QPrinter::DuplexNone); break;
    case Duplex::LongSide: printer.setDuplex(QPrinter::DuplexLongSide); break;
    case Duplex::ShortSide: printer.setDuplex(QPrinter::DuplexShortSide); break;
    }
}

void writeChosenFile(const Document& document, const PrintOptions& options)
{
    const QString& path = options.fileName;
    switch (options.format) {
    case FileFormatKind::Snapshot: saveSnapshot(document, path); return;
    case FileFormatKind::Rtf: writeRtf(document, path); return;
    case FileFormatKind::PlainText: writePlainText(document, path); return;
    case FileFormatKind::Pdf: writePdf(document, path); return;
    case FileFormatKind::Html: writeHtml(document, path); return;
    case FileFormatKind::NativePrinter: {
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer, options);
        printer.setOutputFileName(path);
        print(document, printer);
        if (!QFileInfo::exists(path))
            throw Error(QStringLiteral("No se pudo escribir el archivo %1.").arg(path));
        return;
    }
    }
}

} // namespace report
