#pragma once
// Where a number look-up leaves the identifier of the document it found:
// each data module names the found-document slots it keeps and the types
// whose documents they receive; the program hands them to the numbering
// once the modules exist.

#include "platform/handover/Slot.h"

namespace core::numeracion {

struct RanuraDocumento {
    int tipo;
    handover::Slot<int>* ranura;
};

} // namespace core::numeracion
