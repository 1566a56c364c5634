// The opening stock of a location with a 20,000-item catalogue and 20,000 opening lines:
//   - the window's load of the location: the item count, the stored lines into the batch line
//     recordset, the blank rows up to the catalogue plus 500 (20,500 rows) and one walk of the
//     window total, against the bare SQLite statements of the same count, lines and sum;
//   - the print command (the SHAPE of the layout InvOB) with a walk of every category's lines,
//     against the bare SQLite statements of the categories and the lines.
// Each pair checks first that both read the same figures.
#include "stock/OpeningStockRules.h"

#include "reports/layouts/OpeningStockList.h"

#include "support/Figures.h"

#include "documents/StockLines.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Reads a cell as its own type (text read as text; numbers never made into text).
long long bareCell(sqlite3_stmt* st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(st, c);
    case SQLITE_FLOAT: return static_cast<long long>(sqlite3_column_double(st, c));
    case SQLITE_TEXT: return sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) != nullptr);
    default: return 0;
    }
}

constexpr int kItems = 20000;
constexpr int kCategories = 20;
constexpr int kLocation = 1;

struct OpeningBench {
    std::shared_ptr<db::Database> database;
    std::int32_t tranNo = 0;
};

std::string openingItemCode(int i)
{
    char code[16];
    std::snprintf(code, sizeof code, "IT%06d", i);
    return code;
}

// Category c's id, "C10" onwards: the number appended to the letter, as g++ 12 warns falsely
// (-Wrestrict) of the copy it inlines for a literal put before a temporary string.
std::string categoryId(int c)
{
    std::string id(1, 'C');
    id += std::to_string(10 + c);
    return id;
}

OpeningBench openingDatabase()
{
    OpeningBench b;
    b.database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Database::SetCurrent(b.database);
    sqlite3* h = b.database->handle();
    sqlite3_stmt* doc = nullptr;
    sqlite3_prepare_v2(h, "SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1 AND CompanyID = 1", -1,
                       &doc, nullptr);
    if (sqlite3_step(doc) == SQLITE_ROW)
        b.tranNo = sqlite3_column_int(doc, 0);
    sqlite3_finalize(doc);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* cat = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO StockLevel1 (CatID, CatName) VALUES (?, ?)", -1, &cat, nullptr);
    for (int c = 0; c < kCategories; ++c) {
        const std::string id = categoryId(c);
        const std::string name = "Category " + std::to_string(c);
        sqlite3_bind_text(cat, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cat, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(cat);
        sqlite3_reset(cat);
    }
    sqlite3_finalize(cat);
    sqlite3_stmt* item = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO StockLevel3 (ItemCode, ItemName, CatID, Unit, ValuationCost2, Status) "
                          "VALUES (?, ?, ?, 'Pcs', ?, 0)",
                       -1, &item, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, Packs, PackPcs, StockIn, Unit, Rate, "
                       "GrossAmt, DiscAmt, ItemValue, Tax1Amt, Tax2Amt, TotalInclTax, LocationID, JobID) VALUES (?, ?, "
                       "?, ?, 1, 1, ?, 'Pcs', ?, ?, 0, ?, 0, 0, ?, ?, 0)",
                       -1, &line, nullptr);
    for (int i = 0; i < kItems; ++i) {
        const std::string code = openingItemCode(i);
        const std::string name = "Item number " + std::to_string(i);
        const std::string category = categoryId(i % kCategories);
        const double cost = 1.25 + (i % 97);
        const double quantity = i % 13;
        const double amount = quantity * cost;
        sqlite3_bind_text(item, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(item, 3, category.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(item, 4, cost);
        sqlite3_step(item);
        sqlite3_reset(item);
        sqlite3_bind_int(line, 1, b.tranNo);
        sqlite3_bind_int(line, 2, i + 1);
        sqlite3_bind_text(line, 3, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(line, 4, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(line, 5, quantity);
        sqlite3_bind_double(line, 6, cost);
        sqlite3_bind_double(line, 7, amount);
        sqlite3_bind_double(line, 8, amount);
        sqlite3_bind_double(line, 9, amount);
        sqlite3_bind_int(line, 10, kLocation);
        sqlite3_step(line);
        sqlite3_reset(line);
    }
    sqlite3_finalize(item);
    sqlite3_finalize(line);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return b;
}

const OpeningBench& bench()
{
    static const OpeningBench b = openingDatabase();
    return b;
}

// ---- The load of a location ---------------------------------------------------------------------

// The window's steps: rows, padded row count and total.
bool windowLoad(const OpeningBench& b, benchsupport::Figures* figures)
{
    db::Recordset count;
    if (!count.TryOpen(stock::ItemCountSql(), b.database, db::adOpenStatic, db::adLockReadOnly) || count.EOF())
        return false;
    const int padCount = static_cast<int>(count.ValueAt(0, 0).toLongLong());
    db::Recordset lines;
    if (!lines.TryOpen(stock::OpeningStockLinesSql(b.tranNo, kLocation), b.database, db::adOpenStatic,
                       db::adLockBatchOptimistic))
        return false;
    const int stored = lines.RecordCount();
    if (!documents::PadLines(lines, padCount + stock::kOpeningStockBlankRows))
        return false;
    const QString total = stock::opening::TotalValue(documents::ReadStockLines(lines));
    if (figures) {
        (*figures)["lines"] = stored;
        (*figures)["rows"] = lines.RecordCount();
        (*figures)["total"] = total.toDouble();
    }
    return true;
}

bool bareLoad(const OpeningBench& b, benchsupport::Figures* figures)
{
    sqlite3* h = b.database->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT Count(ItemCode) FROM StockLevel3", -1, &st, nullptr);
    const int padCount = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "SELECT * FROM StockFlow WHERE TranNo = ? AND LocationID = ? ORDER BY Serial", -1, &st,
                       nullptr);
    sqlite3_bind_int(st, 1, b.tranNo);
    sqlite3_bind_int(st, 2, kLocation);
    const int columns = sqlite3_column_count(st);
    int gross = -1;
    for (int c = 0; c < columns; ++c)
        if (std::string(sqlite3_column_name(st, c)) == "GrossAmt")
            gross = c;
    int stored = 0;
    double total = 0;
    long long bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++stored;
        for (int c = 0; c < columns; ++c)
            bytes += bareCell(st, c);
        total += sqlite3_column_double(st, gross);
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
    if (figures) {
        (*figures)["lines"] = stored;
        (*figures)["rows"] = std::max(stored, padCount + stock::kOpeningStockBlankRows);
        (*figures)["total"] = total;
    }
    return true;
}

void BM_OpeningStockLoad(benchmark::State& state)
{
    const OpeningBench& b = bench();
    benchsupport::Figures run;
    benchsupport::Figures bare;
    if (!windowLoad(b, &run) || !bareLoad(b, &bare) || !benchsupport::SameFigures("load", run, bare)) {
        state.SkipWithError("the load differs from the bare statements");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(windowLoad(b, nullptr));
}

void BM_BareOpeningStockLoad(benchmark::State& state)
{
    const OpeningBench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareLoad(b, nullptr));
}

// ---- The print command ----------------------------------------------------------------------------

bool layoutRows(const OpeningBench& b, benchsupport::Figures* figures)
{
    db::Recordset rows;
    if (!rows.TryOpen(reports::InvOB::Query(1, 1, kLocation, b.tranNo), db::ShapeConnectionString(), db::adOpenStatic,
                      db::adLockOptimistic))
        return false;
    double quantity = 0;
    double value = 0;
    int lines = 0;
    for (int c = 0; c < rows.RecordCount(); ++c) {
        (void)rows.TryMoveTo(c);
        db::Recordset chapter;
        if (!rows.TryChapter(QStringLiteral("level3"), &chapter))
            return false;
        const int q = chapter.FieldIndex(QStringLiteral("StockIn"));
        const int v = chapter.FieldIndex(QStringLiteral("ItemValue"));
        for (int i = 0; i < chapter.RecordCount(); ++i) {
            quantity += chapter.ValueAt(i, q).toDouble();
            value += chapter.ValueAt(i, v).toDouble();
            ++lines;
        }
    }
    if (figures) {
        (*figures)["categories"] = rows.RecordCount();
        (*figures)["lines"] = lines;
        (*figures)["quantity"] = quantity;
        (*figures)["value"] = value;
    }
    return true;
}

bool bareLayoutRows(const OpeningBench& b, benchsupport::Figures* figures)
{
    sqlite3* h = b.database->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT l3.CatID, l1.CatName FROM Transactions t INNER JOIN StockFlow f ON t.TranNo = f.TranNo "
                       "INNER JOIN StockLevel3 l3 ON l3.ItemCode = f.ItemCode INNER JOIN StockLevel1 l1 ON l1.CatID = "
                       "l3.CatID WHERE t.FYID = 1 AND t.CompanyID = 1 AND t.TranType = 11 AND f.LocationID = ? GROUP BY "
                       "l3.CatID, l1.CatName ORDER BY l3.CatID",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kLocation);
    int categories = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        ++categories;
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h,
                       "SELECT f.ItemCode, f.ItemName, f.StockIn, f.Unit, f.Rate, f.ItemValue, l3.CatID FROM StockLevel3 "
                       "l3 INNER JOIN StockFlow f ON l3.ItemCode = f.ItemCode WHERE f.TranNo = ? AND f.LocationID = ? "
                       "ORDER BY f.ItemCode",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, b.tranNo);
    sqlite3_bind_int(st, 2, kLocation);
    double quantity = 0;
    double value = 0;
    int lines = 0;
    long long bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 7; ++c)
            bytes += bareCell(st, c);
        quantity += sqlite3_column_double(st, 2);
        value += sqlite3_column_double(st, 5);
        ++lines;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
    if (figures) {
        (*figures)["categories"] = categories;
        (*figures)["lines"] = lines;
        (*figures)["quantity"] = quantity;
        (*figures)["value"] = value;
    }
    return true;
}

void BM_OpeningStockPrintCommand(benchmark::State& state)
{
    const OpeningBench& b = bench();
    benchsupport::Figures run;
    benchsupport::Figures bare;
    if (!layoutRows(b, &run) || !bareLayoutRows(b, &bare) || !benchsupport::SameFigures("print", run, bare)) {
        state.SkipWithError("the print rows differ from the bare statements");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutRows(b, nullptr));
}

void BM_BareOpeningStockPrintCommand(benchmark::State& state)
{
    const OpeningBench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareLayoutRows(b, nullptr));
}

} // namespace

BENCHMARK(BM_OpeningStockLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpeningStockLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpeningStockPrintCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpeningStockPrintCommand)->Unit(benchmark::kMillisecond);
