// The imports of another year into the opening document, from a busy source year (500,000
// ledger lines with their receivable rows, 200,000 stock lines; year 1) into year 2's opening
// document of company 1:
//   - the account import (profit, balance-sheet balances, open invoices and bills read, the
//     ledger lines and open items written, one transaction), against the bare SQLite
//     statements of the same reads and inserts (INSERT ... SELECT in one transaction);
//   - the stock import (the stock per item and location read, the stock lines written), against
//     the same.
// Each pair checks first that both write the same figures; the rows written are removed after
// each run (not timed), so every run imports into an empty document.
#include "admin/FinancialYearRules.h"
#include "admin/YearImportRules.h"

#include "support/BusyYear.h"
#include "support/Figures.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kImportSource = 1;
constexpr int kImportTarget = 2;
constexpr int kImportLines = 500000;

struct ImportBench {
    std::shared_ptr<db::Database> database;
    std::int32_t tranNo = 0;  // year 2's opening document of company 1
};

const ImportBench& importBench()
{
    static const ImportBench b = [] {
        ImportBench out;
        const benchsupport::BusyYear& y = benchsupport::ReceivableYearOf(kImportLines);
        out.database = y.database;
        const QDate start = y.end.addDays(1);
        const db::Status s = admin::SaveYear(
            {.FYID = kImportTarget, .start = start, .end = start.addYears(1).addDays(-1), .isNew = true}, 1,
            QDateTime(), out.database);
        if (!s)
            qFatal("the year to import into: %s", qPrintable(s.message()));
        db::Recordset rs;
        rs.Open(db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = ? AND CompanyID = 1",
                        {kImportTarget}),
                out.database);
        out.tranNo = static_cast<std::int32_t>(rs.ValueAt(0, 0).toLongLong());
        return out;
    }();
    return b;
}

documents::DocumentSession importSession()
{
    documents::DocumentSession s;
    s.CompanyID = 1;
    s.FYID = kImportTarget;
    s.KrovUser = 1;
    return s;
}

void exec(sqlite3* h, const char* sql, std::int32_t tranNo = 0)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK)
        qFatal("bare statement: %s", sqlite3_errmsg(h));
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
        sqlite3_bind_int(st, i, i == 1 ? tranNo : (i == 2 ? kImportSource : 1));
    if (sqlite3_step(st) != SQLITE_DONE)
        qFatal("bare statement: %s", sqlite3_errmsg(h));
    sqlite3_finalize(st);
}

// What the target document holds: rows and sums of each table written.
benchsupport::Figures targetFigures(const ImportBench& b)
{
    benchsupport::Figures f;
    sqlite3* h = b.database->handle();
    const auto read = [&](const char* name, const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, b.tranNo);
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                f[std::string(name) + "." + sqlite3_column_name(st, c)] = sqlite3_column_double(st, c);
        sqlite3_finalize(st);
    };
    read("ledger", "SELECT count(*) AS n, total(Debit) AS dr, total(Credit) AS cr, total(AccCode) AS codes FROM "
                   "SubTransactions WHERE TranNo = ?");
    read("dr", "SELECT count(*) AS n, total(TrAmount) AS amount, total(TrAmountExTax) AS ex, total(DocNo) AS docs FROM "
               "AgingDr WHERE TranNo = ?");
    read("cr", "SELECT count(*) AS n, total(TrAmount) AS amount FROM AgingCr WHERE TranNo = ?");
    read("stock", "SELECT count(*) AS n, total(StockIn) AS qty, total(GrossAmt) AS value, total(LocationID) AS loc FROM "
                  "StockFlow WHERE TranNo = ?");
    return f;
}

// The rows written taken away again (not timed).
void clearTarget(const ImportBench& b)
{
    sqlite3* h = b.database->handle();
    exec(h, "BEGIN");
    for (const char* sql : {"DELETE FROM SubTransactions WHERE TranNo = ?", "DELETE FROM AgingDr WHERE TranNo = ?",
                            "DELETE FROM AgingCr WHERE TranNo = ?", "DELETE FROM StockFlow WHERE TranNo = ?"})
        exec(h, sql, b.tranNo);
    exec(h, "COMMIT");
}

// ---- The bare statements: ?1 the target document, ?2 the source year, ?3 the company ----------

constexpr const char* kBareCounted = "t.FYID = ?2 AND t.CompanyID = ?3 AND t.Posted = 1 AND t.Cancel = 0";

void bareAccounts(const ImportBench& b)
{
    sqlite3* h = b.database->handle();
    exec(h, "BEGIN");
    exec(h,
         QStringLiteral(
             "INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Debit, Credit, Balance, Status) "
             "SELECT ?1, CASE WHEN AccCode = 13001001 THEN 50001001 ELSE AccCode END, CASE WHEN AccCode = 13001001 "
             "THEN 'Opening Inventory' ELSE AccName END, '', CASE WHEN d >= 0 THEN d END, CASE WHEN d < 0 THEN -d END, "
             "0, '' FROM (SELECT s.AccCode, a.AccName, total(s.Debit) - total(s.Credit) AS d FROM Transactions t JOIN "
             "SubTransactions s ON s.TranNo = t.TranNo JOIN AccLevel3 a ON a.AccCode = s.AccCode JOIN AccLevel1 l ON "
             "l.TypeID = a.Level1ID JOIN FSNature n ON n.NatureID = l.NatureID WHERE %1 AND a.Level1ID > 0 AND n.FSID "
             "IN (1, 2) GROUP BY s.AccCode, a.AccName ORDER BY s.AccCode)")
             .arg(QLatin1String(kBareCounted))
             .toUtf8()
             .constData(),
         b.tranNo);
    exec(h,
         QStringLiteral("INSERT INTO SubTransactions (TranNo, AccCode, AccName, \"Desc\", Credit, Balance, Status) "
                        "SELECT ?1, 32001001, 'Accumulated Profit & Loss', '', sum(coalesce(s.Credit, 0)) - "
                        "sum(coalesce(s.Debit, 0)), 0, '' FROM Transactions t JOIN SubTransactions s ON s.TranNo = "
                        "t.TranNo JOIN AccLevel3 a ON a.AccCode = s.AccCode JOIN AccLevel1 l ON l.TypeID = a.Level1ID "
                        "JOIN FSNature n ON n.NatureID = l.NatureID WHERE %1 AND n.FSID >= 3")
             .arg(QLatin1String(kBareCounted))
             .toUtf8()
             .constData(),
         b.tranNo);
    for (const bool bills : {false, true}) {
        const QString table = QLatin1String(bills ? "AgingCr" : "AgingDr");
        const QString vendor = QLatin1String(bills ? " VendorInvNo," : "");
        const QString extra = QLatin1String(bills ? " g.VendorInvNo," : "");
        const QString key = QLatin1String(bills ? "g.VendorInvNo = x.VendorInvNo" : "g.DocNo = x.DocNo");
        const QString order = QLatin1String(bills ? "x.TranDate, x.VendorInvNo" : "x.TranDate, x.DocNo");
        const QString types = QLatin1String(bills ? "11, 21, 22" : "11, 31, 32");
        exec(h,
             QStringLiteral(
                 "INSERT INTO %1 (TranNo, DocNo, DocNo2,%2 TranDate, TranDate2, PartyCode, TranType, TrAmount, "
                 "TrAmountExTax, \"Return\", Payment, WHTaxRt, WHTax, FloodTaxRt, FloodTax, STRt, STax, AdvAdj, "
                 "Discount, TotPayment, FYID, CompanyID) SELECT ?1, x.DocNo, x.DocNo,%3 x.TranDate, x.TranDate, "
                 "x.PartyCode, 11, g.bal, g.bal, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, ?3 FROM %1 x JOIN Transactions tx "
                 "ON tx.TranNo = x.TranNo JOIN (SELECT g.DocNo,%4 g.TranDate, g.PartyCode, sum(g.TrAmount) - "
                 "sum(g.TotPayment) AS bal FROM %1 g JOIN Transactions t ON t.TranNo = g.TranNo WHERE t.Posted = 1 AND "
                 "t.Cancel = 0 AND g.FYID = ?2 AND g.CompanyID = ?3 GROUP BY g.DocNo,%4 g.TranDate, g.PartyCode) g ON "
                 "g.PartyCode = x.PartyCode AND g.TranDate = x.TranDate AND %5 WHERE x.TranType IN (%6) AND x.FYID = "
                 "?2 AND x.CompanyID = ?3 AND tx.Posted = 1 AND tx.Cancel = 0 AND g.bal > 0 ORDER BY %7")
                 .arg(table, vendor, bills ? QStringLiteral(" x.VendorInvNo,") : QString(), extra, key, types, order)
                 .toUtf8()
                 .constData(),
             b.tranNo);
    }
    exec(h, "COMMIT");
}

void bareStock(const ImportBench& b)
{
    sqlite3* h = b.database->handle();
    exec(h, "BEGIN");
    exec(h,
         QStringLiteral(
             "INSERT INTO StockFlow (TranNo, Serial, ItemCode, ItemName, Packs, PackPcs, StockIn, Unit, Rate, "
             "GrossAmt, DiscRate, DiscAmt, ItemValue, Tax1RateType, Tax1Rate, Tax1Amt, Tax2RateType, Tax2Rate, "
             "Tax2Amt, TotalInclTax, LocationID, JobID) SELECT ?1, 0, i.ItemCode, i.ItemName, 1, 1, d.bal, i.Unit, "
             "i.ValuationCost2, d.bal * i.ValuationCost2, 0, 0, d.bal * i.ValuationCost2, i.Tax1RateType, 0, 0, "
             "i.Tax2RateType, 0, 0, d.bal * i.ValuationCost2, d.LocationID, 0 FROM (SELECT f.ItemCode, f.LocationID, "
             "total(f.StockIn) - total(f.StockOut) AS bal FROM Transactions t JOIN StockFlow f ON f.TranNo = t.TranNo "
             "WHERE %1 AND t.InvLedger = 0 GROUP BY f.ItemCode, f.LocationID) d JOIN StockLevel3 i ON i.ItemCode = "
             "d.ItemCode WHERE i.CatID NOT LIKE 'Service' ORDER BY i.ItemCode, d.LocationID")
             .arg(QLatin1String(kBareCounted))
             .toUtf8()
             .constData(),
         b.tranNo);
    exec(h, "COMMIT");
}

// ---- The runs ----------------------------------------------------------------------------------

void oursAccounts(const ImportBench& b)
{
    const documents::SaveResult r = admin::ImportAccountBalances(kImportSource, b.tranNo, importSession(), b.database);
    if (!r.saved())
        qFatal("the account import: %s", qPrintable(r.status.message()));
}

void oursStock(const ImportBench& b)
{
    const documents::SaveResult r = admin::ImportOpeningStock(kImportSource, b.tranNo, importSession(), b.database);
    if (!r.saved())
        qFatal("the stock import: %s", qPrintable(r.status.message()));
}

// Checks once that `ours` and `bare` write the same figures, then times `timed`, clearing the
// document after each run.
template <class Timed>
void runImport(benchmark::State& state, const char* name, void (*ours)(const ImportBench&),
               void (*bare)(const ImportBench&), Timed timed)
{
    const ImportBench& b = importBench();
    clearTarget(b);
    if (benchsupport::FirstCall(state, name)) {
        ours(b);
        const benchsupport::Figures mine = targetFigures(b);
        clearTarget(b);
        bare(b);
        const benchsupport::Figures theirs = targetFigures(b);
        clearTarget(b);
        if (!benchsupport::SameFigures(name, mine, theirs))
            state.SkipWithError("the import and the bare statements differ");
        benchsupport::PrintFigures(state, name, mine);
    }
    for (auto _ : state) {
        timed(b);
        state.PauseTiming();
        clearTarget(b);
        state.ResumeTiming();
    }
}

void BM_AccountImport(benchmark::State& state)
{
    runImport(state, "accounts", oursAccounts, bareAccounts, oursAccounts);
}
void BM_AccountImportBare(benchmark::State& state)
{
    runImport(state, "accounts-bare", oursAccounts, bareAccounts, bareAccounts);
}
void BM_StockImport(benchmark::State& state) { runImport(state, "stock", oursStock, bareStock, oursStock); }
void BM_StockImportBare(benchmark::State& state)
{
    runImport(state, "stock-bare", oursStock, bareStock, bareStock);
}

} // namespace

BENCHMARK(BM_AccountImport)->Arg(kImportLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_AccountImportBare)->Arg(kImportLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StockImport)->Arg(kImportLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StockImportBare)->Arg(kImportLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
