#include "platform/dataset/RecordSet.h"

#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordStore.h"
#include "platform/dataset/ValueCompare.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QSet>

#include <unordered_map>

#include <algorithm>

namespace dataset {

struct RecordSet::Cursor {
    std::unique_ptr<db::Transaction> transaction;
    std::unique_ptr<db::Statement> statement;
    std::optional<db::Cursor> cursor;
};

namespace {

FieldType typeOfColumn(const db::Column& c)
{
    // Values of ibase.h's SQL_* type codes.
    switch (c.sqlType) {
    case 500: case 496: case 580:
        return c.scale < 0 ? FieldType::Amount : FieldType::Integer;
    case 482: case 480: case 530: return FieldType::Float;
    case 32764: return FieldType::Boolean;
    case 570: return FieldType::Date;
    case 560: return FieldType::Time;
    case 510: return FieldType::Timestamp;
    case 452: return FieldType::FixedText;
    case 448: return FieldType::Text;
    case 520: return c.subType == 1 ? FieldType::Memo : FieldType::Blob;
    default: return FieldType::Text;
    }
}

int charactersOf(const db::Column& c)
{
    if (c.sqlType != 452 && c.sqlType != 448)
        return 0;
    return c.charSet == 4 ? static_cast<int>(c.length / 4) : static_cast<int>(c.length);
}

struct CalcScope {
    Record*& slot;
    CalcScope(Record*& s, Record* r) : slot(s) { slot = r; }
    ~CalcScope() { slot = nullptr; }
};

} // namespace

// --- RowRef -----------------------------------------------------------------

db::Value RowRef::value(int field) const { return set_->valueOf(*record_, field); }

db::Value RowRef::value(QStringView name) const { return set_->valueOf(*record_, set_->field(name).index()); }

// --- construction and definition -------------------------------------------

RecordSet::RecordSet(QObject* parent) : QObject(parent), store_(std::make_shared<RowStore>()) {}

RecordSet::RecordSet(db::Database* database, const QString& sql, QObject* parent)
    : QObject(parent), database_(database), sql_(sql), store_(std::make_shared<RowStore>())
{
}

RecordSet::~RecordSet()
{
    closeCursor();
    if (master_) {
        auto& siblings = master_->details_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (RecordSet* d : details_)
        d->master_ = nullptr;
}

void RecordSet::setSql(const QString& sql)
{
    if (isActive())
        close();
    sql_ = sql;
}

void RecordSet::setParam(const QString& name, const db::Value& value)
{
    const QString key = name.toUpper();
    for (auto& [n, v] : params_) {
        if (n == key) {
            v = value;
            return;
        }
    }
    params_.emplace_back(key, value);
}

db::Value RecordSet::param(const QString& name) const
{
    const QString key = name.toUpper();
    for (const auto& [n, v] : params_) {
        if (n == key)
            return v;
    }
    return db::Value();
}

Field& RecordSet::defineField(const FieldDef& def)
{
    FieldDef d = def;
    d.name = d.name.toUpper();
    auto known = std::find_if(declared_.begin(), declared_.end(), [&](const FieldDef& e) { return e.name == d.name; });
    if (known != declared_.end())
        *known = d;
    else
        declared_.push_back(d);
    if (Field* f = findField(d.name)) {
        const FieldKind kind = f->def_.kind;
        f->def_ = d;
        if (isActive())
            f->def_.kind = kind; // an open set keeps its layout
        return *f;
    }
    if (isActive())
        fail(DataError::Kind::InvalidOperation,
             QStringLiteral("%1: no se pueden agregar campos a un conjunto abierto").arg(objectName()), {d.name});
    // The field exists from now on, so handlers can be set before opening;
    // opening keeps the object and completes its type from the query.
    fields_.push_back(std::make_unique<Field>(*this, static_cast<int>(fields_.size()), d));
    fieldByName_.insert(d.name, static_cast<int>(fields_.size()) - 1);
    return *fields_.back();
}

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

QString RecordSet::updateTable() const
{
    if (!updateTable_.isEmpty())
        return updateTable_.toUpper();
    for (int i = 0; i < dataFieldCount_; ++i) {
        if (!originTable_[static_cast<size_t>(i)].isEmpty())
            return originTable_[static_cast<size_t>(i)];
    }
    return QString();
}

// --- fields -----------------------------------------------------------------

Field* RecordSet::findField(QStringView name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : fields_[static_cast<size_t>(i)].get();
}

int RecordSet::fieldIndex(QStringView name) const
{
    return fieldByName_.value(name.toString().toUpper(), -1);
}

Field& RecordSet::field(QStringView name) const
{
    Field* f = findField(name);
    if (!f)
        fail(DataError::Kind::InvalidOperation,
             QStringLiteral("%1: no existe el campo %2").arg(objectName(), name.toString()), {name.toString()});
    return *f;
}

void RecordSet::buildFieldsFromQuery(const std::vector<db::Column>& columns)
{
    // Field objects (and the handlers set on them) survive re-opening: they
    // are matched by name and only their position and type are refreshed.
    std::unordered_map<QString, std::unique_ptr<Field>> previous;
    for (auto& f : fields_)
        previous.emplace(f->name(), std::move(f));
    fields_.clear();
    fieldByName_.clear();
    originTable_.clear();
    originColumn_.clear();

    auto place = [&](FieldDef def) {
        const int index = static_cast<int>(fields_.size());
        auto it = previous.find(def.name);
        std::unique_ptr<Field> f;
        if (it != previous.end()) {
            f = std::move(it->second);
            previous.erase(it);
            f->def_ = std::move(def);
            f->index_ = index;
        } else {
            f = std::make_unique<Field>(*this, index, std::move(def));
        }
        fieldByName_.insert(f->name(), index);
        fields_.push_back(std::move(f));
    };

    for (const db::Column& c : columns) {
        const QString name = c.name.toUpper();
        FieldDef def;
        const auto old = previous.find(name);
        const auto declared = std::find_if(declared_.begin(), declared_.end(), [&](const FieldDef& d) { return d.name == name; });
        if (old != previous.end())
            def = old->second->def_;
        else if (declared != declared_.end())
            def = *declared;
        else
            def.required = !c.nullable && !c.relation.isEmpty();
        def.name = name;
        def.kind = FieldKind::Data;
        if (def.type == FieldType::Unknown)
            def.type = typeOfColumn(c);
        if (def.size == 0)
            def.size = charactersOf(c);
        place(def);
        originTable_.push_back(c.relation.toUpper());
        originColumn_.push_back(c.field.toUpper());
    }
    dataFieldCount_ = static_cast<int>(fields_.size());
    for (const FieldDef& d : declared_) {
        if (d.kind == FieldKind::Data || fieldByName_.contains(d.name))
            continue;
        const auto old = previous.find(d.name);
        place(old != previous.end() ? old->second->def_ : d);
    }
    for (auto& a : aggregates_)
        a->resolve();
}

// --- reading and writing ----------------------------------------------------

Record* RecordSet::currentRecord() const
{
    if (current_ < 0 || current_ >= static_cast<int>(view_.size()))
        return nullptr;
    return view_[static_cast<size_t>(current_)];
}

db::Value RecordSet::valueOf(const Record& record, int index) const
{
    const Field& f = *fields_.at(static_cast<size_t>(index));
    if (f.kind() != FieldKind::Lookup)
        return index < static_cast<int>(record.values.size()) ? record.values[static_cast<size_t>(index)] : db::Value();
    const LookupDef& l = f.def().lookup;
    const int keyIndex = fieldIndex(l.keyField);
    if (!l.source || keyIndex < 0)
        return db::Value();
    const db::Value key = valueOf(record, keyIndex);
    if (key.isNull())
        return db::Value();
    return l.source->lookup({l.sourceKeyField}, {key}, l.resultField).value_or(db::Value());
}

db::Value RecordSet::read(int index) const
{
    const Record* r = calcRecord_ ? calcRecord_ : currentRecord();
    return r ? valueOf(*r, index) : db::Value();
}

db::Value RecordSet::valueAt(int row, int field) const
{
    const Record* r = recordAt(row);
    return r ? valueOf(*r, field) : db::Value();
}

const Record* RecordSet::recordAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(view_.size()))
        return nullptr;
    return view_[static_cast<size_t>(row)];
}

RowRef RecordSet::currentRow() const
{
    Record* r = currentRecord();
    if (!r)
        fail(DataError::Kind::InvalidOperation, QStringLiteral("%1 no tiene registros").arg(objectName()));
    return RowRef(*this, *r);
}

void RecordSet::write(int index, const db::Value& value)
{
    Record* r = calcRecord_ ? calcRecord_ : editing_;
    r->values[static_cast<size_t>(index)] = value;
    touch();
    if (!calcRecord_)
        emit fieldChanged(current_, index);
}

void RecordSet::fireFieldChange(Field& f)
{
    f.fireChange();
    if (autoCalcFields_ && onCalcFields && editing_) {
        calculate(*editing_);
        emit rowChanged(current_);
    }
}

void RecordSet::requireActive() const
{
    if (!isActive())
        fail(DataError::Kind::InactiveDataSet, QStringLiteral("%1 no está abierto").arg(objectName()));
}

void RecordSet::requireEditing(const Field& f) const
{
    requireActive();
    if (state_ != State::Edit && state_ != State::Insert)
        fail(DataError::Kind::NotEditing,
             QStringLiteral("%1 no está en edición o inserción (campo %2)").arg(objectName(), f.name()), {f.name()});
}

void RecordSet::fail(DataError::Kind kind, const QString& message, const QStringList& fields) const
{
    throw DataError(kind, message, fields, objectName());
}

void RecordSet::handleClientError(const DataError& e, const ClientErrorDecision& decision)
{
    if (decision(*this, e) == ErrorAction::Abort)
        throw Abort{};
    throw e;
}

void RecordSet::touch() { ++version_; }

void RecordSet::calculate(Record& record)
{
    if (!onCalcFields)
        return;
    CalcScope scope(calcRecord_, &record);
    onCalcFields(*this);
}

// --- opening and fetching ---------------------------------------------------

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

void RecordSet::checkBrowseOrPost()
{
    if (state_ == State::Edit || state_ == State::Insert)
        post();
}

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

// --- master and detail ------------------------------------------------------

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

// --- editing ----------------------------------------------------------------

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
    for (const auto& f : fields_) {
        if (f->isRequired() && (f->kind() == FieldKind::Data || f->kind() == FieldKind::CacheOnly)
            && editing_->values[static_cast<size_t>(f->index())].isNull())
            empty << f->name();
    }
    if (!empty.isEmpty())
        handleClientError(DataError(DataError::Kind::RequiredFieldsEmpty,
                                    QStringLiteral("%1: campos obligatorios vacíos: %2").arg(objectName(), empty.join(u',')),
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

// --- change log -------------------------------------------------------------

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

// --- aggregates -------------------------------------------------------------

Aggregate& RecordSet::addAggregate(const QString& name, const QString& expression, const QString& displayFormat)
{
    aggregates_.push_back(std::make_unique<Aggregate>(*this, name, expression, displayFormat));
    // Before opening only the declared fields exist; opening resolves it.
    if (isActive()) {
        aggregates_.back()->resolve();
        aggregates_.back()->reset();
        for (const auto& r : store_->rows) {
            if (r->status != RowStatus::Pending)
                aggregates_.back()->add(r->values);
        }
    }
    return *aggregates_.back();
}

Aggregate* RecordSet::aggregate(QStringView name) const
{
    for (const auto& a : aggregates_) {
        if (a->name().compare(name, Qt::CaseInsensitive) == 0)
            return a.get();
    }
    return nullptr;
}

void RecordSet::recomputeAggregates()
{
    for (auto& a : aggregates_) {
        if (a->fields().empty() && !fields_.empty())
            a->resolve();
        a->reset();
        for (const auto& r : store_->rows) {
            if (r->status == RowStatus::Pending)
                continue;
            // A row being edited counts with its values before the edit.
            a->add(r.get() == editing_ && !editBackup_.empty() ? editBackup_ : r->values);
        }
    }
    emit aggregatesChanged();
}

void RecordSet::clearAggregates()
{
    for (auto& a : aggregates_)
        a->cleared_ = true;
    emit aggregatesChanged();
}

} // namespace dataset
