#pragma once
// A titled group of radio buttons bound to a field through a value list
// (captions shown, values stored; without values the captions are stored),
// or used alone with itemIndex(). A click writes at once.

#include "platform/widgets/editors/FieldLink.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace editors {

class FieldRadioGroup : public QGroupBox, public FieldEditor {
    Q_OBJECT

public:
    explicit FieldRadioGroup(const QString& title = QString(), QWidget* parent = nullptr);

    void setField(dataset::RecordSet* set, const QString& fieldName);
    FieldLink& fieldLink() override { return link_; }

    void setItems(const QStringList& captions, const QStringList& values = {});
    void setColumns(int columns);
    int count() const { return static_cast<int>(captions_.size()); }
    QRadioButton* button(int index) const;

    // -1 when no item is chosen.
    int itemIndex() const;
    void setItemIndex(int index);
    QString value() const; // the stored value of the chosen item, "" when none
    void setReadOnlyMode(bool on);

signals:
    // The clerk chose an item (after writing it, when bound).
    void itemChosen(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void showValue();
    void onClicked(int index);

    FieldLink link_;
    QStringList captions_;
    QStringList values_;
    int columns_ = 1;
    bool readOnlyMode_ = false;
    QButtonGroup* group_;
    QGridLayout* layout_;
};

} // namespace editors
