#pragma once
// What a print job lets the user choose and what was chosen: where the pages
// go (preview, printer or a file in one of the file formats), the printer,
// copies, collation and duplex. The options dialog reads and returns it.

#include <QString>

#include <vector>

namespace report {

enum class Destination { Preview = 0, Printer = 1, File = 2 };

enum class Duplex { None, LongSide, ShortSide };

enum class FileFormatKind { Snapshot, NativePrinter, Rtf, PlainText, Pdf, Html };

struct FileFormat {
    FileFormatKind kind;
    QString name;     // as the list shows it
    QString pattern;  // "*.pdf"
    // The save dialog's filter of this format: "name (*.pdf)".
    QString filter() const;
    // The pattern without its "*": ".pdf".
    QString extension() const;
};

// Our snapshot, the printer's native output, then every renderer of the
// page layer, in the order the dialog lists them.
const std::vector<FileFormat>& fileFormats();

// One installed printer as the dialog names it.
struct InstalledPrinter {
    QString name;
    QString port; // empty when the system gives none
};

// "name en port", or the name alone without a port.
QString printerLabel(const InstalledPrinter& printer);

struct PrintOptions {
    // What the job lets the user change.
    bool allowPreview = true;
    bool allowPrinter = true;
    bool allowFile = true;
    bool allowCopies = true;
    bool allowCollate = true;
    bool allowDuplex = true;
    bool allowPrinterSetup = true;

    Destination destination = Destination::Printer;
    QString fileName;
    FileFormatKind format = FileFormatKind::Snapshot;
    // The file holds the printer's own data, to be sent to it later.
    bool nativePrinterData = false;

    int printerIndex = -1; // position in the installed list; -1 the default
    int copies = 1;
    bool collate = false;
    Duplex duplex = Duplex::None;

    bool cancelled = false;
};

// The file a name typed for a format is written to: the name trimmed, with
// the format's extension added only when the file's own name has no ".".
QString fileNameFor(const QString& typed, const FileFormat& format);

} // namespace report
