// Our Firebird client layer against the paths it replaces: the bare OO API
// written by hand and Qt's QIBASE driver, on one embedded database made for
// the run. After the table of times come the ratios against their targets.
//
// Own options (before the benchmark ones): --rows=N rows to fetch (100000),
// --insert-rows=N rows per insert run (10000); smaller values make profiling
// under valgrind bearable.

#include "PurchaseLines.h"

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
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using bench::AppLine;
using bench::PlainLine;
using bench::QtLine;

constexpr auto fetchTable = "BENCH_LINEAS";
constexpr auto insertTable = "BENCH_LINEAS_INS";
constexpr auto qtConnection = "bench-qibase";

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
        auto bind = [&](int i, const db::Value& v) { named ? s.bind(names[static_cast<size_t>(i)], v) : s.bind(i, v); };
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
        return AppLine{
            .facoId = r[0].toInt(),
            .item = r[1].toInt(),
            .artiCod = r[2].toText(),
            .bodeCod = r[3].toText(),
            .cant = r[4].toAmount(),
            .unidad = r[5].toText(),
            .lote = r[6].toText(),
            .vence = r[7].toDate(),
            .prunit = r[8].toAmount(),
            .dtoporc = r[9].toAmount(),
            .dtomonto = r[10].toAmount(),
            .factor = r[11].toAmount(),
            .desc = r[12].toText(),
            .ivaporc = r[13].toAmount(),
            .ivamonto = r[14].toAmount(),
            .consumo = r[15].toAmount(),
            .codbar = r[16].toText(),
            .anulado = r[17].toText(),
            .total = r[18].toAmount(),
        };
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
        allPass &= ratio(out, "insert ours/bare", "insert/ours", "insert/bare", 1.15);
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

    bool ratio(std::ostream& out, const char* label, const std::string& ours, const std::string& peer,
               double target) const
    {
        char line[256];
        const auto a = medianAndMin(ours);
        const auto b = medianAndMin(peer);
        if (!a || !b) {
            std::snprintf(line, sizeof line, "  %s   n/a (a benchmark did not run or failed)  target <= %.2f  MISS\n",
                          label, target);
            out << line;
            return false;
        }
        const double r = a->first / b->first;
        const double rMin = a->second / b->second;
        std::snprintf(line, sizeof line,
                      "  %s  %8.3f ms / %8.3f ms = %.3f [%.3f]  target <= %.2f  %s\n", label, a->first * 1e3,
                      b->first * 1e3, r, rMin, target, r <= target ? "PASS" : "MISS");
        out << line;
        return r <= target;
    }

    std::map<std::string, std::vector<double>> seconds_;
    std::map<std::string, std::string> failed_;
};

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
    const int repetitions = 9;
    for (auto [name, fn] : {std::pair{"fetch/ours", &fetchOurs}, std::pair{"fetch/bare", &fetchBare},
                            std::pair{"fetch/qt", &fetchQt}}) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(fetchIterations)
            ->Repetitions(repetitions);
    }
    for (auto [name, fn] : {std::pair{"insert/ours", &insertOurs}, std::pair{"insert/bare", &insertBare}}) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(insertIterations)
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
        RatioReporter reporter(wantsColor(argc, argv));
        benchmark::RunSpecifiedBenchmarks(&reporter);
        std::cout.flush();
        reporter.printRatios(std::cout);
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
