#include "platform/report/ui/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace report {

QIcon toolIcon(ToolIcon kind, const QColor& ink)
{
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (kind == ToolIcon::Printer) {
        painter.setBrush(Qt::white);
        painter.drawRect(18, 6, 28, 20);                 // the paper going in
        painter.setBrush(QColor(0x9a, 0xa4, 0xae));
        painter.drawRoundedRect(6, 24, 52, 24, 4, 4);    // the body
        painter.setBrush(Qt::white);
        painter.drawRect(16, 40, 32, 18);                // the page coming out
        painter.drawLine(22, 48, 42, 48);
    } else {
        painter.setBrush(QColor(0xe8, 0xf0, 0xf8));
        painter.drawEllipse(6, 6, 38, 38);
        painter.setPen(QPen(ink, 8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(40, 40, 58, 58);                // the handle
        painter.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(15, 25, 35, 25);
        if (kind == ToolIcon::ZoomIn)
            painter.drawLine(25, 15, 25, 35);
    }
    painter.end();
    return QIcon(picture);
}

} // namespace report
