#include "platform/widgets/editors/FieldLookupCombo.h"

#include "platform/dataset/RecordSet.h"

#include <QKeyEvent>

namespace editors {

namespace {

// Keys arrive from different sources (an integer column against a text
// parameter, CHAR codes against typed text): compare them as the plain form
// the field would show.
bool sameKey(const db::Value& a, const db::Value& b)
{
    if (a.isNull() || b.isNull())
        return false;
    if (a == b)
        return true;
    return a.toText() == b.toText();
}

} // namespace

FieldLookupCombo::FieldLookupCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    link_.setEditor(this);
    connect(&link_, &FieldLink::valueChanged, this, &FieldLookupCombo::showValue);
    connect(this, &QComboBox::activated, this, &FieldLookupCombo::onActivated);
}

void FieldLookupCombo::setField(dataset::RecordSet* set, const QString& fieldName) { link_.bind(set, fieldName); }

void FieldLookupCombo::setListSource(dataset::RecordSet* list, const QString& keyField, const QString& listField)
{
    if (list_)
        disconnect(list_, nullptr, this, nullptr);
    list_ = list;
    listKeyField_ = keyField;
    listField_ = listField;
    if (list) {
        connect(list, &dataset::RecordSet::layoutReset, this, &FieldLookupCombo::rebuildFromList);
        connect(list, &dataset::RecordSet::rowInserted, this, &FieldLookupCombo::rebuildFromList);
        connect(list, &dataset::RecordSet::rowRemoved, this, &FieldLookupCombo::rebuildFromList);
        connect(list, &dataset::RecordSet::rowChanged, this, &FieldLookupCombo::rebuildFromList);
    }
    rebuildFromList();
}

void FieldLookupCombo::rebuildFromList()
{
    const db::Value shown = keyValue();
    const QSignalBlocker block(this);
    clear();
    keys_.clear();
    if (!list_ || !list_->isActive())
        return;
    const int keyIndex = list_->fieldIndex(listKeyField_);
    const int nameIndex = list_->fieldIndex(listField_);
    if (keyIndex < 0 || nameIndex < 0)
        return;
    const int rows = list_->recordCount();
    keys_.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        keys_.push_back(list_->valueAt(row, keyIndex));
        addItem(list_->valueAt(row, nameIndex).toText());
    }
    if (link_.isBound())
        showValue();
    else
        showKey(shown);
}

void FieldLookupCombo::setItems(const QStringList& captions, const QStringList& values)
{
    setListSource(nullptr, QString(), QString());
    const QSignalBlocker block(this);
    clear();
    keys_.clear();
    const QStringList& stored = values.isEmpty() ? captions : values;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        addItem(captions.at(i));
        keys_.push_back(db::Value(stored.value(i)));
    }
    showValue();
}

db::Value FieldLookupCombo::keyValue() const
{
    const int i = currentIndex();
    return i >= 0 && i < static_cast<int>(keys_.size()) ? keys_[static_cast<size_t>(i)] : db::Value();
}

void FieldLookupCombo::setKeyValue(const db::Value& key)
{
    showKey(key);
    positionList(key);
}

void FieldLookupCombo::showKey(const db::Value& key)
{
    int found = -1;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (sameKey(keys_[i], key)) {
            found = static_cast<int>(i);
            break;
        }
    const QSignalBlocker block(this);
    setCurrentIndex(found);
}

void FieldLookupCombo::setReadOnlyMode(bool on)
{
    readOnlyMode_ = on;
    showValue();
}

void FieldLookupCombo::showValue()
{
    const dataset::Field* f = link_.field();
    setEnabled(!readOnlyMode_ && !(link_.isBound() && (!f || f->isReadOnly())));
    if (!link_.isBound())
        return;
    const db::Value key = f && link_.hasRow() ? f->value() : db::Value();
    showKey(key);
    positionList(key);
}

void FieldLookupCombo::positionList(const db::Value& key)
{
    if (!positionsList_ || !list_ || !list_->isActive() || key.isNull() || listKeyField_.isEmpty())
        return;
    const dataset::Field* keyField = list_->findField(listKeyField_);
    if (!keyField || sameKey(keyField->value(), key) || list_->state() != dataset::State::Browse)
        return;
    try {
        if (!list_->locate(listKeyField_, key)) // the same key typed another way
            list_->locate(listKeyField_, db::Value(key.toText()));
    } catch (const dataset::Abort&) {
    } catch (const dataset::DataError& e) {
        link_.report(e);
    }
}

void FieldLookupCombo::onActivated(int index)
{
    const db::Value key = index >= 0 && index < static_cast<int>(keys_.size()) ? keys_[static_cast<size_t>(index)] : db::Value();
    if (link_.isBound()) {
        const bool ok = link_.write([&](dataset::Field& f) { f.setValue(key); });
        showValue();
        if (!ok)
            return;
    } else {
        positionList(key);
    }
    emit itemChosen(index);
}

void FieldLookupCombo::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && link_.enterMovesFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focusNext(this);
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace editors
