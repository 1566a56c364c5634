// The catalogue reports over a busy year of 200,000 stock lines, each beside the bare SQLite
// text of its own query on the same data (the figures compared first):
//   - the list of items at or below their re-order level, read and walked as the grid reads it;
//   - its print command (the SHAPE of InvBelowReorderRep) with a walk of every category's items,
//     against the categories and the child rows run bare;
//   - a product serial search that finds one line in a hundred.
// Re-order levels and serial numbers are set on the generated year before anything is timed.
#include "reports/rules/CatalogueReports.h"

#include "support/BusyYear.h"
#include "support/Figures.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kLedgerLines = 500000;  // with 200,000 stock lines
constexpr int kCompany = 1;
constexpr int kYear = 1;

const benchsupport::BusyYear& catalogueYear()
{
    static const benchsupport::BusyYear& year = [] () -> const benchsupport::BusyYear& {
        const benchsupport::BusyYear& y = benchsupport::BusyYearOf(kLedgerLines);
        sqlite3_exec(y.database->handle(),
                     "UPDATE StockLevel3 SET ReorderLevel = CASE WHEN rowid % 3 = 0 THEN 0 ELSE 100000 END;"
                     "UPDATE StockFlow SET ProductSerials = 'SN' || FlowId || ', LOT' || (FlowId % 7) WHERE FlowId % "
                     "100 = 0;",
                     nullptr, nullptr, nullptr);
        return y;
    }();
    db::Database::SetCurrent(year.database);
    return year;
}

const db::Sql kCategories("select * from stocklevel1 where catid not like 'Service' order by catid");

// The rows of a query walked cell by cell; the figures are the row count and the sum of a column.
bool walk(const db::Sql& query, const char* summed, benchsupport::Figures* figures)
{
    db::Recordset rs;
    if (!rs.TryOpen(query, catalogueYear().database, db::adOpenStatic, db::adLockReadOnly))
        return false;
    const int sum = summed ? rs.FieldIndex(QString::fromLatin1(summed)) : -1;
    double total = 0;
    long long cells = 0;
    for (int r = 0, n = rs.RecordCount(); r < n; ++r)
        for (int c = 0; c < rs.FieldCount(); ++c) {
            const db::Value v = rs.ValueAt(r, c);
            cells += v.isNull() ? 0 : 1;
            if (c == sum)
                total += v.toDouble();
        }
    benchmark::DoNotOptimize(cells);
    if (figures) {
        (*figures)["rows"] = rs.RecordCount();
        if (summed)
            (*figures)[summed] = total;
    }
    return true;
}

bool bare(const db::Sql& query, benchsupport::Figures* figures)
{
    int rows = 0;
    benchmark::DoNotOptimize(benchsupport::BareRows(catalogueYear().database, query, &rows));
    if (figures)
        (*figures)["rows"] = rows;
    return true;
}

bool printRows(benchsupport::Figures* figures)
{
    db::Recordset rows;
    if (!rows.TryOpen(reports::BelowReorderPrintSql(kCompany, kYear, true), db::ShapeConnectionString(),
                      db::adOpenStatic, db::adLockReadOnly))
        return false;
    int items = 0;
    for (int c = 0; c < rows.RecordCount(); ++c) {
        (void)rows.TryMoveTo(c);
        db::Recordset chapter;
        if (!rows.TryChapter(QStringLiteral("level3"), &chapter))
            return false;
        for (int i = 0; i < chapter.RecordCount(); ++i)
            for (int f = 0; f < chapter.FieldCount(); ++f)
                benchmark::DoNotOptimize(chapter.ValueAt(i, f));
        items += chapter.RecordCount();
    }
    if (figures) {
        (*figures)["categories"] = rows.RecordCount();
        (*figures)["items"] = items;
    }
    return true;
}

bool barePrintRows(benchsupport::Figures* figures)
{
    int categories = 0;
    int items = 0;
    benchmark::DoNotOptimize(benchsupport::BareRows(catalogueYear().database, kCategories, &categories));
    benchmark::DoNotOptimize(benchsupport::BareRows(
        catalogueYear().database, reports::BelowReorderByCategorySql(kCompany, kYear, true), &items));
    if (figures) {
        (*figures)["categories"] = categories;
        (*figures)["items"] = items;
    }
    return true;
}

// Times `run` after checking its figures against `bareRun`'s once.
template <class Run, class Bare>
void timed(benchmark::State& state, const char* name, Run run, Bare bareRun)
{
    benchsupport::Figures a, b;
    if (!run(&a) || !bareRun(&b) || !benchsupport::SameFigures(name, a, b)) {
        state.SkipWithError("the figures differ from the bare statements");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(run(nullptr));
    state.counters["rows"] = a["rows"] + a["items"];
}

void BM_BelowReorderList(benchmark::State& state)
{
    const db::Sql q = reports::BelowReorderSql(kCompany, kYear, true);
    timed(state, "below re-order", [&](benchsupport::Figures* f) { return walk(q, nullptr, f); },
          [&](benchsupport::Figures* f) { return bare(q, f); });
}

void BM_BelowReorderListBareSql(benchmark::State& state)
{
    const db::Sql q = reports::BelowReorderSql(kCompany, kYear, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(q, nullptr));
}

void BM_BelowReorderPrintCommand(benchmark::State& state)
{
    timed(state, "below re-order print", printRows, barePrintRows);
}

void BM_BelowReorderPrintCommandBareSql(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(barePrintRows(nullptr));
}

void BM_SerialSearch(benchmark::State& state)
{
    const db::Sql q = reports::SerialSearchSql(kCompany, kYear, QStringLiteral("LOT3"));
    timed(state, "serial search", [&](benchsupport::Figures* f) { return walk(q, nullptr, f); },
          [&](benchsupport::Figures* f) { return bare(q, f); });
}

void BM_SerialSearchBareSql(benchmark::State& state)
{
    const db::Sql q = reports::SerialSearchSql(kCompany, kYear, QStringLiteral("LOT3"));
    for (auto _ : state)
        benchmark::DoNotOptimize(bare(q, nullptr));
}

} // namespace

BENCHMARK(BM_BelowReorderList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BelowReorderListBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BelowReorderPrintCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BelowReorderPrintCommandBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialSearchBareSql)->Unit(benchmark::kMillisecond);
