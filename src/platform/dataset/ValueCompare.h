#pragma once
// Ordering and equality of cached values, for sorting, locating and
// filtering. NULL sorts before everything; numbers compare by value
// whatever their kind; texts compare by code point.

#include "platform/db/Value.h"

namespace dataset {

int compareValues(const db::Value& a, const db::Value& b, bool caseInsensitive = false);
bool startsWith(const db::Value& value, const db::Value& prefix, bool caseInsensitive);

} // namespace dataset
