#pragma once
// A check box bound to an "S"/"N" field (the stored values can be changed).
// A click writes at once, so the field's change handler runs while the
// clerk is still on the box. Any other stored value shows unchecked.

#include "platform/widgets/editors/FieldLink.h"

#include <QCheckBox>

namespace editors {

class FieldCheckBox : public QCheckBox, public FieldEditor {
    Q_OBJECT

public:
    explicit FieldCheckBox(QWidget* parent = nullptr);
    explicit FieldCheckBox(const QString& text, QWidget* parent = nullptr);

    void setField(dataset::RecordSet* set, const QString& fieldName);
    FieldLink& fieldLink() override { return link_; }
    void setValues(const QString& checked, const QString& unchecked);
    QString value() const { return isChecked() ? checkedValue_ : uncheckedValue_; }
    void setReadOnlyMode(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    void onClicked(bool checked);

    FieldLink link_;
    QString checkedValue_ = QStringLiteral("S");
    QString uncheckedValue_ = QStringLiteral("N");
    bool readOnlyMode_ = false;
};

} // namespace editors
