#include "reports/trade/TradeRegisters.h"

#include "reports/frame/AmountColumns.h"
#include "reports/frame/ReportHooks.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/RegisterQueries.h"
#include "reports/trade/TradeExports.h"

#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"

namespace reports {

namespace {

using forms::Align;

const char* tradeRegisterWindow(RegisterSide side)
{
    return side == RegisterSide::Sale ? "SaleReportRegister" : "PurchaseReportRegister";
}

const char* tradePartyWindow(RegisterSide side)
{
    return side == RegisterSide::Sale ? "SaleReportParty" : "PurchaseReportParty";
}

const char* tradeVoucherWindow(RegisterSide side)
{
    return side == RegisterSide::Sale ? "ReceiptReport" : "PaymentReport";
}

QString tradeSideWord(RegisterSide side, const char* sale, const char* purchase)
{
    return QString::fromLatin1(side == RegisterSide::Sale ? sale : purchase);
}

// The amount columns and their totals hold a busy year's " (999,999,999.99)".
constexpr int kTradeRegisterAmountWidth = 1700;

// A busy party's year, " (99,999,999.99)", in the summaries' two totals, as wide as the
// registers' amounts; the name gives up the room, so that the grid still fits the widest report
// window whole.
constexpr int kPartyTotalWidth = kTradeRegisterAmountWidth;
constexpr int kPartyNameWidth = 4440 - 2 * (kPartyTotalWidth - 1500);

} // namespace

std::function<void(SalePurchaseRegister&)>& SalePurchaseRegisterExport()
{
    static std::function<void(SalePurchaseRegister&)> exporter;
    return exporter;
}

std::function<void(SalePurchaseParty&)>& SalePurchasePartyExport()
{
    static std::function<void(SalePurchaseParty&)> exporter;
    return exporter;
}

// ---- The registers --------------------------------------------------------------------------

SalePurchaseRegister::SalePurchaseRegister(RegisterSide side)
    : RegisterWindow(tradeRegisterWindow(side), {.view = RegisterViewSql,
                                            .print = RegisterPrintSql,
                                            .totals = RegisterTotalFields(),
                                            .layout = QStringLiteral("SalePurchDetail"),
                                            .drillTypes = TradeTypeListOf(side == RegisterSide::Sale),
                                            .byDate = true,
                                            .exportSheet = &RegisterSheet(side),
                                            .exportBound = {"StockFlow", "FlowId"}})  // a row a stock line
{
    const QString amount = QString::fromLatin1(kRegisterGridAmount);
    const int a = kTradeRegisterAmountWidth;
    forms::nameChildren(DetailTotals, {NAMED(TotLbl), NAMED(TEx), NAMED(TGST), NAMED(TSED), NAMED(TIn)});
    layoutRegister(
        {
            {tradeSideWord(side, "DocNo", "D1"), QStringLiteral("  Invoice No."), 1200, QString(), Align::Center},
            {QStringLiteral("TranDate"), QStringLiteral("     Date"), 1005, QStringLiteral("dd-MM-yy"), Align::Center},
            {QStringLiteral("Text1"), tradeSideWord(side, "Customer", "Vendor"), kPartyNameColumnWidth, QString(),
             Align::Left},
            {QStringLiteral("ItemCode"), QStringLiteral("  Item Code"), kItemCodeWidth, QString(), Align::Left},
            {QStringLiteral("ItemName"), QStringLiteral("Item Name"), 2805, QString(), Align::Left},
            {QStringLiteral("TotQty"), QStringLiteral("  Quantity"), 1305, amount, Align::Right},
            {QStringLiteral("Unit"), QStringLiteral("  Unit"), 705, QString(), Align::Left},
            {QStringLiteral("Rate"), QStringLiteral("      Rate"), 1305, amount, Align::Right},
            {QStringLiteral("TotExAmt"), QStringLiteral(" Amt Exc. Tax"), a, amount, Align::Right},
            {QStringLiteral("TotGST"), QStringLiteral(" Sales Tax"), a, amount, Align::Right},
            {QStringLiteral("TotSED"), QStringLiteral("Further Tax"), a, amount, Align::Right},
            {QStringLiteral("TotInAmt"), QStringLiteral(" Amt Inc. Tax"), a, amount, Align::Right},
        },
        {{&TEx, 8}, {&TGST, 9}, {&TSED, 10}, {&TIn, 11}});
}

SalePurchaseRegister::~SalePurchaseRegister() = default;

void SalePurchaseRegister::ShowTotals(const std::vector<double>& sums)
{
    WriteTotals(sums, {&TEx, &TGST, &TSED, &TIn});
}

void SalePurchaseRegister::ExportToExcel()
{
    if (SalePurchaseRegisterExport())
        SalePurchaseRegisterExport()(*this);
    else
        TellExportNotAvailable(tradeSideWord(side(), "sale register", "purchase register"));
}

SaleReportRegister::SaleReportRegister() : SalePurchaseRegister(RegisterSide::Sale) {}

PurchaseReportRegister::PurchaseReportRegister() : SalePurchaseRegister(RegisterSide::Purchase) {}

// ---- The summaries by party -----------------------------------------------------------------

SalePurchaseParty::SalePurchaseParty(RegisterSide side)
    : RegisterWindow(tradePartyWindow(side), {.view = PartySummaryViewSql,
                                         .print = PartySummaryPrintSql,
                                         .totals = PartySummaryTotalFields(),
                                         .layout = QStringLiteral("SalePurchParty"),
                                         .exportSheet = &PartySummarySheet(side),
                                         .exportBound = {"Transactions", "TranNo"},  // a row a group of documents
                                         // A row sums a party's documents: its first screen
                                         // comes as soon as its parties are summed.
                                         .firstRows = kPartySummaryFirstRows})
{
    const QString amount = QString::fromLatin1(kRegisterGridAmount);
    forms::nameChildren(DetailTotals,
                        {NAMED(TotLbl), NAMED(TotInv), NAMED(TotEx), NAMED(TotGST), NAMED(TotSED), NAMED(TotFr),
                         NAMED(TotInc)});
    layoutRegister(
        {
            {QStringLiteral("PartyCode2"), tradeSideWord(side, " Customer Code", "   Vendor Code"), 1395, QString(),
             Align::Center},
            {QStringLiteral("Text1"), tradeSideWord(side, "Customer Name", "Vendor Name"), kPartyNameWidth, QString(),
             Align::Left},
            {QStringLiteral("TotInvoices"), QStringLiteral(" No. of Invoices"), 1305, QStringLiteral("#,##0;(#,##0)"),
             Align::Center},
            {QStringLiteral("TotExTax"), QStringLiteral(" Amount Exc. Tax"), kPartyTotalWidth, amount, Align::Right},
            {QStringLiteral("TotGST"), QStringLiteral("     Sales Tax"), 1395, amount, Align::Right},
            {QStringLiteral("TotSED"), QStringLiteral("    Further Tax"), 1395, amount, Align::Right},
            {QStringLiteral("TotCarriage"), QStringLiteral("Carriage /Freight"), 1395, amount, Align::Right},
            {QStringLiteral("TotTrAmount"), QStringLiteral(" Amount Incl. Tax"), kPartyTotalWidth, amount,
             Align::Right},
        },
        {{&TotInv, 2}, {&TotEx, 3}, {&TotGST, 4}, {&TotSED, 5}, {&TotFr, 6}, {&TotInc, 7}});
}

SalePurchaseParty::~SalePurchaseParty() = default;

void SalePurchaseParty::ShowTotals(const std::vector<double>& sums)
{
    WriteTotals({sums.empty() ? 0.0 : sums[0]}, {&TotInv}, kRegisterTotalCount);
    WriteTotals(std::vector<double>(sums.begin() + (sums.empty() ? 0 : 1), sums.end()),
                {&TotEx, &TotGST, &TotSED, &TotFr, &TotInc});
}

void SalePurchaseParty::ExportToExcel()
{
    if (SalePurchasePartyExport())
        SalePurchasePartyExport()(*this);
    else
        TellExportNotAvailable(tradeSideWord(side(), "party sale summary", "party purchase summary"));
}

SaleReportParty::SaleReportParty() : SalePurchaseParty(RegisterSide::Sale) {}

PurchaseReportParty::PurchaseReportParty() : SalePurchaseParty(RegisterSide::Purchase) {}

// ---- The receipt and payment lists ----------------------------------------------------------

ReceiptPaymentList::ReceiptPaymentList(RegisterSide side)
    : RegisterWindow(tradeVoucherWindow(side), {.view = VoucherListViewSql,
                                           .totals = VoucherListTotalFields(),
                                           .layout = tradeSideWord(side, "RecReport", "PayReport"),
                                           .drillTypes = VoucherTypesOf(side == RegisterSide::Sale)})
{
    const QString amount = QString::fromLatin1(kVoucherGridAmount);
    forms::nameChildren(DetailTotals, {NAMED(TotLbl), NAMED(TRec), NAMED(TWH), NAMED(TFT), NAMED(TGST), NAMED(TAdv),
                                       NAMED(TDis)});
    layoutRegister(
        {
            {QStringLiteral("TranDate"), QStringLiteral("      Date"), 1260, QStringLiteral("dd-MM-yyyy"),
             Align::Center},
            {QStringLiteral("TranRefShort"), QStringLiteral(" Tran No."), 1000, QString(), Align::Center},
            // A party's name and a cash or bank account's of 30 characters whole: the grid
            // scrolls sideways to them.
            {QStringLiteral("Text1"), tradeSideWord(side, "Customer", "Vendor"), kPartyNameColumnWidth, QString(),
             Align::Left},
            {QStringLiteral("Text2"), QStringLiteral("Cash / Bank"), kPartyNameColumnWidth, QString(), Align::Left},
            {QStringLiteral("D1"), QStringLiteral("   Cheque No."), 1100, QString(), Align::Left},
            {QStringLiteral("Received"), tradeSideWord(side, "Amount Received", "    Amount Paid"), 1300, amount,
             Align::Right},
            {QStringLiteral("Carriage"), QStringLiteral("    W.H.Tax"), kAmountColumnWidth, amount, Align::Right},
            {QStringLiteral("Tax2"), QStringLiteral("   Flood Tax"), kAmountColumnWidth, amount, Align::Right},
            {QStringLiteral("Tax1"), QStringLiteral("   Sales Tax"), kAmountColumnWidth, amount, Align::Right},
            {QStringLiteral("AdditionalTax"), QStringLiteral("  Advance Adj."), 1200, amount, Align::Right},
            {QStringLiteral("Discount"), QStringLiteral("   Discount"), kAmountColumnWidth, amount, Align::Right},
        },
        {{&TRec, 5}, {&TWH, 6}, {&TFT, 7}, {&TGST, 8}, {&TAdv, 9}, {&TDis, 10}});
}

ReceiptPaymentList::~ReceiptPaymentList() = default;

void ReceiptPaymentList::ShowTotals(const std::vector<double>& sums)
{
    WriteTotals(sums, {&TRec, &TWH, &TFT, &TGST, &TAdv, &TDis});
}

void ReceiptPaymentList::showLayout()
{
    // The layout prints the rows handed over and closes them; the window keeps its own.
    db::Recordset rows = ReportRst.Clone();
    (void)app::ShowLayout(list().layout, {.rows = &rows});
}

ReceiptReport::ReceiptReport() : ReceiptPaymentList(RegisterSide::Sale) {}

PaymentReport::PaymentReport() : ReceiptPaymentList(RegisterSide::Purchase) {}

} // namespace reports
