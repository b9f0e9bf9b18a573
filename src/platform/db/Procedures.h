#pragma once
// Calls of stored procedures by name. Executable procedures return their
// output parameters as one row, read by name; selectable procedures are read
// as a query. Inputs are bound in the procedure's parameter order.

#include "platform/db/Statement.h"

#include <vector>

namespace db {

Row executeProcedure(Transaction& transaction, const QString& name, const std::vector<Value>& inputs = {});

// The statement behind the cursor stays alive as long as the cursor.
Cursor selectProcedure(Transaction& transaction, const QString& name, const std::vector<Value>& inputs = {});
std::vector<Row> selectProcedureRows(Transaction& transaction, const QString& name,
                                     const std::vector<Value>& inputs = {});

} // namespace db
