// The start-up repair of an older file (support/OlderFile.h: a busy year without the per-day
// totals and the planner's statistics) on a file as the program meets it, beside the fastest
// bare SQLite statements that make the same three tables and the statistics. 500,000 ledger
// lines; 5,000,000 as well with TELQUIST_BENCH_HUGE set. Every iteration starts from a fresh
// copy of the older file (the copy is not timed).
//
// Before the timing, both run once and their tables are compared row by row (amounts to 4
// decimals; "figures ..." says how many rows and how many differ, which must be none), and
// the repair's progress is checked: rising, ending at its full count.
//
// The planner's statistics as the login's repair keeps them (db::MeasureGrownTables), on a copy of the
// catalogue year's file (support/BusyYear.h; the kept one under TELQUIST_BENCH_FILES when there
// is one): BM_StatisticsOfAGrownYear with a new file's statistics put back before each
// iteration (untimed), which the login measures again, beside the bare statements that measure
// it (ANALYZE on the same sample, sqlite_stat1 made anew); BM_StatisticsOfAMeasuredYear on the
// statistics that measuring left, which the login only checks, beside the bare reads of the same
// figures (each table's recorded rows and the span of its row ids). Each handle is opened and
// its schema read before the timing, as the login's is; the two measurings' sqlite_stat1 are
// compared once ("figures ...": how many rows, how many differ, which must be none).
#include "support/BareReports.h"
#include "support/BusyYear.h"
#include "support/OlderFile.h"

#include "app/StartupRepair.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Statistics.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Files {
    QTemporaryDir dir;
    QString older;  // as written, never repaired
    QString work;   // the copy an iteration repairs
};

const Files& filesOf(int lines)
{
    static std::map<int, Files> made;
    auto found = made.find(lines);
    if (found == made.end()) {
        found = made.try_emplace(lines).first;
        Files& f = found->second;
        f.older = f.dir.filePath(QStringLiteral("older.MDB"));
        f.work = f.dir.filePath(QStringLiteral("work.MDB"));
        if (!benchsupport::WriteOlderFile(lines, f.older))
            qFatal("cannot write the older file");
    }
    return found->second;
}

void freshCopy(const Files& f)
{
    for (const char* end : {"", "-wal", "-shm"})
        QFile::remove(f.work + QLatin1String(end));
    if (!QFile::copy(f.older, f.work))
        qFatal("cannot copy the older file");
}

struct Progress {
    int calls = 0;
    int last = -1;
    int total = 0;
    bool rising = true;
    QString steps;  // each step's text and how long it took
};

Progress repair(const QString& path)
{
    db::Status status;
    std::shared_ptr<db::Database> database = db::Database::Open(path, &status);
    if (!database)
        qFatal("cannot open the copy: %s", qPrintable(status.message()));
    db::Connection connection(database);
    Progress p;
    app::RepairCounts counts;
    QElapsedTimer clock;
    clock.start();
    QString step;
    qint64 stepStart = 0;
    const auto endStep = [&] {
        if (!step.isEmpty())
            p.steps += QStringLiteral("; %1 %2 ms").arg(step).arg(clock.elapsed() - stepStart);
    };
    const db::Status s = app::RepairAndUpgrade(connection, &counts, app::HashStrength::Minimum,
                                               [&](int done, int total, const QString& text) {
                                                   p.rising = p.rising && done >= p.last && done <= total;
                                                   p.last = done;
                                                   p.total = total;
                                                   ++p.calls;
                                                   if (text != step) {
                                                       endStep();
                                                       step = text;
                                                       stepStart = clock.elapsed();
                                                   }
                                               });
    endStep();
    if (!s || !counts.dayTotalsRebuilt || !counts.stockDayTotalsRebuilt || !counts.receiptTotalsRebuilt)
        qFatal("the repair did not rebuild the totals: %s", qPrintable(s.message()));
    return p;
}

void mustExec(sqlite3* h, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("bare: %s", error ? error : "?");
}

// The same tables by one grouped statement each over a scan of the documents in key order,
// SQLite's own sums (the amounts are stored to 4 decimals), the file read through memory
// mapping with a larger page cache; then the statistics.
void bareRepair(const QString& path)
{
    sqlite3* h = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open(file.constData(), &h) != SQLITE_OK)
        qFatal("bare: cannot open");
    mustExec(h, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size = -65536; "
                "PRAGMA mmap_size = 2147418112; BEGIN;");
    mustExec(h, (app::DayTotalsSchema() + app::StockDayTotalsSchema() + app::ReceiptTotalsSchema()).toStdString());
    mustExec(h, "INSERT INTO AccDayTotals (CompanyID, FYID, TranDate, AccCode, Debit, Credit) "
                "SELECT t.CompanyID, t.FYID, t.TranDate, s.AccCode, round(total(s.Debit), 4), round(total(s.Credit), 4) "
                "FROM Transactions t NOT INDEXED CROSS JOIN SubTransactions s ON s.TranNo = t.TranNo "
                "WHERE t.Posted <> 0 AND t.Cancel = 0 AND t.CompanyID IS NOT NULL AND t.FYID IS NOT NULL "
                "AND t.TranDate IS NOT NULL AND s.AccCode IS NOT NULL "
                "GROUP BY t.CompanyID, t.FYID, s.AccCode, t.TranDate "
                "HAVING round(total(s.Debit), 4) <> 0 OR round(total(s.Credit), 4) <> 0;");
    mustExec(h, "INSERT INTO StockDayTotals (CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines) "
                "SELECT t.CompanyID, t.FYID, s.ItemCode, ifnull(s.LocationID, -1), t.TranDate, round(total(s.StockIn), 4), "
                "round(total(s.StockOut), 4), count(*) "
                "FROM Transactions t NOT INDEXED CROSS JOIN StockFlow s ON s.TranNo = t.TranNo "
                "WHERE t.Posted <> 0 AND t.Cancel = 0 AND t.InvLedger = 0 AND t.CompanyID IS NOT NULL "
                "AND t.FYID IS NOT NULL AND t.TranDate IS NOT NULL AND s.ItemCode IS NOT NULL "
                "GROUP BY t.CompanyID, t.FYID, s.ItemCode, ifnull(s.LocationID, -1), t.TranDate;");
    mustExec(h, "INSERT INTO ItemReceiptDayTotals (CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, "
                "ValuedLines, Lines) "
                "SELECT t.CompanyID, t.FYID, s.ItemCode, t.TranDate, round(total(s.StockIn), 4), "
                "round(total(s.ItemValue), 4), count(s.ItemValue), count(*) "
                "FROM Transactions t NOT INDEXED CROSS JOIN StockFlow s ON s.TranNo = t.TranNo "
                "WHERE t.Posted <> 0 AND t.Cancel = 0 AND t.InvLedger = 0 AND t.TranType IN (11, 21, 22, 42, 45) "
                "AND t.CompanyID IS NOT NULL AND t.FYID IS NOT NULL AND t.TranDate IS NOT NULL "
                "AND s.ItemCode IS NOT NULL AND s.StockIn IS NOT NULL "
                "GROUP BY t.CompanyID, t.FYID, s.ItemCode, t.TranDate;");
    mustExec(h, "COMMIT; PRAGMA analysis_limit = 1000; ANALYZE;");
    sqlite3_close(h);
}

// The three tables of a file, each row as its key and its figures.
using Rows = std::map<std::string, std::vector<double>>;

Rows tablesOf(const QString& path)
{
    sqlite3* h = nullptr;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("cannot read the tables");
    Rows rows;
    for (const char* sql :
         {"SELECT 'A', CompanyID, FYID, AccCode, TranDate, Debit, Credit FROM AccDayTotals",
          "SELECT 'S', CompanyID, FYID, ItemCode || '/' || LocationID, TranDate, StockIn, StockOut, Lines FROM "
          "StockDayTotals",
          "SELECT 'R', CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines FROM "
          "ItemReceiptDayTotals"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string key;
            for (int c = 0; c < 5; ++c)
                key += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) + "|";
            std::vector<double> figures;
            for (int c = 5; c < sqlite3_column_count(st); ++c)
                figures.push_back(sqlite3_column_double(st, c));
            rows[key] = figures;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return rows;
}

void compareOnce(benchmark::State& state, const Files& f)
{
    static std::map<int, bool> compared;
    bool& done = compared[static_cast<int>(state.range(0))];
    if (done)
        return;
    done = true;
    freshCopy(f);
    const Progress p = repair(f.work);
    const Rows repaired = tablesOf(f.work);
    freshCopy(f);
    bareRepair(f.work);
    const Rows bare = tablesOf(f.work);
    int differ = 0;
    for (const auto& [key, figures] : repaired) {
        const auto other = bare.find(key);
        bool same = other != bare.end() && other->second.size() == figures.size();
        for (size_t i = 0; same && i < figures.size(); ++i)
            same = std::fabs(figures[i] - other->second[i]) < 0.00005;
        differ += same ? 0 : 1;
    }
    differ += static_cast<int>(bare.size() > repaired.size() ? bare.size() - repaired.size() : 0);
    std::fprintf(stderr, "figures %lld lines: %zu rows, %d differ from the bare fill; progress %d calls, %d of %d, %s%s\n",
                 static_cast<long long>(state.range(0)), repaired.size(), differ, p.calls, p.last, p.total,
                 p.rising ? "rising" : "NOT RISING", qPrintable(p.steps));
    if (differ != 0 || !p.rising || p.last != p.total)
        state.SkipWithError("the repair's tables differ from the bare fill, or its progress is wrong");
}

void BM_StartupRepair(benchmark::State& state)
{
    const Files& f = filesOf(static_cast<int>(state.range(0)));
    compareOnce(state, f);
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy(f);
        state.ResumeTiming();
        benchmark::DoNotOptimize(repair(f.work).calls);
    }
}

void BM_StartupRepairBare(benchmark::State& state)
{
    const Files& f = filesOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        freshCopy(f);
        state.ResumeTiming();
        bareRepair(f.work);
    }
}

// ---- The statistics --------------------------------------------------------------------------

// A copy of the catalogue year's file, made once per size.
const QString& catalogueCopy(int lines)
{
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, QString>> made;
    auto found = made.find(lines);
    if (found != made.end())
        return found->second.second;
    auto dir = std::make_unique<QTemporaryDir>();
    const QString path = dir->filePath(QStringLiteral("catalogue.MDB"));
    const char* files = std::getenv("TELQUIST_BENCH_FILES");
    const QString kept = files ? db::Database::DefaultPath(QDir(QString::fromLocal8Bit(files))
                                                               .filePath(QStringLiteral("catalogue-%1").arg(lines)))
                               : QString();
    if (!kept.isEmpty() && QFile::exists(kept)) {
        // Through SQLite, so that what the kept file's log holds comes too.
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(kept.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            qFatal("cannot read the kept year");
        const QByteArray into = path.toUtf8();
        benchsupport::Bare(h, "VACUUM INTO ?1").text(1, into.constData()).row();
        sqlite3_close(h);
    } else {
        const QByteArray into = path.toUtf8();
        benchsupport::Bare(benchsupport::CatalogueYearOf(lines).database->handle(), "VACUUM INTO ?1")
            .text(1, into.constData())
            .row();
    }
    return made.emplace(lines, std::make_pair(std::move(dir), path)).first->second.second;
}

// The file opened as the login opens it, its schema read.
std::shared_ptr<db::Database> openedCopy(int lines)
{
    db::Status status;
    std::shared_ptr<db::Database> database = db::Database::OpenExisting(catalogueCopy(lines), &status);
    if (!database)
        qFatal("cannot open the copy: %s", qPrintable(status.message()));
    benchsupport::Bare(database->handle(), "SELECT count(*) FROM sqlite_schema").row();
    return database;
}

// The file's sqlite_stat1 as one text a row.
std::vector<std::string> statisticsOf(sqlite3* h)
{
    std::vector<std::string> rows;
    benchsupport::Bare st(h, "SELECT tbl || '|' || ifnull(idx, '') || '|' || stat FROM sqlite_stat1 ORDER BY tbl, idx");
    while (st.row())
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.st, 0)));
    return rows;
}

bool loginMeasures(const std::shared_ptr<db::Database>& database)
{
    bool measured = false;
    if (const db::Status s = db::MeasureGrownTables(*database, &measured); !s)
        qFatal("the statistics: %s", qPrintable(s.message()));
    return measured;
}

void bareMeasuring(sqlite3* h)
{
    mustExec(h, "PRAGMA analysis_limit = 1000; BEGIN IMMEDIATE; DROP TABLE sqlite_stat1; ANALYZE; COMMIT; "
                "PRAGMA analysis_limit = 0;");
}

// Each table's recorded rows, and the span of row ids of each table that has them.
long long bareCheck(sqlite3* h)
{
    long long sum = 0;
    benchsupport::Bare recorded(h, "SELECT tbl, max(CAST(stat AS INTEGER)) FROM sqlite_stat1 GROUP BY tbl");
    while (recorded.row())
        sum += sqlite3_column_int64(recorded.st, 1);
    std::vector<std::string> tables;
    benchsupport::Bare list(h, "SELECT name FROM pragma_table_list WHERE schema = ?1 AND type = ?2 AND wr = 0 AND name "
                               "NOT LIKE ?3");
    list.text(1, "main").text(2, "table").text(3, "sqlite%");
    while (list.row())
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.st, 0)));
    for (const std::string& t : tables) {
        benchsupport::Bare span(h, "SELECT (SELECT max(rowid) FROM \"" + t + "\") - (SELECT min(rowid) FROM \"" + t + "\")");
        span.row();
        sum += sqlite3_column_int64(span.st, 0);
    }
    return sum;
}

void compareMeasurings(benchmark::State& state)
{
    static std::map<int, bool> compared;
    const int lines = static_cast<int>(state.range(0));
    if (std::exchange(compared[lines], true))
        return;
    const std::shared_ptr<db::Database> database = openedCopy(lines);
    benchsupport::KeepNewFileStatistics(*database);
    const bool measured = loginMeasures(database);
    const std::vector<std::string> login = statisticsOf(database->handle());
    benchsupport::KeepNewFileStatistics(*database);
    bareMeasuring(database->handle());
    const std::vector<std::string> bare = statisticsOf(database->handle());
    size_t differ = login.size() > bare.size() ? login.size() - bare.size() : bare.size() - login.size();
    for (size_t i = 0; i < std::min(login.size(), bare.size()); ++i)
        differ += login[i] == bare[i] ? 0 : 1;
    std::fprintf(stderr, "figures statistics %d lines: %zu rows, %zu differ from the bare measuring; %s\n", lines,
                 login.size(), differ, measured ? "measured" : "NOT MEASURED");
    if (differ != 0 || !measured)
        state.SkipWithError("the login's statistics differ from the bare measuring");
}

void BM_StatisticsOfAGrownYear(benchmark::State& state)
{
    compareMeasurings(state);
    const std::shared_ptr<db::Database> database = openedCopy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::KeepNewFileStatistics(*database);
        state.ResumeTiming();
        if (!loginMeasures(database))
            state.SkipWithError("the grown year was not measured");
    }
}

void BM_StatisticsOfAGrownYearBare(benchmark::State& state)
{
    const std::shared_ptr<db::Database> database = openedCopy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::KeepNewFileStatistics(*database);
        state.ResumeTiming();
        bareMeasuring(database->handle());
    }
}

void BM_StatisticsOfAMeasuredYear(benchmark::State& state)
{
    const std::shared_ptr<db::Database> database = openedCopy(static_cast<int>(state.range(0)));
    bareMeasuring(database->handle());
    for (auto _ : state)
        if (loginMeasures(database))
            state.SkipWithError("a measured year was measured again");
}

void BM_StatisticsOfAMeasuredYearBare(benchmark::State& state)
{
    const std::shared_ptr<db::Database> database = openedCopy(static_cast<int>(state.range(0)));
    bareMeasuring(database->handle());
    for (auto _ : state)
        benchmark::DoNotOptimize(bareCheck(database->handle()));
}

const bool kStatisticsBenchmarks = [] {
    const bool huge = std::getenv("TELQUIST_BENCH_HUGE") != nullptr;
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_StatisticsOfAGrownYear", BM_StatisticsOfAGrownYear},
             {"BM_StatisticsOfAGrownYearBare", BM_StatisticsOfAGrownYearBare},
             {"BM_StatisticsOfAMeasuredYear", BM_StatisticsOfAMeasuredYear},
             {"BM_StatisticsOfAMeasuredYearBare", BM_StatisticsOfAMeasuredYearBare}}) {
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(500000);
        if (huge)
            benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(5000000);
    }
    return true;
}();

const bool kStartupBenchmarks = [] {
    const bool huge = std::getenv("TELQUIST_BENCH_HUGE") != nullptr;
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_StartupRepair", BM_StartupRepair}, {"BM_StartupRepairBare", BM_StartupRepairBare}}) {
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(500000);
        if (huge)
            benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(5000000);
    }
    return true;
}();

} // namespace
