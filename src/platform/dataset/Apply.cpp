// Writing a record set's pending changes, and its details', to the server in
// one transaction: detail deletes, master deletes, master inserts and
// updates, then detail inserts and updates — so that foreign keys hold at
// every statement. Rows are found by their key's original values.
#include "platform/dataset/RecordSet.h"

#include "platform/dataset/RecordStore.h"
#include "platform/dataset/ValueCompare.h"
#include "platform/db/Database.h"
#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QSet>

#include <map>
#include <unordered_map>

namespace dataset {

namespace {

const QString primaryKeyColumns = QStringLiteral(R"sql(
    SELECT s.RDB$FIELD_NAME
      FROM RDB$RELATION_CONSTRAINTS c
      JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = c.RDB$INDEX_NAME
     WHERE c.RDB$RELATION_NAME = :TABLA
       AND c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'
     ORDER BY s.RDB$FIELD_POSITION)sql");

struct AbortApply {};

} // namespace

QStringList RecordSet::keyFields() const
{
    if (!keyFields_.isEmpty())
        return keyFields_;
    if (!resolvedKeyFields_.isEmpty() || !database_)
        return resolvedKeyFields_;
    const QString table = updateTable();
    if (table.isEmpty())
        return {};
    db::Transaction tr(*database_, db::Transaction::Mode::ReadOnly);
    for (const db::Row& row : db::queryAll(tr, primaryKeyColumns, {{QStringLiteral("TABLA"), table}})) {
        // Key columns are named as the query names them.
        const QString column = row[0].toText();
        for (int i = 0; i < dataFieldCount_; ++i) {
            if (originColumn_[static_cast<size_t>(i)] == column)
                resolvedKeyFields_ << fields_[static_cast<size_t>(i)]->name();
        }
    }
    tr.commit();
    return resolvedKeyFields_;
}

class ApplyRun {
public:
    ApplyRun(RecordSet& root, int maxErrors) : root_(root), maxErrors_(maxErrors) {}

    int run()
    {
        db::Transaction tr(*root_.database_);
        transaction_ = &tr;
        try {
            deletesBelow(root_, *root_.store_);
            deletes(root_, *root_.store_);
            insertsAndUpdates(root_, *root_.store_, nullptr);
        } catch (const AbortApply&) {
            statements_.clear();
            tr.rollback();
            return std::max(errors_, 1);
        }
        statements_.clear();
        tr.commit();
        merge(root_, *root_.store_);
        return errors_;
    }

private:
    // Columns the set writes: its data fields that come from the update table.
    std::vector<int> writableFields(RecordSet& set) const
    {
        std::vector<int> out;
        const QString table = set.updateTable();
        for (int i = 0; i < set.dataFieldCount_; ++i) {
            const QString& origin = set.originTable_[static_cast<size_t>(i)];
            if (!set.originColumn_[static_cast<size_t>(i)].isEmpty() && (origin.isEmpty() || origin == table))
                out.push_back(i);
        }
        return out;
    }

    QString column(RecordSet& set, int field) const
    {
        return db::checkedIdentifier(set.originColumn_[static_cast<size_t>(field)]);
    }

    std::vector<int> keyIndexes(RecordSet& set) const
    {
        std::vector<int> out;
        for (const QString& k : set.keyFields())
            out.push_back(set.field(k).index());
        if (out.empty())
            throw DataError(DataError::Kind::InvalidOperation,
                            QStringLiteral("%1: la tabla %2 no tiene llave para grabar").arg(set.objectName(), set.updateTable()),
                            {}, set.objectName());
        return out;
    }

    db::Statement& statement(const QString& sql)
    {
        auto it = statements_.find(sql);
        if (it == statements_.end())
            it = statements_.emplace(sql, std::make_unique<db::Statement>(*transaction_, sql)).first;
        return *it->second;
    }

    // Runs one row's statement, asking the set's handler what to do on failure.
    void execute(RecordSet& set, Record& record, UpdateKind kind, const QString& sql,
                 const std::vector<db::Value>& values, bool mustTouchOneRow)
    {
        for (int attempt = 0;; ++attempt) {
            try {
                db::Statement& s = statement(sql);
                for (size_t i = 0; i < values.size(); ++i)
                    s.bind(static_cast<int>(i), values[i]);
                s.execute(*transaction_);
                if (mustTouchOneRow && s.affectedRows() == 0)
                    throw db::Error::client(
                        QStringLiteral("El registro no se encontró o lo modificó otro usuario (tabla %1)").arg(set.updateTable()));
                return;
            } catch (const db::Error& e) {
                ApplyAction action = ApplyAction::Skip;
                // A nested set's rows are the master's provider's business
                // unless the set has a handler of its own.
                RecordSet* owner = &set;
                while (!owner->onUpdateError && owner->master_)
                    owner = owner->master_;
                if (owner->onUpdateError) {
                    set.calcRecord_ = &record; // the failed row reads as current
                    try {
                        action = owner->onUpdateError(set, e, kind).value_or(ApplyAction::Skip);
                    } catch (...) {
                        set.calcRecord_ = nullptr;
                        throw AbortApply{};
                    }
                    set.calcRecord_ = nullptr;
                }
                if (action == ApplyAction::Retry && attempt < 10)
                    continue;
                ++errors_;
                failed_.insert(&record);
                if (action == ApplyAction::Abort || (maxErrors_ >= 0 && errors_ > maxErrors_))
                    throw AbortApply{};
                return;
            }
        }
    }

    // Key values of a row as the server holds it.
    std::vector<db::Value> whereValues(RecordSet& set, Record& record, const Record* masterRecord)
    {
        std::vector<db::Value> out;
        const std::vector<db::Value>& base = record.original ? *record.original : record.values;
        for (int k : keyIndexes(set)) {
            db::Value v = base[static_cast<size_t>(k)];
            // The server moved the lines with their master when its key changed.
            if (masterRecord && masterRecord->original && set.detailFields_.contains(set.field(k).name()))
                v = record.values[static_cast<size_t>(k)];
            out.push_back(v);
        }
        return out;
    }

    QString whereClause(RecordSet& set)
    {
        QStringList parts;
        for (int k : keyIndexes(set))
            parts << column(set, k) + QStringLiteral(" = ?");
        return parts.join(QStringLiteral(" AND "));
    }

    void deleteRow(RecordSet& set, Record& record, const Record* masterRecord)
    {
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::checkedIdentifier(set.updateTable()), whereClause(set));
        execute(set, record, UpdateKind::Delete, sql, whereValues(set, record, masterRecord), true);
    }

    void insertRow(RecordSet& set, Record& record)
    {
        // The statement is built once per set and per pattern of present
        // columns (absent ones keep their defaults), not once per row.
        auto w = writable_.find(&set);
        if (w == writable_.end())
            w = writable_.emplace(&set, writableFields(set)).first;
        const std::vector<int>& fields = w->second;
        std::vector<bool> present(fields.size());
        std::vector<db::Value> values;
        values.reserve(fields.size());
        for (size_t k = 0; k < fields.size(); ++k) {
            const db::Value& v = record.values[static_cast<size_t>(fields[k])];
            present[k] = !v.isNull();
            if (present[k])
                values.push_back(v);
        }
        auto& byPattern = inserts_[&set];
        auto t = byPattern.find(present);
        if (t == byPattern.end()) {
            QStringList columns;
            QStringList marks;
            for (size_t k = 0; k < fields.size(); ++k) {
                if (!present[k])
                    continue;
                columns << column(set, fields[k]);
                marks << QStringLiteral("?");
            }
            t = byPattern.emplace(present, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(db::checkedIdentifier(set.updateTable()), columns.join(u','),
                                                    marks.join(u',')))
                    .first;
        }
        execute(set, record, UpdateKind::Insert, t->second, values, false);
    }

    void updateRow(RecordSet& set, Record& record, const Record* masterRecord)
    {
        QStringList assignments;
        std::vector<db::Value> values;
        const std::vector<db::Value>& before = record.original ? *record.original : record.values;
        for (int i : writableFields(set)) {
            const db::Value& now = record.values[static_cast<size_t>(i)];
            const db::Value& was = before[static_cast<size_t>(i)];
            if (now.kind() == was.kind() && compareValues(now, was) == 0)
                continue;
            assignments << column(set, i) + QStringLiteral(" = ?");
            values.push_back(now);
        }
        if (assignments.isEmpty())
            return;
        for (const db::Value& v : whereValues(set, record, masterRecord))
            values.push_back(v);
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(db::checkedIdentifier(set.updateTable()), assignments.join(QStringLiteral(", ")), whereClause(set));
        execute(set, record, UpdateKind::Modify, sql, values, true);
    }

    // Deletes of every detail level under the rows of `store`, deepest first.
    void deletesBelow(RecordSet& set, RowStore& store)
    {
        auto visit = [&](Record& r) {
            for (size_t i = 0; i < set.details_.size() && i < r.details.size(); ++i) {
                if (!r.details[i])
                    continue;
                RecordSet& d = *set.details_[i];
                deletesBelow(d, *r.details[i]);
                for (auto& row : r.details[i]->deleted)
                    deleteRow(d, *row, &r);
            }
        };
        for (auto& r : store.rows)
            visit(*r);
        for (auto& r : store.deleted)
            visit(*r);
    }

    void deletes(RecordSet& set, RowStore& store)
    {
        for (auto& r : store.deleted)
            deleteRow(set, *r, nullptr);
    }

    void insertsAndUpdates(RecordSet& set, RowStore& store, const Record* masterRecord)
    {
        for (auto& r : store.rows) {
            if (r->status == RowStatus::Inserted)
                insertRow(set, *r);
            else if (r->status == RowStatus::Modified)
                updateRow(set, *r, masterRecord);
        }
        for (auto& r : store.rows) {
            for (size_t i = 0; i < set.details_.size() && i < r->details.size(); ++i) {
                if (r->details[i])
                    insertsAndUpdates(*set.details_[i], *r->details[i], r.get());
            }
        }
    }

    void merge(RecordSet& set, RowStore& store)
    {
        std::vector<std::unique_ptr<Record>> keep;
        for (auto& r : store.deleted) {
            if (failed_.contains(r.get()))
                keep.push_back(std::move(r));
        }
        store.deleted = std::move(keep);
        for (auto& r : store.rows) {
            if (!failed_.contains(r.get()) && r->status != RowStatus::Pending) {
                r->status = RowStatus::Unmodified;
                r->original.reset();
            }
            for (size_t i = 0; i < set.details_.size() && i < r->details.size(); ++i) {
                if (r->details[i])
                    merge(*set.details_[i], *r->details[i]);
            }
        }
    }

    RecordSet& root_;
    int maxErrors_;
    int errors_ = 0;
    db::Transaction* transaction_ = nullptr;
    std::unordered_map<QString, std::unique_ptr<db::Statement>> statements_;
    std::map<RecordSet*, std::vector<int>> writable_;
    std::map<RecordSet*, std::map<std::vector<bool>, QString>> inserts_;
    QSet<const Record*> failed_;
};

int RecordSet::applyUpdates(int maxErrors)
{
    requireActive();
    if (master_)
        return master_->applyUpdates(maxErrors);
    if (!database_)
        fail(DataError::Kind::InvalidOperation, QStringLiteral("%1 no tiene base de datos").arg(objectName()));
    checkBrowseOrPost();
    for (RecordSet* d : details_)
        d->checkBrowseOrPost();
    const int errors = ApplyRun(*this, maxErrors).run();
    touch();
    for (RecordSet* d : details_)
        d->touch();
    return errors;
}

} // namespace dataset
