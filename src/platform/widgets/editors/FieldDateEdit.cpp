#include "platform/widgets/editors/FieldDateEdit.h"

#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/CalendarPopup.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <utility>

namespace editors {

namespace {

const QDate emptyDate(1752, 9, 14);
const QString format = QStringLiteral("yyyy/MM/dd");

// Where each section sits in the text: the format's digits are fixed.
struct SectionSpan {
    int start;
    int width;
};
constexpr SectionSpan spans[] = {{0, 4}, {5, 2}, {8, 2}};

// The section under the cursor, read from the line itself: the spin box is
// not told of a text that is no date, so its own idea may be behind.
int sectionUnderCursor(const QLineEdit& line)
{
    const int at = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
    return at <= spans[0].start + spans[0].width ? 0 : at <= spans[1].start + spans[1].width ? 1 : 2;
}

// The full shape of a date in our format, whether or not it is a date.
bool hasDateShape(const QString& text)
{
    if (text.size() != 10 || text[4] != u'/' || text[7] != u'/')
        return false;
    for (const SectionSpan& s : spans)
        for (int i = s.start; i < s.start + s.width; ++i)
            if (!text[i].isDigit())
                return false;
    return true;
}

} // namespace

FieldDateEdit::FieldDateEdit(QWidget* parent) : QDateEdit(parent)
{
    // Whoever posts the row gets what was typed here, written first.
    link_.setEditor(this);
    connect(&link_, &FieldLink::commitRequested, this, [this] { commit(); });
    setDisplayFormat(format);
    setMinimumDate(emptyDate);
    setMaximumDate(QDate(9999, 12, 31));
    // A blank, not an empty string: an empty special text is not shown at all.
    setSpecialValueText(QStringLiteral(" "));
    // Draws the drop-down arrow; the calendar it opens is ours (mousePressEvent).
    setCalendarPopup(true);
    setDate(emptyDate);
    connect(this, &QDateEdit::dateChanged, this, &FieldDateEdit::onDateChanged);
    connect(&link_, &FieldLink::valueChanged, this, &FieldDateEdit::showValue);
}

void FieldDateEdit::setField(dataset::RecordSet* set, const QString& fieldName)
{
    pending_ = false;
    link_.bind(set, fieldName);
}

std::optional<QDate> FieldDateEdit::dateValue() const
{
    if (date() == emptyDate)
        return std::nullopt;
    return date();
}

void FieldDateEdit::setDateValue(const std::optional<QDate>& value)
{
    showing_ = true;
    invalidText_.clear();
    typingSection_ = -1;
    setDate(value && value->isValid() ? *value : emptyDate);
    showing_ = false;
}

void FieldDateEdit::setReadOnlyMode(bool on)
{
    readOnlyMode_ = on;
    showValue();
}

void FieldDateEdit::showValue()
{
    pending_ = false;
    const dataset::Field* f = link_.field();
    const bool readOnly = readOnlyMode_ || (link_.isBound() && (!f || f->isReadOnly()));
    if (readOnly != isReadOnly()) {
        setReadOnly(readOnly);
        setButtonSymbols(readOnly ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
        applyReadOnlyLook(this, readOnly);
    }
    if (!link_.isBound())
        return;
    setDateValue(f && link_.hasRow() && !f->isNull() ? std::optional<QDate>(f->asDate()) : std::nullopt);
}

void FieldDateEdit::onDateChanged()
{
    if (showing_)
        return;
    invalidText_.clear();
    if (pending_ || !link_.isBound())
        return;
    const QDate typed = date();
    if (!link_.startEdit()) {
        showValue();
        return;
    }
    setDateValue(typed);
    pending_ = true;
}

QValidator::State FieldDateEdit::validate(QString& input, int& pos) const
{
    // Qt's own validation "fixes" a day the month does not have, moving it
    // or the month; a full-shaped text that is no date waits as typed.
    if (hasDateShape(input)) {
        const QDate d = QDate::fromString(input, format);
        if (!d.isValid() || d < minimumDate() || d > maximumDate())
            return QValidator::Intermediate;
    }
    return QDateEdit::validate(input, pos);
}

void FieldDateEdit::typeDigit(QChar digit)
{
    justAdvanced_ = false;
    QString text = lineEdit()->text();
    int section = sectionUnderCursor(*lineEdit());
    if (!hasDateShape(text)) {
        // An empty date starts from today's, typed over from the year.
        text = QDate::currentDate().toString(format);
        section = 0;
        typingSection_ = -1;
    }
    const SectionSpan span = spans[section];
    if (section != typingSection_ || typedDigits_.size() >= span.width) {
        typingSection_ = section;
        typedDigits_.clear();
    }
    typedDigits_ += digit;
    text.replace(span.start, span.width, typedDigits_.rightJustified(span.width, u'0'));

    const QDate typed = QDate::fromString(text, format);
    const bool isDate = typed.isValid() && typed > minimumDate() && typed <= maximumDate();
    const int next = typedDigits_.size() == span.width && section + 1 < 3 ? section + 1 : -1;
    if (isDate) {
        const int keepSection = typingSection_;
        const QString keepDigits = typedDigits_;
        invalidText_.clear();
        if (typed == date())
            lineEdit()->setText(text);
        else
            setDate(typed);
        // Showing the date again does not end the typing of its section.
        typingSection_ = keepSection;
        typedDigits_ = keepDigits;
    } else {
        // Left on show without becoming the value: the spin box is not told,
        // or it would correct it.
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(text);
        invalidText_ = text;
    }
    if (next >= 0) {
        selectSection(next);
        justAdvanced_ = true;
        return;
    }
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setCursorPosition(span.start + span.width);
}

void FieldDateEdit::typeSeparator()
{
    // After a full section the clerk's separator only confirms the move.
    if (std::exchange(justAdvanced_, false))
        return;
    const int section = sectionUnderCursor(*lineEdit());
    if (hasDateShape(lineEdit()->text()) && section + 1 < 3)
        selectSection(section + 1);
}

void FieldDateEdit::selectSection(int section)
{
    typingSection_ = -1;
    if (invalidText_.isEmpty()) {
        setSelectedSection(sectionAt(section));
        return;
    }
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setSelection(spans[section].start, spans[section].width);
}

bool FieldDateEdit::refuseTyped()
{
    const QString typed = invalidText_;
    invalidText_.clear();
    pending_ = false;
    if (link_.isBound()) {
        // The field refuses it in its own words, naming itself.
        link_.write([&](dataset::Field& f) { f.setText(typed); });
        showValue();
    } else {
        setDateValue(dateValue());
    }
    return false;
}

bool FieldDateEdit::commit()
{
    typingSection_ = -1;
    if (!invalidText_.isEmpty())
        return refuseTyped();
    if (!pending_)
        return true;
    pending_ = false;
    const std::optional<QDate> typed = dateValue();
    const bool ok = link_.write([&](dataset::Field& f) { f.setValue(typed ? db::Value(*typed) : db::Value()); });
    showValue();
    if (ok)
        emit committed();
    return ok;
}

void FieldDateEdit::openCalendar()
{
    if (isReadOnly())
        return;
    if (!popup_) {
        popup_ = new CalendarPopup(this);
        connect(popup_, &CalendarPopup::picked, this, [this](const QDate& day) {
            invalidText_.clear();
            setDate(day);
            commit();
        });
    }
    const std::optional<QDate> shown = dateValue();
    popup_->open(this, shown.value_or(QDate()), minimumDate().addDays(1), maximumDate());
}

void FieldDateEdit::focusInEvent(QFocusEvent* event)
{
    typingSection_ = -1;
    justAdvanced_ = false;
    QDateEdit::focusInEvent(event);
}

void FieldDateEdit::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::PopupFocusReason) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // Qt puts the last valid date back when the focus leaves; what was
    // typed is judged first.
    const bool refused = !invalidText_.isEmpty() && !commit();
    QDateEdit::focusOutEvent(event);
    if (!refused)
        commit();
}

void FieldDateEdit::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    if (event->button() == Qt::LeftButton
        && style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this)
               == QStyle::SC_ComboBoxArrow) {
        event->accept();
        openCalendar();
        return;
    }
    typingSection_ = -1;
    justAdvanced_ = false;
    QDateEdit::mousePressEvent(event);
}

void FieldDateEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    if ((plain && event->key() == Qt::Key_F4) || (modifiers == Qt::AltModifier && event->key() == Qt::Key_Down)) {
        openCalendar();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (invalidText_.isEmpty())
            QDateEdit::keyPressEvent(event); // finishes the section being typed
        const bool ok = commit();
        if (!ok || link_.enterMovesFocus())
            event->accept();
        if (ok && link_.enterMovesFocus())
            focusNext(this);
        return;
    }
    const QString text = event->text();
    const bool typing = !isReadOnly() && (plain || modifiers == Qt::ShiftModifier) && text.size() == 1;
    if (typing && text[0].isDigit() && text[0].unicode() < 128) {
        typeDigit(text[0]);
        return;
    }
    if (typing && QStringLiteral("/-.").contains(text[0])) {
        typeSeparator();
        return;
    }
    justAdvanced_ = false;
    typingSection_ = -1;
    // A date box cannot be emptied section by section: Delete over the whole
    // selected date empties it.
    if (plain && event->key() == Qt::Key_Delete && !isReadOnly() && lineEdit()->hasSelectedText()
        && lineEdit()->selectedText() == lineEdit()->text()) {
        setDate(emptyDate);
        return;
    }
    if (plain && event->key() == Qt::Key_Escape && (pending_ || !invalidText_.isEmpty())) {
        showValue();
        if (!link_.isBound())
            setDateValue(dateValue());
        return;
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace editors
