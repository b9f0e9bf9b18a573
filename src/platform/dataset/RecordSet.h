#pragma once
// A client-side cached record set: the rows of a query (or rows built in
// memory), edited in the cache and written back to the server in one
// transaction by applyUpdates(). Detail record sets nest inside a master and
// hold the rows of its current row; the whole tree is applied together.
//
// States follow the usual data-set model: inactive, browse, edit, insert.
// Moving to another row posts a pending edit first. Handlers refuse an
// operation by throwing dataset::Abort (silently) after showing their own
// message; errors found by the cache itself are DataError, passed to the
// client error handlers when installed.

#include "platform/dataset/DataError.h"
#include "platform/dataset/Event.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldDef.h"
#include "platform/db/Error.h"
#include "platform/db/Row.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db { class Database; class Transaction; }

namespace dataset {

struct Record;
struct RowStore;
class Aggregate;

enum class State { Inactive, Browse, Edit, Insert };
enum class UpdateKind { Insert, Modify, Delete };
enum class ApplyAction { Abort, Skip, Retry };
enum class ErrorAction { Abort, Fail };

// Read access to one row, for filters and calculations over rows that are
// not the current one.
class RowRef {
public:
    RowRef(const RecordSet& set, const Record& record) : set_(&set), record_(&record) {}
    db::Value value(int field) const;
    db::Value value(QStringView name) const;
    const Record& record() const { return *record_; }

private:
    const RecordSet* set_;
    const Record* record_;
};

struct SortKey {
    QString field;
    bool descending = false;
};

struct LocateOptions {
    bool partial = false;         // texts: the field starts with the value
    bool caseInsensitive = false;
};

// The key values of a row, to find it again after a re-read.
struct Bookmark {
    std::vector<db::Value> keys;
    bool isValid() const { return !keys.empty(); }
};

class RecordSet : public QObject {
    Q_OBJECT

public:
    explicit RecordSet(QObject* parent = nullptr);
    // A record set fed by a query on a database.
    RecordSet(db::Database* database, const QString& sql, QObject* parent = nullptr);
    ~RecordSet() override;

    // --- definition -------------------------------------------------------
    void setDatabase(db::Database* database) { database_ = database; }
    db::Database* database() const { return database_; }
    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    // Query parameters by name (without the colon). Detail sets get their
    // link parameters from the master.
    void setParam(const QString& name, const db::Value& value);
    db::Value param(const QString& name) const;
    // The table written by applyUpdates (default: the table of the first
    // column) and its key (default: its primary key, read from the database).
    void setUpdateTable(const QString& table) { updateTable_ = table; }
    QString updateTable() const;
    void setKeyFields(const QStringList& fields) { keyFields_ = fields; }
    QStringList keyFields() const;
    // Name of the server-side data set ("TFactcomp"), for messages.
    void setSourceName(const QString& name) { sourceName_ = name; }
    const QString& sourceName() const { return sourceName_; }
    // Rows fetched per request; 0 or less fetches everything at once.
    void setPacketRecords(int rows) { packetRecords_ = rows; }
    int packetRecords() const { return packetRecords_; }

    // Fields declared before opening: properties of query columns, or
    // cache-only, calculated and lookup fields. In-memory sets are made of
    // declared fields only.
    Field& defineField(const FieldDef& def);

    // Nests `detail` in this set: detail rows belong to the master row whose
    // masterFields equal their detailFields; the detail query's parameters
    // named like the master fields receive the master row's values.
    void addDetail(RecordSet* detail, const QStringList& masterFields, const QStringList& detailFields);
    RecordSet* master() const { return master_; }
    const std::vector<RecordSet*>& details() const { return details_; }
    // Deleting a master row deletes its detail rows (otherwise refused while
    // it has any).
    void setCascadeDeletes(bool on) { cascadeDeletes_ = on; }

    // --- opening and fetching ---------------------------------------------
    void open();
    void close();
    void refresh(); // re-reads with the same text and parameters
    // An in-memory set: active with no rows, made of the declared fields.
    void createDataSet();
    void emptyDataSet();
    bool isActive() const { return state_ != State::Inactive; }
    bool isFetchComplete() const;
    void fetchAll();

    // --- fields -------------------------------------------------------------
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) const { return *fields_.at(static_cast<size_t>(index)); }
    Field& field(QStringView name) const; // DataError when unknown
    Field* findField(QStringView name) const;
    Field& operator[](QStringView name) const { return field(name); }
    int fieldIndex(QStringView name) const;

    // --- navigation -----------------------------------------------------------
    int recordCount() const; // rows of the current view (fetched so far)
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return current_; } // 0-based row of the view, -1 when empty
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    bool locate(const QStringList& fields, const std::vector<db::Value>& values, LocateOptions options = {});
    bool locate(const QString& field, const db::Value& value, LocateOptions options = {})
    {
        return locate(QStringList{field}, {value}, options);
    }
    // The value of resultField in the first row matching, without moving.
    std::optional<db::Value> lookup(const QStringList& keyFields, const std::vector<db::Value>& keys,
                                    const QString& resultField) const;
    Bookmark bookmark() const;
    bool gotoBookmark(const Bookmark& bookmark);

    // --- editing ----------------------------------------------------------------
    State state() const { return state_; }
    void edit();
    void insert(); // before the current row
    void append(); // at the end
    void post();
    void cancel();
    void remove(); // deletes the current row
    // Deletes every row (the loaded ones of a detail's current master).
    void removeAll();
    void checkBrowseOrPost(); // posts a pending edit or insert

    // --- change log -----------------------------------------------------------
    int changeCount() const; // pending rows, details included
    bool hasChanges() const { return changeCount() > 0; }
    void cancelUpdates();
    void revertRecord();
    void mergeChangeLog();
    // Writes every pending change of this set and its details in one
    // transaction. maxErrors: 0 = any error rolls back everything; -1 =
    // every row the server accepts is stored. Returns the number of errors;
    // rows that failed (or all rows, after a rollback) stay pending.
    int applyUpdates(int maxErrors = 0);

    // --- aggregates -------------------------------------------------------------
    // "SUM(FIELD)" or "SUM(A*B)" (any case) over the rows of the set.
    Aggregate& addAggregate(const QString& name, const QString& expression, const QString& displayFormat = {});
    Aggregate* aggregate(QStringView name) const;
    const std::vector<std::unique_ptr<Aggregate>>& aggregates() const { return aggregates_; }
    void recomputeAggregates();
    void clearAggregates();

    // --- filter and order -------------------------------------------------------
    using RowPredicate = std::function<bool(const RowRef&)>;
    void setFilter(RowPredicate predicate);
    // "FIELD = 3 AND NAME >= 'A'": =, <>, <, >, <=, >= against integers,
    // decimals and quoted texts, joined by AND. DataError when malformed.
    void setFilterText(const QString& expression);
    const QString& filterText() const { return filterText_; }
    void setFiltered(bool on);
    bool isFiltered() const { return filtered_; }
    // A second filter, for views (a grid's filter row): it narrows whatever
    // the window's filter lets through and is on while set. Empty clears it.
    void setViewFilter(RowPredicate predicate);
    void setSort(const std::vector<SortKey>& keys);
    const std::vector<SortKey>& sort() const { return sort_; }

    // --- calculated fields ------------------------------------------------------
    void setAutoCalcFields(bool on) { autoCalcFields_ = on; }
    bool autoCalcFields() const { return autoCalcFields_; }

    // --- events ----------------------------------------------------------------
    // Each event keeps every listener added to it, run in the order added;
    // a listener refuses by throwing Abort, which stops the chain.
    Event<RecordSet&> beforeInsert;  // may throw Abort
    Event<RecordSet&> onNewRecord;   // defaults of a new row
    Event<RecordSet&> afterInsert;
    Event<RecordSet&> beforeEdit;    // may throw Abort
    Event<RecordSet&> afterEdit;
    Event<RecordSet&> beforePost;    // may throw Abort
    Event<RecordSet&> afterPost;
    Event<RecordSet&> beforeCancel;
    Event<RecordSet&> afterCancel;
    Event<RecordSet&> beforeDelete;  // may throw Abort
    Event<RecordSet&> afterDelete;
    Event<RecordSet&> afterScroll;
    Event<RecordSet&> onCalcFields;  // assigns the calculated fields
    Event<RecordSet&> beforeFetch;
    Event<RecordSet&> afterFetch;
    // Errors of the cache itself; the first listener that answers shows its
    // message and decides: Abort (the operation is dropped silently) or Fail
    // (DataError reaches the caller, as when nobody answers).
    using ClientErrorDecision = Decision<ErrorAction, RecordSet&, const DataError&>;
    ClientErrorDecision onEditError;
    ClientErrorDecision onPostError;
    ClientErrorDecision onDeleteError;
    // A row the server refused during applyUpdates; the row is current in
    // `set` while the listeners run. Rows of a nested set without a listener
    // of its own go to its master's; with no answer the row is skipped.
    Decision<ApplyAction, RecordSet& /*set*/, const db::Error&, UpdateKind> onUpdateError;

    // --- for views and the implementation -------------------------------------
    const Record* recordAt(int row) const; // row of the view
    db::Value valueAt(int row, int field) const;
    RowRef currentRow() const;
    int version() const { return version_; } // changes whenever any row changes

signals:
    // A pending edit or insert is about to be posted: editors write what
    // was typed and not written yet.
    void aboutToPost();
    void layoutReset();                 // opened, closed, re-read, sorted, filtered, master moved
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);
    void stateChanged(dataset::State state);
    void fieldChanged(int row, int field);
    void aggregatesChanged();

private:
    friend class Field;
    friend class Aggregate;
    friend class RowRef;
    friend class ApplyRun;

    db::Value read(int field) const;
    db::Value valueOf(const Record& record, int field) const;
    Record* currentRecord() const;
    void write(int field, const db::Value& value); // converted already
    void fireFieldChange(Field& field);
    bool inCalculation() const { return calcRecord_ != nullptr; }

    void requireActive() const;
    void requireEditing(const Field& f) const;
    [[noreturn]] void fail(DataError::Kind kind, const QString& message, const QStringList& fields = {}) const;
    [[noreturn]] void handleClientError(const DataError& e, const ClientErrorDecision& decision);

    void buildFieldsFromQuery(const std::vector<db::Column>& columns);
    void fetchPacket(int rows);
    void prepareAsDetail();
    void closeCursor();
    Record* newRecord() const;
    void calculate(Record& record);
    void startInsert(int viewPosition);
    void doPost();
    void rebuildView();
    void reapplyFilters();
    int viewPositionFor(const Record* record) const;
    bool accepts(const Record& record) const;
    bool lessThan(const Record& a, const Record& b) const;
    void setCurrent(int row, bool fireScroll = true);
    void attachDetailsToCurrent();
    void attachStore(std::shared_ptr<RowStore> store);
    std::shared_ptr<RowStore> loadDetailStore(Record* masterRecord, size_t detailIndex);
    void carryMasterKey(Record& masterRecord, const std::vector<db::Value>& oldKey);
    void prepareDetailForChange();
    void contributeToAggregates(const std::vector<db::Value>* before, const std::vector<db::Value>* after);
    void touch();
    int countChanges(const RowStore& store) const;
    void cancelStore(RowStore& store);
    void mergeStore(RowStore& store);

    db::Database* database_ = nullptr;
    QString sql_;
    std::vector<std::pair<QString, db::Value>> params_;
    QString updateTable_;
    QStringList keyFields_;
    mutable QStringList resolvedKeyFields_;
    QString sourceName_;
    int packetRecords_ = 1000;

    std::vector<FieldDef> declared_;
    std::vector<std::unique_ptr<Field>> fields_;
    int dataFieldCount_ = 0;
    // For data fields: the table and column they come from.
    std::vector<QString> originTable_;
    std::vector<QString> originColumn_;
    QHash<QString, int> fieldByName_;

    RecordSet* master_ = nullptr;
    std::vector<RecordSet*> details_;
    QStringList masterFields_; // of my master, linking me
    QStringList detailFields_;
    bool cascadeDeletes_ = true;

    std::shared_ptr<RowStore> store_;
    std::vector<Record*> view_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    State state_ = State::Inactive;
    std::vector<db::Value> editBackup_;
    Record* editing_ = nullptr;

    struct Cursor;
    std::unique_ptr<Cursor> cursor_;

    std::vector<std::unique_ptr<Aggregate>> aggregates_;
    RowPredicate filter_;
    RowPredicate viewFilter_;
    QString filterText_;
    bool filtered_ = false;
    std::vector<SortKey> sort_;
    std::vector<int> sortFields_;

    bool autoCalcFields_ = true;
    Record* calcRecord_ = nullptr;
    int version_ = 0;
    bool posting_ = false;
};

} // namespace dataset
