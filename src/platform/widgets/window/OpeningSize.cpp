#include "platform/widgets/window/OpeningSize.h"

#include <QWidget>

namespace widgets {

QSize openingSize(const QWidget& window, QSize given)
{
    QSize needed = window.minimumSizeHint();
    if (!needed.isValid())
        needed = QSize(0, 0);
    return given.expandedTo(needed).expandedTo(window.minimumSize());
}

} // namespace widgets
