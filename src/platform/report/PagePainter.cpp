#include "platform/report/PagePainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QVariant>

namespace report {
namespace {

// A layout device at exactly layoutUnitsPerInch, so that point sizes inside
// rich text resolve to the same units as the plain texts.
QImage layoutDevice()
{
    QImage device(1, 1, QImage::Format_Mono);
    const int dotsPerMeter = qRound(layoutUnitsPerInch / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return device;
}

// Format data never reaches files, the network or other resources.
class SealedTextDocument : public QTextDocument {
public:
    SealedTextDocument() : device_(layoutDevice()) { documentLayout()->setPaintDevice(&device_); }

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }

private:
    QImage device_;
};

QPointF inLayoutUnits(QPointF inches) { return inches * layoutUnitsPerInch; }

QPen pen(double points)
{
    QPen pen(Qt::black, points * layoutUnitsPerInch / 72.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

struct ItemPainter {
    QPainter& painter;

    void operator()(const TextItem& item) const
    {
        const QFont font = layoutFont(item.font);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const double baseline = item.at.y() * layoutUnitsPerInch + QFontMetricsF(font).ascent();
        painter.drawText(QPointF(textLeft(item) * layoutUnitsPerInch, baseline), item.text);
    }
    void operator()(const LineItem& item) const
    {
        painter.setPen(pen(item.penPoints));
        painter.drawLine(inLayoutUnits(item.from), inLayoutUnits(item.to));
    }
    void operator()(const BoxItem& item) const
    {
        painter.setPen(pen(item.penPoints));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(inLayoutUnits(item.corner), inLayoutUnits(item.opposite)).normalized());
    }
    void operator()(const BitmapItem& item) const
    {
        const QRectF target(inLayoutUnits(item.at), item.sizeInches() * layoutUnitsPerInch);
        painter.drawImage(target, item.image);
    }
    void operator()(const RichTextItem& item) const
    {
        const auto document = layoutRichText(item);
        painter.save();
        painter.translate(inLayoutUnits(item.at));
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
};

} // namespace

QFont layoutFont(const Font& font)
{
    QFont result(font.family);
    result.setPixelSize(qMax(1, qRound(font.points * layoutUnitsPerInch / 72.0)));
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

std::unique_ptr<QTextDocument> layoutRichText(const RichTextItem& item)
{
    auto document = std::make_unique<SealedTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(layoutFont(item.font));
    if (Qt::mightBeRichText(item.text))
        document->setHtml(item.text);
    else
        document->setPlainText(item.text);
    document->setTextWidth(qMax(0.0, item.right - item.at.x()) * layoutUnitsPerInch);
    return document;
}

double textLeft(const TextItem& item)
{
    if (item.edge == Edge::Left)
        return item.at.x();
    const double width = QFontMetricsF(layoutFont(item.font)).horizontalAdvance(item.text);
    return item.at.x() - width / layoutUnitsPerInch;
}

void paint(const Page& page, QPainter& painter, double dotsPerInch)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(dotsPerInch / layoutUnitsPerInch, dotsPerInch / layoutUnitsPerInch);
    const ItemPainter itemPainter{painter};
    for (const Item& item : page.items)
        std::visit(itemPainter, item);
    painter.restore();
}

} // namespace report
