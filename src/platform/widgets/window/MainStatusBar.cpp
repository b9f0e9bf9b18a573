#include "platform/widgets/window/MainStatusBar.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace widgets {

namespace {

const QColor warningColour(0xFF, 0x00, 0x00);
const QColor reminderColour(0xA6, 0xCA, 0xF0);

constexpr int fixedPanelWidth = 220;
constexpr int panelMargin = 4;
constexpr int textIndent = 12;

} // namespace

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent)
    , message_(new QLabel(QStringLiteral("Mensaje"), this))
    , fixedPanel_(new QLabel(this))
    , beep_([] { QApplication::beep(); })
{
    // The texts keep clear of the panels' and the window's edges.
    setContentsMargins(panelMargin, 0, panelMargin, 0);
    message_->setIndent(textIndent);
    addWidget(message_, 1);
    fixedPanel_->setFixedWidth(fixedPanelWidth);
    fixedPanel_->setIndent(textIndent);
    fixedPanel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fixedPanel_->setAutoFillBackground(true);
    addPermanentWidget(fixedPanel_);

    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { enter(StatusState::Idle, QString()); });

    setSkinColours(skinColours(Skin{}));
}

void MainStatusBar::showWarning(const QString& text, std::chrono::milliseconds duration)
{
    beep_();
    timer_.start(duration);
    enter(StatusState::Warning, QStringLiteral("Advertencia: ") + text);
}

bool MainStatusBar::showReminder(const QString& text, std::chrono::milliseconds duration)
{
    beep_();
    if (state_ != StatusState::Idle)
        return false;
    timer_.start(duration);
    enter(StatusState::Reminder, QStringLiteral("RECORDAR: ") + text);
    return true;
}

void MainStatusBar::beginFetch()
{
    if (silent_ || state_ != StatusState::Idle)
        return;
    enter(StatusState::Fetching, QStringLiteral("Solicitando información. Espere un momento..."));
    // The fetch that follows holds the event loop; show the notice now.
    repaint();
}

void MainStatusBar::endFetch()
{
    if (state_ != StatusState::Fetching)
        return;
    enter(StatusState::Idle, QString());
    repaint();
}

void MainStatusBar::setMessageText(const QString& text)
{
    message_->setText(text);
}

QString MainStatusBar::messageText() const
{
    return message_->text();
}

void MainStatusBar::setFixedPanelText(const QString& text)
{
    fixedPanel_->setText(text);
}

void MainStatusBar::setSkinColours(const SkinColours& colours)
{
    globalColour_ = colours.global;
    QPalette panel = fixedPanel_->palette();
    panel.setColor(QPalette::Window, colours.desktop);
    panel.setColor(QPalette::WindowText, Qt::white);
    fixedPanel_->setPalette(panel);
    update();
}

void MainStatusBar::setBeep(std::function<void()> beep)
{
    beep_ = std::move(beep);
}

QColor MainStatusBar::colour() const
{
    switch (state_) {
    case StatusState::Idle: return QApplication::palette(this).color(QPalette::Active, QPalette::Button);
    case StatusState::Warning: return warningColour;
    case StatusState::Reminder: return reminderColour;
    case StatusState::Fetching: return globalColour_;
    }
    return {};
}

void MainStatusBar::enter(StatusState state, const QString& text)
{
    if (state == StatusState::Idle)
        timer_.stop();
    message_->setText(text);
    const bool changed = state != state_;
    state_ = state;
    update();
    if (changed)
        emit stateChanged(state_);
}

void MainStatusBar::paintEvent(QPaintEvent* event)
{
    // Painted from the state at every paint, so a new skin shows at once.
    {
        QPainter painter(this);
        painter.fillRect(rect(), colour());
    }
    QStatusBar::paintEvent(event);
}

} // namespace widgets
