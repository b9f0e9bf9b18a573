#include "platform/db/Row.h"

#include "platform/db/Error.h"

namespace db {

ColumnSet::ColumnSet(std::vector<Column> columns) : columns_(std::move(columns))
{
    // Filled backwards so that the first of two equal names wins.
    for (int i = size() - 1; i >= 0; --i)
        byName_.insert(columns_[static_cast<size_t>(i)].name.toUpper(), i);
}

int ColumnSet::indexOf(QStringView name) const
{
    return byName_.value(name.toString().toUpper(), -1);
}

Row::Row(std::shared_ptr<const ColumnSet> columns)
    : columns_(std::move(columns)), values_(static_cast<size_t>(columns_ ? columns_->size() : 0))
{
}

int Row::indexOf(QStringView name) const { return columns_ ? columns_->indexOf(name) : -1; }

const Value& Row::value(QStringView name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error::client(QStringLiteral("La consulta no tiene la columna %1").arg(name));
    return values_[static_cast<size_t>(i)];
}

const std::vector<Column>& Row::columns() const
{
    static const std::vector<Column> none;
    return columns_ ? columns_->columns() : none;
}

} // namespace db
