#pragma once
// The main window's status bar. What it shows is held in an explicit state,
// and the bar's colour is painted from that state: button face when idle,
// red for a warning, sky blue for a reminder, the skin's global colour while
// data is being fetched. A warning or a reminder ends when the one-shot
// timer expires; every warning re-arms it.

#include "platform/widgets/window/Skin.h"

#include <QStatusBar>
#include <QTimer>

#include <chrono>
#include <functional>

class QLabel;

namespace widgets {

enum class StatusState { Idle, Warning, Reminder, Fetching };

class MainStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    // Beeps; always replaces what the bar shows.
    void showWarning(const QString& text, std::chrono::milliseconds duration);
    // Beeps; shown only while the bar is idle, which it returns.
    bool showReminder(const QString& text, std::chrono::milliseconds duration);
    // Around every fetch of a record set: the wait notice, unless silent or
    // something else is showing; the end leaves a warning that came meanwhile.
    void beginFetch();
    void endFetch();
    void setSilent(bool silent) { silent_ = silent; }
    bool isSilent() const { return silent_; }
    // Text into the message panel, the state untouched (a raw error message).
    void setMessageText(const QString& text);

    void setFixedPanelText(const QString& text);
    void setSkinColours(const SkinColours& colours);
    // The sound of warnings and reminders; QApplication::beep by default.
    void setBeep(std::function<void()> beep);

    StatusState state() const { return state_; }
    QColor colour() const;
    QString messageText() const;

signals:
    void stateChanged(StatusState state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void enter(StatusState state, const QString& text);

    QLabel* message_;
    QLabel* fixedPanel_;
    QTimer timer_;
    StatusState state_ = StatusState::Idle;
    bool silent_ = false;
    QColor globalColour_;
    std::function<void()> beep_;
};

} // namespace widgets
