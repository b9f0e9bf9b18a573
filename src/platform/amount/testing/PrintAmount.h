#pragma once
// Lets GoogleTest print amounts in failure messages as "1234.5".

#include "platform/amount/Amount.h"

#include <ostream>

inline void PrintTo(const Amount& a, std::ostream* os) { *os << a.toString().toStdString(); }
