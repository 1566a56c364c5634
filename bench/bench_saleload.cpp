// Loading a 500-line sales tax invoice as its window does (the stored lines into the line
// recordset, padded to the grid's 500 rows, then one walk of the totals over every row),
// against the bare SQLite select of the same lines read column by column.
#include "documents/LineArithmetic.h"
#include "documents/StockLines.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kLoadLines = 500;
constexpr int kLoadTranNo = 1001;

std::shared_ptr<db::Database> saleLoadDatabase()
{
    auto database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Database::SetCurrent(database);
    (void)database->TryInsert(QStringLiteral("Transactions"), {"TranNo", "DocNo", "TranType", "FYID", "CompanyID"},
                              {kLoadTranNo, 1, 31, 1, 1});
    db::Recordset lines;
    lines.Open(documents::NewLinesSql(), database, db::adOpenStatic, db::adLockOptimistic);
    for (int i = 0; i < kLoadLines; ++i) {
        const double qty = 1 + i % 7;
        const double rate = 10.5 + i % 13;
        const double value = qty * rate;
        lines.AddNew({"TranNo", "Serial", "ItemCode", "ItemName", "StockOut", "Unit", "Rate", "GrossAmt", "DiscAmt",
                      "ItemValue", "Tax1RateType", "Tax1Rate", "Tax1Amt", "Tax2RateType", "Tax2Rate", "Tax2Amt",
                      "TotalInclTax", "LocationID", "JobID", "Packs", "PackPcs"},
                     {kLoadTranNo, i + 1, QStringLiteral("1201%1").arg(i % 100, 4, 10, QLatin1Char('0')),
                      QStringLiteral("Item %1").arg(i), qty, QStringLiteral("Pcs"), rate, value, 0.0, value, 1, 17.0,
                      std::round(value * 0.17), 1, 0.0, 0.0, value + std::round(value * 0.17), 1, 0, 1, 1});
    }
    return database;
}

void BM_LoadInvoiceLines(benchmark::State& state)
{
    const auto database = saleLoadDatabase();
    for (auto _ : state) {
        db::Recordset lines;
        if (!lines.TryOpen(documents::StoredLinesSql(kLoadTranNo), database, db::adOpenStatic,
                           db::adLockBatchOptimistic)) {
            state.SkipWithError("the lines did not open");
            break;
        }
        (void)documents::PadLines(lines, documents::kDocumentLineRows);
        const documents::InvoiceTotals t = documents::ComputeInvoiceTotals(
            documents::SumLines(documents::ReadStockLines(lines)),
            {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
             QStringLiteral("12001005")},
            12001001);
        benchmark::DoNotOptimize(t.NetTotal);
    }
    state.SetItemsProcessed(state.iterations() * kLoadLines);
    db::Database::SetCurrent(nullptr);
}

void BM_BareSelectInvoiceLines(benchmark::State& state)
{
    const auto database = saleLoadDatabase();
    sqlite3* h = database->handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "Select * from stockflow where tranno = ? order by serial", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, kLoadTranNo);
        double sum = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_blob(st, c));
                else
                    sum += sqlite3_column_double(st, c);
            }
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kLoadLines);
}

} // namespace

BENCHMARK(BM_LoadInvoiceLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSelectInvoiceLines)->Unit(benchmark::kMillisecond);
