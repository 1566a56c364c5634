// The accounting reports on a generated busy year, each beside the bare SQL of the query the
// design writes for it on the same data: the trial balance's view step (both lists and their
// totals), the balance sheet (revaluation, closing stock, TempBS and its print recordset), the
// income statement's print recordset and the busiest account's ledger with its running
// balance. 500,000 ledger lines (ten a document) by default; set TELQUIST_BENCH_HUGE=1 for
// 5,000,000 as well. The year is made on the real schema with bare inserts, so the per-day
// account totals are kept by their triggers as any save keeps them; generating is not timed.
#include "reports/LedgerRows.h"
#include "reports/Statements.h"
#include "reports/TrialBalance.h"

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

constexpr int kReportLinesPerDocument = 10;
constexpr long long kBusiestAccount = 10001001;

struct ReportYear {
    std::shared_ptr<db::Database> database;
    QDate start;
    QDate end;
};

int reportAccount(int kind, int n)
{
    switch (kind) {
    case 0: return 11001001 + n % 10;
    case 1: return 12001002 + n % 400;
    case 2: return 21001002 + n % 150;
    case 3: return 40002001 + n % 20;
    default: return 60001003 + n % 20;
    }
}

void reportStep(sqlite3* h, sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        qFatal("generating the busy year: %s", sqlite3_errmsg(h));
    sqlite3_reset(st);
}

const ReportYear& reportYear(int lines)
{
    static std::map<int, ReportYear> years;
    if (auto found = years.find(lines); found != years.end())
        return found->second;
    ReportYear& y = years[lines];
    y.database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Recordset fy;
    fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), y.database);
    y.start = fy.ValueAt(0, 0).toDate();
    y.end = fy.ValueAt(0, 1).toDate();
    fy.Close();

    sqlite3* h = y.database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* acc = nullptr;
    sqlite3_prepare_v2(h, "INSERT OR IGNORE INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (?, ?, ?, ?)",
                       -1, &acc, nullptr);
    const std::array<std::pair<int, int>, 5> kinds{{{10, 110}, {400, 120}, {150, 210}, {20, 400}, {20, 600}}};
    for (int k = 0; k < 5; ++k)
        for (int n = 0; n < kinds[static_cast<size_t>(k)].first; ++n) {
            const int code = reportAccount(k, n);
            const QByteArray name = QStringLiteral("Account %1").arg(code).toUtf8();
            sqlite3_bind_int(acc, 1, code);
            sqlite3_bind_text(acc, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(acc, 3, kinds[static_cast<size_t>(k)].second);
            sqlite3_bind_int(acc, 4, code / 1000);
            reportStep(h, acc);
        }
    sqlite3_finalize(acc);

    sqlite3_stmt* doc = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, FYID, CompanyID, Posted, Cancel, "
                       "InvLedger, D1) VALUES (?, ?, ?, ?, 1, ?, ?, ?, 0, 'Ref')",
                       -1, &doc, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit) VALUES "
                          "(?, ?, 'Account', 'Busy year', ?, ?)",
                       -1, &line, nullptr);
    const int days = static_cast<int>(y.start.daysTo(y.end)) + 1;
    for (int d = 0; d < lines / kReportLinesPerDocument; ++d) {
        const QByteArray date = y.start.addDays(d % days).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_int(doc, 1, d + 1);
        sqlite3_bind_int(doc, 2, d + 1);
        sqlite3_bind_text(doc, 3, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(doc, 4, 31 + d % 10);
        sqlite3_bind_int(doc, 5, d % 25 == 0 ? 2 : 1);  // some of another company
        sqlite3_bind_int(doc, 6, d % 20 == 7 ? 0 : 1);  // some not posted
        sqlite3_bind_int(doc, 7, d % 50 == 3 ? 1 : 0);  // some cancelled
        reportStep(h, doc);
        const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(h);
        for (int l = 0; l < kReportLinesPerDocument; ++l) {
            const double amount = db::money::Round(((d * 7 + l / 2 * 13) % 9973) * 1.37 + 0.05);
            const long long code = l == 0 && d % 3 == 0 ? kBusiestAccount : reportAccount((d + l) % 5, d * 3 + l);
            sqlite3_bind_int64(line, 1, tranNo);
            sqlite3_bind_int64(line, 2, code);
            if (l % 2 == 0) {
                sqlite3_bind_double(line, 3, amount);
                sqlite3_bind_null(line, 4);
            } else {
                sqlite3_bind_null(line, 3);
                sqlite3_bind_double(line, 4, amount);
            }
            reportStep(h, line);
        }
    }
    sqlite3_finalize(doc);
    sqlite3_finalize(line);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return y;
}

reports::TrialPeriod reportPeriod(const ReportYear& y)
{
    return {y.start.addDays(90), y.end.addDays(-15)};
}

// Runs a Jet query as SQLite runs its translation, reading every column of every row.
long long bareRows(const ReportYear& y, const db::Sql& query)
{
    QString sql;
    if (!y.database->TryTranslate(query.text(), &sql))
        qFatal("cannot translate: %s", qPrintable(query.text()));
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(y.database->handle(), text.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("cannot prepare: %s", sqlite3_errmsg(y.database->handle()));
    for (size_t i = 0; i < query.params().size(); ++i) {
        const db::Value& v = query.params()[i];
        const int n = static_cast<int>(i) + 1;
        if (v.isDate()) {
            const QByteArray iso = v.toDate().toString(Qt::ISODate).toUtf8();
            sqlite3_bind_text(st, n, iso.constData(), -1, SQLITE_TRANSIENT);
        } else if (v.isInt() || v.isBool()) {
            sqlite3_bind_int64(st, n, v.toLongLong());
        } else if (v.isDouble()) {
            sqlite3_bind_double(st, n, v.toDouble());
        } else if (v.isNull()) {
            sqlite3_bind_null(st, n);
        } else {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, n, t.constData(), -1, SQLITE_TRANSIENT);
        }
    }
    long long cells = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            cells += sqlite3_column_type(st, c);
    sqlite3_finalize(st);
    return cells;
}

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
