// The accounting reports on a generated busy year, each beside the bare SQL of the query the
// design writes for it on the same data: the trial balance's view step (both lists and their
// totals), the balance sheet (revaluation, closing stock, TempBS and its print recordset), the
// income statement's print recordset and the busiest account's ledger with its running
// balance. The busy year of support/BusyYear.h: 500,000 ledger lines (ten a document) by
// default; set TELQUIST_BENCH_HUGE=1 for 5,000,000 as well.
#include "support/BusyYear.h"

#include "reports/rules/LedgerRows.h"
#include "reports/rules/Statements.h"
#include "reports/rules/TrialBalance.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>

namespace {

using ReportYear = benchsupport::BusyYear;
using benchsupport::kBusiestAccount;

const ReportYear& reportYear(int lines) { return benchsupport::BusyYearOf(lines); }

reports::TrialPeriod reportPeriod(const ReportYear& y)
{
    return {y.start.addDays(90), y.end.addDays(-15)};
}

long long bareRows(const ReportYear& y, const db::Sql& query) { return benchsupport::BareRows(y.database, query); }

void openRows(db::Recordset& rs, const db::Sql& query, db::Connection& conn)
{
    const db::Status s = rs.TryOpen(query, conn, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        qFatal("%s", qPrintable(s.message()));
}

// ---- Trial balance --------------------------------------------------------------------------

void BM_TrialBalanceView(benchmark::State& state)
{
    const ReportYear& y = reportYear(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    const reports::BalanceSource source = reports::AvailableBalanceSource(y.database);
    for (auto _ : state) {
        db::Recordset six, two;
        openRows(six, reports::SixColumnQuickSql({}, reportPeriod(y), 1, 1, source), conn);
        openRows(two, reports::TwoColumnQuickSql({}, reportPeriod(y), 1, 1, source), conn);
        benchmark::DoNotOptimize(reports::SumSixColumn(six).debits + reports::SumTwoColumn(two).debits);
    }
}

void BM_TrialBalanceDesignQueryBareSql(benchmark::State& state)
{
    const ReportYear& y = reportYear(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRows(y, reports::SixColumnSql({}, reportPeriod(y), 1, 1)) +
                                 bareRows(y, reports::TwoColumnSql({}, reportPeriod(y), 1, 1)));
}

// ---- Balance sheet and income statement -------------------------------------------------------

void BM_BalanceSheet(benchmark::State& state)
{
    const ReportYear& y = reportYear(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    const QDate day = reportPeriod(y).last;
    for (auto _ : state) {
        if (!reports::PrepareBalanceSheet(conn, 1, 1, day, day, day))
            qFatal("balance sheet");
        db::Recordset sheet;
        if (!sheet.TryOpen(reports::BalanceSheetShapeSql(), y.database, db::adOpenStatic, db::adLockReadOnly))
            qFatal("balance sheet rows");
        benchmark::DoNotOptimize(sheet.RecordCount());
    }
}

void BM_BalanceSheetDesignQueriesBareSql(benchmark::State& state)
{
    const ReportYear& y = reportYear(static_cast<int>(state.range(0)));
    const QDate day = reportPeriod(y).last;
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRows(y, reports::ProfitSql(day, 1, 1)) +
                                 bareRows(y, reports::BalanceSheetTypesSql(day, 1, 1)));
}

void BM_IncomeStatement(benchmark::State& state)
{
    const ReportYear& y = reportYear(static_cast<int>(state.range(0)));
    const reports::TrialPeriod p = reportPeriod(y);
    const reports::BalanceSource source = reports::AvailableBalanceSource(y.database);
    for (auto _ : state) {
        db::Recordset rows;
        if (!rows.TryOpen(reports::IncomeStatementQuickShapeSql({p.first, p.last}, 1, 1, source), y.database,
                          db::adOpenStatic, db::adLockReadOnly))
            qFatal("income statement");
        benchmark::DoNotOptimize(rows.RecordCount());
    }
}

void BM_IncomeStatementDesignCommand(benchmark::State& state)
{
    const ReportYear& y = reportYear(static_cast<int>(state.range(0)));
    const reports::TrialPeriod p = reportPeriod(y);
    for (auto _ : state) {
        db::Recordset rows;
        if (!rows.TryOpen(reports::IncomeStatementShapeSql({p.first, p.last}, 1, 1), y.database, db::adOpenStatic,
                          db::adLockReadOnly))
            qFatal("income statement");
        benchmark::DoNotOptimize(rows.RecordCount());
    }
}

// ---- The busiest account's ledger -------------------------------------------------------------

void BM_BusiestLedger(benchmark::State& state)
{
    const ReportYear& y = reportYear(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    const reports::LedgerPeriod p{reportPeriod(y).first, reportPeriod(y).last};
    for (auto _ : state) {
        db::Recordset before, lines;
        openRows(before, reports::LedgerOpeningSql(kBusiestAccount, p.first, 1, 1), conn);
        const db::Status s = lines.TryOpen(reports::LedgerLinesSql(kBusiestAccount, p, 1, 1), conn, db::adOpenStatic,
                                           db::adLockBatchOptimistic);
        if (!s)
            qFatal("ledger");
        const double opening = before.EOF() ? 0 : before.Get(QStringLiteral("OBalance")).toDouble();
        benchmark::DoNotOptimize(reports::RunningBalances(lines, opening).balance);
        state.counters["lines"] = lines.RecordCount();
    }
}

void BM_BusiestLedgerBareSql(benchmark::State& state)
{
    const ReportYear& y = reportYear(static_cast<int>(state.range(0)));
    const reports::LedgerPeriod p{reportPeriod(y).first, reportPeriod(y).last};
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRows(y, reports::LedgerOpeningSql(kBusiestAccount, p.first, 1, 1)) +
                                 bareRows(y, reports::LedgerLinesSql(kBusiestAccount, p, 1, 1)));
}

// The 5,000,000-line year only on request: generating it takes minutes and gigabytes.
const bool kReportBenchmarks = [] {
    const bool huge = std::getenv("TELQUIST_BENCH_HUGE") != nullptr;
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_TrialBalanceView", BM_TrialBalanceView},
             {"BM_TrialBalanceDesignQueryBareSql", BM_TrialBalanceDesignQueryBareSql},
             {"BM_BalanceSheet", BM_BalanceSheet},
             {"BM_BalanceSheetDesignQueriesBareSql", BM_BalanceSheetDesignQueriesBareSql},
             {"BM_IncomeStatement", BM_IncomeStatement},
             {"BM_IncomeStatementDesignCommand", BM_IncomeStatementDesignCommand},
             {"BM_BusiestLedger", BM_BusiestLedger},
             {"BM_BusiestLedgerBareSql", BM_BusiestLedgerBareSql},
         }) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(500000);
        if (huge)
            b->Arg(5000000);
    }
    return true;
}();

} // namespace
