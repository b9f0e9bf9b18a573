#include "platform/widgets/editors/FieldRadioGroup.h"

#include "platform/dataset/RecordSet.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>

namespace editors {

FieldRadioGroup::FieldRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
    , group_(new QButtonGroup(this))
    , layout_(new QGridLayout(this))
{
    connect(group_, &QButtonGroup::idClicked, this, &FieldRadioGroup::onClicked);
    link_.setEditor(this, [this] { return QGroupBox::title(); });
    connect(&link_, &FieldLink::valueChanged, this, &FieldRadioGroup::showValue);
}

void FieldRadioGroup::setField(dataset::RecordSet* set, const QString& fieldName) { link_.bind(set, fieldName); }

void FieldRadioGroup::setItems(const QStringList& captions, const QStringList& values)
{
    captions_ = captions;
    values_ = values.isEmpty() ? captions : values;
    rebuild();
}

void FieldRadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    rebuild();
}

QRadioButton* FieldRadioGroup::button(int index) const { return qobject_cast<QRadioButton*>(group_->button(index)); }

void FieldRadioGroup::rebuild()
{
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    // Items fill the columns top to bottom, as a radio group lays them out.
    const int rows = (count() + columns_ - 1) / columns_;
    // Buttons made after the window's other fields still take the group's
    // place in the focus order, not the end of it; Qt orders only widgets
    // that take the focus, so the box takes it for the while.
    const Qt::FocusPolicy ownPolicy = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget* previous = this;
    for (int i = 0; i < count(); ++i) {
        auto* b = new QRadioButton(captions_.at(i), this);
        group_->addButton(b, i);
        layout_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        QWidget::setTabOrder(previous, b);
        previous = b;
    }
    setFocusPolicy(ownPolicy);
    showValue();
}

int FieldRadioGroup::itemIndex() const { return group_->checkedId(); }

void FieldRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(false);
    group_->setExclusive(true);
}

QString FieldRadioGroup::value() const
{
    const int i = itemIndex();
    return i >= 0 && i < values_.size() ? values_.at(i) : QString();
}

void FieldRadioGroup::setReadOnlyMode(bool on)
{
    readOnlyMode_ = on;
    showValue();
}

void FieldRadioGroup::showValue()
{
    const dataset::Field* f = link_.field();
    const bool readOnly = readOnlyMode_ || (link_.isBound() && (!f || f->isReadOnly()));
    for (QAbstractButton* b : group_->buttons())
        b->setEnabled(!readOnly);
    if (!link_.isBound())
        return;
    setItemIndex(f && link_.hasRow() ? static_cast<int>(values_.indexOf(f->asText())) : -1);
}

void FieldRadioGroup::onClicked(int index)
{
    if (link_.isBound()) {
        const QString stored = values_.value(index);
        const bool ok = link_.write([&](dataset::Field& f) { f.setText(stored); });
        showValue();
        if (!ok)
            return;
    }
    emit itemChosen(index);
}

void FieldRadioGroup::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && link_.enterMovesFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focusNext(this);
        return;
    }
    QGroupBox::keyPressEvent(event);
}

} // namespace editors
