// Opening a record set, fetching its rows in packets, in-memory sets, closing.
#include "platform/dataset/RecordSet.h"

#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordSetCursor.h"
#include "platform/dataset/RecordStore.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace dataset {

void RecordSet::open()
{
    if (isActive())
        close();
    if (master_) {
        // A nested set opens with its master and holds its current row's lines.
        if (!master_->isActive())
            master_->open();
        return;
    }
    if (!database_)
        fail(DataError::Kind::InvalidOperation, QStringLiteral("%1 no tiene base de datos").arg(objectName()));

    auto c = std::make_unique<Cursor>();
    c->transaction = std::make_unique<db::Transaction>(*database_, db::Transaction::Mode::ReadOnly);
    c->statement = std::make_unique<db::Statement>(*c->transaction, sql_);
    for (const QString& name : c->statement->parameterNames())
        c->statement->bind(name, param(name));
    buildFieldsFromQuery(c->statement->columns().columns());
    c->cursor.emplace(c->statement->open(*c->transaction));
    cursor_ = std::move(c);

    store_ = std::make_shared<RowStore>();
    store_->loaded = true;
    state_ = State::Browse;
    for (auto& a : aggregates_)
        a->reset();
    fetchPacket(packetRecords_);
    for (RecordSet* d : details_)
        d->prepareAsDetail();
    rebuildView();
    current_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    emit stateChanged(state_);
    emit layoutReset();
    emit aggregatesChanged();
    attachDetailsToCurrent();
    if (afterScroll)
        afterScroll(*this);
}

void RecordSet::prepareAsDetail()
{
    // Fields come from the detail query, prepared once without rows.
    if (!database_ && fields_.empty())
        fail(DataError::Kind::InvalidOperation, QStringLiteral("%1 no tiene base de datos").arg(objectName()));
    if (database_) {
        db::Transaction tr(*database_, db::Transaction::Mode::ReadOnly);
        db::Statement statement(tr, sql_);
        buildFieldsFromQuery(statement.columns().columns());
    }
    state_ = State::Browse;
    emit stateChanged(state_);
    for (RecordSet* d : details_)
        d->prepareAsDetail();
}

void RecordSet::createDataSet()
{
    if (isActive())
        close();
    std::vector<db::Column> none;
    const std::vector<FieldDef> declared = declared_;
    // An in-memory set is made of its declared fields; data fields are the
    // ones that are neither calculated, cache-only nor lookups.
    std::vector<FieldDef> data;
    for (const FieldDef& d : declared) {
        if (d.kind == FieldKind::Data)
            data.push_back(d);
    }
    std::vector<db::Column> columns;
    for (const FieldDef& d : data) {
        db::Column c;
        c.name = d.name;
        c.field = d.name;
        c.nullable = !d.required;
        columns.push_back(c);
    }
    buildFieldsFromQuery(columns);
    for (auto& f : fields_) {
        if (f->kind() == FieldKind::Data) {
            const auto d = std::find_if(data.begin(), data.end(), [&](const FieldDef& x) { return x.name == f->name(); });
            f->def_.type = d->type == FieldType::Unknown ? FieldType::Text : d->type;
            f->def_.size = d->size;
            f->def_.required = d->required;
        }
    }
    store_ = std::make_shared<RowStore>();
    store_->loaded = true;
    state_ = State::Browse;
    for (RecordSet* d : details_)
        d->createDataSet();
    rebuildView();
    current_ = -1;
    bof_ = eof_ = true;
    for (auto& a : aggregates_)
        a->reset();
    emit stateChanged(state_);
    emit layoutReset();
    emit aggregatesChanged();
    attachDetailsToCurrent();
}

void RecordSet::emptyDataSet()
{
    requireActive();
    if (state_ != State::Browse)
        cancel();
    store_->rows.clear();
    store_->deleted.clear();
    rebuildView();
    current_ = -1;
    bof_ = eof_ = true;
    recomputeAggregates();
    touch();
    emit layoutReset();
    attachDetailsToCurrent();
}

void RecordSet::close()
{
    if (!isActive())
        return;
    closeCursor();
    for (RecordSet* d : details_)
        d->close();
    store_ = std::make_shared<RowStore>();
    view_.clear();
    current_ = -1;
    editing_ = nullptr;
    editBackup_.clear();
    state_ = State::Inactive;
    bof_ = eof_ = true;
    touch();
    emit stateChanged(state_);
    emit layoutReset();
}

void RecordSet::refresh()
{
    const Bookmark b = bookmark();
    open();
    if (b.isValid())
        gotoBookmark(b);
}

void RecordSet::closeCursor()
{
    if (!cursor_)
        return;
    try {
        if (cursor_->cursor)
            cursor_->cursor->close();
        cursor_->cursor.reset();
        cursor_->statement.reset();
        if (cursor_->transaction && cursor_->transaction->isActive())
            cursor_->transaction->commit();
    } catch (const db::Error&) {
        // A read-only transaction that cannot end cleanly leaves nothing behind.
    }
    cursor_.reset();
}

bool RecordSet::isFetchComplete() const { return !cursor_; }

void RecordSet::fetchPacket(int rows)
{
    if (!cursor_ || !cursor_->cursor)
        return;
    if (beforeFetch)
        beforeFetch(*this);
    const bool sorted = !sortFields_.empty();
    const size_t firstNew = view_.size();
    int fetched = 0;
    const size_t width = fields_.size();
    try {
        while (rows <= 0 || fetched < rows) {
            if (!cursor_->cursor->next()) {
                closeCursor();
                break;
            }
            auto record = std::make_unique<Record>();
            cursor_->cursor->takeValues(record->values);
            record->values.resize(width);
            record->details.resize(details_.size());
            calculate(*record);
            for (auto& a : aggregates_)
                a->add(record->values);
            if (state_ != State::Inactive && !sorted && accepts(*record))
                view_.push_back(record.get());
            store_->rows.push_back(std::move(record));
            ++fetched;
        }
    } catch (...) {
        closeCursor();
        // Whoever showed a wait notice before the fetch takes it away.
        if (afterFetch)
            afterFetch(*this);
        throw;
    }
    if (sorted && fetched > 0)
        rebuildView();
    touch();
    if (afterFetch)
        afterFetch(*this);
    if (fetched > 0 && state_ != State::Inactive && firstNew > 0) {
        emit layoutReset();
        emit aggregatesChanged();
    }
}

void RecordSet::fetchAll()
{
    requireActive();
    fetchPacket(0);
}
} // namespace dataset
