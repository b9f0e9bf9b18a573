// The change log: the rows changed in the cache and not yet applied, and
// undoing or accepting them.
#include "platform/dataset/RecordSet.h"

#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordStore.h"

#include <algorithm>

namespace dataset {

int RecordSet::countChanges(const RowStore& store) const
{
    int n = static_cast<int>(store.deleted.size());
    auto countDetails = [&](const Record& r) {
        for (size_t i = 0; i < r.details.size() && i < details_.size(); ++i) {
            if (r.details[i])
                n += details_[i]->countChanges(*r.details[i]);
        }
    };
    for (const auto& r : store.rows) {
        if (r->status == RowStatus::Modified || r->status == RowStatus::Inserted)
            ++n;
        countDetails(*r);
    }
    for (const auto& r : store.deleted)
        countDetails(*r);
    return n;
}

int RecordSet::changeCount() const { return countChanges(*store_); }

void RecordSet::cancelStore(RowStore& store)
{
    store.rows.erase(std::remove_if(store.rows.begin(), store.rows.end(),
                                    [](const auto& r) { return r->status == RowStatus::Inserted || r->status == RowStatus::Pending; }),
                     store.rows.end());
    for (auto& r : store.deleted)
        store.rows.push_back(std::move(r));
    store.deleted.clear();
    for (auto& r : store.rows) {
        if (r->status == RowStatus::Modified && r->original) {
            r->values = *r->original;
            r->original.reset();
        }
        r->status = RowStatus::Unmodified;
        for (size_t i = 0; i < r->details.size() && i < details_.size(); ++i) {
            if (r->details[i])
                details_[i]->cancelStore(*r->details[i]);
        }
    }
}

void RecordSet::cancelUpdates()
{
    requireActive();
    if (state_ != State::Browse)
        cancel();
    cancelStore(*store_);
    rebuildView();
    current_ = view_.empty() ? -1 : 0;
    recomputeAggregates();
    touch();
    emit layoutReset();
    emit aggregatesChanged();
    attachDetailsToCurrent();
}

void RecordSet::revertRecord()
{
    requireActive();
    if (state_ != State::Browse)
        cancel();
    Record* r = currentRecord();
    if (!r)
        return;
    if (r->status == RowStatus::Inserted) {
        remove();
        return;
    }
    if (r->status == RowStatus::Modified && r->original) {
        for (auto& a : aggregates_)
            a->take(r->values);
        r->values = *r->original;
        r->original.reset();
        r->status = RowStatus::Unmodified;
        for (auto& a : aggregates_)
            a->add(r->values);
        touch();
        emit rowChanged(current_);
        emit aggregatesChanged();
    }
}

void RecordSet::mergeStore(RowStore& store)
{
    store.deleted.clear();
    for (auto& r : store.rows) {
        r->status = RowStatus::Unmodified;
        r->original.reset();
        for (size_t i = 0; i < r->details.size() && i < details_.size(); ++i) {
            if (r->details[i])
                details_[i]->mergeStore(*r->details[i]);
        }
    }
}

void RecordSet::mergeChangeLog()
{
    requireActive();
    mergeStore(*store_);
    touch();
}

} // namespace dataset
