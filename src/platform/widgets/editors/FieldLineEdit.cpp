#include "platform/widgets/editors/FieldLineEdit.h"

#include "platform/dataset/RecordSet.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace editors {

namespace {

// The plain form has the clerk's decimal separator and no grouping.
const QString editPattern = QStringLiteral("0.####");

} // namespace

FieldLineEdit::FieldLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Whoever posts the row gets what was typed here, written first.
    link_.setEditor(this);
    connect(&link_, &FieldLink::commitRequested, this, [this] { commit(); });
    connect(&link_, &FieldLink::valueChanged, this, &FieldLineEdit::showValue);
    connect(&link_, &FieldLink::rowFieldChanged, this, [this] {
        if (!pending_)
            showValue();
    });
    connect(this, &QLineEdit::textEdited, this, &FieldLineEdit::onTextEdited);
}

void FieldLineEdit::setField(dataset::RecordSet* set, const QString& fieldName)
{
    pending_ = false;
    link_.bind(set, fieldName);
}

void FieldLineEdit::setEditMask(const QString& mask)
{
    maskOverride_ = mask;
    hasMaskOverride_ = !mask.isEmpty();
    showValue();
}

void FieldLineEdit::setReadOnlyMode(bool on)
{
    readOnlyMode_ = on;
    showValue();
}

QString FieldLineEdit::editText(const dataset::Field& f) const
{
    if (f.isNull())
        return QString();
    switch (f.type()) {
    case dataset::FieldType::Integer: return QString::number(f.asInt());
    case dataset::FieldType::Amount:
    case dataset::FieldType::Float: return formatAmount(f.asAmount(), editPattern, link_.separators());
    default: return f.asText();
    }
}

void FieldLineEdit::applyFieldProperties()
{
    const dataset::Field* f = link_.field();

    const QString maskText = hasMaskOverride_ ? maskOverride_ : (f ? f->editMask() : QString());
    const EditMask mask = parseEditMask(maskText);
    if (mask.inputMask != mask_.inputMask || mask.pattern != mask_.pattern) {
        mask_ = mask;
        setInputMask(mask_.inputMask);
        delete validator();
        setValidator(mask_.pattern.isEmpty() ? nullptr : new MaskValidator(mask_, this));
    }

    if (!mask_.usesInputMask()) {
        int length = f && f->size() > 0 && !f->isNumeric() ? f->size() : 32767;
        if (!mask_.isEmpty())
            length = std::min(length, mask_.positions);
        setMaxLength(length);
    }

    const bool numeric = f && f->isNumeric();
    setAlignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);

    const bool readOnly = readOnlyMode_ || (link_.isBound() && (!f || f->isReadOnly()));
    if (readOnly != isReadOnly()) {
        setReadOnly(readOnly);
        applyReadOnlyLook(this, readOnly);
    }
}

void FieldLineEdit::showValue()
{
    pending_ = false;
    applyFieldProperties();
    if (!link_.isBound())
        return;
    const dataset::Field* f = link_.field();
    QString text;
    if (f && link_.hasRow())
        text = hasFocus() || mask_.usesInputMask() ? editText(*f) : f->displayText(link_.separators());
    showing_ = true;
    setText(text);
    setModified(false);
    showing_ = false;
}

QString FieldLineEdit::typedValue() const
{
    if (mask_.usesInputMask())
        return mask_.valueOf(displayText(), mask_.blank);
    return text();
}

void FieldLineEdit::onTextEdited()
{
    if (showing_ || pending_ || !link_.isBound())
        return;
    // Entering edit may show the row again (or a new one, on an empty set);
    // what the clerk just typed survives it.
    const QString typed = text();
    const int cursor = cursorPosition();
    if (!link_.startEdit()) {
        showValue();
        return;
    }
    if (text() != typed) {
        showing_ = true;
        setText(typed);
        setCursorPosition(cursor);
        showing_ = false;
    }
    pending_ = true;
}

bool FieldLineEdit::commit()
{
    if (!pending_)
        return true;
    pending_ = false;
    const QString typed = typedValue();
    const bool ok = link_.write([&](dataset::Field& f) { f.setDisplayText(typed, link_.separators()); });
    showValue();
    if (ok)
        emit committed();
    return ok;
}

void FieldLineEdit::focusInEvent(QFocusEvent* event)
{
    if (!pending_ && event->reason() != Qt::PopupFocusReason)
        showValue();
    QLineEdit::focusInEvent(event);
}

void FieldLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    commit();
    showValue();
    emit left();
}

void FieldLineEdit::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Refused input keeps the focus here; otherwise the key goes on to
        // whoever walks the fields (this editor, or the window's filter).
        if (!commit()) {
            event->accept();
            return;
        }
        if (link_.enterMovesFocus()) {
            focusNext(this);
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (plain && event->key() == Qt::Key_Escape && pending_) {
        showValue();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace editors
