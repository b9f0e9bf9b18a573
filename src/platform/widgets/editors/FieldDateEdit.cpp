#include "platform/widgets/editors/FieldDateEdit.h"

#include "platform/dataset/RecordSet.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace editors {

namespace {

const QDate emptyDate(1752, 9, 14);

} // namespace

FieldDateEdit::FieldDateEdit(QWidget* parent) : QDateEdit(parent)
{
    // Whoever posts the row gets what was typed here, written first.
    link_.setEditor(this);
    connect(&link_, &FieldLink::commitRequested, this, [this] { commit(); });
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setMinimumDate(emptyDate);
    setMaximumDate(QDate(9999, 12, 31));
    // A blank, not an empty string: an empty special text is not shown at all.
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    setDate(emptyDate);
    connect(this, &QDateEdit::dateChanged, this, &FieldDateEdit::onDateChanged);
    connect(&link_, &FieldLink::valueChanged, this, &FieldDateEdit::showValue);
    // A day picked in the calendar is a finished entry; the edit takes the
    // date after this signal, hence the deferred commit.
    connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] {
        QTimer::singleShot(0, this, [this] { commit(); });
    });
}

void FieldDateEdit::setField(dataset::RecordSet* set, const QString& fieldName)
{
    pending_ = false;
    link_.bind(set, fieldName);
}

std::optional<QDate> FieldDateEdit::dateValue() const
{
    if (date() == emptyDate)
        return std::nullopt;
    return date();
}

void FieldDateEdit::setDateValue(const std::optional<QDate>& value)
{
    showing_ = true;
    setDate(value && value->isValid() ? *value : emptyDate);
    showing_ = false;
}

void FieldDateEdit::setReadOnlyMode(bool on)
{
    readOnlyMode_ = on;
    showValue();
}

void FieldDateEdit::showValue()
{
    pending_ = false;
    const dataset::Field* f = link_.field();
    const bool readOnly = readOnlyMode_ || (link_.isBound() && (!f || f->isReadOnly()));
    if (readOnly != isReadOnly()) {
        setReadOnly(readOnly);
        setButtonSymbols(readOnly ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
        applyReadOnlyLook(this, readOnly);
    }
    if (!link_.isBound())
        return;
    setDateValue(f && link_.hasRow() && !f->isNull() ? std::optional<QDate>(f->asDate()) : std::nullopt);
}

void FieldDateEdit::onDateChanged()
{
    if (showing_ || pending_ || !link_.isBound())
        return;
    const QDate typed = date();
    if (!link_.startEdit()) {
        showValue();
        return;
    }
    setDateValue(typed);
    pending_ = true;
}

bool FieldDateEdit::commit()
{
    if (!pending_)
        return true;
    pending_ = false;
    const std::optional<QDate> typed = dateValue();
    const bool ok = link_.write([&](dataset::Field& f) { f.setValue(typed ? db::Value(*typed) : db::Value()); });
    showValue();
    if (ok)
        emit committed();
    return ok;
}

void FieldDateEdit::focusOutEvent(QFocusEvent* event)
{
    QDateEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        commit();
}

void FieldDateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        QDateEdit::keyPressEvent(event); // finishes the section being typed
        const bool ok = commit();
        if (!ok || link_.enterMovesFocus())
            event->accept();
        if (ok && link_.enterMovesFocus())
            focusNext(this);
        return;
    }
    // A date box cannot be emptied section by section: Delete over the whole
    // selected date empties it.
    if (plain && event->key() == Qt::Key_Delete && !isReadOnly() && lineEdit()->hasSelectedText()
        && lineEdit()->selectedText() == lineEdit()->text()) {
        setDate(emptyDate);
        return;
    }
    if (plain && event->key() == Qt::Key_Escape && pending_) {
        showValue();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace editors
