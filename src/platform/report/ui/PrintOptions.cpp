#include "platform/report/ui/PrintOptions.h"

#include <QFileInfo>

namespace report {

QString FileFormat::filter() const
{
    return name + QStringLiteral(" (") + pattern + u')';
}

QString FileFormat::extension() const
{
    return pattern.startsWith(u'*') ? pattern.mid(1) : pattern;
}

const std::vector<FileFormat>& fileFormats()
{
    static const std::vector<FileFormat> formats = {
        {FileFormatKind::Snapshot, QStringLiteral("Vista previa de reportes"), QStringLiteral("*.ndr")},
        {FileFormatKind::NativePrinter, QStringLiteral("Salida directa a la impresora"), QStringLiteral("*.prn")},
        {FileFormatKind::Rtf, QStringLiteral("Texto enriquecido RTF"), QStringLiteral("*.rtf")},
        {FileFormatKind::PlainText, QStringLiteral("Texto plano"), QStringLiteral("*.txt")},
        {FileFormatKind::Pdf, QStringLiteral("Documento PDF"), QStringLiteral("*.pdf")},
        {FileFormatKind::Html, QStringLiteral("Página web HTML"), QStringLiteral("*.html")},
    };
    return formats;
}

QString printerLabel(const InstalledPrinter& printer)
{
    return printer.port.isEmpty() ? printer.name : printer.name + QStringLiteral(" en ") + printer.port;
}

QString fileNameFor(const QString& typed, const FileFormat& format)
{
    const QString name = typed.trimmed();
    // A dot in a folder's name says nothing about the file's extension.
    if (QFileInfo(name).fileName().contains(u'.'))
        return name;
    return name + format.extension();
}

} // namespace report
