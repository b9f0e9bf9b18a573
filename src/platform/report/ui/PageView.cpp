#include "platform/report/ui/PageView.h"

#include "platform/report/PagePainter.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace report {

PageView::PageView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void PageView::show(const Page* page, QSizeF paperInches, int zoomPercent)
{
    page_ = page;
    paper_ = paperInches;
    zoom_ = zoomPercent;
    resize(sizeHint());
    update();
}

double PageView::dotsPerInch() const
{
    return logicalDpiX() * zoom_ / 100.0;
}

QSize PageView::paperPixels() const
{
    return {int(std::lround(paper_.width() * dotsPerInch())), int(std::lround(paper_.height() * dotsPerInch()))};
}

int PageView::margin() const
{
    return int(std::lround(paperPixels().width() * marginShare));
}

QSize PageView::sizeHint() const
{
    const int around = 2 * margin() + shadow;
    return paperPixels() + QSize(around, around);
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect paper(QPoint(margin(), margin()), paperPixels());
    painter.fillRect(paper.translated(shadow, shadow), Qt::black);
    painter.fillRect(paper, Qt::white);
    if (!page_)
        return;
    painter.setClipRect(paper);
    painter.translate(paper.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paint(*page_, painter, dotsPerInch());
}

} // namespace report
