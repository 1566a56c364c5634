// The welcome window's item search and one run of the purchase bill's item history (its stock
// in hand and its last five bills, both queries of every key) on a busy year of 200,000 stock
// lines, against the bare SQLite of the same queries.
#include "support/BareItemPanel.h"
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "app/ItemSearch.h"
#include "documents/ItemHistory.h"
#include "documents/StockLines.h"

#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

using benchsupport::Figures;

constexpr int kLedgerLines = 500000;  // 200,000 stock lines

const std::shared_ptr<db::Database>& busyYear() { return benchsupport::BusyYearOf(kLedgerLines).database; }

// The texts searched: the busiest item's code (one item), and the goods' category (every item
// but the services).
const char* searchText(const benchmark::State& state) { return state.range(1) == 0 ? "ITM0007" : "goods"; }

Figures ourSearch(const QString& text)
{
    Figures f;
    db::Recordset rs;
    if (!rs.TryOpen(app::ItemSearchSql(text, 1, 1), busyYear(), db::adOpenStatic, db::adLockReadOnly))
        return f;
    f["listed"] = rs.RecordCount();
    double balances = 0;
    for (int i = 0; i < rs.RecordCount(); ++i)
        balances += rs.ValueAt(i, rs.FieldIndex(QStringLiteral("SumOfBal"))).toDouble();
    f["balances"] = balances;
    return f;
}

Figures bareSearch(const QString& text)
{
    sqlite3* h = busyYear()->handle();
    const QByteArray pattern = (QLatin1Char('%') + text + QLatin1Char('%')).toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        h,
        "SELECT s3.ItemCode, s3.ItemName, s3.SellingPrice, sum(q.Bal), s3.Unit, s3.Rack, s2.SubCatName, s1.CatName, "
        "b.BrandName FROM StockLevel3 s3 LEFT JOIN (SELECT f.ItemCode, coalesce(f.StockIn, 0) - "
        "coalesce(f.StockOut, 0) AS Bal FROM Transactions t JOIN StockFlow f ON t.TranNo = f.TranNo WHERE t.FYID = 1 "
        "AND t.CompanyID = 1 AND t.Posted = 1 AND t.Cancel = 0 AND t.InvLedger = 0) q ON q.ItemCode = s3.ItemCode "
        "JOIN StockLevel1 s1 ON s3.CatID = s1.CatID JOIN StockLevel2 s2 ON s2.SubCatID = s3.SubCatID AND s1.CatID = "
        "s2.CatID JOIN Brands b ON s3.BrandID = b.BrandID GROUP BY s3.ItemCode, s3.ItemName, s3.SellingPrice, "
        "s3.Unit, s3.Rack, s2.SubCatName, s1.CatName, b.BrandName HAVING s3.ItemCode LIKE ?1 OR s3.ItemName LIKE ?1 "
        "OR s1.CatName LIKE ?1 OR s2.SubCatName LIKE ?1 OR b.BrandName LIKE ?1 ORDER BY s3.ItemCode",
        -1, &st, nullptr);
    sqlite3_bind_text(st, 1, pattern.constData(), -1, SQLITE_TRANSIENT);
    int listed = 0;
    double balances = 0;
    long long cells = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++listed;
        balances += sqlite3_column_double(st, 3);
        for (int c = 0; c < 9; ++c)
            cells += sqlite3_column_type(st, c);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(cells);
    return {{"listed", listed}, {"balances", balances}};
}

// One run of the purchase bill's item history for the busiest item, from all vendors.
Figures ourHistory()
{
    static const documents::ItemHistorySetup bills = *documents::ItemHistorySetupOf(21);
    const QString code = QString::fromLatin1(benchsupport::kBusiestItem);
    Figures f;
    const std::optional<documents::ItemStock> stock = documents::ItemStockInHand(code, 1, 1, busyYear());
    f["balance"] = stock ? stock->balance : -1e18;
    db::Recordset history;
    if (!history.TryOpen(documents::ItemHistorySql(bills, code, QString(), 1, 1), busyYear(), db::adOpenStatic,
                         db::adLockReadOnly))
        return f;
    f["history"] = history.RecordCount();
    double gross = 0;
    for (; !history.EOF(); history.MoveNext())
        gross += history.Fields(QStringLiteral("GrossAmt")).toDouble();
    f["historyGross"] = gross;
    return f;
}

Figures bareHistory()
{
    Figures f;
    benchsupport::BareItemPanel(busyYear()->handle(), benchsupport::kBusiestItem, 21, "StockIn", f);
    return f;
}

void BM_ItemSearch(benchmark::State& state)
{
    const QString text = QString::fromLatin1(searchText(state));
    benchsupport::RunChecked(
        state, state.range(1) == 0 ? "search/ITM0007" : "search/goods", [&] { return ourSearch(text); },
        [&] { return bareSearch(text); });
}

void BM_BareItemSearch(benchmark::State& state)
{
    const QString text = QString::fromLatin1(searchText(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSearch(text).size());
}

void BM_PurchaseItemHistory(benchmark::State& state)
{
    benchsupport::RunChecked(state, "history/21", ourHistory, bareHistory);
}

void BM_BarePurchaseItemHistory(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareHistory().size());
}

} // namespace

BENCHMARK(BM_ItemSearch)->Args({kLedgerLines, 0})->Args({kLedgerLines, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareItemSearch)->Args({kLedgerLines, 0})->Args({kLedgerLines, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PurchaseItemHistory)->Args({kLedgerLines})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePurchaseItemHistory)->Args({kLedgerLines})->Unit(benchmark::kMillisecond);
