#pragma once
// A drop-down bound to a field, in one of two modes.
// Lookup: the items are the rows of a list record set; the field stores the
// list's key and the box shows the list's name for it. The list's cursor
// follows the chosen key, because windows read the list's current row (and
// hang dependent lists on it). Unbound, the box just positions the list.
// Plain: a string list; the field stores the chosen text (or the value given
// for it), or, unbound, the window reads currentIndex()/currentText().
// A choice writes at once.

#include "platform/db/Value.h"
#include "platform/widgets/editors/FieldLink.h"

#include <QComboBox>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace editors {

class FieldLookupCombo : public QComboBox, public FieldEditor {
    Q_OBJECT

public:
    explicit FieldLookupCombo(QWidget* parent = nullptr);

    void setField(dataset::RecordSet* set, const QString& fieldName);
    FieldLink& fieldLink() override { return link_; }

    void setListSource(dataset::RecordSet* list, const QString& keyField, const QString& listField);
    dataset::RecordSet* listSource() const { return list_; }
    // Off: the list's cursor stays where it is.
    void setPositionsList(bool on) { positionsList_ = on; }

    void setItems(const QStringList& captions, const QStringList& values = {});

    // The key (lookup) or stored value (plain) of the shown item; NULL when none.
    db::Value keyValue() const;
    void setKeyValue(const db::Value& key);
    void setReadOnlyMode(bool on);

signals:
    // The clerk chose an item (after writing it, when bound).
    void itemChosen(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildFromList();
    void showValue();
    void showKey(const db::Value& key);
    void onActivated(int index);
    void positionList(const db::Value& key);

    FieldLink link_;
    QPointer<dataset::RecordSet> list_;
    QString listKeyField_;
    QString listField_;
    bool positionsList_ = true;
    std::vector<db::Value> keys_;
    bool readOnlyMode_ = false;
};

} // namespace editors
