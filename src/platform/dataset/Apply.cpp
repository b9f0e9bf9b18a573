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

#include <algorithm>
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
            releaseStatements();
            tr.rollback();
            return std::max(errors_, 1);
        }
        releaseStatements();
        tr.commit();
        merge(root_, *root_.store_);
        return errors_;
    }

private:
    // An INSERT of the columns present in a row (absent ones keep their
    // defaults), prepared once per set and pattern, not once per row.
    struct Insert {
        std::vector<char> present;
        std::unique_ptr<db::Statement> statement;
    };

    // What a set writes, worked out on its first row.
    struct Writes {
        QString table;
        std::vector<int> fields; // data fields of the update table
        std::vector<int> keys;
        QString where;           // "KEY1 = ? AND KEY2 = ?"
        std::vector<Insert> inserts;
        Insert* lastInsert = nullptr;
        std::vector<char> present; // of the row being written
        db::Statement* deletion = nullptr;
    };

    Writes& writesOf(RecordSet& set)
    {
        if (lastSet_ == &set)
            return *lastWrites_;
        auto it = writes_.find(&set);
        if (it == writes_.end()) {
            Writes w;
            w.table = db::checkedIdentifier(set.updateTable());
            for (int i = 0; i < set.dataFieldCount_; ++i) {
                const QString& origin = set.originTable_[static_cast<size_t>(i)];
                if (!set.originColumn_[static_cast<size_t>(i)].isEmpty() && (origin.isEmpty() || origin == set.updateTable()))
                    w.fields.push_back(i);
            }
            it = writes_.emplace(&set, std::move(w)).first;
        }
        lastSet_ = &set;
        lastWrites_ = &it->second;
        return it->second;
    }

    // The key is needed for updates and deletes only: a set that only
    // inserts may have none.
    const std::vector<int>& keysOf(RecordSet& set, Writes& w)
    {
        if (!w.keys.empty())
            return w.keys;
        for (const QString& k : set.keyFields())
            w.keys.push_back(set.field(k).index());
        if (w.keys.empty())
            throw DataError(DataError::Kind::InvalidOperation,
                            QStringLiteral("%1: la tabla %2 no tiene llave para grabar").arg(set.objectName(), set.updateTable()),
                            {}, set.objectName());
        QStringList parts;
        for (int k : w.keys)
            parts << column(set, k) + QStringLiteral(" = ?");
        w.where = parts.join(QStringLiteral(" AND "));
        return w.keys;
    }

    QString column(RecordSet& set, int field) const
    {
        return db::checkedIdentifier(set.originColumn_[static_cast<size_t>(field)]);
    }

    db::Statement& statement(const QString& sql)
    {
        auto it = statements_.find(sql);
        if (it == statements_.end())
            it = statements_.emplace(sql, std::make_unique<db::Statement>(*transaction_, sql)).first;
        return *it->second;
    }

    // Before the transaction ends.
    void releaseStatements()
    {
        writes_.clear();
        lastSet_ = nullptr;
        lastWrites_ = nullptr;
        statements_.clear();
    }

    // Runs one row's statement, asking the set's listeners what to do when
    // the server refuses it. `prepare` binds the row as it is at each
    // attempt, so that a retry sends what a listener mended; it returns
    // nothing when the row has nothing to write.
    template <typename Prepare>
    void execute(RecordSet& set, Record& record, UpdateKind kind, Prepare&& prepare, bool mustTouchOneRow)
    {
        for (int attempt = 0;; ++attempt) {
            try {
                db::Statement* s = prepare();
                if (!s)
                    return;
                s->execute(*transaction_);
                if (mustTouchOneRow && s->affectedRows() == 0)
                    throw db::Error::client(
                        QStringLiteral("El registro no se encontró o lo modificó otro usuario (tabla %1)").arg(set.updateTable()));
                return;
            } catch (const db::Error& e) {
                ApplyAction action = ApplyAction::Skip;
                // A nested set's rows are the master's provider's business
                // unless the set has a listener of its own.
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
                if (action == ApplyAction::Retry && attempt < maxRetries)
                    continue;
                ++errors_;
                failed_.insert(&record);
                if (action == ApplyAction::Abort || (maxErrors_ >= 0 && errors_ > maxErrors_))
                    throw AbortApply{};
                return;
            }
        }
    }

    // Binds, after `first` values already bound, the key of a row as the
    // server holds it.
    void bindWhere(db::Statement& s, int first, RecordSet& set, Writes& w, Record& record, const Record* masterRecord)
    {
        const std::vector<db::Value>& base = record.original ? *record.original : record.values;
        for (int k : keysOf(set, w)) {
            const auto at = static_cast<size_t>(k);
            // The server moved the lines with their master when its key changed.
            const bool moved = masterRecord && masterRecord->original && set.detailFields_.contains(set.fields_[at]->name());
            s.bind(first++, moved ? record.values[at] : base[at]);
        }
    }

    void deleteRow(RecordSet& set, Record& record, const Record* masterRecord)
    {
        Writes& w = writesOf(set);
        execute(set, record, UpdateKind::Delete, [&] {
            keysOf(set, w);
            if (!w.deletion)
                w.deletion = &statement(QStringLiteral("DELETE FROM %1 WHERE %2").arg(w.table, w.where));
            bindWhere(*w.deletion, 0, set, w, record, masterRecord);
            return w.deletion;
        }, true);
    }

    db::Statement& insertFor(RecordSet& set, Writes& w)
    {
        if (w.lastInsert && w.lastInsert->present == w.present)
            return *w.lastInsert->statement;
        auto it = std::find_if(w.inserts.begin(), w.inserts.end(), [&](const Insert& i) { return i.present == w.present; });
        if (it == w.inserts.end()) {
            QStringList columns;
            QStringList marks;
            for (size_t k = 0; k < w.fields.size(); ++k) {
                if (!w.present[k])
                    continue;
                columns << column(set, w.fields[k]);
                marks << QStringLiteral("?");
            }
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(w.table, columns.join(u','), marks.join(u','));
            w.inserts.push_back({w.present, std::make_unique<db::Statement>(*transaction_, sql)});
            it = w.inserts.end() - 1;
        }
        w.lastInsert = &*it;
        return *it->statement;
    }

    void insertRow(RecordSet& set, Record& record)
    {
        Writes& w = writesOf(set);
        execute(set, record, UpdateKind::Insert, [&] {
            w.present.resize(w.fields.size());
            for (size_t k = 0; k < w.fields.size(); ++k)
                w.present[k] = !record.values[static_cast<size_t>(w.fields[k])].isNull();
            db::Statement& s = insertFor(set, w);
            int position = 0;
            for (size_t k = 0; k < w.fields.size(); ++k) {
                if (w.present[k])
                    s.bind(position++, record.values[static_cast<size_t>(w.fields[k])]);
            }
            return &s;
        }, false);
    }

    void updateRow(RecordSet& set, Record& record, const Record* masterRecord)
    {
        Writes& w = writesOf(set);
        execute(set, record, UpdateKind::Modify, [&]() -> db::Statement* {
            keysOf(set, w);
            QStringList assignments;
            std::vector<int> changed;
            const std::vector<db::Value>& before = record.original ? *record.original : record.values;
            for (int i : w.fields) {
                const db::Value& now = record.values[static_cast<size_t>(i)];
                const db::Value& was = before[static_cast<size_t>(i)];
                if (now.kind() == was.kind() && compareValues(now, was) == 0)
                    continue;
                assignments << column(set, i) + QStringLiteral(" = ?");
                changed.push_back(i);
            }
            if (assignments.isEmpty())
                return nullptr;
            db::Statement& s = statement(
                QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(w.table, assignments.join(QStringLiteral(", ")), w.where));
            int position = 0;
            for (int i : changed)
                s.bind(position++, record.values[static_cast<size_t>(i)]);
            bindWhere(s, position, set, w, record, masterRecord);
            return &s;
        }, true);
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

    // A listener that answers Retry without mending the row would loop.
    static constexpr int maxRetries = 10;

    RecordSet& root_;
    int maxErrors_;
    int errors_ = 0;
    db::Transaction* transaction_ = nullptr;
    std::unordered_map<QString, std::unique_ptr<db::Statement>> statements_;
    std::map<RecordSet*, Writes> writes_;
    RecordSet* lastSet_ = nullptr;
    Writes* lastWrites_ = nullptr;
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
