#pragma once
// A window sends this to the control that has the focus before one of its
// keys acts, so that the action reads what the clerk sees: a control still
// holding a typed value (a grid cell being edited) writes it into its field
// and accepts the event, or marks it refused when the field would not take
// the value (its own message has then been shown and the action must wait).
// Header only, so that the controls need no link to the window layer.

#include <QEvent>

namespace widgets {

class PendingEditEvent : public QEvent {
public:
    static Type eventType()
    {
        static const Type type = static_cast<Type>(registerEventType());
        return type;
    }

    PendingEditEvent() : QEvent(eventType()) { ignore(); }

    void written() { accept(); }
    void refuse()
    {
        refused_ = true;
        accept();
    }
    bool isRefused() const { return refused_; }

private:
    bool refused_ = false;
};

} // namespace widgets
