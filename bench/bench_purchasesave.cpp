// Saving purchase bills: 10,000 bills (with sales tax) of five lines each, saved as the bill
// window's save does (the line recordset of a new bill padded to the grid's 500 rows, five rows
// typed in, the filled rows read back, the totals, the checks and the posting writer), beside
// bare SQLite inserts of the same header, stock lines, ledger lines and payable row at their
// fastest (prepared statements, one transaction per bill); in memory (argument 0) and on a
// database file in WAL mode (argument 1).
#include "purchases/PurchaseRules.h"

#include "support/PostingBench.h"

#include "documents/LineArithmetic.h"
#include "documents/StockLines.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace purchases;

constexpr int kPurchaseSaveBills = 10000;
constexpr int kPurchaseSaveTypedLines = 5;
constexpr int kPurchaseSaveInvPB = 0;  // `Parent.InvPB`
const QString kPurchaseSaveSymbol = QStringLiteral("Rs.");

struct PurchaseSaveSetup {
    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<db::Database> database;
    PurchaseSession session;
};

PurchaseSaveSetup purchaseSaveDatabase(bool onFile)
{
    PurchaseSaveSetup s;
    if (onFile) {
        s.folder = std::make_unique<QTemporaryDir>();
        s.database = db::Database::Open(s.folder->filePath(QStringLiteral("bench.db")));
    } else {
        s.database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
    }
    db::Database::SetCurrent(s.database);
    db::Recordset fy;
    fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), s.database);
    s.session.CompanyID = 1;
    s.session.FYID = 1;
    s.session.FYStart = fy.ValueAt(0, 0).toDate();
    s.session.FYEnd = fy.ValueAt(0, 1).toDate();
    s.session.KrovUser = 1;
    s.session.AutoPost = 1;
    // The eight vendors the bills post to are accounts of the chart.
    for (int v = 0; v < 8; ++v)
        (void)s.database->TryInsert(QStringLiteral("AccLevel3"),
                                    {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"),
                                     QStringLiteral("Level2ID")},
                                    {21001002 + v, QStringLiteral("Vendor %1").arg(v), 210, 21001});
    return s;
}

// NewRecord's line recordset: no stored line, padded with blank rows to the grid's 500.
db::Status purchaseSaveOpenLines(db::Recordset& lines, const std::shared_ptr<db::Database>& database)
{
    db::Status s = lines.TryOpen(documents::NewLinesSql(), database, db::adOpenStatic, db::adLockBatchOptimistic);
    if (s)
        s = documents::PadLines(lines, documents::kDocumentLineRows);
    return s;
}

// The five rows typed into bill i, with the amounts the grid computes as they are typed.
void purchaseSaveTypeLines(db::Recordset& lines, int i)
{
    for (int row = 0; row < kPurchaseSaveTypedLines; ++row) {
        (void)lines.TryMoveTo(row);
        const int item = (i * kPurchaseSaveTypedLines + row) % 100;
        const double qty = 1 + (i + row) % 7;
        const double rate = 10.5 + row;
        const double value = documents::TwoDecimals(qty * rate);
        const double tax = std::nearbyint(value * 0.17);
        lines["ItemCode"] = db::Value(QStringLiteral("1201%1").arg(item, 4, 10, QLatin1Char('0')));
        lines["ItemName"] = db::Value(QStringLiteral("Item %1").arg(item));
        lines["StockIn"] = db::Value(qty);
        lines["Unit"] = db::Value(QStringLiteral("Pcs"));
        lines["Rate"] = db::Value(rate);
        lines["GrossAmt"] = db::Value(value);
        lines["DiscAmt"] = db::Value(0.0);
        lines["ItemValue"] = db::Value(value);
        lines["Tax1RateType"] = db::Value(1);
        lines["Tax1Rate"] = db::Value(17.0);
        lines["Tax1Amt"] = db::Value(tax);
        lines["Tax2RateType"] = db::Value(1);
        lines["Tax2Rate"] = db::Value(0.0);
        lines["Tax2Amt"] = db::Value(0.0);
        lines["TotalInclTax"] = db::Value(value + tax);
    }
    (void)lines.TryMoveTo(0);
}

// What the window holds besides its lines; every other bill is paid in part.
PurchaseEntry purchaseSaveHeader(int i, const PurchaseSession& session)
{
    PurchaseEntry e;
    e.TranType = static_cast<int>(PurchaseType::Bill);
    e.DocNo = QString::number(i + 1);
    e.TrDate = session.FYStart.addDays(i % 360);
    e.D1 = QStringLiteral("VI-%1").arg(i);
    e.D1Dt = QStringLiteral("01-07-2024");
    e.D2 = QStringLiteral("PO-%1").arg(i);
    e.Terms = QStringLiteral("30 days");
    e.Desc = QStringLiteral("Bill %1").arg(i);
    e.IncomeCode = QLatin1String(PurchaseRulesOf(PurchaseType::Bill).proposedExpense);
    e.IncomeAcc = QStringLiteral("Purchases");
    e.PartyCodeTxt = QString::number(21001002 + i % 8);
    e.PartyNameTxt = QStringLiteral("Vendor %1").arg(i % 8);
    e.PartyAddress = QStringLiteral("Street %1").arg(i % 8);
    e.LocationList = {QStringLiteral("Main Store"), true, 1};
    e.PostOpt = true;
    e.Received = i % 2 ? 50.0 : 0.0;
    return e;
}

// ValidateAndSave's reading of the window: the filled rows of the grid, then the totals the
// boxes show (ApplyPurchaseTotals, the window's ComputeTotals over
// documents::ComputeInvoiceTotals).
PurchaseEntry purchaseSaveEntry(const db::Recordset& lines, int i, const PurchaseSession& session)
{
    PurchaseEntry e = purchaseSaveHeader(i, session);
    e.lines = documents::ReadStockLines(lines);
    ApplyPurchaseTotals(e);
    return e;
}

void BM_SavePurchaseBills(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PurchaseSaveSetup s = purchaseSaveDatabase(state.range(0) != 0);
        state.ResumeTiming();
        for (int i = 0; i < kPurchaseSaveBills; ++i) {
            db::Recordset lines;
            if (!purchaseSaveOpenLines(lines, s.database)) {
                state.SkipWithError("the line recordset did not open");
                return;
            }
            purchaseSaveTypeLines(lines, i);
            const PurchaseEntry e = purchaseSaveEntry(lines, i, s.session);
            const std::optional<documents::Refusal> refused = ValidatePurchase(e, s.session, s.database);
            if (benchsupport::Stopped(state, benchsupport::SaveRefusal(refused, [&] {
                    return SavePurchase(e, s.session, kPurchaseSaveInvPB, kPurchaseSaveSymbol, s.database);
                })))
                return;
        }
        state.PauseTiming();
        db::Database::SetCurrent(nullptr);
        s.database.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPurchaseSaveBills);
}

// The same header, stock lines, ledger lines and payable row as bare SQLite writes them at its
// fastest (benchsupport::InsertBareDocuments); the documents are built before the timing.
void BM_BarePurchaseInserts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PurchaseSaveSetup s = purchaseSaveDatabase(state.range(0) != 0);
        QDateTime now = QDateTime::currentDateTime();
        now = now.addMSecs(-now.time().msec());
        std::vector<documents::Document> bills;
        bills.reserve(kPurchaseSaveBills);
        db::Recordset lines;
        (void)purchaseSaveOpenLines(lines, s.database);
        for (int i = 0; i < kPurchaseSaveBills; ++i) {
            purchaseSaveTypeLines(lines, i);
            bills.push_back(PurchaseDocument(purchaseSaveEntry(lines, i, s.session), s.session, kPurchaseSaveInvPB,
                                             kPurchaseSaveSymbol));
        }
        lines.Close();
        const std::vector<benchsupport::BareDocument> bare = benchsupport::BareDocumentsOf(bills, now);
        state.ResumeTiming();

        if (benchsupport::Stopped(state, benchsupport::InsertBareDocuments(s.database->handle(), bare)))
            return;

        state.PauseTiming();
        db::Database::SetCurrent(nullptr);
        s.database.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPurchaseSaveBills);
}

BENCHMARK(BM_SavePurchaseBills)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(0)->Arg(1);
BENCHMARK(BM_BarePurchaseInserts)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(0)->Arg(1);

} // namespace
