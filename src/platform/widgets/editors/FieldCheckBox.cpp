#include "platform/widgets/editors/FieldCheckBox.h"

#include "platform/dataset/RecordSet.h"

#include <QKeyEvent>

namespace editors {

FieldCheckBox::FieldCheckBox(QWidget* parent) : FieldCheckBox(QString(), parent) {}

FieldCheckBox::FieldCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    link_.setEditor(this, [this] { return QCheckBox::text(); });
    connect(&link_, &FieldLink::valueChanged, this, &FieldCheckBox::showValue);
    connect(this, &QCheckBox::clicked, this, &FieldCheckBox::onClicked);
}

void FieldCheckBox::setField(dataset::RecordSet* set, const QString& fieldName) { link_.bind(set, fieldName); }

void FieldCheckBox::setValues(const QString& checked, const QString& unchecked)
{
    checkedValue_ = checked;
    uncheckedValue_ = unchecked;
    showValue();
}

void FieldCheckBox::setReadOnlyMode(bool on)
{
    readOnlyMode_ = on;
    showValue();
}

void FieldCheckBox::showValue()
{
    if (!link_.isBound()) {
        setEnabled(!readOnlyMode_);
        return;
    }
    const dataset::Field* f = link_.field();
    setEnabled(!readOnlyMode_ && f && !f->isReadOnly());
    const QSignalBlocker block(this);
    setChecked(f && link_.hasRow() && f->asText() == checkedValue_);
}

void FieldCheckBox::onClicked(bool checked)
{
    if (!link_.isBound())
        return;
    const QString stored = checked ? checkedValue_ : uncheckedValue_;
    link_.write([&](dataset::Field& f) { f.setText(stored); });
    showValue();
}

void FieldCheckBox::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && link_.enterMovesFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focusNext(this);
        return;
    }
    QCheckBox::keyPressEvent(event);
}

} // namespace editors
