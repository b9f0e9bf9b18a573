#pragma once
// Internal to the record set's implementation files: the open cursor of a
// set that is still fetching.

#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <memory>
#include <optional>

namespace dataset {

struct RecordSet::Cursor {
    std::unique_ptr<db::Transaction> transaction;
    std::unique_ptr<db::Statement> statement;
    std::optional<db::Cursor> cursor;
};

} // namespace dataset
