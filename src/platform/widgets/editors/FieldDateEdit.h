#pragma once
// A date edit shown and typed as yyyy/MM/dd, bound to a date field or used
// alone. An empty date (NULL, or no row) shows a blank box: the lowest date
// of the range stands for it and is never a value.
//
// Digits fill the section under the cursor as typed, and a full section
// moves on to the next one; no digit ever changes another section (a day
// 31 typed in a 30-day month stays 31 and is refused when written, instead
// of becoming the 30th or moving the month). F4 or Alt+Down drop the
// calendar down.

#include "platform/widgets/editors/FieldLink.h"

#include <QDateEdit>

#include <optional>

namespace editors {

class CalendarPopup;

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

    // Drops the calendar down on the date shown (today when empty).
    void openCalendar();
    // Null until the calendar is first dropped down.
    CalendarPopup* calendarDropDown() const { return popup_; }

    QValidator::State validate(QString& input, int& pos) const override;

signals:
    void committed();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showValue();
    void onDateChanged();
    void typeDigit(QChar digit);
    void typeSeparator();
    void selectSection(int section);
    bool refuseTyped();

    FieldLink link_;
    CalendarPopup* popup_ = nullptr;
    // Digits typed so far in the section being typed (-1: none).
    int typingSection_ = -1;
    QString typedDigits_;
    // The last digit filled a section and moved on: a separator typed now
    // is the clerk's own way of moving on, already done.
    bool justAdvanced_ = false;
    // The text typed when it is no date at all (day 31 of a 30-day month):
    // it stays on show until written, and writing it is refused.
    QString invalidText_;
    bool readOnlyMode_ = false;
    bool pending_ = false;
    bool showing_ = false;
};

} // namespace editors
