#pragma once
// Reading the values of the document rows whatever their column type: the
// print procedures return text, numbers and dates side by side.

#include "platform/amount/Amount.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

#include <optional>

namespace impresion {

// The value as plain text: numbers without grouping, dates "yyyy/MM/dd",
// null as empty.
QString texto(const db::Value& valor);
std::optional<int> entero(const db::Value& valor);
// Empty for null and for text that is not a number.
std::optional<Amount> monto(const db::Value& valor);
QDate fecha(const db::Value& valor);

} // namespace impresion
