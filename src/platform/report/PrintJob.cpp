#include "platform/report/PrintJob.h"

#include "platform/report/Bitmap.h"
#include "platform/report/PagePainter.h"

#include <QTextDocument>

namespace report {
namespace {

const Font defaultFont{QStringLiteral("Arial"), 10.0};
constexpr double defaultPenPoints = 1.0;

} // namespace

PrintJob::PrintJob()
    : paper_(QPageSize(QPageSize::Letter).size(QPageSize::Inch)), font_(defaultFont), pages_(1)
{
}

Document PrintJob::run()
{
    pages_.assign(1, Page{});
    resetPageState();
    if (preparation_)
        preparation_(*this);
    if (output_)
        output_(*this);
    return document();
}

Document PrintJob::document() const
{
    return Document{title_, paper_, pages_};
}

void PrintJob::setPaper(QPageSize::PageSizeId paper)
{
    paper_ = QPageSize(paper).size(QPageSize::Inch);
}

void PrintJob::setCustomPaper(double widthInches, double heightInches)
{
    paper_ = QSizeF(widthInches, heightInches);
}

void PrintJob::resetPageState()
{
    font_ = defaultFont;
    penPoints_ = defaultPenPoints;
}

void PrintJob::setFont(const QString& family, double points)
{
    font_ = Font{family, points};
}

void PrintJob::textLeft(double x, double y, const QString& text)
{
    add(TextItem{{x, y}, Edge::Left, font_, text});
}

void PrintJob::textRight(double x, double y, const QString& text)
{
    add(TextItem{{x, y}, Edge::Right, font_, text});
}

void PrintJob::line(double x1, double y1, double x2, double y2)
{
    add(LineItem{{x1, y1}, {x2, y2}, penPoints_});
}

void PrintJob::box(double x1, double y1, double x2, double y2)
{
    add(BoxItem{{x1, y1}, {x2, y2}, penPoints_});
}

void PrintJob::bitmap(double x, double y, const QImage& image, double scaleX, double scaleY)
{
    checkBitmap(image);
    add(BitmapItem{{x, y}, image, scaleX, scaleY});
}

void PrintJob::bitmap(double x, double y, const QByteArray& picture, double scaleX, double scaleY)
{
    bitmap(x, y, decodeBitmap(picture), scaleX, scaleY);
}

double PrintJob::richText(double x, double y, double right, const QString& text)
{
    RichTextItem item{{x, y}, right, font_, text};
    const double height = layoutRichText(item)->size().height() / layoutUnitsPerInch;
    add(std::move(item));
    return y + height;
}

void PrintJob::newPage()
{
    pages_.emplace_back();
}

} // namespace report
