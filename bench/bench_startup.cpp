// The start-up repair of an older file (support/OlderFile.h: a busy year without the per-day
// totals and the planner's statistics) on a file as the program meets it, beside the fastest
// bare SQLite statements that make the same three tables and the statistics. 500,000 ledger
// lines; 5,000,000 as well with TELQUIST_BENCH_HUGE set. Every iteration starts from a fresh
// copy of the older file (the copy is not timed).
//
// Before the timing, both run once and their tables are compared row by row (amounts to 4
// decimals; "figures ..." says how many rows and how many differ, which must be none), and
// the repair's progress is checked: rising, ending at its full count.
#include "support/OlderFile.h"

#include "app/StartupRepair.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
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
