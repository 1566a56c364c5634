// The welcome window's balances (app::QueryDailyBalances, read from the ledger's day totals)
// on a generated busy year, beside the bare SQL of the scan of the year's lines that they
// replace, at 500,000 and at 5,000,000 ledger lines (ten lines a document). The year is made
// on the real schema with bare inserts, so the day totals' triggers fill the table as any
// save does; generating it is not timed.
#include "app/DailyFigures.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>

#include <array>
#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr int kLinesPerDocument = 10;

struct BusyYear {
    std::shared_ptr<db::Database> database;
    QDate start;
    QDate end;
};

// Accounts of the blocks and others: banks (110), customers (120), vendors (210), and
// revenue and expense accounts outside the blocks; cash in hand (100) is in the first rows.
constexpr int kBanks = 10, kCustomers = 400, kVendors = 150, kOthers = 40;

int accountOf(int kind, int n)
{
    switch (kind) {
    case 0: return 11001001 + n % kBanks;
    case 1: return 12001002 + n % kCustomers;
    case 2: return 21001002 + n % kVendors;
    default: return 40002001 + n % kOthers;
    }
}

void mustStep(sqlite3* h, sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE)
        qFatal("generating the busy year: %s", sqlite3_errmsg(h));
    sqlite3_reset(st);
}

const BusyYear& busyYear(int lines)
{
    static std::map<int, BusyYear> years;
    auto found = years.find(lines);
    if (found != years.end())
        return found->second;
    BusyYear& y = years[lines];
    y.database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    db::Recordset fy;
    fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), y.database);
    y.start = fy.ValueAt(0, 0).toDate();
    y.end = fy.ValueAt(0, 1).toDate();
    fy.Close();

    sqlite3* h = y.database->handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* acc = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO AccLevel3 (AccCode, AccName, Level1ID, Level2ID) VALUES (?, ?, ?, ?)", -1, &acc, nullptr);
    const std::array<std::pair<int, int>, 4> kinds{{{kBanks, 110}, {kCustomers, 120}, {kVendors, 210}, {kOthers, 400}}};
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < kinds[static_cast<size_t>(k)].first; ++n) {
            const int code = accountOf(k, n);
            const QByteArray name = QStringLiteral("Account %1").arg(code).toUtf8();
            sqlite3_bind_int(acc, 1, code);
            sqlite3_bind_text(acc, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(acc, 3, kinds[static_cast<size_t>(k)].second);
            sqlite3_bind_int(acc, 4, code / 1000);
            mustStep(h, acc);
        }
    sqlite3_finalize(acc);

    sqlite3_stmt* doc = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO Transactions (DocNo, DocNo2, TranDate, TranType, FYID, CompanyID, Posted, Cancel, "
                       "InvLedger) VALUES (?, ?, ?, ?, 1, ?, ?, ?, 0)",
                       -1, &doc, nullptr);
    sqlite3_prepare_v2(h, "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit) VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &line, nullptr);
    const int days = static_cast<int>(y.start.daysTo(y.end)) + 1;
    const int documents = lines / kLinesPerDocument;
    for (int d = 0; d < documents; ++d) {
        const QByteArray date = y.start.addDays(d % days).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_int(doc, 1, d + 1);
        sqlite3_bind_int(doc, 2, d + 1);
        sqlite3_bind_text(doc, 3, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(doc, 4, 31 + d % 10);
        sqlite3_bind_int(doc, 5, d % 25 == 0 ? 2 : 1);   // some of another company
        sqlite3_bind_int(doc, 6, d % 20 == 7 ? 0 : 1);   // some not posted
        sqlite3_bind_int(doc, 7, d % 50 == 3 ? 1 : 0);   // some cancelled
        mustStep(h, doc);
        const sqlite3_int64 tranNo = sqlite3_last_insert_rowid(h);
        // Five debits and five credits of the same amounts over the kinds of accounts.
        for (int l = 0; l < kLinesPerDocument; ++l) {
            const double amount = db::money::Round(((d * 7 + l / 2 * 13) % 9973) * 1.37 + 0.05);
            const int code = l == 0 && d % 3 == 0 ? 10001001 : accountOf((d + l) % 4, d * 3 + l);
            sqlite3_bind_int64(line, 1, tranNo);
            sqlite3_bind_int(line, 2, code);
            sqlite3_bind_text(line, 3, "Account", -1, SQLITE_STATIC);
            sqlite3_bind_text(line, 4, "Busy year", -1, SQLITE_STATIC);
            if (l % 2 == 0) {
                sqlite3_bind_double(line, 5, amount);
                sqlite3_bind_null(line, 6);
            } else {
                sqlite3_bind_null(line, 5);
                sqlite3_bind_double(line, 6, amount);
            }
            mustStep(h, line);
        }
    }
    sqlite3_finalize(doc);
    sqlite3_finalize(line);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return y;
}

// The day the figures are asked for: late in the year, so the scan covers most of it.
QDate figuresDay(const BusyYear& y) { return y.end.addDays(-15); }

// The scan of the year's lines that the welcome balances made before the day totals, as bare
// SQL: per main type, the balance before the day, the day's debits and credits, the balance
// at its end.
const char* const kLineScanSql =
    "SELECT a.Level1ID, "
    "sum(CASE WHEN t.TranDate < ?1 THEN ifnull(s.Debit, 0) - ifnull(s.Credit, 0) ELSE 0 END), "
    "sum(CASE WHEN t.TranDate = ?1 THEN ifnull(s.Debit, 0) ELSE 0 END), "
    "sum(CASE WHEN t.TranDate = ?1 THEN ifnull(s.Credit, 0) ELSE 0 END), "
    "sum(ifnull(s.Debit, 0) - ifnull(s.Credit, 0)) "
    "FROM (Transactions t INNER JOIN SubTransactions s ON t.TranNo = s.TranNo) "
    "INNER JOIN AccLevel3 a ON s.AccCode = a.AccCode "
    "WHERE a.Level1ID IN (100, 110, 120, 210) AND t.TranDate <= ?1 AND t.FYID = ?2 AND t.CompanyID = ?3 "
    "AND t.Posted <> 0 AND t.Cancel = 0 GROUP BY a.Level1ID";

// Per block (cash and banks, receivables, payables): opening, debits, credits, closing.
using Figures = std::array<double, 12>;

Figures lineScan(const BusyYear& y, const QDate& day)
{
    Figures f{};
    sqlite3* h = y.database->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, kLineScanSql, -1, &st, nullptr);
    const QByteArray d = day.toString(Qt::ISODate).toUtf8();
    sqlite3_bind_text(st, 1, d.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, 1);
    sqlite3_bind_int(st, 3, 1);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int type = sqlite3_column_int(st, 0);
        const int block = type == 120 ? 1 : type == 210 ? 2 : 0;
        for (int c = 0; c < 4; ++c)
            f[static_cast<size_t>(block * 4 + c)] += sqlite3_column_double(st, c + 1);
    }
    sqlite3_finalize(st);
    return f;
}

Figures welcome(db::Connection& conn, const QDate& day)
{
    app::DailyBalances b;
    if (!app::QueryDailyBalances(conn, 1, 1, day, &b))
        return Figures{};
    Figures f{};
    size_t i = 0;
    for (const app::BlockFigures* block : {&b.cashAndBanks, &b.receivables, &b.payables})
        for (const db::Value* v : {&block->obalance, &block->debits, &block->credits, &block->cbalance})
            f[i++] = v->number().value_or(0.0);
    return f;
}

void BM_WelcomeBalances(benchmark::State& state)
{
    const BusyYear& y = busyYear(static_cast<int>(state.range(0)));
    db::Connection conn(y.database);
    const QDate day = figuresDay(y);
    // The figures are the scan's (the bare scan sums without compensation: compared to a cent).
    const Figures expected = lineScan(y, day);
    const Figures got = welcome(conn, day);
    for (size_t i = 0; i < got.size(); ++i)
        if (std::fabs(got[i] - expected[i]) > 0.005)
            state.SkipWithError("the welcome balances differ from the scan of the lines");
    for (auto _ : state)
        benchmark::DoNotOptimize(welcome(conn, day));
    db::Recordset rows;
    rows.Open(db::Sql("SELECT Count(*) FROM AccDayTotals"), y.database);
    state.counters["day_total_rows"] = static_cast<double>(rows.Fields(0).toLongLong());
}

void BM_WelcomeLineScanBareSql(benchmark::State& state)
{
    const BusyYear& y = busyYear(static_cast<int>(state.range(0)));
    const QDate day = figuresDay(y);
    for (auto _ : state)
        benchmark::DoNotOptimize(lineScan(y, day));
}

BENCHMARK(BM_WelcomeBalances)->Unit(benchmark::kMillisecond)->Arg(500000)->Arg(5000000);
BENCHMARK(BM_WelcomeLineScanBareSql)->Unit(benchmark::kMillisecond)->Arg(500000)->Arg(5000000);

} // namespace
