// Saving sales tax invoices: 10,000 invoices of five lines each, saved as the invoice window's
// save does (the line recordset of a new invoice padded to the grid's 500 rows, five rows typed
// in, the filled rows read back, the totals, the checks and the posting writer), beside bare
// SQLite inserts of the same header, stock lines, ledger lines and receivable row at their
// fastest (prepared statements, one transaction per invoice); in memory (argument 0) and on a
// database file in WAL mode (argument 1).
#include "sales/SaleRules.h"

#include "support/PostingBench.h"

#include "documents/BoxReadings.h"
#include "documents/LineArithmetic.h"
#include "documents/StockLines.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace sales;

constexpr int kSaleSaveInvoices = 10000;
constexpr int kSaleSaveTypedLines = 5;
constexpr long long kSaleSaveWalkIn = 12001001;

struct SaleSaveSetup {
    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<db::Database> database;
    SaleSession session;
};

SaleSaveSetup saleSaveDatabase(bool onFile)
{
    SaleSaveSetup s;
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
    s.session.CurrencyName = QStringLiteral("Rupees");
    s.session.CurrencySymbol = QStringLiteral("Rs.");
    s.session.SLocation = 1;
    // The eight customers the invoices post to are accounts of the chart.
    for (int c = 0; c < 8; ++c)
        (void)s.database->TryInsert(QStringLiteral("AccLevel3"),
                                    {QStringLiteral("AccCode"), QStringLiteral("AccName"), QStringLiteral("Level1ID"),
                                     QStringLiteral("Level2ID")},
                                    {12001002 + c, QStringLiteral("Customer %1").arg(c), 120, 12001});
    return s;
}

// NewRecord's line recordset: no stored line, padded with blank rows to the grid's 500.
db::Status saleSaveOpenLines(db::Recordset& lines, const std::shared_ptr<db::Database>& database)
{
    db::Status s = lines.TryOpen(documents::NewLinesSql(), database, db::adOpenStatic, db::adLockBatchOptimistic);
    if (s)
        s = documents::PadLines(lines, documents::kDocumentLineRows);
    return s;
}

// The five rows typed into invoice i, with the amounts the grid computes as they are typed.
void saleSaveTypeLines(db::Recordset& lines, int i)
{
    for (int row = 0; row < kSaleSaveTypedLines; ++row) {
        (void)lines.TryMoveTo(row);
        const int item = (i * kSaleSaveTypedLines + row) % 100;
        const double qty = 1 + (i + row) % 7;
        const double rate = 10.5 + row;
        const double value = documents::TwoDecimals(qty * rate);
        const double tax = std::nearbyint(value * 0.17);
        lines["ItemCode"] = db::Value(QStringLiteral("1201%1").arg(item, 4, 10, QLatin1Char('0')));
        lines["ItemName"] = db::Value(QStringLiteral("Item %1").arg(item));
        lines["StockOut"] = db::Value(qty);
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

// What the window holds besides its lines; every other invoice is paid in part.
SaleEntry saleSaveHeader(int i, const SaleSession& session)
{
    SaleEntry e;
    e.TranType = kSaleInvoiceType;
    e.DocNo = QString::number(i + 1);
    e.TrDate = session.FYStart.addDays(i % 360);
    e.Terms = QStringLiteral("30 days");
    e.Desc = QStringLiteral("Invoice %1").arg(i);
    e.D1 = QStringLiteral("PO-%1").arg(i);
    e.IncomeCode = QLatin1String(kDefaultIncomeCode);
    e.IncomeAcc = QStringLiteral("Sales");
    e.PartyCodeTxt = QString::number(12001002 + i % 8);
    e.PartyNameTxt = QStringLiteral("Customer %1").arg(i % 8);
    e.PartyAddress = QStringLiteral("Street %1").arg(i % 8);
    e.LocationList = {QStringLiteral("Main Store"), true, 1};
    e.PostOpt = true;
    e.Received = i % 2 ? 50.0 : 0.0;
    return e;
}

// ValidateAndSave's reading of the window: the filled rows of the grid, then the totals the
// boxes show.
SaleEntry saleSaveEntry(const db::Recordset& lines, int i, const SaleSession& session)
{
    SaleEntry e = saleSaveHeader(i, session);
    e.lines = documents::ReadStockLines(lines);
    const auto box = [](double amount) { return text::Format(amount, QStringLiteral("0.00")); };
    const documents::InvoiceTotals t = documents::ComputeInvoiceTotals(
        documents::SumLines(e.lines), {box(e.AddTax), box(e.Discount), box(e.Carriage), box(e.Received), e.PartyCodeTxt},
        kSaleSaveWalkIn);
    // The boxes as readHeader reads them.
    const auto read = [](const QString& shown) { return documents::SignedReading(shown); };
    e.GrTot = read(t.lines.GrTot);
    e.Disc = read(t.lines.Disc);
    e.TExc = read(t.lines.TExc);
    e.GST = read(t.lines.GST);
    e.SED = read(t.lines.SED);
    e.TInc = read(t.lines.TInc);
    e.AddTax = read(t.AddTax);
    e.Discount = read(t.Discount);
    e.Carriage = read(t.Carriage);
    e.GTotal = read(t.GTotal);
    e.NetTotal = read(t.NetTotal);
    e.Received = read(t.Received);
    e.Balance = read(t.Balance);
    return e;
}

documents::Answer saleSaveAnswerYes(const QString&, const QString&) { return documents::Answer::Yes; }

void BM_SaveSaleInvoices(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SaleSaveSetup s = saleSaveDatabase(state.range(0) != 0);
        state.ResumeTiming();
        for (int i = 0; i < kSaleSaveInvoices; ++i) {
            db::Recordset lines;
            if (!saleSaveOpenLines(lines, s.database)) {
                state.SkipWithError("the line recordset did not open");
                return;
            }
            saleSaveTypeLines(lines, i);
            const SaleEntry e = saleSaveEntry(lines, i, s.session);
            const std::optional<documents::Refusal> refused =
                ValidateSale(e, s.session, saleSaveAnswerYes, s.database);
            if (benchsupport::Stopped(
                    state, benchsupport::SaveRefusal(refused, [&] { return SaveSaleDocument(e, s.session, s.database); })))
                return;
        }
        state.PauseTiming();
        db::Database::SetCurrent(nullptr);
        s.database.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSaleSaveInvoices);
}

// The same header, stock lines, ledger lines and receivable row as bare SQLite writes them at its
// fastest (benchsupport::InsertBareDocuments); the documents are built before the timing.
void BM_BareSaleInserts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SaleSaveSetup s = saleSaveDatabase(state.range(0) != 0);
        QDateTime now = QDateTime::currentDateTime();
        now = now.addMSecs(-now.time().msec());
        std::vector<documents::Document> invoices;
        invoices.reserve(kSaleSaveInvoices);
        db::Recordset lines;
        (void)saleSaveOpenLines(lines, s.database);
        for (int i = 0; i < kSaleSaveInvoices; ++i) {
            saleSaveTypeLines(lines, i);
            invoices.push_back(SaleDocument(saleSaveEntry(lines, i, s.session), s.session));
        }
        lines.Close();
        const std::vector<benchsupport::BareDocument> bare = benchsupport::BareDocumentsOf(invoices, now);
        state.ResumeTiming();

        if (benchsupport::Stopped(state, benchsupport::InsertBareDocuments(s.database->handle(), bare)))
            return;

        state.PauseTiming();
        db::Database::SetCurrent(nullptr);
        s.database.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSaleSaveInvoices);
}

BENCHMARK(BM_SaveSaleInvoices)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(0)->Arg(1);
BENCHMARK(BM_BareSaleInserts)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(0)->Arg(1);

} // namespace
