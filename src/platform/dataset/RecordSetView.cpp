// The view of a record set: which rows show (filters), in what order
// (local sort), and moving through them (navigation, locate, bookmarks).
#include "platform/dataset/RecordSet.h"

#include "platform/dataset/RecordStore.h"
#include "platform/dataset/ValueCompare.h"

#include <algorithm>

namespace dataset {

// --- view: filter and order --------------------------------------------------

bool RecordSet::accepts(const Record& record) const
{
    if (record.status == RowStatus::Pending)
        return true;
    if (filtered_ && filter_ && !filter_(RowRef(*this, record)))
        return false;
    return !viewFilter_ || viewFilter_(RowRef(*this, record));
}

void RecordSet::reapplyFilters()
{
    if (!isActive())
        return;
    checkBrowseOrPost();
    Record* keep = currentRecord();
    rebuildView();
    const int at = viewPositionFor(keep);
    current_ = at >= 0 ? at : (view_.empty() ? -1 : 0);
    bof_ = eof_ = view_.empty();
    emit layoutReset();
    attachDetailsToCurrent();
    if (afterScroll)
        afterScroll(*this);
}

void RecordSet::setViewFilter(RowPredicate predicate)
{
    viewFilter_ = std::move(predicate);
    reapplyFilters();
}

bool RecordSet::lessThan(const Record& a, const Record& b) const
{
    for (size_t k = 0; k < sortFields_.size(); ++k) {
        const int c = compareValues(valueOf(a, sortFields_[k]), valueOf(b, sortFields_[k]));
        if (c != 0)
            return sort_[k].descending ? c > 0 : c < 0;
    }
    return false;
}

void RecordSet::rebuildView()
{
    view_.clear();
    view_.reserve(store_->rows.size());
    for (const auto& r : store_->rows) {
        if (accepts(*r))
            view_.push_back(r.get());
    }
    if (!sortFields_.empty())
        std::stable_sort(view_.begin(), view_.end(), [this](Record* a, Record* b) { return lessThan(*a, *b); });
}

int RecordSet::viewPositionFor(const Record* record) const
{
    const auto it = std::find(view_.begin(), view_.end(), record);
    return it == view_.end() ? -1 : static_cast<int>(it - view_.begin());
}

void RecordSet::setFilter(RowPredicate predicate)
{
    filter_ = std::move(predicate);
    filterText_.clear();
    if (filtered_)
        reapplyFilters();
}

void RecordSet::setFiltered(bool on)
{
    if (filtered_ == on)
        return;
    filtered_ = on;
    reapplyFilters();
}

void RecordSet::setSort(const std::vector<SortKey>& keys)
{
    std::vector<int> indexes;
    for (const SortKey& k : keys)
        indexes.push_back(field(k.field).index());
    sort_ = keys;
    sortFields_ = indexes;
    if (!isActive())
        return;
    checkBrowseOrPost();
    Record* keep = currentRecord();
    rebuildView();
    current_ = viewPositionFor(keep);
    if (current_ < 0 && !view_.empty())
        current_ = 0;
    emit layoutReset();
    emit currentChanged(current_);
}

// --- navigation -------------------------------------------------------------

int RecordSet::recordCount() const { return static_cast<int>(view_.size()); }
void RecordSet::setCurrent(int row, bool fireScroll)
{
    const int previous = current_;
    current_ = row;
    emit currentChanged(current_);
    if (previous != current_ || fireScroll) {
        attachDetailsToCurrent();
        if (afterScroll)
            afterScroll(*this);
    }
}

void RecordSet::first()
{
    requireActive();
    checkBrowseOrPost();
    bof_ = true;
    eof_ = view_.empty();
    if (view_.empty())
        return;
    if (current_ != 0)
        setCurrent(0, false);
}

void RecordSet::last()
{
    requireActive();
    checkBrowseOrPost();
    fetchAll();
    eof_ = true;
    bof_ = view_.empty();
    if (view_.empty())
        return;
    const int lastRow = static_cast<int>(view_.size()) - 1;
    if (current_ != lastRow)
        setCurrent(lastRow, false);
}

void RecordSet::next()
{
    requireActive();
    checkBrowseOrPost();
    bof_ = false;
    if (current_ + 1 >= static_cast<int>(view_.size()) && !isFetchComplete())
        fetchPacket(packetRecords_);
    if (current_ + 1 >= static_cast<int>(view_.size())) {
        eof_ = true;
        return;
    }
    eof_ = false;
    setCurrent(current_ + 1, false);
}

void RecordSet::prior()
{
    requireActive();
    checkBrowseOrPost();
    eof_ = false;
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    bof_ = false;
    setCurrent(current_ - 1, false);
}

void RecordSet::moveTo(int row)
{
    requireActive();
    checkBrowseOrPost();
    while (row >= static_cast<int>(view_.size()) && !isFetchComplete())
        fetchPacket(packetRecords_);
    if (row < 0 || row >= static_cast<int>(view_.size()))
        return;
    bof_ = eof_ = false;
    if (row != current_)
        setCurrent(row, false);
}

bool RecordSet::locate(const QStringList& fieldNames, const std::vector<db::Value>& values, LocateOptions options)
{
    requireActive();
    checkBrowseOrPost();
    std::vector<int> indexes;
    for (const QString& n : fieldNames)
        indexes.push_back(field(n).index());
    auto matches = [&](const Record& r) {
        for (size_t k = 0; k < indexes.size(); ++k) {
            const db::Value v = valueOf(r, indexes[k]);
            const db::Value& wanted = k < values.size() ? values[k] : db::Value();
            const bool ok = options.partial && (v.kind() == db::Value::Kind::Text || wanted.kind() == db::Value::Kind::Text)
                ? startsWith(v, wanted, options.caseInsensitive)
                : compareValues(v, wanted, options.caseInsensitive) == 0;
            if (!ok)
                return false;
        }
        return true;
    };
    for (size_t i = 0;; ++i) {
        if (i >= view_.size()) {
            if (isFetchComplete())
                return false;
            fetchPacket(packetRecords_);
            if (i >= view_.size())
                return false;
        }
        if (matches(*view_[i])) {
            bof_ = eof_ = false;
            if (static_cast<int>(i) != current_)
                setCurrent(static_cast<int>(i), false);
            return true;
        }
    }
}

std::optional<db::Value> RecordSet::lookup(const QStringList& keyNames, const std::vector<db::Value>& keys,
                                           const QString& resultField) const
{
    if (!isActive())
        return std::nullopt;
    std::vector<int> indexes;
    for (const QString& n : keyNames)
        indexes.push_back(field(n).index());
    const int result = field(resultField).index();
    for (const Record* r : view_) {
        bool ok = true;
        for (size_t k = 0; ok && k < indexes.size(); ++k)
            ok = compareValues(valueOf(*r, indexes[k]), k < keys.size() ? keys[k] : db::Value()) == 0;
        if (ok)
            return valueOf(*r, result);
    }
    return std::nullopt;
}

Bookmark RecordSet::bookmark() const
{
    const Record* r = currentRecord();
    if (!r)
        return {};
    Bookmark b;
    QStringList keys = keyFields_;
    if (keys.isEmpty()) {
        for (int i = 0; i < dataFieldCount_; ++i)
            keys << fields_[static_cast<size_t>(i)]->name();
    }
    for (const QString& k : keys)
        b.keys.push_back(valueOf(*r, field(k).index()));
    return b;
}

bool RecordSet::gotoBookmark(const Bookmark& b)
{
    if (!b.isValid())
        return false;
    QStringList keys = keyFields_;
    if (keys.isEmpty()) {
        for (int i = 0; i < dataFieldCount_; ++i)
            keys << fields_[static_cast<size_t>(i)]->name();
    }
    return locate(keys, b.keys);
}
} // namespace dataset
