#pragma once
// A field of a record set: reads and writes the value of the current row
// (or of the row being calculated). Every assignment fires the change
// handler synchronously, also from code and also when the value is the same:
// the purchase windows chain their rules through these handlers, which guard
// themselves.

#include "platform/dataset/Event.h"
#include "platform/dataset/FieldDef.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

#include <functional>

struct NumberSeparators;

namespace dataset {

class RecordSet;

class Field {
public:
    Field(RecordSet& owner, int index, FieldDef def);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& name() const { return def_.name; }
    int index() const { return index_; }
    FieldType type() const { return def_.type; }
    FieldKind kind() const { return def_.kind; }
    RecordSet& recordSet() const { return owner_; }
    const FieldDef& def() const { return def_; }

    // Properties windows change at run time.
    int size() const { return def_.size; }
    void setSize(int characters) { def_.size = characters; }
    bool isRequired() const { return def_.required; }
    void setRequired(bool on) { def_.required = on; }
    bool isReadOnly() const { return def_.readOnly || def_.kind == FieldKind::Calculated || def_.kind == FieldKind::Lookup; }
    void setReadOnly(bool on) { def_.readOnly = on; }
    bool isVisible() const { return def_.visible; }
    void setVisible(bool on) { def_.visible = on; }
    // The field as the clerk knows it (its editor's label, its grid column's
    // title): messages name the field by it. The name until one is given.
    QString displayLabel() const { return def_.displayLabel.isEmpty() ? def_.name : def_.displayLabel; }
    void setDisplayLabel(const QString& label) { def_.displayLabel = label; }
    const QString& displayFormat() const { return def_.displayFormat; }
    void setDisplayFormat(const QString& format) { def_.displayFormat = format; }
    const QString& editMask() const { return def_.editMask; }
    void setEditMask(const QString& mask) { def_.editMask = mask; }
    bool isNumeric() const { return def_.type == FieldType::Integer || def_.type == FieldType::Amount || def_.type == FieldType::Float; }

    // Reading. NULL reads as 0, "" or an invalid date.
    db::Value value() const;
    bool isNull() const { return value().isNull(); }
    QString asText() const;      // plain form: "1234.5", dates yyyy/MM/dd
    std::int64_t asInt() const;
    Amount asAmount() const;
    QDate asDate() const;
    bool isYes() const { return asText() == QLatin1String("S"); }
    // Text for a grid or an editor: the display format with the workstation's separators.
    QString displayText(const NumberSeparators& separators) const;

    // Writing; the record set must be in edit or insert state (calculated
    // fields only inside the calculation handler). Values are converted to
    // the field's type; a text that does not convert, or is longer than the
    // field, raises DataError and leaves the value as it was. An empty text
    // clears a numeric or date field.
    void setValue(const db::Value& value);
    void setText(const QString& text);
    // What a clerk typed, with the workstation's separators.
    void setDisplayText(const QString& text, const NumberSeparators& separators);
    void setInt(std::int64_t v) { setValue(db::Value(v)); }
    void setAmount(const Amount& v) { setValue(db::Value(v)); }
    void setDate(const QDate& v) { setValue(db::Value(v)); }
    void clear() { setValue(db::Value()); }

    // Listeners of every assignment, run in the order added.
    Event<Field&> onChange;

    // Converts a value to this field's type (DataError when it cannot).
    db::Value converted(const db::Value& value) const;

private:
    friend class RecordSet;
    void fireChange();

    RecordSet& owner_;
    int index_;
    FieldDef def_;
};

} // namespace dataset
