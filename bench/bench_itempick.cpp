// One key released in the item cell of a sales tax invoice on a busy year with 20,000 items and
// 200,000 stock lines: the pick list narrowed to the typed text (the item list query), then the
// panel's two queries for the first item listed (its stock in hand and its latest sales), as the
// window runs them; against the bare SQLite of the same three queries.
#include "support/BareItemPanel.h"
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "documents/ItemHistory.h"
#include "documents/PickLookups.h"
#include "documents/StockLines.h"

#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

using benchsupport::BareItemPanel;
using benchsupport::Figures;

constexpr int kLedgerLines = 500000;  // 200,000 stock lines
constexpr int kPickItems = 20000;

// The busy year with items enough for the catalogue of 20,000 (the busy year's 1,000 and more,
// named apart, none of them moved).
const benchsupport::BusyYear& pickYear()
{
    static bool grown = false;
    const benchsupport::BusyYear& y = benchsupport::BusyYearOf(kLedgerLines);
    if (!grown) {
        grown = true;
        sqlite3* h = y.database->handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO StockLevel3 (ItemCode, ItemName, CatID, SubCatID, Unit, SellingPrice, "
                           "Tax1RateType, Tax1Rate, Tax2RateType, Tax2Rate, Status) VALUES (?, ?, 'C1', 'C1-01', "
                           "'Pcs', 10, 1, 17, 1, 0, ?)",
                           -1, &st, nullptr);
        for (int i = benchsupport::kBusyItems; i < kPickItems; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "CAT%05d", i);
            const std::string name = std::string("Catalogue item ") + code;
            sqlite3_bind_text(st, 1, code, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 3, i % 40 == 0 ? 1 : 0);  // some inactive
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    return y;
}

const documents::ItemHistorySetup& invoiceHistory()
{
    static const documents::ItemHistorySetup s = *documents::ItemHistorySetupOf(31);
    return s;
}

// The window's three queries: the list as its data control reads it, then the balance and the
// history of the first item listed.
Figures ours(const QString& typed)
{
    const auto& database = pickYear().database;
    Figures f;
    db::Recordset list;
    if (!list.TryOpen(documents::ItemListSql(documents::ItemQuery::Sales, typed), database, db::adOpenStatic,
                      db::adLockBatchOptimistic))
        return f;
    f["listed"] = list.RecordCount();
    if (list.RecordCount() == 0)
        return f;
    const QString code = list.Fields(QStringLiteral("ItemCode")).toString();
    const std::optional<documents::ItemStock> stock = documents::ItemStockInHand(code, 1, 1, database);
    f["balance"] = stock ? stock->balance : -1e18;
    db::Recordset history;
    if (!history.TryOpen(documents::ItemHistorySql(invoiceHistory(), code, QString(), 1, 1), database,
                         db::adOpenStatic, db::adLockReadOnly))
        return f;
    f["history"] = history.RecordCount();
    double gross = 0;
    for (; !history.EOF(); history.MoveNext())
        gross += history.Fields(QStringLiteral("GrossAmt")).toDouble();
    f["historyGross"] = gross;
    return f;
}

// The same three, written for SQLite directly.
Figures bare(const QString& typed)
{
    sqlite3* h = pickYear().database->handle();
    Figures f;
    const QByteArray text = typed.toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT s3.ItemCode, s3.ItemName, s3.SellingPrice, s3.ItemCode || '  (' || s3.ItemName || ')', "
                       "s3.Description, s3.Unit, s3.Tax1RateType, s3.Tax1Rate, s3.Tax2RateType, s3.Tax2Rate, "
                       "s3.Status, s1.CatName || ' (' || s2.SubCatName || ')' FROM StockLevel1 s1 JOIN StockLevel2 s2 "
                       "ON s1.CatID = s2.CatID JOIN StockLevel3 s3 ON s2.SubCatID = s3.SubCatID WHERE s3.Status = 0 "
                       "AND (s3.ItemCode || '  (' || s3.ItemName || ')') LIKE '%' || ?1 || '%' ORDER BY s3.ItemCode",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, text.constData(), -1, SQLITE_TRANSIENT);
    int listed = 0;
    std::string code;
    long long cells = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (listed++ == 0)
            code = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        for (int c = 0; c < 12; ++c)
            cells += sqlite3_column_type(st, c);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(cells);
    f["listed"] = listed;
    if (listed == 0)
        return f;

    BareItemPanel(h, code, 31, "StockOut", f);
    return f;
}

// The typed texts: the busiest item's code whole, and a few letters listing a hundred items.
const char* typedText(const benchmark::State& state) { return state.range(1) == 0 ? "ITM0007" : "tm00"; }

void BM_ItemKeyReleased(benchmark::State& state)
{
    const QString typed = QString::fromLatin1(typedText(state));
    benchsupport::RunChecked(
        state, state.range(1) == 0 ? "key/ITM0007" : "key/tm00", [&] { return ours(typed); },
        [&] { return bare(typed); });
}

void BM_BareItemKeyReleased(benchmark::State& state)
{
    const QString typed = QString::fromLatin1(typedText(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(typed).size());
}

// The first of the three alone: the list narrowed to the text, as its data control reads it.
void BM_ItemListNarrowed(benchmark::State& state)
{
    const QString typed = QString::fromLatin1(typedText(state));
    const auto& database = pickYear().database;
    for (auto _ : state) {
        db::Recordset list;
        (void)list.TryOpen(documents::ItemListSql(documents::ItemQuery::Sales, typed), database, db::adOpenStatic,
                           db::adLockBatchOptimistic);
        benchmark::DoNotOptimize(list.RecordCount());
    }
}

void BM_BareItemListNarrowed(benchmark::State& state)
{
    const QByteArray text = QString::fromLatin1(typedText(state)).toUtf8();
    sqlite3* h = pickYear().database->handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT s3.ItemCode, s3.ItemName, s3.SellingPrice, s3.ItemCode || '  (' || s3.ItemName || "
                           "')', s3.Description, s3.Unit, s3.Tax1RateType, s3.Tax1Rate, s3.Tax2RateType, s3.Tax2Rate, "
                           "s3.Status, s1.CatName || ' (' || s2.SubCatName || ')' FROM StockLevel1 s1 JOIN StockLevel2 "
                           "s2 ON s1.CatID = s2.CatID JOIN StockLevel3 s3 ON s2.SubCatID = s3.SubCatID WHERE s3.Status "
                           "= 0 AND (s3.ItemCode || '  (' || s3.ItemName || ')') LIKE '%' || ?1 || '%' ORDER BY "
                           "s3.ItemCode",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, text.constData(), -1, SQLITE_TRANSIENT);
        long long cells = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 12; ++c)
                cells += sqlite3_column_type(st, c);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(cells);
    }
}

} // namespace

BENCHMARK(BM_ItemListNarrowed)->Args({kLedgerLines, 0})->Args({kLedgerLines, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareItemListNarrowed)->Args({kLedgerLines, 0})->Args({kLedgerLines, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemKeyReleased)->Args({kLedgerLines, 0})->Args({kLedgerLines, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareItemKeyReleased)->Args({kLedgerLines, 0})->Args({kLedgerLines, 1})->Unit(benchmark::kMillisecond);
