// The accounting lists of the busy year (support/BusyYear.h: 500,000 ledger lines) through the
// functions the windows call, each beside the fastest bare SQLite statements for the same rows
// and figures on the same data. Before the timing each pair is run once and its figures
// compared (to the cent); a difference is printed and fails the benchmark. The figures are
// printed too ("figures ...").
//
//   running balances: the pass of the batch printing of ledgers (read, walk, write back in
//                     parts), on empty balances and again on balances it wrote
//   multi-ledgers:    the print command for all accounts, the year (parent and child rows)
//   receivables aging: the open invoices of the year, aged and bucketed, with the totals
//   day book:         one month's lines in document order, with the totals
//
// The busy year carries no receivable rows: each invoice (types 31 and 32) gets its own row,
// one in three is settled in full and one in three in part by a row of a later sale return,
// written once before the first benchmark (not timed).
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "reports/rules/Aging.h"
#include "reports/rules/DayBook.h"
#include "reports/rules/MultiLedgers.h"
#include "reports/rules/StoredBalances.h"

#include "platform/db/Connection.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using benchsupport::BusyYear;
using benchsupport::Figures;

struct Stmt {
    sqlite3* h;
    sqlite3_stmt* st = nullptr;
    Stmt(sqlite3* handle, const char* sql) : h(handle)
    {
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
            qFatal("bare: %s in %s", sqlite3_errmsg(h), sql);
    }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt& date(int i, const QDate& d)
    {
        const QByteArray iso = d.toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(st, i, iso.constData(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    bool row()
    {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            qFatal("bare: %s", sqlite3_errmsg(h));
        return rc == SQLITE_ROW;
    }
    double number(int c) { return sqlite3_column_double(st, c); }
    // Reads every column of the current row, as a reader of the rows would.
    long long cells()
    {
        long long n = 0;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            n += sqlite3_column_type(st, c);
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                n += sqlite3_column_bytes(st, c);
        }
        return n;
    }
};

void exec(sqlite3* h, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("bare: %s in %s", error, sql);
}

// The year with its receivable rows.
const BusyYear& agingYear(int lines)
{
    return benchsupport::ReceivableYearOf(lines);
}

// ---- Running balances -------------------------------------------------------------------------

// The balances emptied outside a pass: the pass kept is forgotten too, so that the next one
// walks.
void emptyBalances(sqlite3* h)
{
    exec(h, "UPDATE SubTransactions SET Balance = NULL, Status = NULL; DELETE FROM BalanceRuns");
}

Figures storedBalances(sqlite3* h)
{
    Stmt b(h, "SELECT count(*), total(Balance), total(Status = 'Credit') FROM SubTransactions WHERE Balance IS NOT "
              "NULL");
    b.row();
    const Figures f{{"lines", b.number(0)}, {"balances", b.number(1)}, {"credits", b.number(2)}};
    emptyBalances(h);
    return f;
}

void runningBalances(db::Connection& conn)
{
    if (!reports::PersistRunningBalance(conn, reports::RunningBalanceFor(QStringLiteral("PrintLedgers")), 1, 1))
        qFatal("running balances");
}

// The fastest bare form: the lines read in walking order and walked, and the balances the lines
// do not hold already written back in the order of the lines' keys (so that each page of the
// table is written once) with one prepared statement, in one transaction (an UPDATE ... FROM
// over a window sum is twice as slow on this data).
void bareRunningBalances(sqlite3* h)
{
    exec(h, "BEGIN");
    Stmt read(h, "SELECT s.Serial, s.AccCode, coalesce(s.Debit, 0), coalesce(s.Credit, 0), s.Balance, s.Status FROM "
                 "Transactions t JOIN SubTransactions s ON s.TranNo = t.TranNo WHERE (s.Debit <> 0 OR s.Credit <> 0) "
                 "AND t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 AND t.Cancel = 0 ORDER BY s.AccCode, "
                 "t.TranDate, s.Serial");
    std::vector<std::pair<long long, double>> due;
    long long account = 0;
    double running = 0;
    while (read.row()) {
        const long long code = sqlite3_column_int64(read.st, 1);
        if (code != account)
            running = 0;
        account = code;
        running = db::money::Round(read.number(2) + running - read.number(3));
        const char* side = running < 0 ? "Credit" : "Debit";
        const auto* held = reinterpret_cast<const char*>(sqlite3_column_text(read.st, 5));
        if (sqlite3_column_type(read.st, 4) != SQLITE_NULL && read.number(4) == std::fabs(running) && held &&
            std::strcmp(held, side) == 0)
            continue;
        due.emplace_back(sqlite3_column_int64(read.st, 0), running);
    }
    std::sort(due.begin(), due.end());
    Stmt write(h, "UPDATE SubTransactions SET Balance = ?1, Status = ?2 WHERE Serial = ?3");
    for (const auto& [serial, balance] : due) {
        sqlite3_bind_double(write.st, 1, std::fabs(balance));
        sqlite3_bind_text(write.st, 2, balance < 0 ? "Credit" : "Debit", -1, SQLITE_STATIC);
        sqlite3_bind_int64(write.st, 3, serial);
        write.row();
        sqlite3_reset(write.st);
    }
    exec(h, "COMMIT");
}

void BM_RunningBalances(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    sqlite3* h = y.database->handle();
    db::Connection conn(y.database);
    // Each side's figures are read from the stored balances, which are emptied again.
    benchsupport::RunChecked(
        state, "RunningBalances",
        [&] {
            runningBalances(conn);
            return storedBalances(h);
        },
        [&] {
            bareRunningBalances(h);
            return storedBalances(h);
        },
        [&] {
            runningBalances(conn);
            state.PauseTiming();
            (void)storedBalances(h);  // the next run starts from empty balances again
            state.ResumeTiming();
        });
}

void BM_RunningBalancesBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bareRunningBalances(y.database->handle());
        state.PauseTiming();
        (void)storedBalances(y.database->handle());
        state.ResumeTiming();
    }
}

// The pass again over a year whose lines hold their balances already, after a posting that moved
// no balance (the ledgers' change count moved, untimed): read, walk, compare, nothing written.
void BM_RunningBalancesAgain(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    sqlite3* h = y.database->handle();
    db::Connection conn(y.database);
    const auto held = [&] {
        Stmt b(h, "SELECT count(*), total(Balance), total(Status = 'Credit') FROM SubTransactions WHERE Balance IS "
                  "NOT NULL");
        b.row();
        return Figures{{"lines", b.number(0)}, {"balances", b.number(1)}, {"credits", b.number(2)}};
    };
    const auto posted = [&] { exec(h, "UPDATE LedgerLineChanges SET Changes = Changes + 1"); };
    runningBalances(conn);
    benchsupport::RunChecked(
        state, "RunningBalancesAgain",
        [&] {
            posted();
            runningBalances(conn);
            return held();
        },
        [&] {
            bareRunningBalances(h);
            return held();
        },
        [&] {
            state.PauseTiming();
            posted();
            state.ResumeTiming();
            runningBalances(conn);
        });
    emptyBalances(h);
}

void BM_RunningBalancesAgainBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    bareRunningBalances(y.database->handle());
    for (auto _ : state)
        bareRunningBalances(y.database->handle());
    emptyBalances(y.database->handle());
}

// The pass again with nothing changed since the last (the window opened a second time): the
// ledgers' change count is the one the last pass was made on, and nothing is read or written.
void BM_RunningBalancesUnchanged(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    sqlite3* h = y.database->handle();
    db::Connection conn(y.database);
    const auto held = [&] {
        Stmt b(h, "SELECT count(*), total(Balance) FROM SubTransactions WHERE Balance IS NOT NULL");
        b.row();
        return Figures{{"lines", b.number(0)}, {"balances", b.number(1)}};
    };
    runningBalances(conn);
    benchsupport::RunChecked(
        state, "RunningBalancesUnchanged",
        [&] {
            runningBalances(conn);
            return held();
        },
        [&] { return held(); }, [&] { runningBalances(conn); });
    emptyBalances(h);
}

// The fastest bare form: the count now beside the count of the last pass.
void BM_RunningBalancesUnchangedBare(benchmark::State& state)
{
    sqlite3* h = benchsupport::BusyYearOf(static_cast<int>(state.range(0))).database->handle();
    for (auto _ : state) {
        Stmt b(h, "SELECT (SELECT Changes FROM LedgerLineChanges WHERE CompanyID = 1 AND FYID = 1) IS (SELECT Changes "
                  "FROM BalanceRuns WHERE Lines = 'SubTransactions' AND CompanyID = 1 AND FYID = 1)");
        b.row();
        benchmark::DoNotOptimize(b.number(0));
    }
}

// ---- Multi-ledgers, all accounts, the year ------------------------------------------------------

Figures multiLedgers(db::Connection& conn, const BusyYear& y)
{
    db::Recordset parents;
    if (!reports::OpenMultiLedgers(conn, {}, y.start, std::nullopt, 1, 1, &parents))
        qFatal("multi-ledgers");
    db::money::Sum closing;
    double lines = 0;
    const int cl = parents.FieldIndex(QStringLiteral("ClBalance"));
    for (int i = 0; i < parents.RecordCount(); ++i) {
        closing.add(parents.ValueAt(i, cl).toDouble());
        if (parents.TryMoveTo(i)) {
            db::Recordset child;
            if (parents.TryChapter(QStringLiteral("ChildCmd"), &child))
                lines += child.RecordCount();
        }
    }
    return {{"accounts", parents.RecordCount()}, {"closing", closing.value()}, {"lines", lines}};
}

Figures bareMultiLedgers(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    // The lines, in the child's order; each account's last stored balance is kept on the way.
    Stmt lines(h, "SELECT t.TranNo, t.TranDate, tt.short || ' ' || t.DocNo, s.AccCode, s.\"Desc\", s.Debit, s.Credit, "
                  "s.Balance, s.Status, s.Serial, t.FYID, t.CompanyID, t.Posted, t.Cancel FROM TranType tt JOIN "
                  "Transactions t ON tt.TranType = t.TranType JOIN SubTransactions s ON s.TranNo = t.TranNo WHERE "
                  "(s.Debit <> 0 OR s.Credit <> 0) AND t.FYID = 1 AND t.CompanyID = 1 AND t.Posted <> 0 AND t.Cancel "
                  "= 0 ORDER BY t.TranDate, s.Serial");
    std::map<long long, std::pair<bool, double>> last;
    double count = 0;
    long long cells = 0;
    while (lines.row()) {
        ++count;
        cells += lines.cells();
        last[sqlite3_column_int64(lines.st, 3)] = {sqlite3_column_type(lines.st, 7) != SQLITE_NULL, lines.number(7)};
    }
    Stmt parents(h, "SELECT a.AccCode, a.AccName, abs(coalesce(o.d, 0)), CASE WHEN coalesce(o.d, 0) < 0 THEN 'Credit' "
                    "ELSE 'Debit' END FROM AccLevel3 a LEFT JOIN (SELECT AccCode, total(Debit) - total(Credit) AS d FROM "
                    "AccDayTotals WHERE TranDate < ?1 AND FYID = 1 AND CompanyID = 1 GROUP BY AccCode) AS o ON o.AccCode "
                    "= a.AccCode ORDER BY a.AccCode");
    parents.date(1, y.start);
    double accounts = 0, closing = 0;
    while (parents.row()) {
        ++accounts;
        cells += parents.cells();
        const auto found = last.find(sqlite3_column_int64(parents.st, 0));
        closing += found != last.end() && found->second.first ? found->second.second : parents.number(2);
    }
    benchmark::DoNotOptimize(cells);
    return {{"accounts", accounts}, {"closing", db::money::Round(closing)}, {"lines", count}};
}

void BM_MultiLedgers(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    if (benchsupport::FirstCall(state, "MultiLedgersPass"))
        runningBalances(conn);
    benchsupport::RunChecked(
        state, "MultiLedgers", [&] { return multiLedgers(conn, y); }, [&] { return bareMultiLedgers(y); });
}

void BM_MultiLedgersBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareMultiLedgers(y).size());
}

// ---- Receivables aging --------------------------------------------------------------------------

// The name of bucket b's total, "T1" to "T8" as the window's totals boxes: the number appended
// to the letter, as g++ 12 warns falsely (-Wrestrict) of the copy it inlines for a literal put
// before a temporary string.
std::string bucketTotal(int b)
{
    std::string name(1, 'T');
    name += std::to_string(b + 1);
    return name;
}

Figures aging(const BusyYear& y, const QDate& today)
{
    db::Recordset rows;
    if (!rows.TryOpen(reports::AgingSql(reports::AgingSide::Receivables, {}, 1, 1), y.database, db::adOpenStatic,
                      db::adLockReadOnly))
        qFatal("aging");
    reports::AgeRows(rows, today);
    const reports::AgingTotals t = reports::SumAging(rows);
    Figures f{{"rows", rows.RecordCount()}, {"balance", t.balance}};
    for (int b = 0; b < reports::kAgingBuckets; ++b)
        f[bucketTotal(b)] = t.buckets[static_cast<size_t>(b)];
    return f;
}

Figures bareAging(const BusyYear& y, const QDate& today)
{
    Stmt b(y.database->handle(),
           "SELECT a.TranNo, a.DocNo, a.TranDate, a.PartyCode, l3.AccName, l3.EmpID, t.Posted, t.Cancel, g.TrAmounts, "
           "g.Payments, g.BalAmt, julianday(?1) - julianday(a.TranDate) AS d FROM AgingDr a JOIN (SELECT a.DocNo, "
           "a.TranDate, a.PartyCode, total(a.TrAmount) AS TrAmounts, total(a.TotPayment) AS Payments, "
           "round(total(a.TrAmount) - total(a.TotPayment), 4) AS BalAmt FROM AgingDr a JOIN Transactions t ON t.TranNo = "
           "a.TranNo WHERE t.Posted <> 0 AND t.Cancel = 0 AND a.FYID = 1 AND a.CompanyID = 1 GROUP BY a.DocNo, "
           "a.TranDate, a.PartyCode) AS g ON g.DocNo = a.DocNo AND g.TranDate = a.TranDate AND g.PartyCode = "
           "a.PartyCode JOIN AccLevel3 l3 ON l3.AccCode = a.PartyCode JOIN Transactions t ON t.TranNo = a.TranNo WHERE "
           "a.TranType IN (11, 31, 32, 41) AND a.FYID = 1 AND a.CompanyID = 1 AND g.BalAmt > 0 AND t.Posted <> 0 AND "
           "t.Cancel = 0 ORDER BY a.TranDate, a.DocNo");
    b.date(1, today);
    double count = 0, balance = 0;
    double buckets[8] = {};
    long long cells = 0;
    while (b.row()) {
        ++count;
        cells += b.cells();
        const double d = b.number(11);
        const double amount = b.number(10);
        balance += amount;
        buckets[d <= 10 ? 0 : d <= 20 ? 1 : d <= 30 ? 2 : 3] += amount;
        buckets[d <= 30 ? 4 : d <= 60 ? 5 : d <= 90 ? 6 : 7] += amount;
    }
    benchmark::DoNotOptimize(cells);
    Figures f{{"rows", count}, {"balance", db::money::Round(balance)}};
    for (int k = 0; k < 8; ++k)
        f[bucketTotal(k)] = db::money::Round(buckets[k]);
    return f;
}

QDate agingDay(const BusyYear& y) { return y.end.addDays(-40); }

void BM_ReceivablesAging(benchmark::State& state)
{
    const BusyYear& y = agingYear(static_cast<int>(state.range(0)));
    benchsupport::RunChecked(
        state, "ReceivablesAging", [&] { return aging(y, agingDay(y)); }, [&] { return bareAging(y, agingDay(y)); });
}

void BM_ReceivablesAgingBare(benchmark::State& state)
{
    const BusyYear& y = agingYear(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareAging(y, agingDay(y)).size());
}

// ---- A month's day book -------------------------------------------------------------------------

QDate monthStart(const BusyYear& y) { return y.start.addMonths(3); }
QDate monthEnd(const BusyYear& y) { return monthStart(y).addMonths(1).addDays(-1); }

Figures dayBook(const BusyYear& y)
{
    db::Recordset rows;
    if (!rows.TryOpen(reports::DayBookSql(monthStart(y), monthEnd(y), 1, 1), y.database, db::adOpenStatic,
                      db::adLockReadOnly))
        qFatal("day book");
    const reports::DayBookTotals t = reports::SumDayBook(rows);
    return {{"lines", rows.RecordCount()}, {"debit", t.debit}, {"credit", t.credit}};
}

Figures bareDayBook(const BusyYear& y)
{
    Stmt b(y.database->handle(),
           "SELECT t.TranNo, t.TranDate, t.TranType, tt.Name || ' No. ' || t.DocNo, tt.short || ' ' || t.DocNo AS r, "
           "s.AccCode, s.AccName, s.\"Desc\", s.Debit, s.Credit, t.FYID, t.CompanyID, t.Posted, t.Cancel FROM TranType "
           "tt JOIN Transactions t ON tt.TranType = t.TranType JOIN SubTransactions s ON s.TranNo = t.TranNo WHERE "
           "t.TranDate >= ?1 AND t.TranDate <= ?2 AND (s.Debit <> 0 OR s.Credit <> 0) AND t.FYID = 1 AND t.CompanyID = "
           "1 ORDER BY t.TranDate, r, s.Debit DESC, s.Credit DESC");
    b.date(1, monthStart(y)).date(2, monthEnd(y));
    double count = 0, debit = 0, credit = 0;
    long long cells = 0;
    while (b.row()) {
        ++count;
        cells += b.cells();
        debit += b.number(8);
        credit += b.number(9);
    }
    benchmark::DoNotOptimize(cells);
    return {{"lines", count}, {"debit", db::money::Round(debit)}, {"credit", db::money::Round(credit)}};
}

void BM_DayBookMonth(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    benchsupport::RunChecked(state, "DayBookMonth", [&] { return dayBook(y); }, [&] { return bareDayBook(y); });
}

void BM_DayBookMonthBare(benchmark::State& state)
{
    const BusyYear& y = benchsupport::BusyYearOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareDayBook(y).size());
}

const bool kAccountListBenchmarks = [] {
    for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"BM_RunningBalances", BM_RunningBalances},
             {"BM_RunningBalancesBare", BM_RunningBalancesBare},
             {"BM_RunningBalancesAgain", BM_RunningBalancesAgain},
             {"BM_RunningBalancesAgainBare", BM_RunningBalancesAgainBare},
             {"BM_RunningBalancesUnchanged", BM_RunningBalancesUnchanged},
             {"BM_RunningBalancesUnchangedBare", BM_RunningBalancesUnchangedBare},
             {"BM_MultiLedgers", BM_MultiLedgers},
             {"BM_MultiLedgersBare", BM_MultiLedgersBare},
             {"BM_ReceivablesAging", BM_ReceivablesAging},
             {"BM_ReceivablesAgingBare", BM_ReceivablesAgingBare},
             {"BM_DayBookMonth", BM_DayBookMonth},
             {"BM_DayBookMonthBare", BM_DayBookMonthBare},
         })
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->Arg(500000);
    return true;
}();

} // namespace
