#include "platform/report/HtmlOutput.h"

#include "platform/report/Bitmap.h"
#include "platform/report/PagePainter.h"
#include "platform/report/SaveWhole.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace report {
namespace {

QString inches(double value) { return QString::number(value, 'f', 4) + QStringLiteral("in"); }
QString number(double value) { return QString::number(value, 'f', 4); }

// A font family as a CSS string: only letters, digits, spaces and dashes.
QString cssFont(const Font& font)
{
    QString family = font.family;
    family.remove(QRegularExpression(QStringLiteral("[^\\w \\-]")));
    return QStringLiteral("font-family:&quot;%1&quot;;font-size:%2pt;").arg(family, number(font.points));
}

// The body of Qt's own rewrite of a rich text, without pictures: a format's
// text never points the reader at files or addresses.
QString bodyOf(const QString& document)
{
    const qsizetype open = document.indexOf(QLatin1String("<body"));
    const qsizetype start = document.indexOf(QLatin1Char('>'), open) + 1;
    const qsizetype end = document.lastIndexOf(QLatin1String("</body>"));
    if (open < 0 || start <= 0 || end < start)
        return {};
    static const QRegularExpression picture(QStringLiteral("<img[^>]*>"));
    return document.mid(start, end - start).remove(picture);
}

struct Layers {
    QString svg;
    QString boxes;
};

struct ItemWriter {
    Layers& out;
    double pageWidth;

    void operator()(const TextItem& item) const
    {
        const QString edge = item.edge == Edge::Left
                                 ? QStringLiteral("left:%1;").arg(inches(item.at.x()))
                                 : QStringLiteral("right:%1;").arg(inches(pageWidth - item.at.x()));
        out.boxes += QStringLiteral("<div style=\"position:absolute;%1top:%2;white-space:pre;%3\">%4</div>\n")
                         .arg(edge, inches(item.at.y()), cssFont(item.font), item.text.toHtmlEscaped());
    }
    void operator()(const LineItem& item) const
    {
        out.svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke-width=\"%5\"/>\n")
                       .arg(number(item.from.x()), number(item.from.y()), number(item.to.x()),
                            number(item.to.y()), number(item.penPoints / 72.0));
    }
    void operator()(const BoxItem& item) const
    {
        const QRectF box = QRectF(item.corner, item.opposite).normalized();
        out.svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" stroke-width=\"%5\"/>\n")
                       .arg(number(box.x()), number(box.y()), number(box.width()), number(box.height()),
                            number(item.penPoints / 72.0));
    }
    void operator()(const BitmapItem& item) const
    {
        const QSizeF size = item.sizeInches();
        out.boxes += QStringLiteral("<img style=\"position:absolute;left:%1;top:%2;width:%3;height:%4\" "
                                    "src=\"data:image/png;base64,%5\" alt=\"\">\n")
                         .arg(inches(item.at.x()), inches(item.at.y()), inches(size.width()),
                              inches(size.height()), QString::fromLatin1(encodeBitmap(item.image).toBase64()));
    }
    void operator()(const RichTextItem& item) const
    {
        out.boxes += QStringLiteral("<div style=\"position:absolute;left:%1;top:%2;width:%3;%4\">%5</div>\n")
                         .arg(inches(item.at.x()), inches(item.at.y()), inches(qMax(0.0, item.right - item.at.x())),
                              cssFont(item.font), bodyOf(layoutRichText(item)->toHtml()));
    }
};

} // namespace

QString html(const Document& document)
{
    const QSizeF paper = document.paperInches;
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                                 "<style>body{background:#888}.page{position:relative;overflow:hidden;"
                                 "background:#fff;margin:0.25in auto;width:%2;height:%3}p{margin:0}</style>"
                                 "</head><body>\n")
                      .arg(document.title.toHtmlEscaped(), inches(paper.width()), inches(paper.height()));
    for (const Page& page : document.pages) {
        Layers layers;
        for (const Item& item : page.items)
            std::visit(ItemWriter{layers, paper.width()}, item);
        out += QStringLiteral("<div class=\"page\">\n<svg style=\"position:absolute;left:0;top:0\" width=\"%1\" "
                              "height=\"%2\" viewBox=\"0 0 %3 %4\" fill=\"none\" stroke=\"black\">\n%5</svg>\n%6"
                              "</div>\n")
                   .arg(inches(paper.width()), inches(paper.height()), number(paper.width()),
                        number(paper.height()), layers.svg, layers.boxes);
    }
    return out + QStringLiteral("</body></html>\n");
}

void writeHtml(const Document& document, const QString& path)
{
    saveWhole(path, html(document).toUtf8());
}

} // namespace report
