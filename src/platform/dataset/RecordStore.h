#pragma once
// Internal storage of a record set: rows with their change status, and the
// detail rows each master row owns.

#include "platform/db/Value.h"

#include <memory>
#include <vector>

namespace dataset {

struct RowStore;

enum class RowStatus {
    Unmodified,
    Modified,
    Inserted,
    Pending, // being inserted, not posted yet
};

struct Record {
    std::vector<db::Value> values;
    // The server's values before the first change of a Modified row.
    std::unique_ptr<std::vector<db::Value>> original;
    RowStatus status = RowStatus::Unmodified;
    // One store per detail record set, created when first needed.
    std::vector<std::shared_ptr<RowStore>> details;
};

struct RowStore {
    std::vector<std::unique_ptr<Record>> rows;
    // Rows deleted in the cache that the server still holds.
    std::vector<std::unique_ptr<Record>> deleted;
    bool loaded = false;
};

} // namespace dataset
