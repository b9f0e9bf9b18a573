// Editing the rows of a record set: edit, insert, post, cancel, delete.
#include "platform/dataset/RecordSet.h"

#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordStore.h"

#include <algorithm>

namespace dataset {

Record* RecordSet::newRecord() const
{
    auto* r = new Record;
    r->values.resize(fields_.size());
    r->details.resize(details_.size());
    for (size_t i = 0; i < details_.size(); ++i) {
        r->details[i] = std::make_shared<RowStore>();
        r->details[i]->loaded = true;
    }
    r->status = RowStatus::Pending;
    return r;
}

void RecordSet::edit()
{
    requireActive();
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (view_.empty()) {
        append();
        return;
    }
    try {
        prepareDetailForChange();
    } catch (const DataError& e) {
        handleClientError(e, onEditError);
    }
    if (beforeEdit)
        beforeEdit(*this);
    editing_ = currentRecord();
    editBackup_ = editing_->values;
    state_ = State::Edit;
    emit stateChanged(state_);
    if (afterEdit)
        afterEdit(*this);
}

void RecordSet::insert()
{
    requireActive();
    checkBrowseOrPost();
    startInsert(current_ < 0 ? 0 : current_);
}

void RecordSet::append()
{
    requireActive();
    checkBrowseOrPost();
    startInsert(static_cast<int>(view_.size()));
}

void RecordSet::startInsert(int position)
{
    try {
        prepareDetailForChange();
    } catch (const DataError& e) {
        handleClientError(e, onEditError);
    }
    if (beforeInsert)
        beforeInsert(*this);

    std::unique_ptr<Record> owned(newRecord());
    Record* r = owned.get();
    if (master_) {
        Record* m = master_->currentRecord();
        for (int k = 0; k < masterFields_.size(); ++k) {
            const int mi = master_->fieldIndex(masterFields_[k]);
            const int di = fieldIndex(detailFields_.value(k));
            if (mi >= 0 && di >= 0 && m)
                r->values[static_cast<size_t>(di)] = m->values[static_cast<size_t>(mi)];
        }
    }
    // Store order follows the view position where possible.
    if (position < static_cast<int>(view_.size())) {
        Record* before = view_[static_cast<size_t>(position)];
        auto it = std::find_if(store_->rows.begin(), store_->rows.end(), [&](const auto& p) { return p.get() == before; });
        store_->rows.insert(it, std::move(owned));
    } else {
        store_->rows.push_back(std::move(owned));
    }
    view_.insert(view_.begin() + position, r);
    current_ = position;
    editing_ = r;
    editBackup_.clear();
    state_ = State::Insert;
    bof_ = eof_ = false;
    touch();
    emit rowInserted(position);
    emit currentChanged(current_);
    emit stateChanged(state_);
    attachDetailsToCurrent();
    try {
        if (onNewRecord)
            onNewRecord(*this);
        if (afterInsert)
            afterInsert(*this);
    } catch (...) {
        cancel();
        throw;
    }
    if (afterScroll)
        afterScroll(*this);
}

void RecordSet::post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (posting_)
        return; // a handler of this post asked for it again
    emit aboutToPost();
    if (state_ != State::Edit && state_ != State::Insert)
        return; // what the editors wrote cancelled it
    posting_ = true;
    struct Reset { bool& flag; ~Reset() { flag = false; } } reset{posting_};

    if (beforePost)
        beforePost(*this);
    QStringList empty;
    QStringList captions;
    for (const auto& f : fields_) {
        if (f->isRequired() && (f->kind() == FieldKind::Data || f->kind() == FieldKind::CacheOnly)
            && editing_->values[static_cast<size_t>(f->index())].isNull()) {
            empty << f->name();
            captions << f->displayLabel();
        }
    }
    if (!empty.isEmpty())
        handleClientError(DataError(DataError::Kind::RequiredFieldsEmpty,
                                    QStringLiteral("%1: campos obligatorios vacíos: %2").arg(objectName(), captions.join(u',')),
                                    empty, objectName()),
                          onPostError);
    doPost();
}

void RecordSet::doPost()
{
    Record* r = editing_;
    const bool inserting = state_ == State::Insert;
    std::vector<db::Value> before = std::move(editBackup_);
    editBackup_.clear();
    if (inserting) {
        r->status = RowStatus::Inserted;
    } else if (r->status == RowStatus::Unmodified) {
        r->original = std::make_unique<std::vector<db::Value>>(before);
        r->status = RowStatus::Modified;
    }
    for (auto& a : aggregates_) {
        if (!inserting)
            a->take(before);
        a->add(r->values);
    }
    if (!details_.empty() && !inserting)
        carryMasterKey(*r, before);
    state_ = State::Browse;
    editing_ = nullptr;
    calculate(*r);
    if (!sortFields_.empty()) {
        rebuildView();
        current_ = viewPositionFor(r);
        emit layoutReset();
    }
    touch();
    emit stateChanged(state_);
    emit rowChanged(current_);
    emit currentChanged(current_);
    emit aggregatesChanged();
    if (afterPost)
        afterPost(*this);
}

void RecordSet::cancel()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    Record* r = editing_;
    const bool inserting = state_ == State::Insert;
    editing_ = nullptr;
    state_ = State::Browse;
    if (inserting) {
        const int at = viewPositionFor(r);
        if (at >= 0)
            view_.erase(view_.begin() + at);
        store_->rows.erase(std::remove_if(store_->rows.begin(), store_->rows.end(),
                                          [&](const auto& p) { return p.get() == r; }),
                           store_->rows.end());
        if (current_ >= static_cast<int>(view_.size()))
            current_ = static_cast<int>(view_.size()) - 1;
        eof_ = bof_ = view_.empty();
        touch();
        emit stateChanged(state_);
        emit rowRemoved(at);
        emit currentChanged(current_);
        attachDetailsToCurrent();
        if (afterCancel)
            afterCancel(*this);
        if (afterScroll)
            afterScroll(*this);
        return;
    }
    r->values = std::move(editBackup_);
    editBackup_.clear();
    touch();
    emit stateChanged(state_);
    emit rowChanged(current_);
    if (afterCancel)
        afterCancel(*this);
}

void RecordSet::remove()
{
    requireActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        cancel();
    Record* r = currentRecord();
    if (!r)
        fail(DataError::Kind::InvalidOperation, QStringLiteral("%1 no tiene registros para borrar").arg(objectName()));
    try {
        prepareDetailForChange();
        for (size_t i = 0; i < details_.size(); ++i) {
            if (r->details.size() <= i)
                r->details.resize(details_.size());
            if (!r->details[i])
                r->details[i] = loadDetailStore(r, i);
            if (!r->details[i]->rows.empty() && !cascadeDeletes_)
                fail(DataError::Kind::MasterHasDetails,
                     QStringLiteral("%1: el registro tiene detalles").arg(objectName()));
        }
    } catch (const DataError& e) {
        handleClientError(e, onDeleteError);
    }
    if (beforeDelete)
        beforeDelete(*this);

    // Detail rows go with their master: those the server holds are deleted
    // before the master when the change is applied.
    for (auto& store : r->details) {
        if (!store)
            continue;
        for (auto& row : store->rows) {
            if (row->status == RowStatus::Unmodified || row->status == RowStatus::Modified)
                store->deleted.push_back(std::move(row));
        }
        store->rows.clear();
    }
    for (auto& a : aggregates_)
        a->take(r->values);
    const int at = current_;
    view_.erase(view_.begin() + at);
    auto it = std::find_if(store_->rows.begin(), store_->rows.end(), [&](const auto& p) { return p.get() == r; });
    std::unique_ptr<Record> owned = std::move(*it);
    store_->rows.erase(it);
    if (owned->status != RowStatus::Inserted)
        store_->deleted.push_back(std::move(owned));
    if (current_ >= static_cast<int>(view_.size()))
        current_ = static_cast<int>(view_.size()) - 1;
    eof_ = bof_ = view_.empty();
    touch();
    emit rowRemoved(at);
    emit currentChanged(current_);
    emit aggregatesChanged();
    attachDetailsToCurrent();
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

void RecordSet::removeAll()
{
    requireActive();
    if (state_ != State::Browse)
        cancel();
    while (!view_.empty()) {
        current_ = 0;
        remove();
    }
}

void RecordSet::checkBrowseOrPost()
{
    if (state_ == State::Edit || state_ == State::Insert)
        post();
}

} // namespace dataset
