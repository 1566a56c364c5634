// The reports of the busy year (support/BusyYear.h: 500,000 ledger lines and 200,000 stock
// lines; ten times that with TELQUIST_BENCH_HUGE set) through the functions the windows call,
// each beside the fastest bare SQLite statements for the same figures on the same data. Before
// the timing, each pair is run once and its figures compared (to the cent; costs per item):
// a difference is printed and fails the benchmark. The figures are printed too ("figures ..."),
// so that two builds can be compared on the same year.
//
//   trial balance run: costing of the period, closing stock, both lists of the view
//   balance sheet: revaluation, closing stock, TempBS and its print recordset
//   income statement, period: costs and opening costs, closing less opening stock, the print
//   closing stock: UpdateClosingStock alone
//   stock balances: costing of the period, then the balances
//   item sale analysis: the busiest item's lines of the year
//   welcome figures: the day's sales, the three balance blocks, the items below re-order
//
// The bare costing reads the per-day receipt totals when the file keeps them, else the lines.
#include "support/BareReports.h"
#include "support/BusyYear.h"

#include "reports/rules/ClosingStock.h"
#include "reports/rules/SaleAnalysisRules.h"
#include "reports/rules/Statements.h"
#include "reports/rules/StockBalances.h"
#include "reports/rules/TrialBalance.h"

#include "app/DailyFigures.h"
#include "app/ItemCosting.h"
#include "app/SessionRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using benchsupport::Bare;
using benchsupport::BareBalanceSheet;
using benchsupport::BareClosingStock;
using benchsupport::BareCosting;
using benchsupport::BareIncomeStatement;
using benchsupport::BareSaleAnalysis;
using benchsupport::BareStockBalances;
using benchsupport::BalanceFilter;
using benchsupport::BusyYear;
using benchsupport::CostsChecksum;
using benchsupport::CostsOf;
using benchsupport::FirstCall;
using benchsupport::FirstDay;
using benchsupport::LastDay;
using benchsupport::PrintFigures;
using benchsupport::ResetCosts;
using benchsupport::SameFigures;

// ---- Trial balance window run -------------------------------------------------------------------

void trialBalanceRun(db::Connection& conn, const BusyYear& y, double* closing)
{
    const QDate first = FirstDay(y), last = LastDay(y);
    if (!app::RunWeightedAverageCosting(conn, 1, 1, app::CostStartDateText(first), app::CostEndDateText(last)))
        qFatal("costing");
    reports::ClosingStockRewrite rewrite;
    if (!reports::UpdateClosingStock(conn, last, 1, 1, &rewrite))
        qFatal("closing stock");
    *closing = rewrite.value;
    db::Recordset six, two;
    const reports::BalanceSource source = reports::AvailableBalanceSource(y.database);
    if (!six.TryOpen(reports::SixColumnQuickSql({}, {first, last}, 1, 1, source), conn, db::adOpenStatic,
                     db::adLockReadOnly) ||
        !two.TryOpen(reports::TwoColumnQuickSql({}, {first, last}, 1, 1, source), conn, db::adOpenStatic,
                     db::adLockReadOnly))
        qFatal("trial balance lists");
    benchmark::DoNotOptimize(reports::SumSixColumn(six).debits + reports::SumTwoColumn(two).debits);
}

double bareTrialBalanceRun(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    const QDate first = FirstDay(y), last = LastDay(y);
    BareCosting(h, "ValuationCost2", first, last);
    const double closing = BareClosingStock(h, last);
    const reports::BalanceSource source = reports::AvailableBalanceSource(y.database);
    benchmark::DoNotOptimize(
        benchsupport::BareRows(y.database, reports::SixColumnQuickSql({}, {first, last}, 1, 1, source)) +
        benchsupport::BareRows(y.database, reports::TwoColumnQuickSql({}, {first, last}, 1, 1, source)));
    return closing;
}

void BM_TrialBalanceRun(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    sqlite3* h = y.database->handle();
    db::Connection conn(y.database);
    double closing = 0;
    if (FirstCall(state, "TrialBalanceRun")) {
        ResetCosts(h);
        trialBalanceRun(conn, y, &closing);
        const auto costs = CostsOf(h, "ValuationCost2");
        ResetCosts(h);
        const double bare = bareTrialBalanceRun(y);
        if (!SameFigures("trial balance costs", costs, CostsOf(h, "ValuationCost2")) ||
            !SameFigures("trial balance closing stock", {{"closing", closing}}, {{"closing", bare}}))
            state.SkipWithError("the run and the bare statements differ");
        PrintFigures(state, "TrialBalanceRun", {{"closing", closing}, {"costs", CostsChecksum(costs)}});
    }
    for (auto _ : state)
        trialBalanceRun(conn, y, &closing);
}

void BM_TrialBalanceRunBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareTrialBalanceRun(y));
}

// ---- Balance sheet --------------------------------------------------------------------------------

void balanceSheet(db::Connection& conn, const BusyYear& y)
{
    const QDate day = LastDay(y);
    if (!reports::PrepareBalanceSheet(conn, 1, 1, day, day, day))
        qFatal("balance sheet");
    db::Recordset sheet;
    if (!sheet.TryOpen(reports::BalanceSheetShapeSql(), y.database, db::adOpenStatic, db::adLockReadOnly))
        qFatal("balance sheet rows");
    benchmark::DoNotOptimize(sheet.RecordCount());
}

void BM_BalanceSheet(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    sqlite3* h = y.database->handle();
    db::Connection conn(y.database);
    if (FirstCall(state, "BalanceSheet")) {
        ResetCosts(h);
        balanceSheet(conn, y);
        std::map<std::string, double> rows;
        for (Bare b(h, "SELECT TypeID, Balance FROM TempBS"); b.row();)
            rows[std::to_string(sqlite3_column_int(b.st, 0))] = b.column(1);
        ResetCosts(h);
        std::map<std::string, double> bare;
        for (const auto& [type, balance] : BareBalanceSheet(h, LastDay(y)))
            bare[std::to_string(type)] = balance;
        if (!SameFigures("balance sheet", rows, bare))
            state.SkipWithError("the run and the bare statements differ");
        PrintFigures(state, "BalanceSheet", rows);
    }
    for (auto _ : state)
        balanceSheet(conn, y);
}

void BM_BalanceSheetBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(BareBalanceSheet(y.database->handle(), LastDay(y)).size());
}

// ---- Income statement, period -------------------------------------------------------------------

double incomeStatement(db::Connection& conn, const BusyYear& y)
{
    const QDate first = FirstDay(y), last = LastDay(y);
    double written = 0;
    if (!reports::PrepareIncomeStatement(conn, 1, 1, {first, last}, first, last, first, &written))
        qFatal("income statement");
    db::Recordset rows;
    if (!rows.TryOpen(reports::IncomeStatementQuickShapeSql({first, last}, 1, 1,
                                                            reports::AvailableBalanceSource(y.database)),
                      y.database, db::adOpenStatic, db::adLockReadOnly))
        qFatal("income statement rows");
    benchmark::DoNotOptimize(rows.RecordCount());
    return written;
}

void BM_IncomeStatementPeriod(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    sqlite3* h = y.database->handle();
    db::Connection conn(y.database);
    if (FirstCall(state, "IncomeStatementPeriod")) {
        ResetCosts(h);
        const double written = incomeStatement(conn, y);
        const auto costs2 = CostsOf(h, "ValuationCost2");
        const auto costs1 = CostsOf(h, "ValuationCost1");
        ResetCosts(h);
        const double bare = BareIncomeStatement(y);
        if (!SameFigures("income statement costs", costs2, CostsOf(h, "ValuationCost2")) ||
            !SameFigures("income statement opening costs", costs1, CostsOf(h, "ValuationCost1")) ||
            !SameFigures("income statement stock", {{"stock", written}}, {{"stock", bare}}))
            state.SkipWithError("the run and the bare statements differ");
        PrintFigures(state, "IncomeStatementPeriod",
                     {{"stock", written}, {"costs", CostsChecksum(costs2)}, {"opening_costs", CostsChecksum(costs1)}});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(incomeStatement(conn, y));
}

void BM_IncomeStatementPeriodBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(BareIncomeStatement(y));
}

// ---- Closing stock --------------------------------------------------------------------------------

void BM_ClosingStock(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    reports::ClosingStockRewrite rewrite;
    if (FirstCall(state, "ClosingStock")) {
        if (!reports::UpdateClosingStock(conn, LastDay(y), 1, 1, &rewrite))
            qFatal("closing stock");
        const double bare = BareClosingStock(y.database->handle(), LastDay(y));
        if (!SameFigures("closing stock", {{"closing", rewrite.value}}, {{"closing", bare}}))
            state.SkipWithError("the run and the bare statements differ");
        PrintFigures(state, "ClosingStock", {{"closing", rewrite.value}});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::UpdateClosingStock(conn, LastDay(y), 1, 1, &rewrite).ok());
}

void BM_ClosingStockBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(BareClosingStock(y.database->handle(), LastDay(y)));
}

// ---- Stock balances -------------------------------------------------------------------------------

std::map<std::string, double> stockBalances(db::Connection& conn, const BusyYear& y)
{
    db::Recordset lines;
    if (!reports::RunStockBalances(conn, BalanceFilter(y), &lines))
        qFatal("stock balances");
    return benchsupport::StockBalanceFigures(lines);
}

void BM_StockBalances(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    sqlite3* h = y.database->handle();
    db::Connection conn(y.database);
    if (FirstCall(state, "StockBalances")) {
        ResetCosts(h);
        const auto figures = stockBalances(conn, y);
        ResetCosts(h);
        if (!SameFigures("stock balances", figures, BareStockBalances(y)))
            state.SkipWithError("the run and the bare statements differ");
        double value = 0, closing = 0;
        for (const auto& [k, v] : figures)
            (k.ends_with(".value") ? value : k.ends_with(".cl") ? closing : value) += k.ends_with(".op") ? 0 : v;
        PrintFigures(state, "StockBalances",
                     {{"lines", static_cast<double>(figures.size() / 3)}, {"closing", closing}, {"value", value}});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(stockBalances(conn, y).size());
}

void BM_StockBalancesBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(BareStockBalances(y).size());
}

// ---- Item sale analysis ---------------------------------------------------------------------------

std::map<std::string, double> saleAnalysis(db::Connection& conn)
{
    reports::SaleAnalysisFilter f;
    f.itemCode = QString::fromLatin1(benchsupport::kBusiestItem);
    f.companyId = 1;
    f.fyId = 1;
    db::Recordset view;
    if (!view.TryOpen(reports::SaleAnalysisSql(f), conn, db::adOpenStatic, db::adLockReadOnly))
        qFatal("sale analysis");
    const reports::SaleAnalysisTotals t = reports::SumSaleAnalysis(view);
    return {{"lines", view.RecordCount()}, {"quantity", t.quantity}, {"incl_tax", t.inclTax}};
}

void BM_ItemSaleAnalysis(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    if (FirstCall(state, "ItemSaleAnalysis")) {
        const auto figures = saleAnalysis(conn);
        if (!SameFigures("sale analysis", figures, BareSaleAnalysis(y.database->handle())))
            state.SkipWithError("the run and the bare statement differ");
        PrintFigures(state, "ItemSaleAnalysis", figures);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(saleAnalysis(conn).size());
}

void BM_ItemSaleAnalysisBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(BareSaleAnalysis(y.database->handle()).size());
}

// ---- Welcome figures ------------------------------------------------------------------------------

std::map<std::string, double> welcome(db::Connection& conn, const QDate& day)
{
    db::Value sales;
    app::DailyBalances b;
    int below = 0;
    if (!app::QueryDailySales(conn, 1, 1, day, &sales) || !app::QueryDailyBalances(conn, 1, 1, day, &b) ||
        !app::QueryItemsBelowReorder(conn, 1, 1, &below))
        qFatal("welcome figures");
    return {{"sales", sales.number().value_or(0)},
            {"cash_closing", b.cashAndBanks.cbalance.number().value_or(0)},
            {"receivables_closing", b.receivables.cbalance.number().value_or(0)},
            {"payables_closing", b.payables.cbalance.number().value_or(0)},
            {"below_reorder", below}};
}

std::map<std::string, double> bareWelcome(sqlite3* h, const QDate& day)
{
    std::map<std::string, double> f;
    Bare sales(h, "SELECT total(iif(TranType = 35, -TrAmount, TrAmount)) FROM Transactions WHERE TranDate = ?1 AND "
                  "TranType IN (31, 32, 35) AND FYID = 1 AND CompanyID = 1 AND Posted <> 0 AND Cancel = 0");
    sales.text(1, day).row();
    f["sales"] = sales.column(0);
    Bare blocks(h, "SELECT a.Level1ID, total(d.Debit) - total(d.Credit) FROM (SELECT AccCode, total(Debit) AS Debit, "
                   "total(Credit) AS Credit FROM AccDayTotals WHERE CompanyID = 1 AND FYID = 1 AND TranDate <= ?1 GROUP "
                   "BY AccCode) AS d JOIN AccLevel3 a ON a.AccCode = d.AccCode WHERE a.Level1ID IN (100, 110, 120, 210) "
                   "GROUP BY a.Level1ID");
    blocks.text(1, day);
    f["cash_closing"] = f["receivables_closing"] = f["payables_closing"] = 0;
    while (blocks.row()) {
        const int type = sqlite3_column_int(blocks.st, 0);
        f[type == 120 ? "receivables_closing" : type == 210 ? "payables_closing" : "cash_closing"] += blocks.column(1);
    }
    for (auto& [k, v] : f)
        v = db::money::Round(v);
    Bare below(h, "SELECT count(*) FROM (SELECT ItemCode, total(StockIn - StockOut) AS Bal FROM StockDayTotals WHERE "
                  "CompanyID = 1 AND FYID = 1 GROUP BY ItemCode) AS q JOIN StockLevel3 i ON i.ItemCode = q.ItemCode "
                  "WHERE i.CatID <> 'Service' AND i.Status = 0 AND q.Bal <= i.ReorderLevel");
    below.row();
    f["below_reorder"] = below.column(0);
    return f;
}

void BM_WelcomeFigures(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    const QDate day = LastDay(y);
    if (FirstCall(state, "WelcomeFigures")) {
        const auto figures = welcome(conn, day);
        if (!SameFigures("welcome figures", figures, bareWelcome(y.database->handle(), day)))
            state.SkipWithError("the figures and the bare statements differ");
        PrintFigures(state, "WelcomeFigures", figures);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(welcome(conn, day).size());
}

void BM_WelcomeFiguresBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareWelcome(y.database->handle(), LastDay(y)).size());
}

const bool kScaleBenchmarks = [] {
    const bool huge = std::getenv("TELQUIST_BENCH_HUGE") != nullptr;
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_TrialBalanceRun", BM_TrialBalanceRun},
             {"BM_TrialBalanceRunBare", BM_TrialBalanceRunBare},
             {"BM_BalanceSheet", BM_BalanceSheet},
             {"BM_BalanceSheetBare", BM_BalanceSheetBare},
             {"BM_IncomeStatementPeriod", BM_IncomeStatementPeriod},
             {"BM_IncomeStatementPeriodBare", BM_IncomeStatementPeriodBare},
             {"BM_ClosingStock", BM_ClosingStock},
             {"BM_ClosingStockBare", BM_ClosingStockBare},
             {"BM_StockBalances", BM_StockBalances},
             {"BM_StockBalancesBare", BM_StockBalancesBare},
             {"BM_ItemSaleAnalysis", BM_ItemSaleAnalysis},
             {"BM_ItemSaleAnalysisBare", BM_ItemSaleAnalysisBare},
             {"BM_WelcomeFigures", BM_WelcomeFigures},
             {"BM_WelcomeFiguresBare", BM_WelcomeFiguresBare},
         }) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(500000);
        if (huge)
            b->Arg(5000000);
    }
    return true;
}();

} // namespace
