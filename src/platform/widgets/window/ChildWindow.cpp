#include "platform/widgets/window/ChildWindow.h"

#include "platform/widgets/messages/MessageService.h"
#include "platform/widgets/window/FocusReturn.h"
#include "platform/widgets/window/Mnemonics.h"
#include "platform/widgets/window/OpeningSize.h"
#include "platform/widgets/window/PendingEditEvent.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace widgets {

namespace {

// Below this a cascaded window would lose its buttons; the main window is
// normally maximised, so only a crowded small screen reaches it.
constexpr int minimumCascadeWidth = 240;
constexpr int minimumCascadeHeight = 160;

// The client area counts the main window's side panel and its top panel
// and status bar, which is why the rules take 125 or 130 and 120 off.
constexpr int cascadeStepLeft = 6;
constexpr int cascadeStepTop = 8;
constexpr int cascadeWidthMargin = 130;
constexpr int centredWidthMargin = 125;
constexpr int heightMargin = 120;

int halfRoundedUp(int value)
{
    return value <= 0 ? 0 : (value + 1) / 2;
}

int menuBarHeight(const QWidget* mainWindow)
{
    const auto* main = qobject_cast<const QMainWindow*>(mainWindow);
    if (!main || !main->menuWidget() || !main->menuWidget()->isVisibleTo(main))
        return 0;
    if (const auto* menuBar = qobject_cast<const QMenuBar*>(main->menuWidget()); menuBar && menuBar->isNativeMenuBar())
        return 0;
    const QWidget* menu = main->menuWidget();
    return menu->isVisible() ? menu->height() : menu->sizeHint().height();
}

QMdiArea* mdiAreaOf(const QWidget* mainWindow)
{
    return mainWindow ? mainWindow->findChild<QMdiArea*>() : nullptr;
}

int openChildrenOf(const QMdiArea* area, const QMdiSubWindow* except)
{
    if (!area)
        return 0;
    const auto children = area->subWindowList();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [except](const QMdiSubWindow* child) {
        return child != except && !child->isHidden();
    }));
}

QKeyCombination normalised(QKeyCombination key)
{
    const Qt::Key code = key.key() == Qt::Key_Enter ? Qt::Key_Return : key.key();
    return QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, code);
}

} // namespace

class ChildWindow::EnterFilter : public QObject {
public:
    explicit EnterFilter(ChildWindow* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (normalised(key->keyCombination()) != QKeyCombination(Qt::Key_Return))
            return false;
        window_->focusNextField();
        return true;
    }

private:
    ChildWindow* window_;
};

ChildWindow::ChildWindow(MessageService& messages, const QString& caption, QSize initialSize,
                         Placement placement, QWidget* parent)
    : QWidget(parent)
    , messages_(messages)
    , initialSize_(initialSize)
    , placement_(placement)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    resize(initialSize);
    // Keys are previewed for the whole window before the focused field sees
    // them; the filter passes everything not aimed inside this window.
    qApp->installEventFilter(this);
}

ChildWindow::~ChildWindow() = default;

QMdiSubWindow* ChildWindow::mdiSubWindow() const
{
    return subWindow_.data();
}

void ChildWindow::setFixedPosition(std::function<QPoint(QSize)> position)
{
    fixedPosition_ = std::move(position);
}

QSize ChildWindow::mainClientSize(const QWidget* mainWindow)
{
    if (!mainWindow)
        return {};
    return mainWindow->size() - QSize(0, menuBarHeight(mainWindow));
}

QRect ChildWindow::placement(QSize client, int openChildren) const
{
    switch (placement_) {
    case Placement::Cascade: {
        const int width = client.width() - cascadeStepLeft * openChildren - cascadeWidthMargin;
        const int height = client.height() - cascadeStepTop * openChildren - heightMargin;
        return {cascadeStepLeft * openChildren, cascadeStepTop * openChildren,
                std::max(width, minimumCascadeWidth), std::max(height, minimumCascadeHeight)};
    }
    case Placement::Centred:
        return {halfRoundedUp(client.width() - initialSize_.width() - centredWidthMargin),
                halfRoundedUp(client.height() - initialSize_.height() - heightMargin),
                initialSize_.width(), initialSize_.height()};
    case Placement::Fixed:
        return {fixedPosition_ ? fixedPosition_(client) : QPoint(0, 0), initialSize_};
    }
    return {QPoint(0, 0), initialSize_};
}

QMdiSubWindow* ChildWindow::showInMdi(QMdiArea& area)
{
    auto* frame = new QMdiSubWindow;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWidget(this);
    area.addSubWindow(frame);
    subWindow_ = frame;
    initialSize_ = openingSize(*frame, initialSize_);

    // Moving marks the frame as placed, so the area's own placement keeps off.
    QRect place = placement(mainClientSize(area.window()), openChildrenOf(&area, frame));
    place.setSize(openingSize(*frame, place.size()));
    const QSize visible = area.viewport()->size();
    if (placement_ == Placement::Fixed) {
        // A computed place never puts the window beyond the area's bottom or
        // right edge, where the clerk could not see all of it.
        place.moveLeft(std::max(0, std::min(place.left(), visible.width() - place.width())));
        place.moveTop(std::max(0, std::min(place.top(), visible.height() - place.height())));
    } else if (placement_ == Placement::Cascade && !visible.isEmpty()) {
        // Panels beside the area take part of the main window's client:
        // a cascaded window ends at the area's right edge, not beyond it.
        place.setWidth(std::max(std::min(place.width(), visible.width() - place.left()), frame->minimumWidth()));
    }
    frame->setGeometry(place);

    connect(frame, &QMdiSubWindow::windowStateChanged, this, &ChildWindow::updateActivation);
    connect(&area, &QMdiArea::subWindowActivated, this, &ChildWindow::updateActivation);
    frame->show();
    // Again once the frame's own activation is over, unless another window
    // was made active meanwhile.
    QWidget* first = openingFocus();
    first->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, first, [first, frame = QPointer<QMdiSubWindow>(frame)] {
        if (frame && frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame)
            first->setFocus(Qt::OtherFocusReason);
    });
    updateActivation();
    return frame;
}

ModalResult ChildWindow::execModal(QWidget* owner)
{
    QPointer<QWidget> mainWindow = owner ? owner->window() : nullptr;
    modal_ = true;
    setParent(mainWindow, Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);

    QSize client;
    QPoint origin;
    if (mainWindow) {
        client = mainClientSize(mainWindow);
        origin = mainWindow->mapToGlobal(QPoint(0, menuBarHeight(mainWindow)));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        client = screen->availableSize();
        origin = screen->availableGeometry().topLeft();
    }
    initialSize_ = openingSize(*this, initialSize_);
    const QRect place = placement(client, openChildrenOf(mdiAreaOf(mainWindow), nullptr));
    resize(openingSize(*this, place.size()));
    move(origin + place.topLeft());

    ModalResult result = ModalResult::Cancel;
    QEventLoop loop;
    connect(this, &ChildWindow::finished, &loop, [&result, &loop](ModalResult answer) {
        result = answer;
        loop.quit();
    });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    raise();
    activateWindow();
    returnFocus(firstField_); // else Qt focuses a dialog's first control itself
    loop.exec(QEventLoop::DialogExec);
    // Back to the opener, as the window system would not do everywhere; its
    // activation is where it looks at what the dialog handed over.
    if (mainWindow && mainWindow->isVisible())
        mainWindow->activateWindow();
    return result;
}

void ChildWindow::closeWindow()
{
    if (subWindow_)
        subWindow_->close();
    else
        close();
}

void ChildWindow::done(ModalResult result)
{
    result_ = result;
    closeWindow();
}

void ChildWindow::closeEvent(QCloseEvent* event)
{
    if (!queryClose()) {
        result_ = ModalResult::None;
        event->ignore();
        return;
    }
    event->accept();
    emit finished(result_ == ModalResult::None ? ModalResult::Cancel : result_);
}

void ChildWindow::bindKey(QKeyCombination key, std::function<void()> action)
{
    keys_.insert(normalised(key), std::move(action));
}

void ChildWindow::unbindKey(QKeyCombination key)
{
    keys_.remove(normalised(key));
}

QPushButton* ChildWindow::addKeyButton(const QString& caption, QKeyCombination key,
                                       std::function<void()> action)
{
    auto* button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    bindKey(key, [this, button = QPointer<QPushButton>(button)] {
        if (button && button->isEnabled() && button->isVisibleTo(this))
            button->click();
    });
    return button;
}

bool ChildWindow::ownsKeyTarget(QObject* receiver) const
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !isVisible() || !isEnabled())
        return false;
    if (isInside(widget))
        return true;
    // Nothing inside may take the focus (every button disabled): the keys
    // then go to the main window or the area holding this one, and the
    // active window still answers them, unless the clerk stands on another
    // control of the main window.
    const QWidget* frame = subWindow_ ? static_cast<const QWidget*>(subWindow_.data()) : this;
    if (!widget->isAncestorOf(frame) || !isEffectivelyActive())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    return !focus || focus->isAncestorOf(frame);
}

bool ChildWindow::isInside(const QWidget* widget) const
{
    return widget == this || widget == subWindow_ || isAncestorOf(widget);
}

std::function<void()> ChildWindow::keyAction(QKeyCombination key) const
{
    if (const auto binding = keys_.constFind(key); binding != keys_.cend())
        return binding.value();
    auto targets = mnemonicTargets(*this, key);
    if (targets.isEmpty())
        return {};
    return [targets = std::move(targets)] { activateMnemonic(targets); };
}

bool ChildWindow::commitPendingEdit()
{
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* widget = focus; widget && isInside(widget); widget = widget->parentWidget()) {
        PendingEditEvent pending;
        QCoreApplication::sendEvent(widget, &pending);
        if (pending.isAccepted())
            return !pending.isRefused();
        if (widget == this)
            break;
    }
    return true;
}

bool ChildWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    if (!ownsKeyTarget(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QKeyCombination combination = normalised(key->keyCombination());
    const auto action = keyAction(combination);
    if (!action)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Qt offers the override to the focused control first and then to
        // its containers: a control that accepts it keeps the key (an open
        // cell editor its Esc). Reaching the window unclaimed, the key is
        // the window's, and claiming it here keeps the main window's
        // shortcuts and menu letters from taking it.
        const bool claimPoint = watched == this || watched == subWindow_ || !isInside(static_cast<QWidget*>(watched));
        if (!claimPoint) {
            claimed_.reset();
            return false;
        }
        claimed_ = combination;
        event->accept();
        return true;
    }
    if (claimed_ != combination)
        return false;
    claimed_.reset();
    if (!key->isAutoRepeat() && commitPendingEdit())
        action();
    return true;
}

void ChildWindow::moveFocusOnEnter(QWidget* fieldOrContainer)
{
    if (!enterFilter_)
        enterFilter_ = new EnterFilter(this);
    fieldOrContainer->installEventFilter(enterFilter_);
}

void ChildWindow::focusNextField()
{
    focusNextChild();
}

bool ChildWindow::isEffectivelyActive() const
{
    if (!isVisible())
        return false;
    if (subWindow_) {
        const QMdiArea* area = subWindow_->mdiArea();
        return area && area->activeSubWindow() == subWindow_ && subWindow_->isActiveWindow();
    }
    return isActiveWindow();
}

void ChildWindow::updateActivation()
{
    const bool nowActive = isEffectivelyActive();
    if (nowActive == active_)
        return;
    active_ = nowActive;
    if (!nowActive)
        return;
    onActivated();
    emit activated();
}

bool ChildWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        updateActivation();
    return handled;
}

void ChildWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        updateActivation();
}

void ChildWindow::setFirstField(QWidget* field)
{
    firstField_ = field;
}

QWidget* ChildWindow::firstField() const
{
    return firstField_.data();
}

QWidget* ChildWindow::openingFocus()
{
    if (firstField_)
        return firstField_;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return this;
}

void ChildWindow::refuse(QWidget* field, const QString& text)
{
    messages_.error(windowTitle(), text);
    returnFocus(field);
}

void ChildWindow::refuse(QAbstractItemView* grid, const QModelIndex& cell, const QString& text)
{
    messages_.error(windowTitle(), text);
    returnFocus(grid, cell);
}

} // namespace widgets
