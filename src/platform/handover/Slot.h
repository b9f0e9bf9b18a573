#pragma once
// A hand-over slot: one value a window leaves for another on a data module.
// The opener puts, the receiver takes (reading and clearing in one step);
// every change bumps the slot's revision, so an activation handler can tell
// cheaply whether anything arrived since it last looked.

#include <cstdint>
#include <optional>
#include <utility>

namespace handover {

using Revision = std::uint64_t;

class SlotBase {
public:
    SlotBase() = default;
    SlotBase(const SlotBase&) = delete;
    SlotBase& operator=(const SlotBase&) = delete;

    Revision revision() const { return revision_; }
    // True when the slot was written or emptied after `seen` was read from
    // revision(); an activation handler keeps `seen` between activations.
    bool changedSince(Revision seen) const { return revision_ != seen; }

protected:
    ~SlotBase() = default;
    void touch();

private:
    Revision revision_ = 0;
};

template <typename T>
class Slot : public SlotBase {
public:
    void put(T value)
    {
        value_ = std::move(value);
        touch();
    }

    std::optional<T> take()
    {
        if (!value_)
            return std::nullopt;
        std::optional<T> taken = std::move(value_);
        value_.reset();
        touch();
        return taken;
    }

    const std::optional<T>& peek() const { return value_; }
    bool has() const { return value_.has_value(); }

    void clear()
    {
        if (!value_)
            return;
        value_.reset();
        touch();
    }

private:
    std::optional<T> value_;
};

} // namespace handover
