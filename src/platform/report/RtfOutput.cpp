#include "platform/report/RtfOutput.h"

#include "platform/report/Bitmap.h"
#include "platform/report/PagePainter.h"
#include "platform/report/SaveWhole.h"

#include <QTextDocument>

#include <cmath>
#include <optional>

namespace report {
namespace {

constexpr double twipsPerInch = 1440.0;

long twips(double inches) { return std::lround(inches * twipsPerInch); }
QByteArray number(long value) { return QByteArray::number(qlonglong(value)); }

QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += char(unit);
        } else if (unit == u'\n') {
            out += "\\line ";
        } else if (unit >= 0x20 && unit < 0x80) {
            out += char(unit);
        } else if (unit >= 0x20 || unit == u'\t') {
            // \u takes a signed 16-bit value; '?' is the reader's fallback.
            out += "\\u" + QByteArray::number(qint16(unit)) + '?';
        }
    }
    return out;
}

class FontTable {
public:
    int indexOf(const QString& family)
    {
        const qsizetype found = families_.indexOf(family);
        if (found >= 0)
            return int(found);
        families_.append(family);
        return int(families_.size() - 1);
    }
    QByteArray table() const
    {
        QByteArray out = "{\\fonttbl";
        for (qsizetype index = 0; index < families_.size(); ++index)
            out += "{\\f" + QByteArray::number(index) + ' ' + escaped(families_[index]) + ";}";
        return out + '}';
    }

private:
    QStringList families_;
};

// Without a width the frame is as wide as its text.
QByteArray frame(double left, double top, std::optional<double> width = std::nullopt)
{
    const QByteArray place = "\\pard\\pvpg\\phpg\\posx" + number(twips(left)) + "\\posy" + number(twips(top));
    return width ? place + "\\absw" + number(qMax(1L, twips(*width))) : place;
}

struct ItemWriter {
    QByteArray& out;
    FontTable& fonts;

    QByteArray font(const Font& font) const
    {
        return "\\plain\\f" + QByteArray::number(fonts.indexOf(font.family)) + "\\fs"
               + number(std::lround(font.points * 2)) + ' ';
    }
    void operator()(const TextItem& item) const
    {
        // A right-aligned text fills a frame from the page's left edge to x.
        const QByteArray place = item.edge == Edge::Left ? frame(item.at.x(), item.at.y()) + "\\ql"
                                                         : frame(0, item.at.y(), item.at.x()) + "\\qr";
        out += '{' + place + font(item.font) + escaped(item.text) + "\\par}\n";
    }
    void operator()(const LineItem& item) const { shape("\\dpline", item.from, item.to, item.penPoints); }
    void operator()(const BoxItem& item) const { shape("\\dprect\\dpfillpat0", item.corner, item.opposite, item.penPoints); }
    void operator()(const BitmapItem& item) const
    {
        const QSizeF size = item.sizeInches();
        out += '{' + frame(item.at.x(), item.at.y(), size.width()) + "{\\pict\\pngblip\\picw"
               + QByteArray::number(item.image.width()) + "\\pich" + QByteArray::number(item.image.height())
               + "\\picwgoal" + number(twips(size.width())) + "\\pichgoal" + number(twips(size.height())) + ' '
               + encodeBitmap(item.image).toHex() + "}\\par}\n";
    }
    void operator()(const RichTextItem& item) const
    {
        const QString plain = layoutRichText(item)->toPlainText();
        out += '{' + frame(item.at.x(), item.at.y(), item.right - item.at.x()) + font(item.font)
               + escaped(plain).replace("\\line ", "\\par ") + "\\par}\n";
    }
    void shape(const QByteArray& kind, QPointF from, QPointF to, double pen) const
    {
        const QRectF bounds = QRectF(from, to).normalized();
        const auto relative = [&](QPointF p) {
            return "\\dpptx" + number(twips(p.x() - bounds.left())) + "\\dppty" + number(twips(p.y() - bounds.top()));
        };
        const QByteArray points = kind == "\\dpline" ? relative(from) + relative(to) : QByteArray();
        out += "{\\*\\do\\dobxpage\\dobypage\\dodhgt0" + kind + points + "\\dpx" + number(twips(bounds.left()))
               + "\\dpy" + number(twips(bounds.top())) + "\\dpxsize" + number(twips(bounds.width())) + "\\dpysize"
               + number(twips(bounds.height())) + "\\dplinew" + number(std::lround(pen * 20))
               + "\\dplinecor0\\dplinecog0\\dplinecob0}\n";
    }
};

} // namespace

QByteArray rtf(const Document& document)
{
    FontTable fonts;
    QByteArray body;
    for (std::size_t index = 0; index < document.pages.size(); ++index) {
        if (index > 0)
            body += "\\pard\\page\n";
        for (const Item& item : document.pages[index].items)
            std::visit(ItemWriter{body, fonts}, item);
    }
    return "{\\rtf1\\ansi\\deff0" + fonts.table() + "\n{\\info{\\title " + escaped(document.title) + "}}\n\\paperw"
           + number(twips(document.paperInches.width())) + "\\paperh" + number(twips(document.paperInches.height()))
           + "\\margl0\\margr0\\margt0\\margb0\n" + body + "}\n";
}

void writeRtf(const Document& document, const QString& path)
{
    saveWhole(path, rtf(document));
}

} // namespace report
