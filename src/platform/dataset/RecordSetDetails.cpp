// Master and detail: a detail set holds the rows of its master's current
// row, loaded when the master first moves there and kept with that row.
#include "platform/dataset/RecordSet.h"

#include "platform/dataset/RecordStore.h"
#include "platform/dataset/ValueCompare.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace dataset {

void RecordSet::addDetail(RecordSet* detail, const QStringList& masterFields, const QStringList& detailFields)
{
    detail->master_ = this;
    detail->masterFields_.clear();
    detail->detailFields_.clear();
    for (const QString& f : masterFields)
        detail->masterFields_ << f.toUpper();
    for (const QString& f : detailFields)
        detail->detailFields_ << f.toUpper();
    details_.push_back(detail);
}
void RecordSet::attachDetailsToCurrent()
{
    if (details_.empty())
        return;
    Record* r = currentRecord();
    for (size_t i = 0; i < details_.size(); ++i) {
        RecordSet* d = details_[i];
        if (!d->isActive())
            continue;
        std::shared_ptr<RowStore> store;
        if (!r) {
            store = std::make_shared<RowStore>();
            store->loaded = true;
        } else {
            if (r->details.size() < details_.size())
                r->details.resize(details_.size());
            if (!r->details[i])
                r->details[i] = loadDetailStore(r, i);
            store = r->details[i];
        }
        d->attachStore(store);
    }
}

std::shared_ptr<RowStore> RecordSet::loadDetailStore(Record* masterRecord, size_t detailIndex)
{
    RecordSet* d = details_[detailIndex];
    auto store = std::make_shared<RowStore>();
    store->loaded = true;
    // New master rows have no lines on the server yet.
    if (masterRecord->status == RowStatus::Pending || masterRecord->status == RowStatus::Inserted || !d->database_)
        return store;
    db::Transaction tr(*d->database_, db::Transaction::Mode::ReadOnly);
    db::Statement statement(tr, d->sql_);
    for (const QString& name : statement.parameterNames()) {
        const int mi = fieldIndex(name);
        statement.bind(name, mi >= 0 ? valueOf(*masterRecord, mi) : d->param(name));
    }
    db::Cursor cursor = statement.open(tr);
    const size_t width = d->fields_.size();
    while (cursor.next()) {
        auto record = std::make_unique<Record>();
        cursor.takeValues(record->values);
        record->values.resize(width);
        record->details.resize(d->details_.size());
        d->calculate(*record);
        store->rows.push_back(std::move(record));
    }
    cursor.close();
    tr.commit();
    return store;
}

void RecordSet::attachStore(std::shared_ptr<RowStore> store)
{
    if (state_ == State::Edit || state_ == State::Insert) {
        // The master moved while a line was being edited: keep what was typed.
        try {
            post();
        } catch (...) {
            cancel();
        }
    }
    store_ = std::move(store);
    rebuildView();
    current_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    recomputeAggregates();
    emit layoutReset();
    attachDetailsToCurrent();
    if (afterScroll)
        afterScroll(*this);
}

void RecordSet::prepareDetailForChange()
{
    if (!master_)
        return;
    if (master_->state_ == State::Insert)
        master_->post(); // the master's checks may refuse the line
    if (!master_->currentRecord())
        fail(DataError::Kind::NoMasterRecord, QStringLiteral("%1: no hay un registro maestro").arg(objectName()));
}

void RecordSet::carryMasterKey(Record& masterRecord, const std::vector<db::Value>& oldValues)
{
    for (size_t i = 0; i < details_.size(); ++i) {
        RecordSet* d = details_[i];
        if (i >= masterRecord.details.size() || !masterRecord.details[i])
            continue;
        std::vector<std::pair<int, db::Value>> changes;
        for (int k = 0; k < d->masterFields_.size(); ++k) {
            const int mi = fieldIndex(d->masterFields_[k]);
            const int di = d->fieldIndex(d->detailFields_.value(k));
            if (mi < 0 || di < 0)
                continue;
            const db::Value now = masterRecord.values[static_cast<size_t>(mi)];
            if (oldValues.empty() || compareValues(oldValues[static_cast<size_t>(mi)], now) != 0)
                changes.emplace_back(di, now);
        }
        if (changes.empty())
            continue;
        for (auto& row : masterRecord.details[i]->rows) {
            if (row->status == RowStatus::Unmodified) {
                row->original = std::make_unique<std::vector<db::Value>>(row->values);
                row->status = RowStatus::Modified;
            }
            for (const auto& [di, v] : changes)
                row->values[static_cast<size_t>(di)] = v;
        }
        if (d->store_ == masterRecord.details[i]) {
            d->touch();
            emit d->layoutReset();
        }
    }
}
} // namespace dataset
