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
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "reports/ClosingStock.h"
#include "reports/SaleAnalysisRules.h"
#include "reports/Statements.h"
#include "reports/StockBalances.h"
#include "reports/TrialBalance.h"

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

using benchsupport::BusyYear;

// ---- Bare statements --------------------------------------------------------------------------

struct Bare {
    sqlite3* h;
    sqlite3_stmt* st = nullptr;
    Bare(sqlite3* handle, const std::string& sql) : h(handle)
    {
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            qFatal("bare: %s in %s", sqlite3_errmsg(h), sql.c_str());
    }
    ~Bare() { sqlite3_finalize(st); }
    Bare& text(int i, const QDate& d)
    {
        const QByteArray iso = d.toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(st, i, iso.constData(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Bare& text(int i, const char* t)
    {
        sqlite3_bind_text(st, i, t, -1, SQLITE_TRANSIENT);
        return *this;
    }
    Bare& number(int i, double v)
    {
        sqlite3_bind_double(st, i, v);
        return *this;
    }
    bool row()
    {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            qFatal("bare: %s", sqlite3_errmsg(h));
        return rc == SQLITE_ROW;
    }
    double column(int c) { return sqlite3_column_double(st, c); }
};

bool hasTable(sqlite3* h, const char* name)
{
    Bare b(h, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    b.text(1, name);
    return b.row();
}

// The weighted costs of the receipts dated from..to written into the cost column.
void bareCosting(sqlite3* h, const char* column, const QDate& from, const QDate& to)
{
    static const std::string fromTotals =
        "SELECT ItemCode, sum(Quantity) AS Quantity, sum(ItemValue) AS ItemValue FROM "
        "ItemReceiptDayTotals WHERE CompanyID = 1 AND FYID = 1 AND TranDate >= ?1 AND TranDate <= ?2 GROUP BY "
        "ItemCode HAVING sum(ValuedLines) > 0";
    static const std::string fromLines =
        "SELECT s.ItemCode AS ItemCode, sum(s.StockIn) AS Quantity, sum(s.ItemValue) AS ItemValue FROM Transactions t "
        "JOIN StockFlow s ON s.TranNo = t.TranNo WHERE s.StockIn IS NOT NULL AND "
        "t.CompanyID = 1 AND t.FYID = 1 AND t.Posted <> 0 AND t.Cancel = 0 AND t.InvLedger = 0 AND t.TranType IN "
        "(11, 21, 22, 42, 45) AND t.TranDate >= ?1 AND t.TranDate <= ?2 GROUP BY s.ItemCode HAVING "
        "count(s.ItemValue) > 0";
    const bool totals = hasTable(h, "ItemReceiptDayTotals");
    Bare costs(h, std::string("SELECT c.ItemCode, c.Quantity, c.ItemValue FROM (") + (totals ? fromTotals : fromLines) +
                      ") AS c JOIN StockLevel3 i ON i.ItemCode = c.ItemCode WHERE i.ValuationType <> 0 AND i.CatID <> "
                      "'Service'");
    costs.text(1, from).text(2, to);
    // The layer sums to 4 decimals and stores amounts, costs included, rounded as money::Round
    // rounds.
    Bare write(h, std::string("UPDATE StockLevel3 SET ") + column + " = ?1 WHERE ItemCode = ?2");
    while (costs.row()) {
        const double quantity = db::money::Round(costs.column(1));
        const double cost = quantity > 0 ? db::money::Round(costs.column(2)) / quantity : 0;
        sqlite3_bind_double(write.st, 1, db::money::Round(cost));
        sqlite3_bind_value(write.st, 2, sqlite3_column_value(costs.st, 0));
        write.row();
        sqlite3_reset(write.st);
    }
}

// The stock value from the per-day stock totals: dated up to the day (or before it), at the cost.
double bareStockValue(sqlite3* h, const char* column, const char* op, const QDate& day)
{
    Bare b(h, std::string("SELECT total(d.Bal * i.") + column +
                  ") FROM (SELECT ItemCode, total(StockIn - StockOut) AS Bal FROM StockDayTotals WHERE CompanyID = 1 "
                  "AND FYID = 1 AND TranDate " + op +
                  " ?1 GROUP BY ItemCode) AS d JOIN StockLevel3 i ON i.ItemCode = d.ItemCode WHERE i.CatID <> "
                  "'Service'");
    b.text(1, day).row();
    return db::money::Round(b.column(0));
}

void bareRewriteClosingStock(sqlite3* h, const QDate& day, double value)
{
    static const char* const doc = "(SELECT TranNo FROM Transactions WHERE TranType = 51 AND FYID = 1 AND CompanyID = 1 "
                                   "ORDER BY TranNo LIMIT 1)";
    Bare(h, std::string("UPDATE Transactions SET TranDate = ?1 WHERE TranNo = ") + doc).text(1, day).row();
    Bare(h, std::string("UPDATE SubTransactions SET Debit = ?1 WHERE AccCode = 13001001 AND TranNo = ") + doc)
        .number(1, value)
        .row();
    Bare(h, std::string("UPDATE SubTransactions SET Credit = ?1 WHERE AccCode = 50001006 AND TranNo = ") + doc)
        .number(1, value)
        .row();
}

double bareClosingStock(sqlite3* h, const QDate& day)
{
    const double value = bareStockValue(h, "ValuationCost2", "<=", day);
    bareRewriteClosingStock(h, day, value);
    return value;
}

// Per main type: credits less debits of the day totals within the dates.
std::map<int, double> bareTypeSums(sqlite3* h, const QDate& from, const QDate& to)
{
    Bare b(h, "SELECT l3.Level1ID, total(d.Credit) - total(d.Debit) FROM (SELECT AccCode, total(Debit) AS Debit, "
              "total(Credit) AS Credit FROM AccDayTotals WHERE CompanyID = 1 AND FYID = 1 AND TranDate >= ?1 AND "
              "TranDate <= ?2 GROUP BY AccCode) AS d JOIN AccLevel3 l3 ON l3.AccCode = d.AccCode GROUP BY l3.Level1ID");
    b.text(1, from).text(2, to);
    std::map<int, double> sums;
    while (b.row())
        sums[sqlite3_column_int(b.st, 0)] = db::money::Round(b.column(1));
    return sums;
}

// The balance sheet's rows as TempBS keeps them (TypeID -> Balance), the profit under its id.
std::map<int, double> bareBalanceSheet(sqlite3* h, const QDate& day)
{
    bareCosting(h, "ValuationCost2", QDate(1900, 1, 1), day);
    bareClosingStock(h, day);
    const std::map<int, double> sums = bareTypeSums(h, QDate(1900, 1, 1), day);
    Bare types(h, "SELECT a.TypeID, a.NatureID, a.Type, n.FSID, fs.FSID FROM (FSNature n LEFT JOIN FS fs ON n.FSID = "
                  "fs.FSID) JOIN AccLevel1 a ON n.NatureID = a.NatureID ORDER BY a.TypeID");
    Bare(h, "DELETE FROM TempBS").row();
    Bare insert(h, "INSERT INTO TempBS (TypeID, NatureID, Type, Balance) VALUES (?1, ?2, ?3, ?4)");
    std::map<int, double> rows;
    double profit = 0;
    while (types.row()) {
        const int type = sqlite3_column_int(types.st, 0);
        const auto found = sums.find(type);
        const double d = found == sums.end() ? 0 : found->second;
        if (sqlite3_column_type(types.st, 4) != SQLITE_NULL && sqlite3_column_int(types.st, 4) >= 3)
            profit += d;
        const int fs = sqlite3_column_int(types.st, 3);
        if (fs == 1 || fs == 2) {
            rows[type] = fs == 1 ? -d : d;
            sqlite3_bind_int(insert.st, 1, type);
            sqlite3_bind_int(insert.st, 2, sqlite3_column_int(types.st, 1));
            sqlite3_bind_value(insert.st, 3, sqlite3_column_value(types.st, 2));
            sqlite3_bind_double(insert.st, 4, rows[type]);
            insert.row();
            sqlite3_reset(insert.st);
        }
    }
    rows[reports::kProfitTypeId] = db::money::Round(profit);
    Bare read(h, "SELECT * FROM TempBS ORDER BY TypeID");
    while (read.row()) {
    }
    return rows;
}

// ---- The checks -----------------------------------------------------------------------------------

std::map<std::string, double> costsOf(sqlite3* h, const char* column)
{
    std::map<std::string, double> costs;
    Bare b(h, std::string("SELECT ItemCode, ") + column + " FROM StockLevel3 ORDER BY ItemCode");
    while (b.row())
        costs[reinterpret_cast<const char*>(sqlite3_column_text(b.st, 0))] = b.column(1);
    return costs;
}

void resetCosts(sqlite3* h) { Bare(h, "UPDATE StockLevel3 SET ValuationCost1 = -1, ValuationCost2 = -1").row(); }

double costsChecksum(const std::map<std::string, double>& costs)
{
    double sum = 0;
    for (const auto& [code, cost] : costs)
        sum += cost;
    return sum;
}

// The periods: the trial balance and the statements from a quarter in to a fortnight before
// the end; the stock balances over October to March.
QDate firstDay(const BusyYear& y) { return y.start.addDays(90); }
QDate lastDay(const BusyYear& y) { return y.end.addDays(-15); }

// ---- Trial balance window run -------------------------------------------------------------------

void trialBalanceRun(db::Connection& conn, const BusyYear& y, double* closing)
{
    const QDate first = firstDay(y), last = lastDay(y);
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
    const QDate first = firstDay(y), last = lastDay(y);
    bareCosting(h, "ValuationCost2", first, last);
    const double closing = bareClosingStock(h, last);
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
    if (benchsupport::FirstCall(state, "TrialBalanceRun")) {
        resetCosts(h);
        trialBalanceRun(conn, y, &closing);
        const auto costs = costsOf(h, "ValuationCost2");
        resetCosts(h);
        const double bare = bareTrialBalanceRun(y);
        if (!benchsupport::SameFigures("trial balance costs", costs, costsOf(h, "ValuationCost2")) ||
            !benchsupport::SameFigures("trial balance closing stock", {{"closing", closing}}, {{"closing", bare}}))
            state.SkipWithError("the run and the bare statements differ");
        benchsupport::PrintFigures(state, "TrialBalanceRun", {{"closing", closing}, {"costs", costsChecksum(costs)}});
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
    const QDate day = lastDay(y);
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
    if (benchsupport::FirstCall(state, "BalanceSheet")) {
        resetCosts(h);
        balanceSheet(conn, y);
        std::map<std::string, double> rows;
        for (Bare b(h, "SELECT TypeID, Balance FROM TempBS"); b.row();)
            rows[std::to_string(sqlite3_column_int(b.st, 0))] = b.column(1);
        resetCosts(h);
        std::map<std::string, double> bare;
        for (const auto& [type, balance] : bareBalanceSheet(h, lastDay(y)))
            bare[std::to_string(type)] = balance;
        if (!benchsupport::SameFigures("balance sheet", rows, bare))
            state.SkipWithError("the run and the bare statements differ");
        benchsupport::PrintFigures(state, "BalanceSheet", rows);
    }
    for (auto _ : state)
        balanceSheet(conn, y);
}

void BM_BalanceSheetBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareBalanceSheet(y.database->handle(), lastDay(y)).size());
}

// ---- Income statement, period -------------------------------------------------------------------

double incomeStatement(db::Connection& conn, const BusyYear& y)
{
    const QDate first = firstDay(y), last = lastDay(y);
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

double bareIncomeStatement(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    const QDate first = firstDay(y), last = lastDay(y);
    bareCosting(h, "ValuationCost2", first, last);
    bareCosting(h, "ValuationCost1", QDate(1900, 1, 1), first);
    const double value = db::money::Round(bareStockValue(h, "ValuationCost2", "<=", last) -
                                          bareStockValue(h, "ValuationCost1", "<", first));
    bareRewriteClosingStock(h, last, value);
    benchmark::DoNotOptimize(bareTypeSums(h, first, last).size());
    return value;
}

void BM_IncomeStatementPeriod(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    sqlite3* h = y.database->handle();
    db::Connection conn(y.database);
    if (benchsupport::FirstCall(state, "IncomeStatementPeriod")) {
        resetCosts(h);
        const double written = incomeStatement(conn, y);
        const auto costs2 = costsOf(h, "ValuationCost2");
        const auto costs1 = costsOf(h, "ValuationCost1");
        resetCosts(h);
        const double bare = bareIncomeStatement(y);
        if (!benchsupport::SameFigures("income statement costs", costs2, costsOf(h, "ValuationCost2")) ||
            !benchsupport::SameFigures("income statement opening costs", costs1, costsOf(h, "ValuationCost1")) ||
            !benchsupport::SameFigures("income statement stock", {{"stock", written}}, {{"stock", bare}}))
            state.SkipWithError("the run and the bare statements differ");
        benchsupport::PrintFigures(state, "IncomeStatementPeriod",
                     {{"stock", written}, {"costs", costsChecksum(costs2)}, {"opening_costs", costsChecksum(costs1)}});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(incomeStatement(conn, y));
}

void BM_IncomeStatementPeriodBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareIncomeStatement(y));
}

// ---- Closing stock --------------------------------------------------------------------------------

void BM_ClosingStock(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    reports::ClosingStockRewrite rewrite;
    if (benchsupport::FirstCall(state, "ClosingStock")) {
        if (!reports::UpdateClosingStock(conn, lastDay(y), 1, 1, &rewrite))
            qFatal("closing stock");
        const double bare = bareClosingStock(y.database->handle(), lastDay(y));
        if (!benchsupport::SameFigures("closing stock", {{"closing", rewrite.value}}, {{"closing", bare}}))
            state.SkipWithError("the run and the bare statements differ");
        benchsupport::PrintFigures(state, "ClosingStock", {{"closing", rewrite.value}});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::UpdateClosingStock(conn, lastDay(y), 1, 1, &rewrite).ok());
}

void BM_ClosingStockBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareClosingStock(y.database->handle(), lastDay(y)));
}

// ---- Stock balances -------------------------------------------------------------------------------

reports::StockBalanceFilter balanceFilter(const BusyYear& y)
{
    reports::StockBalanceFilter f;
    f.companyId = 1;
    f.fyid = 1;
    f.from = y.start.addDays(92);
    f.to = y.start.addDays(273);
    return f;
}

std::map<std::string, double> stockBalances(db::Connection& conn, const BusyYear& y)
{
    db::Recordset lines;
    if (!reports::RunStockBalances(conn, balanceFilter(y), &lines))
        qFatal("stock balances");
    std::map<std::string, double> figures;
    const int code = lines.FieldIndex(QStringLiteral("ItemCode"));
    const int op = lines.FieldIndex(QStringLiteral("OpBal"));
    const int cl = lines.FieldIndex(QStringLiteral("ClBal"));
    const int value = lines.FieldIndex(QStringLiteral("ItemValues"));
    for (int i = 0; i < lines.RecordCount(); ++i) {
        const std::string c = lines.ValueAt(i, code).toString().toStdString();
        figures[c + ".op"] = lines.ValueAt(i, op).toDouble();
        figures[c + ".cl"] = lines.ValueAt(i, cl).toDouble();
        figures[c + ".value"] = lines.ValueAt(i, value).toDouble();
    }
    return figures;
}

std::map<std::string, double> bareStockBalances(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    const reports::StockBalanceFilter f = balanceFilter(y);
    bareCosting(h, "ValuationCost2", f.from, f.to);
    Bare b(h, "SELECT i.ItemCode, i.ItemName, d.OpIn - d.OpOut, d.ClIn - d.OpIn, d.ClOut - d.OpOut, d.ClIn - d.ClOut, "
              "i.Unit, i.ValuationCost2, (d.ClIn - d.ClOut) * i.ValuationCost2 FROM (SELECT ItemCode, "
              "total(iif(TranDate < ?1, StockIn, 0)) AS OpIn, total(iif(TranDate < ?1, StockOut, 0)) AS OpOut, "
              "total(StockIn) AS ClIn, total(StockOut) AS ClOut FROM StockDayTotals WHERE CompanyID = 1 AND FYID = 1 "
              "AND TranDate <= ?2 GROUP BY ItemCode) AS d JOIN StockLevel3 i ON i.ItemCode = d.ItemCode WHERE "
              "i.CatID <> 'Service' AND d.ClIn - d.ClOut <> 0 ORDER BY i.ItemCode");
    b.text(1, f.from).text(2, f.to);
    std::map<std::string, double> figures;
    while (b.row()) {
        const std::string c = reinterpret_cast<const char*>(sqlite3_column_text(b.st, 0));
        figures[c + ".op"] = db::money::Round(b.column(2));
        figures[c + ".cl"] = db::money::Round(b.column(5));
        figures[c + ".value"] = b.column(8);
    }
    return figures;
}

void BM_StockBalances(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    sqlite3* h = y.database->handle();
    db::Connection conn(y.database);
    if (benchsupport::FirstCall(state, "StockBalances")) {
        resetCosts(h);
        const auto figures = stockBalances(conn, y);
        resetCosts(h);
        if (!benchsupport::SameFigures("stock balances", figures, bareStockBalances(y)))
            state.SkipWithError("the run and the bare statements differ");
        double value = 0, closing = 0;
        for (const auto& [k, v] : figures)
            (k.ends_with(".value") ? value : k.ends_with(".cl") ? closing : value) += k.ends_with(".op") ? 0 : v;
        benchsupport::PrintFigures(state, "StockBalances",
                     {{"lines", static_cast<double>(figures.size() / 3)}, {"closing", closing}, {"value", value}});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(stockBalances(conn, y).size());
}

void BM_StockBalancesBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareStockBalances(y).size());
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

std::map<std::string, double> bareSaleAnalysis(sqlite3* h)
{
    Bare b(h, "SELECT t.TranNo, t.TranType, tt.short || ' ' || t.DocNo, t.D1, t.TranDate, t.Text1, e.EmpName, "
              "e.Department, a.Region1ID, a.Region2ID, a.SectorID, s.ItemCode, s.ItemName, iif(t.TranType = 35, "
              "-s.StockIn, s.StockOut), s.Unit, s.Rate, s.GrossAmt, s.DiscAmt, s.ItemValue, s.Tax1Amt, s.Tax2Amt, "
              "iif(t.TranType = 35, -s.TotalInclTax, s.TotalInclTax) FROM StockFlow s JOIN Transactions t ON t.TranNo "
              "= s.TranNo JOIN TranType tt ON tt.TranType = t.TranType JOIN AccLevel3 a ON a.AccCode = t.PartyCode2 "
              "LEFT JOIN Employees e ON e.EmpID = t.EmpID WHERE s.ItemCode = ?1 AND t.TranType IN (31, 32, 35) AND "
              "t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 AND t.Cancel = 0 ORDER BY t.TranDate, 3");
    b.text(1, benchsupport::kBusiestItem);
    double lines = 0, quantity = 0, inclTax = 0;
    while (b.row()) {
        ++lines;
        quantity += b.column(13);
        inclTax += b.column(21);
    }
    return {{"lines", lines}, {"quantity", quantity}, {"incl_tax", inclTax}};
}

void BM_ItemSaleAnalysis(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    if (benchsupport::FirstCall(state, "ItemSaleAnalysis")) {
        const auto figures = saleAnalysis(conn);
        if (!benchsupport::SameFigures("sale analysis", figures, bareSaleAnalysis(y.database->handle())))
            state.SkipWithError("the run and the bare statement differ");
        benchsupport::PrintFigures(state, "ItemSaleAnalysis", figures);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(saleAnalysis(conn).size());
}

void BM_ItemSaleAnalysisBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareSaleAnalysis(y.database->handle()).size());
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
    const QDate day = lastDay(y);
    if (benchsupport::FirstCall(state, "WelcomeFigures")) {
        const auto figures = welcome(conn, day);
        if (!benchsupport::SameFigures("welcome figures", figures, bareWelcome(y.database->handle(), day)))
            state.SkipWithError("the figures and the bare statements differ");
        benchsupport::PrintFigures(state, "WelcomeFigures", figures);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(welcome(conn, day).size());
}

void BM_WelcomeFiguresBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareWelcome(y.database->handle(), lastDay(y)).size());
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
