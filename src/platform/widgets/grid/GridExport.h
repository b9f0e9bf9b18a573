#pragma once
// Writers of a grid's rows to a file: plain text, CSV, HTML, rich text and a
// spreadsheet workbook. They know nothing of widgets: a table of texts (and
// of numbers, for the spreadsheet) goes in, a file comes out. A file is
// written whole or not at all: a failure leaves any earlier file untouched.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace grid {

enum class ExportFormat { Text, Csv, Html, Rtf, Spreadsheet };

struct ExportColumn {
    QString title;
    bool rightAligned = false;
    int widthPixels = 80;
    // Spreadsheet number format for numeric cells ("#,##0.00"); empty: general.
    QString numberFormat;
};

struct ExportCell {
    QString text; // as the grid shows it
    std::optional<double> number; // set for numeric cells: spreadsheets store the number
};

struct ExportTable {
    QString title; // the HTML page title and the sheet name
    std::vector<ExportColumn> columns;
    std::vector<std::vector<ExportCell>> rows;
};

// The file contents for the text formats (UTF-8).
QByteArray toText(const ExportTable& table);
QByteArray toCsv(const ExportTable& table);
QByteArray toHtml(const ExportTable& table);
QByteArray toRtf(const ExportTable& table);

struct ExportResult {
    bool ok = false;
    QString error; // why the file could not be written
};

ExportResult writeExport(const ExportTable& table, ExportFormat format, const QString& path);

// The save dialog's offer: filters in the order the formats are listed,
// with English or Spanish captions as the window asks.
enum class ExportCaptions { English, Spanish };
struct ExportFilter {
    ExportFormat format;
    QString caption;  // "Text files (*.txt)"
    QString extension; // "txt"
};
std::vector<ExportFilter> exportFilters(ExportCaptions captions);

// The chosen name with the format's extension added: "." plus the extension
// is appended when the name's last three characters, compared without case,
// differ from it. The workbook is written as .xlsx and named so.
QString exportFileName(const QString& chosen, ExportFormat format);

} // namespace grid
