// One conversion tick turning a saved outward gate pass of 500 lines into a sales tax invoice
// (the invoice's serial, its header, four ledger lines, 500 stock lines, its receivable row and
// the mark on the gate pass, in one transaction), beside the bare SQLite inserts of the same
// header, ledger lines, stock lines and receivable row at their fastest, one transaction each
// (support/PostingBench.h); in memory (argument 0) and on a database file in WAL mode (argument
// 1). Each iteration is one tick, on the same database.
#include "support/BenchDatabase.h"
#include "support/PostingBench.h"

#include "sales/DispatchConversion.h"
#include "sales/DispatchRules.h"

#include "documents/DocumentConversion.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kGatePassBenchLines = 500;
constexpr int kGatePassBenchTicks = 50;
constexpr long long kGatePassBenchCustomer = 12001002;

struct GatePassBench {
    benchsupport::BenchDatabase b;
    sales::DispatchSession session;
    sales::SavedDispatch kept;
};

sales::ChallanEntry gatePassBenchEntry(const sales::DispatchSession& session)
{
    sales::ChallanEntry e;
    e.TranType = sales::kGatePassOutType;
    e.DocNo = QStringLiteral("1");
    e.TrDate = session.FYStart.addDays(10);
    e.Terms = QStringLiteral("30 days");
    e.Desc = QStringLiteral("A busy gate pass");
    e.D1 = QStringLiteral("PO-77");
    e.D2 = QStringLiteral("12");
    e.PartyCodeTxt = QString::number(kGatePassBenchCustomer);
    e.PartyNameTxt = QStringLiteral("Customer 0");
    e.LocationList = {QStringLiteral("Main Store"), true, 1};
    e.lines = benchsupport::BusyBenchLines(kGatePassBenchLines, 1.0, 2.0);
    for (std::size_t i = 0; i < e.lines.size(); ++i)
        e.lines[i].ProductSerials = QStringLiteral("SN-%1").arg(i);
    e.TExc = 200.0 * kGatePassBenchLines;
    e.GST = 34.0 * kGatePassBenchLines;
    e.SED = 2.0 * kGatePassBenchLines;
    e.TInc = 236.0 * kGatePassBenchLines;
    return e;
}

// A fresh database holding the saved gate pass, and what its save kept.
bool openGatePassBench(benchmark::State& state, GatePassBench& g)
{
    g.b = benchsupport::OpenBenchDatabase(state.range(0) != 0);
    benchsupport::AddBenchParties(g.b.database, kGatePassBenchCustomer, QStringLiteral("Customer"), 120, 12001);
    static_cast<documents::DocumentSession&>(g.session) = g.b.session;
    g.session.CurrencySymbol = QStringLiteral("Rs.");
    g.session.SLocation = 1;
    g.session.InvOGP = 1;
    const sales::ChallanEntry pass = gatePassBenchEntry(g.session);
    sales::ChallanSession cs;
    static_cast<documents::DocumentSession&>(cs) = g.b.session;
    cs.CurrencySymbol = g.session.CurrencySymbol;
    const documents::SaveResult saved = sales::SaveGatePassOut(pass, cs, g.session.InvOGP, g.b.database);
    if (!saved.saved()) {
        state.SkipWithError("the gate pass was not saved");
        return false;
    }
    g.kept = sales::KeepSavedDispatch(sales::kGatePassToTaxInvoice, saved.TranNo, pass, g.session.CurrencySymbol);
    return true;
}

void BM_GatePassToTaxInvoiceTick(benchmark::State& state)
{
    GatePassBench g;
    if (!openGatePassBench(state, g))
        return;
    const documents::ConversionTarget instance = *sales::GatePassConversionInstance(sales::kGatePassToTaxInvoice);
    const sales::DispatchSession session = g.session;
    const documents::ConversionRows rows = sales::SavedDispatchRows(g.kept, [session] { return session; });
    const QDate today = g.session.FYStart.addDays(11);
    documents::ConversionResult made;
    for (auto _ : state) {
        made = documents::WriteConversion(instance, sales::kGatePassOutType, g.kept.TranNo, rows, g.session, today,
                                          g.b.database);
        if (!made.save.saved()) {
            state.SkipWithError("the tick wrote nothing");
            return;
        }
    }
    // The last tick wrote the whole invoice and marked the gate pass with it.
    db::Recordset check;
    check.Open(db::Sql("SELECT (SELECT Count(*) FROM StockFlow WHERE TranNo = ?), "
                       "(SELECT Count(*) FROM SubTransactions WHERE TranNo = ?), "
                       "(SELECT Count(*) FROM AgingDr WHERE TranNo = ?), "
                       "(SELECT Text9 FROM Transactions WHERE TranNo = ?)",
                       {made.save.TranNo, made.save.TranNo, made.save.TranNo, g.kept.TranNo}),
               g.b.database);
    if (check.ValueAt(0, 0).toLongLong() != kGatePassBenchLines || check.ValueAt(0, 1).toLongLong() != 4
        || check.ValueAt(0, 2).toLongLong() != 1
        || check.ValueAt(0, 3).toString() != QStringLiteral("Sales Tax Invoice No. %1").arg(made.serial))
        state.SkipWithError("the invoice or the mark is not as written");
    state.SetItemsProcessed(state.iterations() * kGatePassBenchLines);
    benchsupport::CloseBenchDatabase(g.b);
}

void BM_BareTaxInvoiceInserts(benchmark::State& state)
{
    GatePassBench g;
    if (!openGatePassBench(state, g))
        return;
    const documents::Document invoice =
        sales::GatePassInvoice(g.kept, sales::kSaleInvoiceType, 1, g.session.FYStart.addDays(11), g.session);
    const std::vector<benchsupport::BareDocument> bare = benchsupport::BareDocumentsOf({invoice});
    for (auto _ : state)
        if (benchsupport::Stopped(state, benchsupport::InsertBareDocuments(g.b.database->handle(), bare)))
            return;
    state.SetItemsProcessed(state.iterations() * kGatePassBenchLines);
    benchsupport::CloseBenchDatabase(g.b);
}

BENCHMARK(BM_GatePassToTaxInvoiceTick)->Unit(benchmark::kMillisecond)->Iterations(kGatePassBenchTicks)->Arg(0)->Arg(1);
BENCHMARK(BM_BareTaxInvoiceInserts)->Unit(benchmark::kMillisecond)->Iterations(kGatePassBenchTicks)->Arg(0)->Arg(1);

} // namespace
