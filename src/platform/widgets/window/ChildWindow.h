#pragma once
// The base of every working window. One class serves both ways a window is
// shown: as a child of the main window's MDI area or as a modal dialog over
// the main window. It starts at the size its constructor gives (raised to
// what its contents need), with the focus on its first field, places
// itself by its rule, frees itself when closed, and offers what every window
// repeats: keys bound to the buttons that name them, Enter walking the header
// and foot fields, and an activation hook where hand-over slots are read.

#include <QHash>
#include <QKeyCombination>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractItemView;
class QMdiArea;
class QMdiSubWindow;
class QModelIndex;
class QPushButton;

namespace widgets {

class MessageService;

enum class Placement {
    // Document, search and consultation windows: each new one a step down
    // and to the right of the previous, sized to the client area.
    Cascade,
    // Dialogs and report windows: centred in the main window's client area.
    Centred,
    // A position computed from the client area (setFixedPosition).
    Fixed,
};

enum class ModalResult { None, Ok, Cancel, Abort };

class ChildWindow : public QWidget {
    Q_OBJECT

public:
    ChildWindow(MessageService& messages, const QString& caption, QSize initialSize,
                Placement placement, QWidget* parent = nullptr);
    ~ChildWindow() override;

    // A window is shown once, one way or the other.
    // Adds the window to the area, placed by its rule, and shows it.
    QMdiSubWindow* showInMdi(QMdiArea& area);
    // Shows the window as an application-modal dialog over the main window
    // that holds `owner` (which may be null) and returns when it closes: the
    // result given to done(), or Cancel when it was closed otherwise. The
    // window may already be freed when this returns.
    ModalResult execModal(QWidget* owner);

    bool isModalDialog() const { return modal_; }
    QMdiSubWindow* mdiSubWindow() const;
    MessageService& messages() const { return messages_; }
    QSize initialSize() const { return initialSize_; }

    // For Placement::Fixed; `position` receives the main window's client size.
    void setFixedPosition(std::function<QPoint(QSize mainClient)> position);

    // The main window's client area as the placement rules count it: the
    // whole window below its menu bar, panels and status bar included.
    static QSize mainClientSize(const QWidget* mainWindow);

    // `key` acts exactly as registered: F2 only without Shift, Ctrl or Alt,
    // Shift+F12 only with Shift. The window sees the key before the field
    // that has the focus (a grid does not start editing on F2, the main
    // menu's shortcuts do not take it), wherever the focus is inside the
    // window, and also when nothing in the active window has the focus; a
    // held key acts once. Binding a key again replaces its action.
    // A control that claims the key's shortcut override keeps it: an open
    // cell editor or list keeps its Esc. Before the action runs, the focused
    // control writes a value it still holds (PendingEditEvent); a refused
    // value stops the action. Alt+<letter> of the window's own buttons and
    // labels acts on them before the main window's menus see the letter.
    void bindKey(QKeyCombination key, std::function<void()> action);
    void unbindKey(QKeyCombination key);
    // A button captioned with its key ("F2: Grabar") whose key clicks it:
    // both run `action`, and the key does nothing while the button is
    // disabled or hidden. The caller puts the button in a layout.
    QPushButton* addKeyButton(const QString& caption, QKeyCombination key,
                              std::function<void()> action);
    // Enter (without modifiers) moves the focus to the next field in focus
    // order. Given a single field, Enter never reaches that field; given a
    // container, Enter moves on from any field inside it, also fields added
    // later, that does not use Enter itself (a memo does).
    void moveFocusOnEnter(QWidget* fieldOrContainer);
    void focusNextField();

    // --- focus and size -------------------------------------------------------------
    // The field that has the focus when the window opens, in the MDI area or
    // as a dialog; without one, the first field in focus order, and in an
    // MDI window with nothing to focus (every button disabled) the window
    // itself, so that its keys still reach it.
    void setFirstField(QWidget* field);
    QWidget* firstField() const;
    // A refusal: the text in an error box titled with the window's caption,
    // then the focus back on the field, or on the cell of a grid, that
    // caused it, wherever the key or the box would have left it.
    void refuse(QWidget* field, const QString& text);
    void refuse(QAbstractItemView* grid, const QModelIndex& cell, const QString& text);

public slots:
    // Closes the window, or its MDI frame; queryClose() may refuse.
    void closeWindow();
    // Closes with a result for the caller of execModal().
    void done(ModalResult result);

signals:
    // The window became the active MDI child or the active window: when it
    // is first shown, when the user comes back to it from another child or
    // another application, when a modal dialog it opened closes. Whether
    // that last one comes before or after execModal() returns is up to the
    // window system: what a modal dialog hands over is read after
    // execModal(), not in the activation handler.
    void activated();
    void finished(ModalResult result);

protected:
    virtual void onActivated() {}
    // Asked before the window closes; false keeps it open.
    virtual bool queryClose() { return true; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class EnterFilter;

    QRect placement(QSize mainClient, int openChildren) const;
    bool ownsKeyTarget(QObject* receiver) const;
    bool isInside(const QWidget* widget) const;
    std::function<void()> keyAction(QKeyCombination key) const;
    // False when the focused control refused the value it was holding.
    bool commitPendingEdit();
    void updateActivation();
    bool isEffectivelyActive() const;

    MessageService& messages_;
    QSize initialSize_;
    Placement placement_;
    std::function<QPoint(QSize)> fixedPosition_;
    QPointer<QMdiSubWindow> subWindow_;
    QWidget* openingFocus();
    QPointer<QWidget> firstField_;
    QHash<QKeyCombination, std::function<void()>> keys_;
    // The key whose shortcut override reached the window unclaimed; its
    // press is the window's.
    std::optional<QKeyCombination> claimed_;
    EnterFilter* enterFilter_ = nullptr;
    ModalResult result_ = ModalResult::None;
    bool modal_ = false;
    bool active_ = false;
};

} // namespace widgets
