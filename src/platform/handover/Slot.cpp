#include "platform/handover/Slot.h"

namespace handover {

void SlotBase::touch()
{
    ++revision_;
}

} // namespace handover
