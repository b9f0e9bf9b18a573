#pragma once
// A date edit shown and typed as yyyy/MM/dd, bound to a date field or used
// alone. An empty date (NULL, or no row) shows a blank box: the lowest date
// of the range stands for it and is never a value.

#include "platform/widgets/editors/FieldLink.h"

#include <QDateEdit>

#include <optional>

namespace editors {

class FieldDateEdit : public QDateEdit, public FieldEditor {
    Q_OBJECT

public:
    explicit FieldDateEdit(QWidget* parent = nullptr);

    void setField(dataset::RecordSet* set, const QString& fieldName);
    FieldLink& fieldLink() override { return link_; }

    std::optional<QDate> dateValue() const;
    void setDateValue(const std::optional<QDate>& date);
    void setReadOnlyMode(bool on);
    bool commit() override;

signals:
    void committed();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValue();
    void onDateChanged();

    FieldLink link_;
    bool readOnlyMode_ = false;
    bool pending_ = false;
    bool showing_ = false;
};

} // namespace editors
