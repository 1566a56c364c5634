// The item sale summary (`SaleReportItem`) on the generated busy year (200,000 stock lines):
// its view with no filter ticked (every invoice kind, the whole year) opened as ShowReport
// opens it, with its total, and its three-level print command (categories, sub categories,
// items) as PrintReport opens it, each beside the bare grouped SQL of the same rows stepped
// through SQLite. Before timing, the figures of each pair are compared. Generating is not
// timed.
#include "support/BareReports.h"
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "reports/rules/ItemReportRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <string>

namespace {

using benchsupport::Bare;
using benchsupport::BusyYear;
using benchsupport::Figures;

constexpr int kItemReportLedgerLines = 500000;  // 200,000 stock lines

const BusyYear& itemReportYear() { return benchsupport::BusyYearOf(kItemReportLedgerLines); }

reports::ItemReportFilter itemReportFilter()
{
    reports::ItemReportFilter f;
    f.companyId = 1;
    f.fyId = 1;
    return f;
}

// The figures of the item rows: how many, the total amount and quantity, the rates' sums.
void addItemFigures(Figures& figures, const char* prefix, double items, double amount, double quantity, double rates)
{
    const std::string p(prefix);
    figures[p + "items"] += items;
    figures[p + "amount"] += amount;
    figures[p + "quantity"] += quantity;
    figures[p + "rates"] += rates;
}

void addRows(Figures& figures, const char* prefix, const db::Recordset& rows)
{
    const int quantity = rows.FieldIndex(QStringLiteral("Quantity"));
    const int amount = rows.FieldIndex(QStringLiteral("ItemValues"));
    const int rates[] = {rows.FieldIndex(QStringLiteral("MinRate")), rows.FieldIndex(QStringLiteral("MaxRate")),
                         rows.FieldIndex(QStringLiteral("AvgRate"))};
    for (int r = 0; r < rows.RecordCount(); ++r) {
        double rate = 0;
        for (int f : rates)
            rate += rows.ValueAt(r, f).toDouble();
        addItemFigures(figures, prefix, 1, rows.ValueAt(r, amount).toDouble(), rows.ValueAt(r, quantity).toDouble(),
                       rate);
    }
}

// ---- The view -------------------------------------------------------------------------------

Figures itemView(db::Connection& conn)
{
    db::Recordset view;
    if (!view.TryOpen(reports::ItemReportSql(itemReportFilter()), conn, db::adOpenStatic, db::adLockReadOnly))
        qFatal("item sale summary");
    Figures figures{{"total", reports::ItemReportTotal(view)}};
    addRows(figures, "", view);
    return figures;
}

// The item rows of the counted sale lines in SQLite's words (`subCategory`: grouped by it too).
std::string bareItemRows(bool subCategory)
{
    return std::string("SELECT i.ItemCode, i.ItemName, i.CatID, ") + (subCategory ? "i.SubCatID, " : "") +
           "sum(CASE WHEN t.TranType = 35 THEN -f.StockIn ELSE f.StockOut END), i.Unit, min(f.Rate), max(f.Rate), "
           "avg(f.Rate), sum(CASE WHEN t.TranType = 35 THEN -f.ItemValue ELSE f.ItemValue END) "
           "FROM Transactions t JOIN AccLevel3 a ON a.AccCode = t.PartyCode2 JOIN StockFlow f ON f.TranNo = t.TranNo "
           "JOIN StockLevel3 i ON i.ItemCode = f.ItemCode WHERE t.TranType IN (31, 32, 35) AND t.Posted <> 0 "
           "AND t.Cancel = 0 AND t.FYID = 1 AND t.CompanyID = 1 GROUP BY i.ItemCode" +
           (subCategory ? std::string(", i.SubCatID") : std::string()) + " ORDER BY i.ItemCode";
}

// Steps a bare item statement: the quantity, amount and rates start at `first`.
void bareItems(Bare& b, Figures& figures, const char* prefix, int first)
{
    while (b.row())
        addItemFigures(figures, prefix, 1, b.column(first + 5), b.column(first),
                       b.column(first + 2) + b.column(first + 3) + b.column(first + 4));
}

Figures bareView(sqlite3* h)
{
    Bare b(h, bareItemRows(false));
    Figures figures;
    bareItems(b, figures, "", 3);
    figures["total"] = figures["amount"];
    return figures;
}

void BM_ItemSaleSummaryView(benchmark::State& state)
{
    const BusyYear& y = itemReportYear();
    db::Connection conn(y.database);
    benchsupport::RunChecked(
        state, "ItemSaleSummaryView", [&] { return itemView(conn); }, [&] { return bareView(y.database->handle()); });
}

void BM_ItemSaleSummaryViewBare(benchmark::State& state)
{
    const BusyYear& y = itemReportYear();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareView(y.database->handle()).size());
}

// ---- The print command ----------------------------------------------------------------------

Figures itemPrint(db::Connection& conn)
{
    db::Recordset top;
    if (!top.TryOpen(reports::ItemReportShapeSql(itemReportFilter()), conn, db::adOpenStatic, db::adLockReadOnly))
        qFatal("item sale summary print");
    Figures figures;
    for (top.MoveFirst(); !top.EOF(); top.MoveNext()) {
        figures["categories"] += 1;
        for (db::Recordset subs = top.Chapter(QStringLiteral("level2")); !subs.EOF(); subs.MoveNext()) {
            figures["subcategories"] += 1;
            addRows(figures, "printed ", subs.Chapter(QStringLiteral("level3")));
        }
    }
    return figures;
}

// The three levels in SQLite's words: each category (not 'Service'), its sub categories, and
// the item rows of each sub category, matched as the layout walks them.
Figures barePrint(sqlite3* h)
{
    Figures figures;
    Bare categories(h, "SELECT CatID, CatName FROM StockLevel1 WHERE CatID NOT LIKE 'Service' ORDER BY CatID");
    Bare subs(h, "SELECT SubCatID, SubCatName, CatID FROM StockLevel2 WHERE CatID = ?1 ORDER BY SubCatID");
    std::map<std::string, Figures> bySubCategory;
    {
        Bare items(h, bareItemRows(true));
        while (items.row()) {
            const std::string sub = reinterpret_cast<const char*>(sqlite3_column_text(items.st, 3));
            addItemFigures(bySubCategory[sub], "printed ", 1, items.column(9), items.column(4),
                           items.column(6) + items.column(7) + items.column(8));
        }
    }
    while (categories.row()) {
        figures["categories"] += 1;
        sqlite3_reset(subs.st);
        subs.text(1, reinterpret_cast<const char*>(sqlite3_column_text(categories.st, 0)));
        while (subs.row()) {
            figures["subcategories"] += 1;
            const auto it = bySubCategory.find(reinterpret_cast<const char*>(sqlite3_column_text(subs.st, 0)));
            if (it != bySubCategory.end())
                for (const auto& [k, v] : it->second)
                    figures[k] += v;
        }
    }
    return figures;
}

void BM_ItemSaleSummaryPrint(benchmark::State& state)
{
    const BusyYear& y = itemReportYear();
    db::Connection conn(y.database);
    benchsupport::RunChecked(
        state, "ItemSaleSummaryPrint", [&] { return itemPrint(conn); }, [&] { return barePrint(y.database->handle()); });
}

void BM_ItemSaleSummaryPrintBare(benchmark::State& state)
{
    const BusyYear& y = itemReportYear();
    for (auto _ : state)
        benchmark::DoNotOptimize(barePrint(y.database->handle()).size());
}

BENCHMARK(BM_ItemSaleSummaryView)->Unit(benchmark::kMillisecond)->Arg(kItemReportLedgerLines);
BENCHMARK(BM_ItemSaleSummaryViewBare)->Unit(benchmark::kMillisecond)->Arg(kItemReportLedgerLines);
BENCHMARK(BM_ItemSaleSummaryPrint)->Unit(benchmark::kMillisecond)->Arg(kItemReportLedgerLines);
BENCHMARK(BM_ItemSaleSummaryPrintBare)->Unit(benchmark::kMillisecond)->Arg(kItemReportLedgerLines);

} // namespace
