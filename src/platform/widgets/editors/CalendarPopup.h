#pragma once
// The calendar a date edit drops down: its own top-level popup, so the keys
// pressed in it never reach the window below. The arrow keys move the day,
// Enter (or a click) picks it, Esc closes it picking nothing. Day and month
// names follow the default locale at the moment it opens.

#include <QDate>
#include <QFrame>

class QCalendarWidget;

namespace editors {

class CalendarPopup : public QFrame {
    Q_OBJECT

public:
    explicit CalendarPopup(QWidget* owner);

    // Shows the calendar under `anchor` on `date` (today when invalid).
    void open(QWidget* anchor, const QDate& date, const QDate& minimum, const QDate& maximum);
    QCalendarWidget* calendar() const { return calendar_; }

signals:
    void picked(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick(const QDate& date);

    QCalendarWidget* calendar_;
};

} // namespace editors
