#include "platform/widgets/grid/GridExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>

namespace grid {

namespace {

// Spreadsheet programs on the clerks' workstations take a text file without
// a byte-order mark for the local code page and garble every ñ.
const QByteArray utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QString crlf = QStringLiteral("\r\n");

QString flattened(QString text)
{
    text.replace(u'\t', u' ');
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

QString csvField(const QString& text)
{
    const bool needsQuotes = text.contains(u',') || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r');
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QString htmlText(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    escaped.replace(u'\n', QLatin1String("<br>"));
    return escaped;
}

QString rtfText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); continue;
        case u'{': out += QLatin1String("\\{"); continue;
        case u'}': out += QLatin1String("\\}"); continue;
        case u'\t': out += QLatin1String("\\tab "); continue;
        case u'\r':
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            out += QLatin1String("\\line ");
            continue;
        case u'\n': out += QLatin1String("\\line "); continue;
        default: break;
        }
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        // RTF takes a signed 16-bit code unit; surrogate pairs go as two.
        out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(c.unicode()));
    }
    return out;
}

QStringList titlesOf(const ExportTable& table)
{
    QStringList titles;
    for (const auto& column : table.columns)
        titles << column.title;
    return titles;
}

ExportResult writeWhole(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (file.write(contents) != contents.size())
        return {false, file.errorString()};
    if (!file.commit())
        return {false, file.errorString()};
    return {true, {}};
}

QString sheetName(const QString& title)
{
    QString name;
    for (const QChar c : title) {
        if (QStringLiteral("[]:*?/\\").contains(c))
            continue;
        name += c;
    }
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Hoja1") : name;
}

ExportResult writeWorkbook(const ExportTable& table, const QString& path)
{
    // libxlsxwriter writes to a path of its own: give it a temporary file
    // beside the target and move it into place only when it is complete.
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporary.open())
        return {false, temporary.errorString()};
    const QByteArray temporaryPath = QFile::encodeName(temporary.fileName());
    temporary.close();

    lxw_workbook* workbook = workbook_new(temporaryPath.constData());
    if (!workbook)
        return {false, QStringLiteral("No se pudo crear el libro %1").arg(path)};
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName(table.title).toUtf8().constData());
    lxw_format* titleFormat = workbook_add_format(workbook);
    format_set_bold(titleFormat);

    std::vector<lxw_format*> numberFormats;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const ExportColumn& column = table.columns[c];
        lxw_format* format = nullptr;
        if (!column.numberFormat.isEmpty()) {
            format = workbook_add_format(workbook);
            format_set_num_format(format, column.numberFormat.toUtf8().constData());
        }
        numberFormats.push_back(format);
        // Excel widths are in characters of the default font, about 7 pixels.
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             std::max(4.0, column.widthPixels / 7.0), nullptr);
    }

    lxw_error error = LXW_NO_ERROR;
    for (size_t c = 0; c < table.columns.size() && error == LXW_NO_ERROR; ++c)
        error = worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                       table.columns[c].title.toUtf8().constData(), titleFormat);
    for (size_t r = 0; r < table.rows.size() && error == LXW_NO_ERROR; ++r) {
        const auto& row = table.rows[r];
        for (size_t c = 0; c < row.size() && error == LXW_NO_ERROR; ++c) {
            const auto sheetRow = static_cast<lxw_row_t>(r + 1);
            const auto sheetColumn = static_cast<lxw_col_t>(c);
            const ExportCell& cell = row[c];
            if (cell.number) {
                error = worksheet_write_number(sheet, sheetRow, sheetColumn, *cell.number,
                                               c < numberFormats.size() ? numberFormats[c] : nullptr);
            } else if (!cell.text.isEmpty()) {
                error = worksheet_write_string(sheet, sheetRow, sheetColumn, cell.text.toUtf8().constData(), nullptr);
            }
        }
    }
    const lxw_error closeError = workbook_close(workbook);
    if (error == LXW_NO_ERROR)
        error = closeError;
    if (error != LXW_NO_ERROR)
        return {false, QString::fromUtf8(lxw_strerror(error))};

    if (std::rename(temporaryPath.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return {false, QStringLiteral("No se pudo escribir %1").arg(path)};
    temporary.setAutoRemove(false);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther);
    return {true, {}};
}

} // namespace

QByteArray toText(const ExportTable& table)
{
    QString out;
    QStringList titles;
    for (const auto& title : titlesOf(table))
        titles << flattened(title);
    out += titles.join(u'\t') + crlf;
    for (const auto& row : table.rows) {
        QStringList cells;
        for (const auto& cell : row)
            cells << flattened(cell.text);
        out += cells.join(u'\t') + crlf;
    }
    return utf8Bom + out.toUtf8();
}

QByteArray toCsv(const ExportTable& table)
{
    QString out;
    QStringList titles;
    for (const auto& title : titlesOf(table))
        titles << csvField(title);
    out += titles.join(u',') + crlf;
    for (const auto& row : table.rows) {
        QStringList cells;
        for (const auto& cell : row)
            cells << csvField(cell.text);
        out += cells.join(u',') + crlf;
    }
    return utf8Bom + out.toUtf8();
}

QByteArray toHtml(const ExportTable& table)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                 "</head>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n")
                      .arg(htmlText(table.title));
    out += QLatin1String("<tr>");
    for (const auto& column : table.columns)
        out += QStringLiteral("<th>%1</th>").arg(htmlText(column.title));
    out += QLatin1String("</tr>\n");
    for (const auto& row : table.rows) {
        out += QLatin1String("<tr>");
        for (size_t c = 0; c < row.size(); ++c) {
            const bool right = c < table.columns.size() && table.columns[c].rightAligned;
            out += right ? QLatin1String("<td align=\"right\">") : QLatin1String("<td>");
            out += htmlText(row[c].text) + QLatin1String("</td>");
        }
        out += QLatin1String("</tr>\n");
    }
    out += QLatin1String("</table>\n</body>\n</html>\n");
    return out.toUtf8();
}

QByteArray toRtf(const ExportTable& table)
{
    QString rowDefinition = QStringLiteral("\\trowd\\trgaph70");
    int edge = 0;
    for (const auto& column : table.columns) {
        edge += std::max(1, column.widthPixels) * 15; // twips at 96 dpi
        rowDefinition += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1").arg(edge);
    }
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs18\n");
    out += rowDefinition + u'\n';
    for (const auto& column : table.columns)
        out += QStringLiteral("\\pard\\intbl\\b %1\\b0\\cell\n").arg(rtfText(column.title));
    out += QLatin1String("\\row\n");
    for (const auto& row : table.rows) {
        out += rowDefinition + u'\n';
        for (size_t c = 0; c < row.size(); ++c) {
            const bool right = c < table.columns.size() && table.columns[c].rightAligned;
            out += QStringLiteral("\\pard\\intbl%1 %2\\cell\n")
                       .arg(right ? QStringLiteral("\\qr") : QStringLiteral("\\ql"), rtfText(row[c].text));
        }
        out += QLatin1String("\\row\n");
    }
    out += QLatin1String("\\pard\n}\n");
    return out.toLatin1(); // every non-ASCII character is escaped above
}

ExportResult writeExport(const ExportTable& table, ExportFormat format, const QString& path)
{
    switch (format) {
    case ExportFormat::Text: return writeWhole(path, toText(table));
    case ExportFormat::Csv: return writeWhole(path, toCsv(table));
    case ExportFormat::Html: return writeWhole(path, toHtml(table));
    case ExportFormat::Rtf: return writeWhole(path, toRtf(table));
    case ExportFormat::Spreadsheet: return writeWorkbook(table, path);
    }
    return {false, QStringLiteral("Formato desconocido")};
}

std::vector<ExportFilter> exportFilters(ExportCaptions captions)
{
    // The workbook is written in the current format (.xlsx) under the
    // caption the clerks know.
    if (captions == ExportCaptions::Spanish)
        return {
            {ExportFormat::Text, QStringLiteral("Archivo texto (*.txt)"), QStringLiteral("txt")},
            {ExportFormat::Csv, QStringLiteral("Valores separados por comas (*.csv)"), QStringLiteral("csv")},
            {ExportFormat::Html, QStringLiteral("Archivo HTML (*.htm)"), QStringLiteral("htm")},
            {ExportFormat::Rtf, QStringLiteral("Texto con formato (*.rtf)"), QStringLiteral("rtf")},
            {ExportFormat::Spreadsheet, QStringLiteral("Libro de Microsoft Excel (*.xlsx)"), QStringLiteral("xlsx")},
        };
    return {
        {ExportFormat::Text, QStringLiteral("Text files (*.txt)"), QStringLiteral("txt")},
        {ExportFormat::Csv, QStringLiteral("Comma separated values (*.csv)"), QStringLiteral("csv")},
        {ExportFormat::Html, QStringLiteral("HTML file (*.htm)"), QStringLiteral("htm")},
        {ExportFormat::Rtf, QStringLiteral("Rich Text Format (*.rtf)"), QStringLiteral("rtf")},
        {ExportFormat::Spreadsheet, QStringLiteral("Microsoft Excel Workbook (*.xlsx)"), QStringLiteral("xlsx")},
    };
}

QString exportFileName(const QString& chosen, ExportFormat format)
{
    if (format == ExportFormat::Spreadsheet) {
        if (chosen.endsWith(QLatin1String("xlsx"), Qt::CaseInsensitive))
            return chosen;
        if (chosen.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
            return chosen + u'x';
        return chosen + QLatin1String(".xlsx");
    }
    QString extension;
    switch (format) {
    case ExportFormat::Text: extension = QStringLiteral("txt"); break;
    case ExportFormat::Csv: extension = QStringLiteral("csv"); break;
    case ExportFormat::Html: extension = QStringLiteral("htm"); break;
    case ExportFormat::Rtf: extension = QStringLiteral("rtf"); break;
    case ExportFormat::Spreadsheet: break;
    }
    if (chosen.right(3).compare(extension, Qt::CaseInsensitive) == 0)
        return chosen;
    return chosen + u'.' + extension;
}

} // namespace grid
