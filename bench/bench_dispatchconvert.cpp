// One conversion tick turning a saved sales tax invoice of 500 lines into a delivery challan (the
// challan's serial, its header and 500 lines and the mark on the invoice, in one transaction),
// beside the bare SQLite inserts of the same header and 500 lines at their fastest, one
// transaction each (support/PostingBench.h); in memory (argument 0) and on a database file in
// WAL mode (argument 1). Each iteration is one tick, on the same database.
#include "support/BenchDatabase.h"
#include "support/PostingBench.h"

#include "sales/DispatchConversion.h"

#include "documents/DocumentConversion.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDispatchBenchLines = 500;
constexpr int kDispatchBenchTicks = 50;
constexpr long long kDispatchBenchCustomer = 12001002;

struct DispatchBench {
    benchsupport::BenchDatabase b;
    sales::DispatchSession session;
    std::int32_t invoice = 0;
    sales::InvoiceSource captured;
};

sales::SaleEntry dispatchBenchInvoice(const sales::DispatchSession& session)
{
    sales::SaleEntry e;
    e.TranType = sales::kSaleInvoiceType;
    e.DocNo = QStringLiteral("1");
    e.TrDate = session.FYStart.addDays(10);
    e.Terms = QStringLiteral("30 days");
    e.Desc = QStringLiteral("A busy invoice");
    e.D1 = QStringLiteral("PO-77");
    e.IncomeCode = QStringLiteral("40001001");
    e.IncomeAcc = QStringLiteral("Sales");
    e.PartyCodeTxt = QString::number(kDispatchBenchCustomer);
    e.PartyNameTxt = QStringLiteral("Customer 0");
    e.LocationList = {QStringLiteral("Main Store"), true, 1};
    e.PostOpt = true;
    e.lines = benchsupport::BusyBenchLines(kDispatchBenchLines);
    e.GrTot = e.TExc = 200.0 * kDispatchBenchLines;
    e.GST = 34.0 * kDispatchBenchLines;
    e.TInc = e.GTotal = e.NetTotal = e.Balance = 234.0 * kDispatchBenchLines;
    return e;
}

// A fresh database holding the saved invoice, and what its save captured.
bool openDispatchBench(benchmark::State& state, DispatchBench& d)
{
    d.b = benchsupport::OpenBenchDatabase(state.range(0) != 0);
    benchsupport::AddBenchParties(d.b.database, kDispatchBenchCustomer, QStringLiteral("Customer"), 120, 12001);
    static_cast<documents::DocumentSession&>(d.session) = d.b.session;
    d.session.CurrencySymbol = QStringLiteral("Rs.");
    d.session.SLocation = 1;
    const sales::SaleEntry invoice = dispatchBenchInvoice(d.session);
    const documents::SaveResult saved = sales::SaveSaleDocument(invoice, d.session, d.b.database);
    if (!saved.saved()) {
        state.SkipWithError("the invoice was not saved");
        return false;
    }
    d.invoice = saved.TranNo;
    d.captured = sales::CaptureQuotation(invoice);
    return true;
}

void BM_InvoiceToChallanTick(benchmark::State& state)
{
    DispatchBench d;
    if (!openDispatchBench(state, d))
        return;
    const documents::ConversionTarget instance = sales::InvoiceChallanInstance();
    const sales::DispatchSession session = d.session;
    const documents::ConversionRows rows =
        sales::InvoiceDispatchRows(instance, d.captured, [session] { return session; });
    const QDate today = d.session.FYStart.addDays(11);
    documents::ConversionResult made;
    for (auto _ : state) {
        made = documents::WriteConversion(instance, sales::kSaleInvoiceType, d.invoice, rows, d.session, today,
                                          d.b.database);
        if (!made.save.saved()) {
            state.SkipWithError("the tick wrote nothing");
            return;
        }
    }
    // The last tick wrote the whole challan and marked the invoice with it.
    db::Recordset check;
    check.Open(db::Sql("SELECT (SELECT Count(*) FROM StockFlow WHERE TranNo = ?), "
                       "(SELECT D2 FROM Transactions WHERE TranNo = ?)",
                       {made.save.TranNo, d.invoice}),
               d.b.database);
    if (check.ValueAt(0, 0).toLongLong() != kDispatchBenchLines
        || check.ValueAt(0, 1).toString() != QString::number(made.serial))
        state.SkipWithError("the challan or the mark is not as written");
    state.SetItemsProcessed(state.iterations() * kDispatchBenchLines);
    benchsupport::CloseBenchDatabase(d.b);
}

void BM_BareChallanInserts(benchmark::State& state)
{
    DispatchBench d;
    if (!openDispatchBench(state, d))
        return;
    const documents::Document challan = sales::InvoiceDispatch(d.captured, documents::kDeliveryChallanType, 1,
                                                               d.session.FYStart.addDays(11), d.session);
    const std::vector<benchsupport::BareDocument> bare = benchsupport::BareDocumentsOf({challan});
    for (auto _ : state)
        if (benchsupport::Stopped(state, benchsupport::InsertBareDocuments(d.b.database->handle(), bare)))
            return;
    state.SetItemsProcessed(state.iterations() * kDispatchBenchLines);
    benchsupport::CloseBenchDatabase(d.b);
}

BENCHMARK(BM_InvoiceToChallanTick)->Unit(benchmark::kMillisecond)->Iterations(kDispatchBenchTicks)->Arg(0)->Arg(1);
BENCHMARK(BM_BareChallanInserts)->Unit(benchmark::kMillisecond)->Iterations(kDispatchBenchTicks)->Arg(0)->Arg(1);

} // namespace
