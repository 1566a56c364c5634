#include "support/SaleSaving.h"

#include "support/BenchDatabase.h"
#include "support/PostingBench.h"

#include "documents/BoxReadings.h"
#include "documents/LineArithmetic.h"
#include "documents/StockLines.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace benchsupport {

namespace {

constexpr long long kSaleBenchWalkIn = 12001001;

struct SaleBenchSetup {
    std::unique_ptr<QTemporaryDir> folder;
    std::shared_ptr<db::Database> database;
    sales::SaleSession session;
};

SaleBenchSetup saleBenchDatabase(bool onFile)
{
    benchsupport::BenchDatabase b = benchsupport::OpenBenchDatabase(onFile);
    SaleBenchSetup s;
    s.folder = std::move(b.folder);
    s.database = std::move(b.database);
    static_cast<documents::DocumentSession&>(s.session) = b.session;
    s.session.CurrencyName = QStringLiteral("Rupees");
    s.session.CurrencySymbol = QStringLiteral("Rs.");
    s.session.SLocation = 1;
    // The eight parties the documents post to are accounts of the chart.
    benchsupport::AddBenchParties(s.database, 12001002, QStringLiteral("Customer"), 120, 12001);
    return s;
}

// What the window holds besides its lines; every other document is paid in part (a return: paid
// back), a return names the invoice it takes back.
sales::SaleEntry saleBenchHeader(int i, int tranType, const sales::SaleSession& session)
{
    sales::SaleEntry e;
    e.TranType = tranType;
    e.DocNo = QString::number(i + 1);
    e.TrDate = session.FYStart.addDays(i % 360);
    e.Terms = QStringLiteral("30 days");
    e.Desc = QStringLiteral("Document %1").arg(i);
    if (tranType == sales::kSaleReturnType) {
        e.D1 = QString::number(i + 1);
        e.D1Dt = text::IsoDate(e.TrDate);
    } else {
        e.D1 = QStringLiteral("PO-%1").arg(i);
    }
    e.IncomeCode = QLatin1String(sales::SaleSettingsOf(tranType).incomeDefault);
    e.IncomeAcc = QStringLiteral("Sales");
    e.PartyCodeTxt = QString::number(12001002 + i % 8);
    e.PartyNameTxt = QStringLiteral("Customer %1").arg(i % 8);
    e.PartyAddress = QStringLiteral("Street %1").arg(i % 8);
    e.LocationList = {QStringLiteral("Main Store"), true, 1};
    e.PostOpt = true;
    e.Received = i % 2 ? 50.0 : 0.0;
    return e;
}

// The rows typed into document i, then ValidateAndSave's reading of the window: the filled rows
// of the grid and the totals the boxes show.
sales::SaleEntry saleBenchEntry(db::Recordset& lines, int i, int tranType, const sales::SaleSession& session)
{
    benchsupport::TypeBenchLines(lines, i, kSaleBenchTypedLines, sales::SaleQuantityField(tranType));
    sales::SaleEntry e = saleBenchHeader(i, tranType, session);
    e.lines = documents::ReadStockLines(lines);
    const auto box = [](double amount) { return text::Format(amount, QStringLiteral("0.00")); };
    const documents::InvoiceTotals t = documents::ComputeInvoiceTotals(
        documents::SumLines(e.lines), {box(e.AddTax), box(e.Discount), box(e.Carriage), box(e.Received), e.PartyCodeTxt},
        kSaleBenchWalkIn);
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

documents::Answer saleBenchAnswerYes(const QString&, const QString&) { return documents::Answer::Yes; }

} // namespace

PostingRun SaleSaves(int tranType, bool onFile, int documents)
{
    SaleBenchSetup s = saleBenchDatabase(onFile);
    PostingRun run;
    const Stopwatch clock;
    for (int i = 0; i < documents && run.failure.empty(); ++i) {
        db::Recordset lines;
        if (!benchsupport::OpenNewBenchLines(lines, s.database)) {
            run.failure = "the line recordset did not open";
            break;
        }
        const sales::SaleEntry e = saleBenchEntry(lines, i, tranType, s.session);
        const std::optional<documents::Refusal> refused = sales::ValidateSale(e, s.session, saleBenchAnswerYes, s.database);
        run.failure = SaveRefusal(refused, [&] { return sales::SaveSaleDocument(e, s.session, s.database); });
    }
    run.seconds = clock.seconds();
    db::Database::SetCurrent(nullptr);
    return run;
}

PostingRun BareSaleInserts(int tranType, bool onFile, int documents)
{
    SaleBenchSetup s = saleBenchDatabase(onFile);
    db::Recordset lines;
    (void)benchsupport::OpenNewBenchLines(lines, s.database);
    const std::vector<documents::Document> built = BuildDocuments(documents, [&](int i) {
        return sales::SaleDocument(saleBenchEntry(lines, i, tranType, s.session), s.session);
    });
    lines.Close();
    const PostingRun run = TimedBareInserts(s.database->handle(), built);
    db::Database::SetCurrent(nullptr);
    return run;
}

void RunSaleSaves(benchmark::State& state, int tranType)
{
    RunPostingBeside(
        state, kSaleBenchDocuments, [tranType](bool onFile, int n) { return SaleSaves(tranType, onFile, n); },
        [tranType](bool onFile, int n) { return BareSaleInserts(tranType, onFile, n); });
}

} // namespace benchsupport
