#include "platform/widgets/editors/CalendarPopup.h"

#include <QCalendarWidget>
#include <QKeyEvent>

#include <algorithm>
#include <QScreen>
#include <QVBoxLayout>

namespace editors {

CalendarPopup::CalendarPopup(QWidget* owner) : QFrame(owner, Qt::Popup), calendar_(new QCalendarWidget(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setFocusProxy(calendar_);
    // Enter in the calendar or a double click
    connect(calendar_, &QCalendarWidget::activated, this, &CalendarPopup::pick);
    connect(calendar_, &QCalendarWidget::clicked, this, &CalendarPopup::pick);
    // The keys reach the calendar's inner views first.
    calendar_->installEventFilter(this);
    for (QWidget* w : calendar_->findChildren<QWidget*>())
        w->installEventFilter(this);
}

void CalendarPopup::open(QWidget* anchor, const QDate& date, const QDate& minimum, const QDate& maximum)
{
    calendar_->setLocale(QLocale());
    calendar_->setFirstDayOfWeek(QLocale().firstDayOfWeek());
    calendar_->setDateRange(minimum, maximum);
    calendar_->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    adjustSize();

    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + height() > room.bottom())
            at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
    }
    move(at);
    show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void CalendarPopup::pick(const QDate& date)
{
    close();
    emit picked(date);
}

bool CalendarPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool closes = (plain && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F4))
            || (key->modifiers() == Qt::AltModifier && key->key() == Qt::Key_Up);
        if (closes) {
            close();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace editors
