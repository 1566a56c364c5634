// The stock in hand of one item as the delivery challan's grid reads it (`AvailableStock`, the
// item balance query through the layer) over a busy year's 200,000 stock lines, against the
// bare grouped SQLite query over the same lines.
#include "documents/StockLines.h"

#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

constexpr int kStockDocs = 20000;
constexpr int kStockLinesPerDoc = 10;
constexpr int kStockItems = 500;
const char* const kStockItem = "12010042";

std::string stockItemCode(int i)
{
    char code[16];
    std::snprintf(code, sizeof code, "1201%04d", i % kStockItems);
    return code;
}

std::shared_ptr<db::Database> stockDatabase()
{
    auto database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Database::SetCurrent(database);
    sqlite3* h = database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* header = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Transactions (TranNo, DocNo, TranType, TranDate, FYID, CompanyID, Posted, Cancel, "
                       "InvLedger) VALUES (?, ?, ?, ?, 1, 1, 1, ?, 0)",
                       -1, &header, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO StockFlow (TranNo, Serial, ItemCode, StockIn, StockOut, LocationID, JobID) "
                       "VALUES (?, ?, ?, ?, ?, 1, 0)",
                       -1, &line, nullptr);
    for (int d = 1; d <= kStockDocs; ++d) {
        const bool inward = d % 3 == 0;
        sqlite3_bind_int(header, 1, d);
        sqlite3_bind_int(header, 2, d);
        sqlite3_bind_int(header, 3, inward ? 21 : 94);
        const std::string date = "2024-0" + std::to_string(1 + d % 9) + "-1" + std::to_string(d % 9);
        sqlite3_bind_text(header, 4, date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(header, 5, d % 50 == 0 ? 1 : 0);
        sqlite3_step(header);
        sqlite3_reset(header);
        for (int s = 1; s <= kStockLinesPerDoc; ++s) {
            const std::string code = stockItemCode(d * kStockLinesPerDoc + s);
            sqlite3_bind_int(line, 1, d);
            sqlite3_bind_int(line, 2, s);
            sqlite3_bind_text(line, 3, code.c_str(), -1, SQLITE_TRANSIENT);
            if (inward) {
                sqlite3_bind_double(line, 4, 5);
                sqlite3_bind_null(line, 5);
            } else {
                sqlite3_bind_null(line, 4);
                sqlite3_bind_double(line, 5, 2);
            }
            sqlite3_step(line);
            sqlite3_reset(line);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return database;
}

void BM_ChallanAvailableStock(benchmark::State& state)
{
    const auto database = stockDatabase();
    const QString item = QString::fromLatin1(kStockItem);
    for (auto _ : state) {
        const std::optional<double> balance = documents::ItemBalance(item, 1, 1, database);
        if (!balance) {
            state.SkipWithError("the balance query failed");
            break;
        }
        benchmark::DoNotOptimize(*balance);
    }
    db::Database::SetCurrent(nullptr);
}

void BM_BareGroupedItemBalance(benchmark::State& state)
{
    const auto database = stockDatabase();
    sqlite3* h = database->handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "SELECT f.ItemCode, Sum(IfNull(f.StockIn, 0)) - Sum(IfNull(f.StockOut, 0)) FROM StockFlow f "
                           "INNER JOIN Transactions t ON f.TranNo = t.TranNo WHERE f.ItemCode = ? AND t.Posted = 1 "
                           "AND t.Cancel = 0 AND t.InvLedger = 0 AND t.FYID = 1 AND t.CompanyID = 1 "
                           "GROUP BY f.ItemCode",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, kStockItem, -1, SQLITE_STATIC);
        double balance = 0;
        if (sqlite3_step(st) == SQLITE_ROW)
            balance = sqlite3_column_double(st, 1);
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(balance);
    }
    db::Database::SetCurrent(nullptr);
}

} // namespace

BENCHMARK(BM_ChallanAvailableStock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGroupedItemBalance)->Unit(benchmark::kMillisecond);
