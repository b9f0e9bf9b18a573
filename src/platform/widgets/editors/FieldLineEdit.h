#pragma once
// A line edit bound to a field. Unfocused it shows the field's display text
// ("1,234.50"); focused, the plain form the clerk edits ("1234.5"). What is
// typed is written when the editor loses the focus or on Enter; a text the
// field refuses is reported and the field's value comes back.

#include "platform/widgets/editors/EditMask.h"
#include "platform/widgets/editors/FieldLink.h"

#include <QLineEdit>

namespace editors {

class FieldLineEdit : public QLineEdit, public FieldEditor {
    Q_OBJECT

public:
    explicit FieldLineEdit(QWidget* parent = nullptr);

    void setField(dataset::RecordSet* set, const QString& fieldName);
    FieldLink& fieldLink() override { return link_; }
    dataset::Field* field() const { return link_.field(); }

    // Overrides the field's own edit mask ("" takes the field's again).
    void setEditMask(const QString& mask);
    // The window's switch; a read-only field is read-only whatever this says.
    void setReadOnlyMode(bool on);
    bool isReadOnlyMode() const { return readOnlyMode_; }

    bool commit() override;
    bool isPending() const { return pending_; }

signals:
    // After a successful write of what the clerk typed.
    void committed();
    // The focus left the editor (after its input was written): the windows'
    // leaving rules hang here.
    void left();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    void applyFieldProperties();
    QString editText(const dataset::Field& f) const;
    QString typedValue() const;
    void onTextEdited();

    FieldLink link_;
    EditMask mask_;
    QString maskOverride_;
    bool hasMaskOverride_ = false;
    bool readOnlyMode_ = false;
    bool pending_ = false;
    bool showing_ = false;
};

} // namespace editors
