// Clearing a company's year (admin::ClearYear, what the "Clear Transactions" window runs on the
// worker) on the busy year with its receivable rows (support/BusyYear.h: 500,000 ledger lines,
// 200,000 stock lines), beside the bare SQLite statements of the same deletes and insert on the
// same data. Both run inside an outer transaction that is rolled back after each run (not
// timed), so every run clears the same full year. Before the timing each is run once and the
// figures left behind compared ("figures ..."): a difference fails the benchmark.
#include "support/BareReports.h"
#include "support/BusyYear.h"
#include "support/Figures.h"

#include "admin/YearClearing.h"

#include "platform/db/Database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>

#include <functional>

namespace {

using benchsupport::Bare;
using benchsupport::BusyYear;
using benchsupport::Figures;

const QDateTime kNow(QDate(2026, 12, 1), QTime(10, 0, 0));

void clearYear(const BusyYear& y)
{
    const admin::YearClearing c{.CompanyID = 1, .FYID = 1, .FYStart = y.start, .KrovUser = 1, .now = kNow};
    if (!admin::ClearYear(c, y.database))
        qFatal("clearing the year");
}

// The same deletes and the one insert, each a prepared statement with its values bound.
void bareClearYear(const BusyYear& y)
{
    sqlite3* h = y.database->handle();
    for (const char* sql : {"DELETE FROM Transactions WHERE TranType <> 51 AND FYID = ?1 AND CompanyID = ?2",
                            "DELETE FROM AgingDr WHERE FYID = ?1 AND CompanyID = ?2",
                            "DELETE FROM AgingCr WHERE FYID = ?1 AND CompanyID = ?2"}) {
        Bare d(h, sql);
        d.number(1, 1).number(2, 1).row();
    }
    Bare insert(h, "INSERT INTO Transactions (DocNo, DocNo2, TranDate, Nature, EmpID, JobIDFrom, JobIDTo, \"Desc\", "
                   "TranType, D1, D1Date, D2, D2Date, PartyCode, PartyCode2, Text1, Text2, Text3, Text4, Text5, Text6, "
                   "Text7, Text8, Text9, Text10, Text11, Text12, Numeric1, Numeric2, Discount, Tax1, Tax2, "
                   "AdditionalTax, Carriage, TrAmount, Received, Balance, WordsAmt, LocationFrom, LocationTo, FYID, "
                   "CompanyID, UserAdded, TimeAdded, UserEdited, TimeEdited, Posted, Cancel, InvLedger) VALUES (1, 1, "
                   "?1, '', 0, 0, 0, 'Opening Balance', 11, '', '', '', '', 0, 0, '', '', '', '', '', '', '', '', "
                   "'', '', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, ?2, ?3, ?4, ?5, ?4, ?5, 1, 0, 0)");
    const QByteArray stamp = kNow.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    insert.text(1, y.start.addDays(-1)).number(2, 1).number(3, 1).number(4, 1).text(5, stamp.constData()).row();
}

// What a clearing leaves of the year and of the file.
Figures leftBehind(const BusyYear& y)
{
    Bare b(y.database->handle(),
           "SELECT (SELECT count(*) FROM Transactions WHERE FYID = 1 AND CompanyID = 1), (SELECT count(*) FROM "
           "Transactions WHERE FYID = 1 AND CompanyID = 1 AND TranType = 11 AND TranDate = date(?1, '-1 day') AND "
           "Posted = 1 AND DocNo = 1), (SELECT count(*) FROM Transactions), (SELECT count(*) FROM SubTransactions), "
           "(SELECT count(*) FROM StockFlow), (SELECT count(*) FROM AgingDr), (SELECT count(*) FROM AgingCr), "
           "(SELECT total(Debit) FROM AccDayTotals WHERE CompanyID = 1), (SELECT total(Debit) FROM AccDayTotals), "
           "(SELECT total(StockIn) FROM StockDayTotals), (SELECT total(Quantity) FROM ItemReceiptDayTotals)");
    b.text(1, y.start).row();
    const char* names[] = {"year docs", "new opening", "docs",  "ledger lines", "stock lines",  "receivables",
                           "payables",  "co1 debits",  "debits", "stock in",    "receipts qty"};
    Figures f;
    for (int i = 0; i < 11; ++i)
        f[names[i]] = b.column(i);
    return f;
}

// One clearing inside a transaction that is rolled back afterwards; the figures it left.
Figures clearedAndRolledBack(const BusyYear& y, const std::function<void()>& clear)
{
    db::Transaction outer(y.database);
    clear();
    const Figures f = leftBehind(y);
    outer.Rollback();
    return f;
}

void timeClearing(benchmark::State& state, const BusyYear& y, const std::function<void()>& clear)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            db::Transaction outer(y.database);
            state.ResumeTiming();
            clear();
            state.PauseTiming();
            outer.Rollback();
        }
        state.ResumeTiming();
    }
}

void BM_ClearYear(benchmark::State& state)
{
    const BusyYear& y = benchsupport::ReceivableYearOf(static_cast<int>(state.range(0)));
    if (benchsupport::FirstCall(state, "ClearYear")) {
        const Figures ours = clearedAndRolledBack(y, [&] { clearYear(y); });
        if (!benchsupport::SameFigures("ClearYear", ours, clearedAndRolledBack(y, [&] { bareClearYear(y); })))
            state.SkipWithError("the clearing and the bare statements differ");
        benchsupport::PrintFigures(state, "ClearYear", ours);
    }
    timeClearing(state, y, [&] { clearYear(y); });
}

void BM_ClearYearBareSql(benchmark::State& state)
{
    const BusyYear& y = benchsupport::ReceivableYearOf(static_cast<int>(state.range(0)));
    timeClearing(state, y, [&] { bareClearYear(y); });
}

} // namespace

BENCHMARK(BM_ClearYear)->Unit(benchmark::kMillisecond)->Arg(500000)->Iterations(5);
BENCHMARK(BM_ClearYearBareSql)->Unit(benchmark::kMillisecond)->Arg(500000)->Iterations(5);
