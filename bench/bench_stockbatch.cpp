// The batch stock ledgers and the item-wise profit over the busy year (support/BusyYear.h:
// 200,000 stock lines, 1,000 items) through the functions the windows call, each beside the
// fastest bare SQLite statements for the same rows and figures on the same data. Before the
// timing each pair is run once and its figures compared (to the cent); a difference is
// printed and fails the benchmark. The figures are printed too ("figures ...").
//
//   running quantities: the pass of the batch printing of stock ledgers (read, walk, write
//                       back in parts)
//   bin cards:          the print command for all items, the year (parent and child rows)
//   item-wise profit:   the view of every item's net sales of the year, with its totals
#include "support/BareReports.h"
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "reports/rules/ItemProfitRules.h"
#include "reports/rules/MultiBins.h"
#include "reports/rules/StoredBalances.h"

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using benchsupport::Bare;
using benchsupport::BusyYear;
using benchsupport::Figures;

void exec(sqlite3* h, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("bare: %s in %s", error, sql);
}

// Reads every column of the current row, as a reader of the rows would.
long long cells(sqlite3_stmt* st)
{
    long long n = 0;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
        n += sqlite3_column_type(st, c);
        if (sqlite3_column_type(st, c) == SQLITE_TEXT)
            n += sqlite3_column_bytes(st, c);
    }
    return n;
}

// ---- Running quantities -------------------------------------------------------------------------

Figures storedQuantities(sqlite3* h)
{
    Bare b(h, "SELECT count(*), total(Balance), total(Balance < 0) FROM StockFlow WHERE Balance IS NOT NULL");
    b.row();
    const Figures f{{"lines", b.column(0)}, {"balances", b.column(1)}, {"negative", b.column(2)}};
    // Emptied outside a pass: the pass kept is forgotten too, so that the next one walks.
    exec(h, "UPDATE StockFlow SET Balance = NULL; DELETE FROM BalanceRuns");
    return f;
}

void runningQuantities(db::Connection& conn)
{
    if (!reports::PersistRunningBalance(conn, reports::RunningBalanceFor(QStringLiteral("PrintBins")), 1, 1))
        qFatal("running quantities");
}

// The fastest bare form: the lines read in walking order and walked, and the quantities the
// lines do not hold already written back in the order of the lines' keys (so that each page of
// the table is written once) with one prepared statement, in one transaction.
void bareRunningQuantities(sqlite3* h)
{
    exec(h, "BEGIN");
    Bare read(h, "SELECT s.FlowId, s.ItemCode, coalesce(s.StockIn, 0), coalesce(s.StockOut, 0), s.Balance FROM Transactions t "
                 "JOIN StockFlow s ON s.TranNo = t.TranNo WHERE t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 AND "
                 "t.Cancel = 0 AND t.InvLedger = 0 ORDER BY s.ItemCode, t.TranDate, s.FlowId");
    std::vector<std::pair<long long, double>> due;
    std::string item;
    double running = 0;
    while (read.row()) {
        const char* code = reinterpret_cast<const char*>(sqlite3_column_text(read.st, 1));
        const std::string c = code ? code : "";
        if (c != item)
            running = 0;
        item = c;
        running = db::money::Round(read.column(2) + running - read.column(3));
        if (sqlite3_column_type(read.st, 4) != SQLITE_NULL && read.column(4) == running)
            continue;
        due.emplace_back(sqlite3_column_int64(read.st, 0), running);
    }
    std::sort(due.begin(), due.end());
    Bare write(h, "UPDATE StockFlow SET Balance = ?1 WHERE FlowId = ?2");
    for (const auto& [flow, quantity] : due) {
        sqlite3_bind_double(write.st, 1, quantity);
        sqlite3_bind_int64(write.st, 2, flow);
        write.row();
        sqlite3_reset(write.st);
    }
    exec(h, "COMMIT");
}

void BM_StockRunningQuantities(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    sqlite3* h = y.database->handle();
    db::Connection conn(y.database);
    benchsupport::RunChecked(
        state, "StockRunningQuantities",
        [&] {
            runningQuantities(conn);
            return storedQuantities(h);
        },
        [&] {
            bareRunningQuantities(h);
            return storedQuantities(h);
        },
        [&] {
            runningQuantities(conn);
            state.PauseTiming();
            (void)storedQuantities(h);  // the next run starts from empty quantities again
            state.ResumeTiming();
        });
}

void BM_StockRunningQuantitiesBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bareRunningQuantities(y.database->handle());
        state.PauseTiming();
        (void)storedQuantities(y.database->handle());
        state.ResumeTiming();
    }
}

// ---- Bin cards, all items, the year ---------------------------------------------------------------

Figures binCards(db::Connection& conn, const BusyYear& y)
{
    db::Recordset parents;
    if (!reports::OpenMultiBins(conn, {}, y.start, std::nullopt, 1, 1, &parents))
        qFatal("bin cards");
    db::money::Sum closing;
    double lines = 0;
    const int cl = parents.FieldIndex(QStringLiteral("ClBalance"));
    for (int i = 0; i < parents.RecordCount(); ++i) {
        closing.add(parents.ValueAt(i, cl).toDouble());
        if (parents.TryMoveTo(i)) {
            db::Recordset child;
            if (parents.TryChapter(QStringLiteral("ChildCmd"), &child))
                lines += child.RecordCount();
        }
    }
    return {{"items", parents.RecordCount()}, {"closing", closing.value()}, {"lines", lines}};
}

Figures bareBinCards(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    // The lines, in the child's order; each item's last stored quantity is kept on the way
    // (every counted line, also one without its location or type row).
    Bare last(h, "SELECT s.ItemCode, s.Balance FROM Transactions t JOIN StockFlow s ON s.TranNo = t.TranNo WHERE "
                 "t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 AND t.Cancel = 0 AND t.InvLedger = 0 ORDER BY "
                 "t.TranDate, s.FlowId");
    std::map<std::string, std::pair<bool, double>> lastOf;
    while (last.row()) {
        const char* code = reinterpret_cast<const char*>(sqlite3_column_text(last.st, 0));
        lastOf[code ? code : ""] = {sqlite3_column_type(last.st, 1) != SQLITE_NULL, last.column(1)};
    }
    Bare lines(h, "SELECT t.TranDate, tt.short || ' ' || t.DocNo, t.Text1, s.ItemCode, s.StockIn, s.StockOut, s.Unit, "
                  "s.Balance, s.FlowId FROM TranType tt JOIN Transactions t ON tt.TranType = t.TranType JOIN StockFlow s ON "
                  "s.TranNo = t.TranNo JOIN StockLocation l ON l.LocationID = s.LocationID WHERE t.FYID = 1 AND "
                  "t.CompanyID = 1 AND t.Posted <> 0 AND t.Cancel = 0 AND t.InvLedger = 0 ORDER BY t.TranDate, s.FlowId");
    // The lines print under their item; a service's lines are read and print nowhere.
    std::map<std::string, double> linesOf;
    long long n = 0;
    while (lines.row()) {
        const char* code = reinterpret_cast<const char*>(sqlite3_column_text(lines.st, 3));
        linesOf[code ? code : ""] += 1;
        n += cells(lines.st);
    }
    Bare parents(h, "SELECT i.ItemCode, i.ItemName, i.ItemCode || '   ' || i.ItemName, coalesce(o.q, 0) FROM StockLevel3 i "
                    "LEFT JOIN (SELECT ItemCode, total(StockIn) - total(StockOut) AS q FROM StockDayTotals WHERE "
                    "TranDate < ?1 AND FYID = 1 AND CompanyID = 1 GROUP BY ItemCode) AS o ON o.ItemCode = i.ItemCode "
                    "WHERE i.CatID NOT LIKE 'Service' ORDER BY i.ItemCode");
    parents.text(1, y.start);
    double items = 0, closing = 0, count = 0;
    while (parents.row()) {
        ++items;
        n += cells(parents.st);
        const std::string code = reinterpret_cast<const char*>(sqlite3_column_text(parents.st, 0));
        count += linesOf[code];
        const auto found = lastOf.find(code);
        closing += found != lastOf.end() && found->second.first ? found->second.second : parents.column(3);
    }
    benchmark::DoNotOptimize(n);
    return {{"items", items}, {"closing", db::money::Round(closing)}, {"lines", count}};
}

void BM_BinCards(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    if (benchsupport::FirstCall(state, "BinCardsPass"))
        runningQuantities(conn);
    benchsupport::RunChecked(state, "BinCards", [&] { return binCards(conn, y); }, [&] { return bareBinCards(y); });
}

void BM_BinCardsBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareBinCards(y).size());
}

// ---- Item-wise profit, the year ----------------------------------------------------------------------

Figures itemProfit(const BusyYear& y)
{
    reports::ItemProfitFilter f;
    f.companyId = 1;
    f.fyId = 1;
    db::Recordset rows;
    if (!rows.TryOpen(reports::ItemProfitSql(f), y.database, db::adOpenStatic, db::adLockReadOnly))
        qFatal("item profit");
    const reports::ItemProfitTotals t = reports::SumItemProfits(rows);
    return {{"items", rows.RecordCount()}, {"cost", t.cost}, {"sales", t.sales}, {"profit", t.profit}};
}

Figures bareItemProfit(const BusyYear& y)
{
    Bare b(y.database->handle(),
           "SELECT i.ItemCode, i.ItemName, s.q, i.Unit, coalesce(s.v, 0), i.ValuationCost2, i.CatID, i.SubCatID, "
           "coalesce(i.ValuationCost2, 0) * s.q AS c, coalesce(s.v, 0) - coalesce(i.ValuationCost2, 0) * s.q FROM "
           "StockLevel3 i JOIN (SELECT f.ItemCode, sum(CASE WHEN t.TranType = 35 THEN -f.StockIn ELSE f.StockOut END) "
           "AS q, sum(CASE WHEN t.TranType = 35 THEN -f.ItemValue ELSE f.ItemValue END) AS v FROM Transactions t JOIN "
           "StockFlow f ON f.TranNo = t.TranNo WHERE t.TranType IN (31, 32, 35) AND t.Posted <> 0 AND t.Cancel = 0 AND "
           "t.FYID = 1 AND t.CompanyID = 1 GROUP BY f.ItemCode) AS s ON s.ItemCode = i.ItemCode WHERE i.CatID NOT LIKE "
           "'Service' AND coalesce(s.q, 0) <> 0 ORDER BY i.ItemCode");
    double items = 0;
    db::money::Sum cost, sales, profit;
    long long n = 0;
    while (b.row()) {
        ++items;
        n += cells(b.st);
        cost.add(b.column(8));
        sales.add(b.column(4));
        profit.add(b.column(9));
    }
    benchmark::DoNotOptimize(n);
    return {{"items", items}, {"cost", cost.value()}, {"sales", sales.value()}, {"profit", profit.value()}};
}

void BM_ItemProfit(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    benchsupport::RunChecked(state, "ItemProfit", [&] { return itemProfit(y); }, [&] { return bareItemProfit(y); });
}

void BM_ItemProfitBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareItemProfit(y).size());
}

const bool kStockBatchBenchmarks = [] {
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_StockRunningQuantities", BM_StockRunningQuantities},
             {"BM_StockRunningQuantitiesBare", BM_StockRunningQuantitiesBare},
             {"BM_BinCards", BM_BinCards},
             {"BM_BinCardsBare", BM_BinCardsBare},
             {"BM_ItemProfit", BM_ItemProfit},
             {"BM_ItemProfitBare", BM_ItemProfitBare},
         })
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(500000);
    return true;
}();

} // namespace
