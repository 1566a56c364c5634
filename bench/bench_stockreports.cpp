// The stock reports over a busy year of stock lines (200,000; 2,000,000 with
// TELQUIST_BENCH_HUGE set): the busiest item's stock ledger for a period (opening quantity from
// the day totals, then its lines with the running quantity) and the stock balances of every
// item (the costing of the period, then the balances from the day totals), each beside the bare
// SQLite text of the report's own query over the lines on the same data.
#include "reports/rules/StockBalances.h"
#include "reports/rules/StockLedger.h"

#include "app/DailyFigures.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kStockBenchItems = 1000;
constexpr int kStockBenchLinesPerDoc = 10;
const char* const kStockBenchBusiest = "ITM0007";

std::string stockBenchItem(int i)
{
    char code[16];
    std::snprintf(code, sizeof code, "ITM%04d", i);
    return code;
}

// A year from 2024-07-01: documents of ten lines each; one line in ten is the busiest item's,
// the rest spread over the catalogue; receipts (45) and issues (31) at three locations; one
// document in fifty cancelled.
std::shared_ptr<db::Database> stockBenchYear(int lines)
{
    auto database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Database::SetCurrent(database);
    sqlite3* h = database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(h,
                 "INSERT INTO StockLevel1 (CatID, CatName) VALUES ('C1', 'Goods');"
                 "INSERT INTO StockLevel2 (SubCatID, SubCatName, CatID) VALUES ('C1-01', 'All', 'C1');"
                 "INSERT INTO StockLocation (LocationID, LocationName) VALUES (2, 'Shop'), (3, 'Yard');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* item = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO StockLevel3 (ItemCode, ItemName, CatID, SubCatID, BrandID, Unit, ValuationType, "
                       "ValuationCost2) VALUES (?, ?, 'C1', 'C1-01', 1, 'Pcs', 1, 1)",
                       -1, &item, nullptr);
    for (int i = 0; i < kStockBenchItems; ++i) {
        const std::string code = stockBenchItem(i);
        sqlite3_bind_text(item, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 2, ("Item " + code).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(item);
        sqlite3_reset(item);
    }
    sqlite3_finalize(item);
    sqlite3_stmt* header = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Transactions (TranNo, DocNo, TranType, TranDate, FYID, CompanyID, Posted, Cancel, "
                       "InvLedger, Text1) VALUES (?, ?, ?, date('2024-07-01', '+' || ? || ' days'), 1, 1, 1, ?, 0, "
                       "'Party')",
                       -1, &header, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, StockIn, StockOut, ItemValue, "
                       "LocationID, Unit) VALUES (?, ?, ?, 'Item', ?, ?, ?, ?, 'Pcs')",
                       -1, &line, nullptr);
    const int docs = lines / kStockBenchLinesPerDoc;
    for (int d = 1; d <= docs; ++d) {
        const bool inward = d % 2 == 0;
        sqlite3_bind_int(header, 1, d);
        sqlite3_bind_int(header, 2, d);
        sqlite3_bind_int(header, 3, inward ? 45 : 31);
        sqlite3_bind_int(header, 4, (d * 365) / (docs + 1));
        sqlite3_bind_int(header, 5, d % 50 == 0 ? 1 : 0);
        sqlite3_step(header);
        sqlite3_reset(header);
        for (int s = 1; s <= kStockBenchLinesPerDoc; ++s) {
            const std::string code =
                s == 1 ? std::string(kStockBenchBusiest) : stockBenchItem((d * 7 + s * 131) % kStockBenchItems);
            sqlite3_bind_int(line, 1, d);
            sqlite3_bind_int(line, 2, s);
            sqlite3_bind_text(line, 3, code.c_str(), -1, SQLITE_TRANSIENT);
            if (inward) {
                sqlite3_bind_double(line, 4, 5);
                sqlite3_bind_null(line, 5);
                sqlite3_bind_double(line, 6, 5.0 * (10 + s));
            } else {
                sqlite3_bind_null(line, 4);
                sqlite3_bind_double(line, 5, 2);
                sqlite3_bind_null(line, 6);
            }
            sqlite3_bind_int(line, 7, 1 + (d + s) % 3);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "ANALYZE", nullptr, nullptr, nullptr);
    return database;
}

std::shared_ptr<db::Database> stockBenchDatabase(int lines)
{
    static std::map<int, std::shared_ptr<db::Database>> years;
    auto& y = years[lines];
    if (!y)
        y = stockBenchYear(lines);
    db::Database::SetCurrent(y);
    return y;
}

// Steps a bare statement to its end; the number of rows.
int stockBenchStep(sqlite3* h, const char* sql, std::initializer_list<const char*> texts)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    int i = 1;
    for (const char* t : texts)
        sqlite3_bind_text(st, i++, t, -1, SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(st);
    return rows;
}

reports::StockLedgerFilter stockBenchLedgerFilter()
{
    reports::StockLedgerFilter f;
    f.itemCode = QString::fromLatin1(kStockBenchBusiest);
    f.companyId = 1;
    f.fyid = 1;
    f.period = true;
    f.from = QDate(2024, 10, 1);
    f.to = QDate(2025, 6, 30);
    return f;
}

reports::StockBalanceFilter stockBenchBalanceFilter()
{
    reports::StockBalanceFilter f;
    f.companyId = 1;
    f.fyid = 1;
    f.from = QDate(2024, 10, 1);
    f.to = QDate(2025, 3, 31);
    return f;
}

void BM_StockLedgerBusiestItem(benchmark::State& state)
{
    auto database = stockBenchDatabase(static_cast<int>(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        const std::optional<reports::StockLedger> l = reports::LoadStockLedger(stockBenchLedgerFilter(), database);
        rows = l ? l->bin.RecordCount() : -1;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The ledger's own two queries, over the lines, in SQLite's dialect.
void BM_StockLedgerBusiestItemBareSql(benchmark::State& state)
{
    auto database = stockBenchDatabase(static_cast<int>(state.range(0)));
    sqlite3* h = database->handle();
    int rows = 0;
    for (auto _ : state) {
        stockBenchStep(h,
                       "SELECT StockFlow.ItemCode, total(ifnull(stockin, 0)) AS SumIn, total(ifnull(stockout, 0)) AS "
                       "SumOut, total(ifnull(stockin, 0)) - total(ifnull(stockout, 0)) AS OBalance FROM Transactions "
                       "INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo WHERE Transactions.TranDate < "
                       "'2024-10-01' AND Transactions.Posted = 1 AND Transactions.Cancel = 0 AND "
                       "Transactions.InvLedger = 0 AND Transactions.FYID = 1 AND Transactions.CompanyID = 1 AND "
                       "StockFlow.LocationID > 0 GROUP BY StockFlow.ItemCode HAVING StockFlow.ItemCode = ?",
                       {kStockBenchBusiest});
        rows = stockBenchStep(
            h,
            "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, TranType.Name || ' No. ' || "
            "Transactions.DocNo AS TranRefLong, TranType.short || ' ' || Transactions.DocNo AS TranRefShort, "
            "Transactions.Text1, StockFlow.ItemName, StockFlow.StockIn, StockFlow.StockOut, StockFlow.Unit, "
            "StockFlow.Rate, StockFlow.GrossAmt, StockFlow.DiscRate, StockFlow.DiscAmt, StockFlow.ItemValue, "
            "StockFlow.Tax1Rate, StockFlow.Tax1Amt, StockFlow.Tax2Rate, StockFlow.Tax2Amt, StockFlow.TotalInclTax, "
            "StockFlow.Balance, StockLocation.LocationName FROM TranType INNER JOIN (Transactions INNER JOIN "
            "(StockFlow INNER JOIN StockLocation ON StockFlow.LocationID = StockLocation.LocationID) ON "
            "Transactions.TranNo = StockFlow.TranNo) ON TranType.TranType = Transactions.TranType WHERE "
            "Transactions.FYID = 1 AND Transactions.CompanyID = 1 AND Transactions.Posted = 1 AND "
            "Transactions.Cancel = 0 AND Transactions.InvLedger = 0 AND Transactions.TranDate >= '2024-10-01' AND "
            "Transactions.TranDate <= '2025-06-30' AND StockFlow.ItemCode LIKE ? AND StockFlow.LocationID > 0 "
            "ORDER BY Transactions.TranDate, StockFlow.FlowId",
            {kStockBenchBusiest});
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The run as the window makes it: the costing of the period, then the balances.
void BM_StockBalances(benchmark::State& state)
{
    auto database = stockBenchDatabase(static_cast<int>(state.range(0)));
    db::Connection conn(database);
    int rows = 0;
    for (auto _ : state) {
        db::Recordset lines;
        (void)reports::RunStockBalances(conn, stockBenchBalanceFilter(), &lines);
        rows = lines.RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The balances alone, the same statement over the lines (without the day totals).
void BM_StockBalancesFromLines(benchmark::State& state)
{
    auto database = stockBenchDatabase(static_cast<int>(state.range(0)));
    int rows = 0;
    for (auto _ : state) {
        db::Recordset lines;
        (void)lines.TryOpen(reports::StockBalancesSql(stockBenchBalanceFilter()), database, db::adOpenStatic,
                            db::adLockReadOnly);
        rows = lines.RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The report's own statement: two grouped sides over the lines joined on the item code.
void BM_StockBalancesBareSql(benchmark::State& state)
{
    auto database = stockBenchDatabase(static_cast<int>(state.range(0)));
    sqlite3* h = database->handle();
    int rows = 0;
    for (auto _ : state) {
        rows = stockBenchStep(
            h,
            "SELECT OpBalances.ItemCode, OpBalances.ItemName, ifnull(OpBal, 0) AS OpBal, ClStocksIn - "
            "ifnull(OpStocksIn, 0) AS QtyIn, ClStocksOut - ifnull(OpStocksOut, 0) AS QtyOut, ClBal, OpBalances.Unit, "
            "OpBalances.ValuationCost2, ClBal * OpBalances.ValuationCost2 AS ItemValues FROM (SELECT "
            "StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.Unit, StockLevel3.ValuationCost2, "
            "sum(InvDetails.StocksIn) AS OpStocksIn, sum(InvDetails.StocksOut) AS OpStocksOut, sum(InvDetails.Bal) AS "
            "OpBal FROM StockLevel3 LEFT JOIN (SELECT StockFlow.ItemCode, ifnull(StockIn, 0) AS StocksIn, "
            "ifnull(StockOut, 0) AS StocksOut, ifnull(StockIn, 0) - ifnull(StockOut, 0) AS Bal FROM StockFlow INNER "
            "JOIN Transactions ON StockFlow.TranNo = Transactions.TranNo WHERE Transactions.FYID = 1 AND "
            "Transactions.CompanyID = 1 AND Transactions.Posted = 1 AND Transactions.Cancel = 0 AND "
            "Transactions.InvLedger = 0 AND Transactions.TranDate < '2024-10-01') AS InvDetails ON "
            "StockLevel3.ItemCode = InvDetails.ItemCode WHERE StockLevel3.CatID NOT LIKE 'Service' GROUP BY "
            "StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.Unit, StockLevel3.ValuationCost2) AS OpBalances "
            "INNER JOIN (SELECT StockLevel3.ItemCode, StockLevel3.ItemName, sum(InvDetails.StocksIn) AS ClStocksIn, "
            "sum(InvDetails.StocksOut) AS ClStocksOut, sum(InvDetails.Bal) AS ClBal FROM StockLevel3 LEFT JOIN "
            "(SELECT StockFlow.ItemCode, ifnull(StockIn, 0) AS StocksIn, ifnull(StockOut, 0) AS StocksOut, "
            "ifnull(StockIn, 0) - ifnull(StockOut, 0) AS Bal FROM StockFlow INNER JOIN Transactions ON "
            "StockFlow.TranNo = Transactions.TranNo WHERE Transactions.FYID = 1 AND Transactions.CompanyID = 1 AND "
            "Transactions.Posted = 1 AND Transactions.Cancel = 0 AND Transactions.InvLedger = 0 AND "
            "Transactions.TranDate <= '2025-03-31') AS InvDetails ON StockLevel3.ItemCode = InvDetails.ItemCode "
            "WHERE StockLevel3.CatID NOT LIKE 'Service' GROUP BY StockLevel3.ItemCode, StockLevel3.ItemName) AS "
            "ClBalances ON OpBalances.ItemCode = ClBalances.ItemCode WHERE ClBalances.ClBal <> 0 ORDER BY "
            "OpBalances.ItemCode",
            {});
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The welcome window's count of items at or below their re-order level, from the day totals.
void BM_ItemsBelowReorder(benchmark::State& state)
{
    auto database = stockBenchDatabase(static_cast<int>(state.range(0)));
    db::Connection conn(database);
    int count = 0;
    for (auto _ : state) {
        (void)app::QueryItemsBelowReorder(conn, 1, 1, &count);
        benchmark::DoNotOptimize(count);
    }
    state.counters["items"] = count;
}

// The same count's statement over the lines.
void BM_ItemsBelowReorderBareSql(benchmark::State& state)
{
    auto database = stockBenchDatabase(static_cast<int>(state.range(0)));
    sqlite3* h = database->handle();
    int rows = 0;
    for (auto _ : state) {
        rows = stockBenchStep(
            h,
            "SELECT Q1.ItemCode, Q1.TBal, StockLevel3.ReorderLevel FROM (SELECT StockFlow.ItemCode, "
            "total(ifnull(StockIn, 0) - ifnull(StockOut, 0)) AS TBal FROM Transactions INNER JOIN StockFlow ON "
            "Transactions.TranNo = StockFlow.TranNo WHERE Transactions.FYID = 1 AND Transactions.CompanyID = 1 AND "
            "Transactions.Posted = 1 AND Transactions.Cancel = 0 AND Transactions.InvLedger = 0 GROUP BY "
            "StockFlow.ItemCode) AS Q1 INNER JOIN StockLevel3 ON Q1.ItemCode = StockLevel3.ItemCode WHERE "
            "StockLevel3.CatID NOT LIKE 'Service' AND StockLevel3.Status = 0 AND Q1.TBal <= StockLevel3.ReorderLevel",
            {});
        benchmark::DoNotOptimize(rows);
    }
    state.counters["items"] = rows;
}

const bool kStockReportBenchmarks = [] {
    const bool huge = std::getenv("TELQUIST_BENCH_HUGE") != nullptr;
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_StockLedgerBusiestItem", BM_StockLedgerBusiestItem},
             {"BM_StockLedgerBusiestItemBareSql", BM_StockLedgerBusiestItemBareSql},
             {"BM_StockBalances", BM_StockBalances},
             {"BM_StockBalancesFromLines", BM_StockBalancesFromLines},
             {"BM_StockBalancesBareSql", BM_StockBalancesBareSql},
             {"BM_ItemsBelowReorder", BM_ItemsBelowReorder},
             {"BM_ItemsBelowReorderBareSql", BM_ItemsBelowReorderBareSql},
         }) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(200000);
        if (huge)
            b->Arg(2000000);
    }
    return true;
}();

} // namespace
