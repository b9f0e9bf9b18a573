#pragma once
// A row of buttons over a record set: first, prior, next, last, insert,
// delete, post, cancel (each shown or hidden by the window). Buttons are
// enabled by the set's state and position. Before acting, the focused
// editor's pending input is written, as a post from the keyboard would.
// Refusals of handlers (Abort) are silent; the set's DataError goes to the
// error reporter.

#include "platform/widgets/editors/FieldLink.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QToolButton;

namespace editors {

class Navigator : public QWidget {
    Q_OBJECT

public:
    enum Button {
        First = 0x01,
        Prior = 0x02,
        Next = 0x04,
        Last = 0x08,
        Insert = 0x10,
        Delete = 0x20,
        Post = 0x40,
        Cancel = 0x80,
    };
    Q_DECLARE_FLAGS(Buttons, Button)
    static constexpr Buttons allButtons() { return Buttons(0xff); }

    explicit Navigator(QWidget* parent = nullptr);

    void setRecordSet(dataset::RecordSet* set);
    dataset::RecordSet* recordSet() const { return set_; }
    void setVisibleButtons(Buttons buttons);
    Buttons visibleButtons() const { return visible_; }
    QToolButton* button(Button which) const;

    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
    // Asked before a delete; false keeps the row. None: no question.
    void setConfirmDelete(std::function<bool()> confirm) { confirmDelete_ = std::move(confirm); }

    // What a click on the button does (windows bind keys to these as well).
    void trigger(Button which);

signals:
    void triggered(editors::Navigator::Button which);

private:
    void updateButtons();

    QPointer<dataset::RecordSet> set_;
    Buttons visible_ = allButtons();
    std::array<QToolButton*, 8> buttons_{};
    ErrorReporter reporter_;
    std::function<bool()> confirmDelete_;
};

} // namespace editors

Q_DECLARE_OPERATORS_FOR_FLAGS(editors::Navigator::Buttons)
