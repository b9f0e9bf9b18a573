#pragma once
// Failures raised by a record set itself (not by the server), classified so
// that the error handlers build their Spanish messages from the kind and
// its fields, never from English text. Abort is the silent cancel: a handler
// throws it to drop the operation without a message.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace dataset {

struct Abort {};

class DataError : public std::runtime_error {
public:
    enum class Kind {
        RequiredFieldsEmpty, // fields(): the empty required fields
        KeyViolation,        // the key already exists in the cache
        MasterHasDetails,    // deleting a master that still has detail rows
        NoMasterRecord,      // a detail row needs a current master row
        NotEditing,          // assignment outside edit/insert
        ReadOnlyField,
        ConversionFailed,    // text that is not a number, a date...
        ValueTooLong,
        DateOutOfRange,
        InactiveDataSet,
        InvalidOperation,
    };

    DataError(Kind kind, QString message, QStringList fields = {}, QString dataSet = {})
        : std::runtime_error(message.toStdString())
        , kind_(kind)
        , message_(std::move(message))
        , fields_(std::move(fields))
        , dataSet_(std::move(dataSet))
    {
    }

    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }
    // Field names concerned (the record set's field names, not labels).
    const QStringList& fields() const { return fields_; }
    // The record set's object name.
    const QString& dataSet() const { return dataSet_; }

private:
    Kind kind_;
    QString message_;
    QStringList fields_;
    QString dataSet_;
};

} // namespace dataset
