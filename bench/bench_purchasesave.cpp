// Saving purchase bills: 10,000 bills (with sales tax) of five lines each, saved as the bill
// window's save does (the line recordset of a new bill padded to the grid's 500 rows, five rows
// typed in, the filled rows read back, the totals, the checks and the posting writer), beside
// bare SQLite inserts of the same header, stock lines, ledger lines and payable row at their
// fastest (prepared statements, one transaction per bill), each sample of ours beside one of
// bare SQLite (benchsupport::RunPostingBeside); in memory (argument 0) and on a database file in
// WAL mode (argument 1).
#include "purchases/PurchaseRules.h"

#include "support/BenchDatabase.h"
#include "support/PostingBench.h"

#include "documents/StockLines.h"

#include "platform/db/Recordset.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace purchases;

constexpr int kPurchaseSaveBills = 10000;
constexpr int kPurchaseSaveTypedLines = 5;
constexpr int kPurchaseSaveInvPB = 0;  // `Parent.InvPB`
const QString kPurchaseSaveSymbol = QStringLiteral("Rs.");

benchsupport::BenchDatabase purchaseSaveDatabase(bool onFile)
{
    benchsupport::BenchDatabase s = benchsupport::OpenBenchDatabase(onFile);
    // The eight vendors the bills post to are accounts of the chart.
    benchsupport::AddBenchParties(s.database, 21001002, QStringLiteral("Vendor"), 210, 21001);
    return s;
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

// The five rows typed into bill i, then ValidateAndSave's reading of the window: the filled rows
// of the grid and the totals the boxes show (ApplyPurchaseTotals, the window's ComputeTotals
// over documents::ComputeInvoiceTotals).
PurchaseEntry purchaseSaveEntry(db::Recordset& lines, int i, const PurchaseSession& session)
{
    benchsupport::TypeBenchLines(lines, i, kPurchaseSaveTypedLines, QStringLiteral("StockIn"));
    PurchaseEntry e = purchaseSaveHeader(i, session);
    e.lines = documents::ReadStockLines(lines);
    ApplyPurchaseTotals(e);
    return e;
}

benchsupport::PostingRun purchaseSaves(bool onFile, int bills)
{
    benchsupport::BenchDatabase s = purchaseSaveDatabase(onFile);
    benchsupport::PostingRun run;
    const benchsupport::Stopwatch clock;
    for (int i = 0; i < bills && run.failure.empty(); ++i) {
        db::Recordset lines;
        if (!benchsupport::OpenNewBenchLines(lines, s.database)) {
            run.failure = "the line recordset did not open";
            break;
        }
        const PurchaseEntry e = purchaseSaveEntry(lines, i, s.session);
        const std::optional<documents::Refusal> refused = ValidatePurchase(e, s.session, s.database);
        run.failure = benchsupport::SaveRefusal(refused, [&] {
            return SavePurchase(e, s.session, kPurchaseSaveInvPB, kPurchaseSaveSymbol, s.database);
        });
    }
    run.seconds = clock.seconds();
    benchsupport::CloseBenchDatabase(s);
    return run;
}

// The same header, stock lines, ledger lines and payable row as bare SQLite writes them at its
// fastest (benchsupport::InsertBareDocuments); the documents are built before the timing.
benchsupport::PostingRun bareBillInserts(bool onFile, int count)
{
    benchsupport::BenchDatabase s = purchaseSaveDatabase(onFile);
    db::Recordset lines;
    (void)benchsupport::OpenNewBenchLines(lines, s.database);
    const std::vector<documents::Document> built = benchsupport::BuildDocuments(count, [&](int i) {
        return PurchaseDocument(purchaseSaveEntry(lines, i, s.session), s.session, kPurchaseSaveInvPB,
                                kPurchaseSaveSymbol);
    });
    lines.Close();
    const benchsupport::PostingRun run = benchsupport::TimedBareInserts(s.database->handle(), built);
    benchsupport::CloseBenchDatabase(s);
    return run;
}

void BM_SavePurchaseBills(benchmark::State& state)
{
    benchsupport::RunPostingBeside(state, kPurchaseSaveBills, purchaseSaves, bareBillInserts);
}

BENCHMARK(BM_SavePurchaseBills)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Arg(0)->Arg(1);

} // namespace
