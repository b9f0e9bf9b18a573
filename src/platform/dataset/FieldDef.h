#pragma once
// What a field is: its type and the properties windows set on it.

#include <QString>
#include <QStringList>

namespace dataset {

enum class FieldType {
    Unknown,   // take the type of the query column
    Integer,
    Text,      // VARCHAR: length limit, kept as typed
    FixedText, // CHAR: read without trailing blanks, written as given
    Amount,    // any NUMERIC/DECIMAL, held with four decimals
    Float,
    Boolean,
    Date,
    Time,
    Timestamp,
    Memo,      // text blob
    Blob,      // binary blob (pictures)
};

enum class FieldKind {
    Data,       // a column of the query; sent to the server on apply
    CacheOnly,  // held in the cache and editable, never sent to the server
    Calculated, // computed by the record set's calculation handler, read-only
    Lookup,     // key field -> result field of another record set
};

class RecordSet;

struct LookupDef {
    QString keyField;            // field of this record set holding the key
    RecordSet* source = nullptr; // record set searched
    QString sourceKeyField;
    QString resultField;
};

struct FieldDef {
    FieldDef() = default;
    FieldDef(QString name_, FieldType type_ = FieldType::Unknown, FieldKind kind_ = FieldKind::Data, int size_ = 0,
             bool required_ = false)
        : name(std::move(name_)), type(type_), kind(kind_), size(size_), required(required_)
    {
    }

    QString name;
    FieldType type = FieldType::Unknown;
    FieldKind kind = FieldKind::Data;
    int size = 0; // characters for texts; 0 = no limit
    bool required = false;
    bool readOnly = false;
    bool visible = true;
    QString displayLabel;
    QString displayFormat; // e.g. "#,###.00"
    QString editMask;
    LookupDef lookup;
};

} // namespace dataset
