#include "platform/widgets/editors/FieldMemo.h"

#include "platform/dataset/RecordSet.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTextCursor>

namespace editors {

FieldMemo::FieldMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    // Whoever posts the row gets what was typed here, written first.
    link_.setEditor(this);
    connect(&link_, &FieldLink::commitRequested, this, [this] { commit(); });
    // Keyboard first: Tab leaves the memo instead of typing a tab.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &FieldMemo::onTextChanged);
    connect(&link_, &FieldLink::valueChanged, this, &FieldMemo::showValue);
}

void FieldMemo::setField(dataset::RecordSet* set, const QString& fieldName)
{
    pending_ = false;
    link_.bind(set, fieldName);
}

void FieldMemo::setPlainLineLimit(int characters)
{
    lineLimit_ = std::max(0, characters);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    onTextChanged();
}

void FieldMemo::setReadOnlyMode(bool on)
{
    readOnlyMode_ = on;
    showValue();
}

void FieldMemo::setTextQuietly(const QString& text)
{
    showing_ = true;
    setPlainText(text);
    moveCursor(QTextCursor::End);
    showing_ = false;
}

void FieldMemo::showValue()
{
    pending_ = false;
    const dataset::Field* f = link_.field();
    const bool readOnly = readOnlyMode_ || (link_.isBound() && (!f || f->isReadOnly()));
    if (readOnly != isReadOnly()) {
        setReadOnly(readOnly);
        applyReadOnlyLook(this, readOnly);
    }
    if (!link_.isBound())
        return;
    setTextQuietly(f && link_.hasRow() ? f->asText() : QString());
}

void FieldMemo::onTextChanged()
{
    if (showing_)
        return;
    if (lineLimit_ > 0) {
        QString text = toPlainText();
        const QString flat = text.replace(u'\n', u' ').replace(u'\r', u' ').left(lineLimit_);
        if (flat != toPlainText()) {
            const int cursor = std::min(textCursor().position(), static_cast<int>(flat.size()));
            showing_ = true;
            setPlainText(flat);
            QTextCursor c = textCursor();
            c.setPosition(cursor);
            setTextCursor(c);
            showing_ = false;
        }
    }
    if (pending_ || !link_.isBound())
        return;
    const QString typed = toPlainText();
    const int cursor = textCursor().position();
    if (!link_.startEdit()) {
        showValue();
        return;
    }
    if (toPlainText() != typed) {
        setTextQuietly(typed);
        QTextCursor c = textCursor();
        c.setPosition(cursor);
        setTextCursor(c);
    }
    pending_ = true;
}

bool FieldMemo::commit()
{
    if (!pending_)
        return true;
    pending_ = false;
    const QString typed = toPlainText();
    const bool ok = link_.write([&](dataset::Field& f) { f.setText(typed); });
    showValue();
    return ok;
}

void FieldMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        commit();
}

void FieldMemo::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && lineLimit_ > 0) {
        // No line break; the key walks on to the next field instead.
        if (!commit())
            return;
        if (link_.enterMovesFocus())
            focusNext(this);
        else
            event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Escape && pending_) {
        showValue();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace editors
