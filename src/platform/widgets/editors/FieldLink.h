#pragma once
// The tie between one editor and one field of a record set. It follows the
// record set's current row and state, puts the set in edit before the first
// assignment, and turns the set's refusals into reports: Abort is silent,
// DataError goes to the window's reporter. Fields are looked up by name on
// every use because re-opening a query builds new Field objects.

#include "platform/amount/AmountFormat.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/RecordSet.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace editors {

using ErrorReporter = std::function<void(const dataset::DataError&)>;

class FieldLink : public QObject {
    Q_OBJECT

public:
    explicit FieldLink(QObject* parent = nullptr);

    void bind(dataset::RecordSet* set, const QString& fieldName);
    void unbind() { bind(nullptr, QString()); }
    bool isBound() const { return set_ != nullptr; }
    dataset::RecordSet* recordSet() const { return set_; }
    const QString& fieldName() const { return fieldName_; }
    // Null when unbound, inactive or the set has no such field.
    dataset::Field* field() const;
    // The set is active and a row is current (or being inserted).
    bool hasRow() const;
    // hasRow() and the field accepts assignments.
    bool canModify() const;

    // Puts the set in edit (insert when it is empty). False when refused;
    // a DataError has been reported then.
    bool startEdit();
    // startEdit() then the assignment. Abort thrown by a change handler is
    // swallowed; a DataError is reported. False when anything refused.
    bool write(const std::function<void(dataset::Field&)>& assign);
    void report(const dataset::DataError& error) const;

    // The widget this link serves. Its caption names the field in messages:
    // the one given with setCaption, else the text of the QLabel whose buddy
    // it is, else what `ownCaption` reads (a check box's text, a group's
    // title). It is read again whenever the editor is shown or writes.
    void setEditor(QWidget* editor, std::function<QString()> ownCaption = {});
    void setCaption(const QString& caption);
    // The caption the field gets; empty when the editor has none.
    QString caption() const;

    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
    const ErrorReporter& errorReporter() const { return reporter_; }
    void setSeparators(const NumberSeparators& separators) { separators_ = separators; }
    const NumberSeparators& separators() const { return separators_; }
    void setEnterMovesFocus(bool on) { enterMovesFocus_ = on; }
    bool enterMovesFocus() const { return enterMovesFocus_; }

signals:
    // The row, the state or this field changed: the editor shows the value again.
    void valueChanged();
    // Another field of the current row changed (calculated and lookup
    // displays follow it; editors with pending input keep it).
    void rowFieldChanged();
    // The set is about to post: an editor with pending input writes it.
    void commitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFieldChanged(int row, int field);
    void applyCaption();

    QPointer<dataset::RecordSet> set_;
    QString fieldName_;
    QPointer<QWidget> editor_;
    std::function<QString()> ownCaption_;
    QString caption_;
    ErrorReporter reporter_;
    NumberSeparators separators_;
    bool enterMovesFocus_ = false;
    bool startingEdit_ = false;
};

// What every bound editor offers, so that windows and the navigator handle
// them alike.
class FieldEditor {
public:
    virtual ~FieldEditor() = default;
    virtual FieldLink& fieldLink() = 0;
    // Writes input typed but not written yet; false when it was refused.
    virtual bool commit() { return true; }
};

// Writes the pending input of the focused editor. Posting a row does it by
// itself (the record set announces the post); this is for code that reads
// a field's value before anything posts.
bool commitFocusedEditor();
// The same for every editor inside `root` (a window before it saves).
bool commitPendingEdits(QWidget* root);
// Window-wide switches for every editor inside `root`.
void setEnterMovesFocus(QWidget* root, bool on);
void setErrorReporter(QWidget* root, const ErrorReporter& reporter);
void setSeparators(QWidget* root, const NumberSeparators& separators);

// A label's text as a caption: mnemonic marks and the closing ":" taken
// off ("&Tasa de cambio:" -> "Tasa de cambio").
QString captionFromLabel(const QString& labelText);

// Moves the focus from `editor` to the next widget in focus order.
void focusNext(QWidget* editor);
// Read-only controls get the window colour as their background: they look
// read-only without grey text on grey.
void applyReadOnlyLook(QWidget* editor, bool readOnly);

} // namespace editors
