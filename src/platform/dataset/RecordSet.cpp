// The record set's definition, its fields, reading and writing the current
// row, and its footers. Opening and fetching, the view, master and detail,
// editing, the change log and the apply live in files of their own.
#include "platform/dataset/RecordSet.h"

#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordSetCursor.h"
#include "platform/dataset/RecordStore.h"

#include <algorithm>
#include <unordered_map>

namespace dataset {

namespace {

// The field type a query column gets when the window declared none.
FieldType fieldTypeOf(db::ColumnType type)
{
    switch (type) {
    case db::ColumnType::Integer: return FieldType::Integer;
    case db::ColumnType::Decimal: return FieldType::Amount;
    case db::ColumnType::Float: return FieldType::Float;
    case db::ColumnType::Boolean: return FieldType::Boolean;
    case db::ColumnType::Date: return FieldType::Date;
    case db::ColumnType::Time: return FieldType::Time;
    case db::ColumnType::Timestamp: return FieldType::Timestamp;
    case db::ColumnType::FixedText: return FieldType::FixedText;
    case db::ColumnType::Text: return FieldType::Text;
    case db::ColumnType::TextBlob: return FieldType::Memo;
    case db::ColumnType::Blob: return FieldType::Blob;
    }
    return FieldType::Text;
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
            def.type = fieldTypeOf(c.type);
        if (def.size == 0)
            def.size = c.characters;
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
             QStringLiteral("%1 no está en edición o inserción (campo %2)").arg(objectName(), f.displayLabel()), {f.name()});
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
