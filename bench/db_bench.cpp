// Our Firebird client layer against the paths it replaces: the bare OO API
// written by hand and Qt's QIBASE driver, on one embedded database made for
// the run; and the cached record set on top of it: fetching into the cache,
// applying inserted rows, the cost of a post under footers, and the memory
// the cached rows take. After the table of times come the ratios against
// their targets.
//
// Own options (before the benchmark ones): --rows=N rows to fetch (100000),
// --insert-rows=N rows per insert run (10000); smaller values make profiling
// under valgrind bearable.

#include "PurchaseLines.h"

#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

using bench::AppLine;
using bench::PlainLine;
using bench::QtLine;

constexpr auto fetchTable = "BENCH_LINEAS";
constexpr auto insertTable = "BENCH_LINEAS_INS";
constexpr auto qtConnection = "bench-qibase";
// Lines of the largest in-memory invoice edited by the post benchmarks.
constexpr int postLineCount = 10000;

// The same parameters as db::Transaction uses, so that the bare paths pay
// for the same kind of transaction.
const unsigned char readWriteTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_wait};
const unsigned char readOnlyTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                     isc_tpb_rec_version, isc_tpb_wait};

struct Options {
    int fetchRows = 100000;
    int insertRows = 10000;
};

Firebird::IMaster* master()
{
    static Firebird::IMaster* const m = Firebird::fb_get_master_interface();
    return m;
}

std::string describe(const Firebird::FbException& e)
{
    char text[1024];
    master()->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
    return text;
}

// A status wrapper that disposes itself; the OO API calls throw FbException.
class BareStatus {
public:
    BareStatus() : wrapper_(master()->getStatus()) {}
    ~BareStatus() { wrapper_.dispose(); }
    BareStatus(const BareStatus&) = delete;
    BareStatus& operator=(const BareStatus&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &wrapper_; }

private:
    Firebird::ThrowStatusWrapper wrapper_;
};

// Where each column sits in a message, checked against the types the table
// declares so that the hand-written loops can decode without a type switch.
struct Slot {
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
};

std::vector<Slot> fieldsOf(Firebird::ThrowStatusWrapper* st, Firebird::IMessageMetadata* meta)
{
    // INTEGER, VARCHAR, NUMERIC(15,x) as BIGINT, DATE, CHAR, in table order.
    static const unsigned expected[bench::columnCount] = {
        SQL_LONG,  SQL_LONG,    SQL_VARYING, SQL_VARYING, SQL_INT64, SQL_VARYING, SQL_VARYING,
        SQL_TYPE_DATE, SQL_INT64, SQL_INT64, SQL_INT64,   SQL_INT64, SQL_VARYING, SQL_INT64,
        SQL_INT64, SQL_INT64,   SQL_VARYING, SQL_TEXT,    SQL_INT64,
    };
    if (meta->getCount(st) != bench::columnCount)
        throw std::runtime_error("unexpected column count");
    std::vector<Slot> fields(bench::columnCount);
    for (unsigned i = 0; i < bench::columnCount; ++i) {
        if ((meta->getType(st, i) & ~1u) != expected[i])
            throw std::runtime_error("unexpected type of column " + std::string(bench::columnNames[i]));
        fields[i] = Slot{meta->getOffset(st, i), meta->getNullOffset(st, i), meta->getLength(st, i)};
    }
    return fields;
}

template <typename T>
T load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// The state shared by all benchmarks: the database, its filled table, the
// rows to insert and what each read must give.
class Environment {
public:
    explicit Environment(const Options& options)
    {
        std::cerr << "Preparing the embedded database in " << scratch_.path().toStdString() << "...\n";
        turnForcedWritesOff();

        {
            db::Transaction tx(db());
            db().executeImmediate(tx, bench::createTableSql(QString::fromLatin1(fetchTable)));
            db().executeImmediate(tx, bench::createTableSql(QString::fromLatin1(insertTable)));
            tx.commit();
        }
        const std::vector<PlainLine> stored = bench::makeLines(options.fetchRows, 1, 20240601);
        fetchDigest_ = bench::digest(stored);
        fetchRows_ = stored.size();
        {
            db::Transaction tx(db());
            db::Statement insert(tx, bench::insertPositionalSql(QString::fromLatin1(fetchTable)));
            for (const PlainLine& p : stored) {
                const AppLine l = bench::toApp(p);
                bindLine(insert, l, false);
                insert.execute(tx);
            }
            tx.commit();
        }

        insertPlain_ = bench::makeLines(options.insertRows, 500000, 20240602);
        insertDigest_ = bench::digest(insertPlain_);
        for (const PlainLine& p : insertPlain_)
            insertApp_.push_back(bench::toApp(p));
        for (const PlainLine& p : bench::makeLines(postLineCount, 900000, 20240603))
            postLines_.push_back(bench::toApp(p));

        openQt();
        // One untimed pass so that every path starts with the pages in the
        // system's file cache.
        std::vector<AppLine> rows = readWithOurs(fetchTable);
        if (bench::digest(rows) != fetchDigest_ || rows.size() != fetchRows_)
            throw std::runtime_error("the filled table does not read back as written");
        std::cerr << "Ready: " << fetchRows_ << " rows to fetch, " << insertPlain_.size() << " per insert run.\n";
    }

    ~Environment()
    {
        QSqlDatabase::database(QString::fromLatin1(qtConnection), false).close();
        QSqlDatabase::removeDatabase(QString::fromLatin1(qtConnection));
    }

    db::Database& db() { return scratch_.db(); }
    Firebird::IAttachment* attachment() { return db().handle(); }
    QString path() const { return scratch_.path(); }
    std::size_t fetchRows() const { return fetchRows_; }
    std::uint64_t fetchDigest() const { return fetchDigest_; }
    const std::vector<PlainLine>& insertPlain() const { return insertPlain_; }
    const std::vector<AppLine>& insertApp() const { return insertApp_; }
    std::uint64_t insertDigest() const { return insertDigest_; }
    const std::vector<AppLine>& postLines() const { return postLines_; }
    const QString& qtError() const { return qtError_; }

    void recreateInsertTable()
    {
        db::Transaction tx(db());
        db().executeImmediate(tx, bench::createTableSql(QString::fromLatin1(insertTable)));
        tx.commit();
    }

    // Binds by name, as application code does, or by position; NULL for the
    // absent lot, expiry and bar code.
    static void bindLine(db::Statement& s, const AppLine& l, bool named)
    {
        static const std::vector<QString> names = [] {
            std::vector<QString> n;
            for (const char* c : bench::columnNames)
                n.push_back(QString::fromLatin1(c));
            return n;
        }();
        auto text = [](const QString& t) { return t.isNull() ? db::Value() : db::Value(t); };
        auto bind = [&](int i, db::Value v) {
            named ? s.bind(names[static_cast<size_t>(i)], std::move(v)) : s.bind(i, std::move(v));
        };
        bind(0, l.facoId);
        bind(1, l.item);
        bind(2, l.artiCod);
        bind(3, l.bodeCod);
        bind(4, l.cant);
        bind(5, l.unidad);
        bind(6, text(l.lote));
        bind(7, l.vence);
        bind(8, l.prunit);
        bind(9, l.dtoporc);
        bind(10, l.dtomonto);
        bind(11, l.factor);
        bind(12, l.desc);
        bind(13, l.ivaporc);
        bind(14, l.ivamonto);
        bind(15, l.consumo);
        bind(16, text(l.codbar));
        bind(17, l.anulado);
        bind(18, l.total);
    }

    std::vector<AppLine> readWithOurs(const char* table)
    {
        std::vector<AppLine> rows;
        db::Transaction tx(db(), db::Transaction::Mode::ReadOnly);
        db::Statement s(tx, bench::selectSql(QString::fromLatin1(table)));
        db::Cursor c = s.open(tx);
        while (c.next())
            rows.push_back(fromRow(c.row()));
        c.close();
        tx.commit();
        return rows;
    }

    static AppLine fromRow(const db::Row& r)
    {
        return lineFrom([&](int i) -> const db::Value& { return r[i]; });
    }

    // `value(i)` gives column i of one row, in table order.
    template <typename ValueOf>
    static AppLine lineFrom(ValueOf value)
    {
        return AppLine{
            .facoId = value(0).toInt(),
            .item = value(1).toInt(),
            .artiCod = value(2).toText(),
            .bodeCod = value(3).toText(),
            .cant = value(4).toAmount(),
            .unidad = value(5).toText(),
            .lote = value(6).toText(),
            .vence = value(7).toDate(),
            .prunit = value(8).toAmount(),
            .dtoporc = value(9).toAmount(),
            .dtomonto = value(10).toAmount(),
            .factor = value(11).toAmount(),
            .desc = value(12).toText(),
            .ivaporc = value(13).toAmount(),
            .ivamonto = value(14).toAmount(),
            .consumo = value(15).toAmount(),
            .codbar = value(16).toText(),
            .anulado = value(17).toText(),
            .total = value(18).toAmount(),
        };
    }

    // The values of a line in table order, NULL for the absent lot, expiry
    // and bar code.
    static std::vector<db::Value> valuesOf(const AppLine& l)
    {
        auto text = [](const QString& t) { return t.isNull() ? db::Value() : db::Value(t); };
        return {l.facoId, l.item,  l.artiCod,     l.bodeCod,  l.cant,     l.unidad,  text(l.lote),
                l.vence,  l.prunit, l.dtoporc,    l.dtomonto, l.factor,   l.desc,    l.ivaporc,
                l.ivamonto, l.consumo, text(l.codbar), l.anulado, l.total};
    }

private:
    // The engine would otherwise wait for the disk at every page write of the
    // insert runs, and that wait, equal for both paths, would hide the cost
    // of the client code being compared.
    void turnForcedWritesOff()
    {
        db().detach();
        BareStatus st;
        Firebird::IXpbBuilder* dpb =
            master()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertInt(&st, isc_dpb_force_write, 0);
        const QByteArray file = path().toUtf8();
        Firebird::IProvider* provider = master()->getDispatcher();
        Firebird::IAttachment* att =
            provider->attachDatabase(&st, file.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        att->detach(&st);
        provider->release();
        db() = db::Database::attach(db::testdb::embeddedParams(path()));
        db::Transaction tx(db(), db::Transaction::Mode::ReadOnly);
        const auto row = db::queryOne(tx, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
        if (!row || (*row)[0].toInt() != 0)
            throw std::runtime_error("forced writes are still on");
        tx.commit();
    }

    void openQt()
    {
        QSqlDatabase q = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QString::fromLatin1(qtConnection));
        q.setDatabaseName(path());
        q.setUserName(QStringLiteral("SYSDBA"));
        q.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!q.open())
            qtError_ = QStringLiteral("QIBASE: ") + q.lastError().text();
    }

    db::testdb::ScratchDatabase scratch_;
    std::size_t fetchRows_ = 0;
    std::uint64_t fetchDigest_ = 0;
    std::vector<PlainLine> insertPlain_;
    std::vector<AppLine> insertApp_;
    std::uint64_t insertDigest_ = 0;
    std::vector<AppLine> postLines_;
    QString qtError_;
};

Environment* env = nullptr;

// Checked outside the timing, after each run: every path must have read
// every row with the same values.
bool readAsStored(std::size_t rows, std::uint64_t got)
{
    return rows == env->fetchRows() && got == env->fetchDigest();
}

constexpr auto readMismatch = "the rows read differ from the rows stored";

// ---- fetch ----------------------------------------------------------------

void fetchOurs(benchmark::State& state)
{
    std::vector<AppLine> kept;
    kept.reserve(env->fetchRows());
    const QString sql = bench::selectSql(QString::fromLatin1(fetchTable));
    for (auto _ : state) {
        db::Transaction tx(env->db(), db::Transaction::Mode::ReadOnly);
        db::Statement s(tx, sql);
        db::Cursor c = s.open(tx);
        while (c.next())
            kept.push_back(Environment::fromRow(c.row()));
        c.close();
        tx.commit();
        benchmark::DoNotOptimize(kept.data());
        benchmark::ClobberMemory();

        state.PauseTiming();
        const bool ok = readAsStored(kept.size(), bench::digest(kept));
        kept.clear();
        if (!ok) {
            state.SkipWithError(readMismatch);
            break;
        }
        state.ResumeTiming();
    }
}

void fetchBare(benchmark::State& state)
{
    std::vector<PlainLine> kept;
    kept.reserve(env->fetchRows());
    const QByteArray sql = bench::selectSql(QString::fromLatin1(fetchTable)).toUtf8();
    Firebird::IAttachment* att = env->attachment();
    try {
        for (auto _ : state) {
            BareStatus st;
            Firebird::ITransaction* tr = att->startTransaction(&st, sizeof readOnlyTpb, readOnlyTpb);
            Firebird::IStatement* stmt = att->prepare(&st, tr, static_cast<unsigned>(sql.size()), sql.constData(),
                                                      SQL_DIALECT_V6, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            Firebird::IMessageMetadata* meta = stmt->getOutputMetadata(&st);
            const std::vector<Slot> fields = fieldsOf(&st, meta);
            std::vector<unsigned char> message(meta->getMessageLength(&st));
            const unsigned char* const buf = message.data();
            auto isNull = [&](int i) { return load<short>(buf + fields[i].nullOffset) != 0; };
            auto integer = [&](int i) -> std::int64_t { return isNull(i) ? 0 : load<ISC_LONG>(buf + fields[i].offset); };
            auto scaled = [&](int i) -> std::int64_t { return isNull(i) ? 0 : load<ISC_INT64>(buf + fields[i].offset); };
            auto varchar = [&](int i) {
                if (isNull(i))
                    return std::string();
                const unsigned char* p = buf + fields[i].offset;
                return std::string(reinterpret_cast<const char*>(p + 2), load<unsigned short>(p));
            };
            auto optVarchar = [&](int i) { return isNull(i) ? std::nullopt : std::optional<std::string>(varchar(i)); };
            auto date = [&](int i) {
                return isNull(i) ? std::nullopt : std::optional<std::int32_t>(load<ISC_DATE>(buf + fields[i].offset));
            };
            auto fixedChar = [&](int i) {
                if (isNull(i))
                    return std::string();
                const char* p = reinterpret_cast<const char*>(buf + fields[i].offset);
                unsigned n = fields[i].length;
                while (n > 0 && p[n - 1] == ' ')
                    --n;
                return std::string(p, n);
            };

            Firebird::IResultSet* rs = stmt->openCursor(&st, tr, nullptr, nullptr, meta, 0);
            while (rs->fetchNext(&st, message.data()) == Firebird::IStatus::RESULT_OK) {
                kept.push_back(PlainLine{
                    .facoId = integer(0),
                    .item = integer(1),
                    .artiCod = varchar(2),
                    .bodeCod = varchar(3),
                    .cant = scaled(4),
                    .unidad = varchar(5),
                    .lote = optVarchar(6),
                    .vence = date(7),
                    .prunit = scaled(8),
                    .dtoporc = scaled(9),
                    .dtomonto = scaled(10),
                    .factor = scaled(11),
                    .desc = varchar(12),
                    .ivaporc = scaled(13),
                    .ivamonto = scaled(14),
                    .consumo = scaled(15),
                    .codbar = optVarchar(16),
                    .anulado = fixedChar(17),
                    .total = scaled(18),
                });
            }
            rs->close(&st);
            meta->release();
            stmt->free(&st);
            tr->commit(&st);
            benchmark::DoNotOptimize(kept.data());
            benchmark::ClobberMemory();

            state.PauseTiming();
            const bool ok = readAsStored(kept.size(), bench::digest(kept));
            kept.clear();
            if (!ok) {
                state.SkipWithError(readMismatch);
                break;
            }
            state.ResumeTiming();
        }
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(describe(e).c_str());
    }
}

void fetchQt(benchmark::State& state)
{
    if (!env->qtError().isEmpty()) {
        state.SkipWithError(env->qtError().toStdString().c_str());
        return;
    }
    std::vector<QtLine> kept;
    kept.reserve(env->fetchRows());
    const QString sql = bench::selectSql(QString::fromLatin1(fetchTable));
    QSqlDatabase database = QSqlDatabase::database(QString::fromLatin1(qtConnection));
    for (auto _ : state) {
        QSqlQuery q(database);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            state.SkipWithError(q.lastError().text().toStdString().c_str());
            break;
        }
        while (q.next()) {
            QtLine& row = kept.emplace_back();
            for (int i = 0; i < bench::columnCount; ++i)
                row[static_cast<size_t>(i)] = q.value(i);
        }
        q.finish();
        benchmark::DoNotOptimize(kept.data());
        benchmark::ClobberMemory();

        state.PauseTiming();
        const bool ok = readAsStored(kept.size(), bench::digest(kept));
        kept.clear();
        if (!ok) {
            state.SkipWithError(readMismatch);
            break;
        }
        state.ResumeTiming();
    }
}

// ---- insert ---------------------------------------------------------------

// Reads the insert table back (untimed) and compares it with the rows sent.
void checkInserted(benchmark::State& state)
{
    const std::vector<AppLine> rows = env->readWithOurs(insertTable);
    if (rows.size() != env->insertApp().size() || bench::digest(rows) != env->insertDigest())
        state.SkipWithError("the inserted rows differ from the rows sent");
}

void insertOurs(benchmark::State& state)
{
    const QString sql = bench::insertNamedSql(QString::fromLatin1(insertTable));
    for (auto _ : state) {
        state.PauseTiming();
        env->recreateInsertTable();
        state.ResumeTiming();

        db::Transaction tx(env->db());
        db::Statement s(tx, sql);
        for (const AppLine& l : env->insertApp()) {
            Environment::bindLine(s, l, true);
            s.execute(tx);
        }
        tx.commit();
    }
    checkInserted(state);
}

void insertBare(benchmark::State& state)
{
    const QByteArray sql = bench::insertPositionalSql(QString::fromLatin1(insertTable)).toUtf8();
    Firebird::IAttachment* att = env->attachment();
    try {
        for (auto _ : state) {
            state.PauseTiming();
            env->recreateInsertTable();
            state.ResumeTiming();

            BareStatus st;
            Firebird::ITransaction* tr = att->startTransaction(&st, sizeof readWriteTpb, readWriteTpb);
            Firebird::IStatement* stmt =
                att->prepare(&st, tr, static_cast<unsigned>(sql.size()), sql.constData(), SQL_DIALECT_V6, 0);
            // The declared parameters are the table's own column types.
            Firebird::IMessageMetadata* meta = stmt->getInputMetadata(&st);
            const std::vector<Slot> fields = fieldsOf(&st, meta);
            std::vector<unsigned char> message(meta->getMessageLength(&st));
            unsigned char* const buf = message.data();
            auto setNull = [&](int i, bool null) { store<short>(buf + fields[i].nullOffset, null ? -1 : 0); };
            auto integer = [&](int i, std::int64_t v) {
                setNull(i, false);
                store<ISC_LONG>(buf + fields[i].offset, static_cast<ISC_LONG>(v));
            };
            auto scaled = [&](int i, std::int64_t v) {
                setNull(i, false);
                store<ISC_INT64>(buf + fields[i].offset, v);
            };
            auto varchar = [&](int i, const std::string& s) {
                if (s.size() > fields[i].length)
                    throw std::length_error("text longer than its column");
                setNull(i, false);
                unsigned char* p = buf + fields[i].offset;
                store<unsigned short>(p, static_cast<unsigned short>(s.size()));
                std::memcpy(p + 2, s.data(), s.size());
            };
            auto optVarchar = [&](int i, const std::optional<std::string>& s) {
                if (s)
                    varchar(i, *s);
                else
                    setNull(i, true);
            };
            auto date = [&](int i, std::optional<std::int32_t> d) {
                setNull(i, !d);
                if (d)
                    store<ISC_DATE>(buf + fields[i].offset, *d);
            };
            auto fixedChar = [&](int i, const std::string& s) {
                if (s.size() > fields[i].length)
                    throw std::length_error("text longer than its column");
                setNull(i, false);
                unsigned char* p = buf + fields[i].offset;
                std::memcpy(p, s.data(), s.size());
                std::memset(p + s.size(), ' ', fields[i].length - s.size());
            };

            for (const PlainLine& l : env->insertPlain()) {
                integer(0, l.facoId);
                integer(1, l.item);
                varchar(2, l.artiCod);
                varchar(3, l.bodeCod);
                scaled(4, l.cant);
                varchar(5, l.unidad);
                optVarchar(6, l.lote);
                date(7, l.vence);
                scaled(8, l.prunit);
                scaled(9, l.dtoporc);
                scaled(10, l.dtomonto);
                scaled(11, l.factor);
                varchar(12, l.desc);
                scaled(13, l.ivaporc);
                scaled(14, l.ivamonto);
                scaled(15, l.consumo);
                optVarchar(16, l.codbar);
                fixedChar(17, l.anulado);
                scaled(18, l.total);
                stmt->execute(&st, tr, meta, buf, nullptr, nullptr);
            }
            meta->release();
            stmt->free(&st);
            tr->commit(&st);
        }
    } catch (const Firebird::FbException& e) {
        state.SkipWithError(describe(e).c_str());
        return;
    }
    checkInserted(state);
}

// ---- cached record set ------------------------------------------------------

QString selectAllSql(const char* table) { return QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table)); }

// The cached rows of a record set as lines, for the digest.
std::vector<AppLine> linesOf(const dataset::RecordSet& rs)
{
    std::vector<AppLine> out;
    out.reserve(static_cast<size_t>(rs.recordCount()));
    for (int row = 0; row < rs.recordCount(); ++row)
        out.push_back(Environment::lineFrom([&](int i) { return rs.valueAt(row, i); }));
    return out;
}

// Opening with packets of 0 fetches every row into the cache; the rows are
// kept there, so nothing else is read. The set is destroyed untimed, as the
// other fetch paths drop their rows untimed.
void fetchRecordSet(benchmark::State& state)
{
    const QString sql = selectAllSql(fetchTable);
    for (auto _ : state) {
        auto rs = std::make_unique<dataset::RecordSet>(&env->db(), sql);
        rs->setPacketRecords(0);
        rs->open();
        benchmark::DoNotOptimize(rs.get());
        benchmark::ClobberMemory();

        state.PauseTiming();
        const std::vector<AppLine> rows = linesOf(*rs);
        const bool ok = rs->isFetchComplete() && readAsStored(rows.size(), bench::digest(rows));
        rs.reset();
        if (!ok) {
            state.SkipWithError(readMismatch);
            break;
        }
        state.ResumeTiming();
    }
}

void assignLine(dataset::RecordSet& rs, const AppLine& l)
{
    const std::vector<db::Value> values = Environment::valuesOf(l);
    for (int i = 0; i < bench::columnCount; ++i)
        rs.field(i).setValue(values[static_cast<size_t>(i)]);
}

// Only applyUpdates() is timed: appending the rows to the cache, assigning
// their fields and posting them happen before, untimed. The bare loop it is
// compared with starts from values already in memory too.
void applyRecordSet(benchmark::State& state)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QString::fromLatin1(insertTable));
    for (auto _ : state) {
        state.PauseTiming();
        env->recreateInsertTable();
        auto rs = std::make_unique<dataset::RecordSet>(&env->db(), sql);
        rs->open();
        for (const AppLine& l : env->insertApp()) {
            rs->append();
            assignLine(*rs, l);
            rs->post();
        }
        const int pending = rs->changeCount();
        state.ResumeTiming();

        const int errors = rs->applyUpdates();

        state.PauseTiming();
        const bool ok = pending == static_cast<int>(env->insertApp().size()) && errors == 0 && rs->changeCount() == 0;
        rs.reset();
        if (!ok) {
            state.SkipWithError("applyUpdates did not store every appended row");
            break;
        }
        state.ResumeTiming();
    }
    checkInserted(state);
}

// An invoice held in memory as the purchase window holds it while a clerk
// edits: one header row and its lines, the lines keeping three footers.
class InvoiceInMemory {
public:
    InvoiceInMemory(const std::vector<AppLine>& source, int count)
    {
        using dataset::FieldType;
        struct Column {
            FieldType type;
            int size;
        };
        static const Column columns[bench::columnCount] = {
            {FieldType::Integer, 0}, {FieldType::Integer, 0},   {FieldType::Text, 15},  {FieldType::Text, 2},
            {FieldType::Amount, 0},  {FieldType::Text, 8},      {FieldType::Text, 15},  {FieldType::Date, 0},
            {FieldType::Amount, 0},  {FieldType::Amount, 0},    {FieldType::Amount, 0}, {FieldType::Amount, 0},
            {FieldType::Text, 255},  {FieldType::Amount, 0},    {FieldType::Amount, 0}, {FieldType::Amount, 0},
            {FieldType::Text, 15},   {FieldType::FixedText, 1}, {FieldType::Amount, 0},
        };
        dataset::FieldDef key;
        key.name = QStringLiteral("FACO_ID");
        key.type = FieldType::Integer;
        key.required = true;
        header_.defineField(key);
        for (int i = 0; i < bench::columnCount; ++i) {
            dataset::FieldDef def;
            def.name = QString::fromLatin1(bench::columnNames[static_cast<size_t>(i)]);
            def.type = columns[i].type;
            def.size = columns[i].size;
            def.required = i < 2;
            lines_.defineField(def);
        }
        lines_.addAggregate(QStringLiteral("TOTAL"), QStringLiteral("SUM(FCDE_TOTAL)"));
        lines_.addAggregate(QStringLiteral("IVA"), QStringLiteral("SUM(FCDE_IVAMONTO)"));
        lines_.addAggregate(QStringLiteral("DESCUENTO"), QStringLiteral("SUM(FCDE_DTOMONTO*FCDE_CANT)"));
        header_.addDetail(&lines_, {QStringLiteral("FACO_ID")}, {QStringLiteral("FACO_ID")});
        header_.createDataSet();
        header_.append();
        header_.field(0).setInt(1);
        header_.post();
        for (int n = 0; n < count; ++n) {
            lines_.append();
            assignLine(lines_, source[static_cast<size_t>(n) % source.size()]);
            lines_.field(0).setInt(1);
            lines_.field(1).setInt(n + 1);
            lines_.post();
        }
    }

    dataset::RecordSet& lines() { return lines_; }

    // The footers, kept row by row, against a sum over the rows now.
    bool footersHold() const
    {
        const int total = lines_.fieldIndex(u"FCDE_TOTAL");
        const int iva = lines_.fieldIndex(u"FCDE_IVAMONTO");
        const int dto = lines_.fieldIndex(u"FCDE_DTOMONTO");
        const int cant = lines_.fieldIndex(u"FCDE_CANT");
        Amount sumTotal, sumIva, sumDto;
        for (int row = 0; row < lines_.recordCount(); ++row) {
            sumTotal += lines_.valueAt(row, total).toAmount();
            sumIva += lines_.valueAt(row, iva).toAmount();
            sumDto += lines_.valueAt(row, dto).toAmount() * lines_.valueAt(row, cant).toAmount();
        }
        auto is = [&](const char* name, Amount expected) {
            const dataset::Aggregate* a = lines_.aggregate(QString::fromLatin1(name));
            return a && a->value() == expected;
        };
        return is("TOTAL", sumTotal) && is("IVA", sumIva) && is("DESCUENTO", sumDto);
    }

private:
    dataset::RecordSet header_;
    dataset::RecordSet lines_;
};

// One iteration: go to the next line, edit, change its quantity (a factor of
// one footer), post. The rows are filled before the timing.
void postLine(benchmark::State& state, int lineCount)
{
    InvoiceInMemory invoice(env->postLines(), lineCount);
    dataset::RecordSet& lines = invoice.lines();
    dataset::Field& cant = lines.field(u"FCDE_CANT");
    const db::Value quantities[] = {Amount::fromUnits(1), Amount::fromUnits(3), Amount::fromScaledDecimal(25, 1),
                                    Amount::fromUnits(12), Amount::fromScaledDecimal(7500, 4)};
    int row = 0;
    size_t q = 0;
    for (auto _ : state) {
        lines.moveTo(row);
        lines.edit();
        cant.setValue(quantities[q]);
        lines.post();
        if (++row == lineCount)
            row = 0;
        if (++q == std::size(quantities))
            q = 0;
    }
    if (lines.recordCount() != lineCount || lines.changeCount() != lineCount || !invoice.footersHold())
        state.SkipWithError("the footers differ from the sums of the lines");
}

// Resident memory of the process and heap bytes in use.
struct MemoryUse {
    std::int64_t resident = 0;
    std::int64_t heap = 0;
};

MemoryUse memoryNow()
{
    MemoryUse m;
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, pages = 0;
    if (statm >> size >> pages)
        m.resident = pages * sysconf(_SC_PAGESIZE);
    const struct mallinfo2 info = mallinfo2();
    m.heap = static_cast<std::int64_t>(info.uordblks + info.hblkhd);
    return m;
}

struct CacheMemory {
    double residentMb = 0;
    double heapMb = 0;
    int rows = 0;
};

// Before anything else has run on the heap: pages freed by earlier runs
// would otherwise be reused by the fetch and hide part of its growth, so the
// free pages go back to the system before the first reading.
CacheMemory measureCacheMemory()
{
    malloc_trim(0);
    const MemoryUse before = memoryNow();
    dataset::RecordSet rs(&env->db(), selectAllSql(fetchTable));
    rs.setPacketRecords(0);
    rs.open();
    const MemoryUse after = memoryNow();
    if (!rs.isFetchComplete() || static_cast<size_t>(rs.recordCount()) != env->fetchRows())
        throw std::runtime_error("the record set did not fetch every row");
    constexpr double mb = 1024.0 * 1024.0;
    return CacheMemory{static_cast<double>(after.resident - before.resident) / mb,
                       static_cast<double>(after.heap - before.heap) / mb, rs.recordCount()};
}

// ---- report ---------------------------------------------------------------

// The console table as usual, keeping the real time per iteration of every
// repetition for the ratios printed after it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred)
                failed_[r.run_name.function_name] = r.error_message;
            else if (r.run_type == Run::RT_Iteration)
                seconds_[r.run_name.function_name].push_back(r.GetAdjustedRealTime()
                                                             / benchmark::GetTimeUnitMultiplier(r.time_unit));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool anyFailed() const { return !failed_.empty(); }

    // Returns false when a ratio missed its target or could not be formed.
    bool printRatios(std::ostream& out) const
    {
        out << "\nRatios of real time per run: median of the repetitions (min of the repetitions in brackets)\n";
        bool allPass = true;
        allPass &= ratio(out, "fetch  ours/bare", "fetch/ours", "fetch/bare", 1.25);
        allPass &= ratio(out, "fetch  ours/Qt  ", "fetch/ours", "fetch/qt", 1.00);
        allPass &= ratio(out, "insert ours/bare", "insert/ours", "insert/bare", 1.10);
        allPass &= ratio(out, "fetch  recordset/bare", "fetch/recordset", "fetch/bare", 1.25);
        allPass &= ratio(out, "apply  recordset/bare", "apply/recordset", "insert/bare", 1.15);
        allPass &= ratio(out, "post   10k/1k lines", "post/10k-lines", "post/1k-lines", 1.50, Unit::Microseconds);
        return allPass;
    }

private:
    std::optional<std::pair<double, double>> medianAndMin(const std::string& name) const
    {
        const auto it = seconds_.find(name);
        if (it == seconds_.end() || it->second.empty() || failed_.count(name))
            return std::nullopt;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        return std::pair{median, v.front()};
    }

    enum class Unit { Milliseconds, Microseconds };

    bool ratio(std::ostream& out, const char* label, const std::string& ours, const std::string& peer,
               double target, Unit unit = Unit::Milliseconds) const
    {
        char line[256];
        const auto a = medianAndMin(ours);
        const auto b = medianAndMin(peer);
        if (!a || !b) {
            std::snprintf(line, sizeof line, "  %-22s   n/a (a benchmark did not run or failed)  target <= %.2f  MISS\n",
                          label, target);
            out << line;
            return false;
        }
        const double r = a->first / b->first;
        const double rMin = a->second / b->second;
        const double scale = unit == Unit::Milliseconds ? 1e3 : 1e6;
        const char* name = unit == Unit::Milliseconds ? "ms" : "us";
        std::snprintf(line, sizeof line,
                      "  %-22s  %8.3f %s / %8.3f %s = %.3f [%.3f]  target <= %.2f  %s\n", label, a->first * scale,
                      name, b->first * scale, name, r, rMin, target, r <= target ? "PASS" : "MISS");
        out << line;
        return r <= target;
    }

    std::map<std::string, std::vector<double>> seconds_;
    std::map<std::string, std::string> failed_;
};

// The target is for 100,000 rows; a run on fewer rows is held to its share.
bool printCacheMemory(std::ostream& out, const CacheMemory& m)
{
    const double target = 150.0 * m.rows / 100000.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "\nResident memory of %d rows cached in a record set (MB of 2^20 bytes)\n"
                  "  %-22s  %8.1f MB (heap in use %+.1f MB, %.0f bytes a row)  target <= %.0f MB  %s\n",
                  m.rows, "resident growth", m.residentMb, m.heapMb, m.residentMb * 1024 * 1024 / std::max(m.rows, 1),
                  target, m.residentMb <= target ? "PASS" : "MISS");
    out << line;
    return m.residentMb <= target;
}

Options takeOwnOptions(int& argc, char** argv)
{
    Options o;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--rows=", 0) == 0)
            o.fetchRows = std::max(1, std::stoi(a.substr(7)));
        else if (a.rfind("--insert-rows=", 0) == 0)
            o.insertRows = std::max(1, std::stoi(a.substr(14)));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return o;
}

bool hasArgument(int argc, char** argv, const std::string& prefix)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

// A reporter of our own does not read --benchmark_color, so it is read here.
bool wantsColor(int argc, char** argv)
{
    for (int i = argc - 1; i >= 1; --i) {
        const std::string a = argv[i];
        if (a.rfind("--benchmark_color=", 0) == 0) {
            const std::string v = a.substr(18);
            if (v == "auto")
                break;
            return v == "true" || v == "yes" || v == "1";
        }
    }
    return isatty(STDOUT_FILENO) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Before the first Firebird call, ours or the one Qt's driver makes: the
    // shared root lets the two attachments hold the same file.
    db::testdb::prepareEmbeddedClient();

    const Options options = takeOwnOptions(argc, argv);
    // Repetitions of the compared paths alternate, so that a slow spell of
    // the machine does not fall on one path only.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (!hasArgument(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(interleave.data());
    int benchArgc = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data()))
        return 1;

    QCoreApplication app(argc, argv);

    // About 40 seconds in all, setup included.
    const int fetchIterations = 3;
    const int insertIterations = 5;
    const int postIterations = 50000;
    const int repetitions = 9;
    for (auto [name, fn] : {std::pair{"fetch/ours", &fetchOurs}, std::pair{"fetch/bare", &fetchBare},
                            std::pair{"fetch/qt", &fetchQt}, std::pair{"fetch/recordset", &fetchRecordSet}}) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(fetchIterations)
            ->Repetitions(repetitions);
    }
    for (auto [name, fn] : {std::pair{"insert/ours", &insertOurs}, std::pair{"insert/bare", &insertBare},
                            std::pair{"apply/recordset", &applyRecordSet}}) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(insertIterations)
            ->Repetitions(repetitions);
    }
    for (auto [name, lineCount] : {std::pair{"post/1k-lines", 1000}, std::pair{"post/10k-lines", postLineCount}}) {
        benchmark::RegisterBenchmark(name, postLine, lineCount)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime()
            ->Iterations(postIterations)
            ->Repetitions(repetitions);
    }

    if (hasArgument(benchArgc, args.data(), "--benchmark_list_tests")) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }

    int status = 0;
    try {
        Environment environment(options);
        env = &environment;
        const CacheMemory memory = measureCacheMemory();
        RatioReporter reporter(wantsColor(argc, argv));
        benchmark::RunSpecifiedBenchmarks(&reporter);
        std::cout.flush();
        reporter.printRatios(std::cout);
        printCacheMemory(std::cout, memory);
        env = nullptr;
        // A missed target is a finding, not a failure; a benchmark that could
        // not run or read wrong rows is.
        status = reporter.anyFailed() ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "db_bench: " << e.what() << '\n';
        status = 1;
    } catch (const Firebird::FbException& e) {
        std::cerr << "db_bench: " << describe(e) << '\n';
        status = 1;
    }
    benchmark::Shutdown();
    return status;
}
