#pragma once
// One fetched row: typed values with the column descriptions of their
// statement. Columns are found by position or by output name (the alias, or
// the column name when there is none), case-insensitively.

#include "platform/db/Value.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace db {

// What a column holds, decided here from Firebird's type codes so that
// nothing above this layer reads them.
enum class ColumnType {
    Integer,   // SMALLINT, INTEGER, BIGINT without decimals
    Decimal,   // NUMERIC, DECIMAL with decimals
    Float,     // FLOAT, DOUBLE PRECISION
    Boolean,
    Date,
    Time,
    Timestamp,
    FixedText, // CHAR
    Text,      // VARCHAR, and any type without a better match
    TextBlob,  // BLOB SUB_TYPE TEXT
    Blob,      // any other blob
};

struct Column {
    QString name;     // output name (alias)
    QString field;    // source column, empty for expressions
    QString relation; // source table, empty for expressions
    ColumnType type = ColumnType::Text;
    int decimals = 0;   // Decimal: digits after the point
    int characters = 0; // FixedText, Text: the declared length; 0 otherwise
    bool nullable = true;
};

class ColumnSet {
public:
    explicit ColumnSet(std::vector<Column> columns);
    const std::vector<Column>& columns() const { return columns_; }
    int size() const { return static_cast<int>(columns_.size()); }
    int indexOf(QStringView name) const;

private:
    std::vector<Column> columns_;
    QHash<QString, int> byName_;
};

class Row {
public:
    Row() = default;
    explicit Row(std::shared_ptr<const ColumnSet> columns);

    int size() const { return static_cast<int>(values_.size()); }
    bool isEmpty() const { return values_.empty(); }
    const Value& operator[](int index) const { return values_.at(static_cast<size_t>(index)); }
    // Throws db::Error when the row has no such column.
    const Value& value(QStringView name) const;
    int indexOf(QStringView name) const;
    const std::vector<Column>& columns() const;

    // For the statement that fills the row.
    std::vector<Value>& values() { return values_; }
    const std::vector<Value>& values() const { return values_; }

private:
    std::shared_ptr<const ColumnSet> columns_;
    std::vector<Value> values_;
};

} // namespace db
