#include "reports/trade/RegisterReports.h"

#include "reports/frame/ReportHooks.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/ReportQueries.h"
#include "reports/trade/ListExports.h"

#include "platform/forms/FormLayout.h"

namespace reports {

namespace {

// The amount columns and their totals hold a busy year's " (999,999,999.99)".
constexpr int kSalePurchaseAmountWidth = 1800;

SalePurchaseTotals salePurchaseTotalsOf(const std::vector<double>& s)
{
    const auto at = [&](std::size_t i) { return i < s.size() ? s[i] : 0.0; };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6)};
}

} // namespace

// ---- Queries --------------------------------------------------------------------------------

db::Sql SalePurchaseFilterSql(RegisterSide side, const RegisterFilterValues& f)
{
    return RegisterConditionsSql(side == RegisterSide::Sale ? RegisterParty::SaleDocument
                                                            : RegisterParty::PurchaseDocument,
                                 ConditionsOf(f));
}

db::Sql SalePurchaseViewSql(RegisterSide side, const RegisterFilterValues& f, int companyId, int fyId)
{
    return DocumentListViewSql(TradeQueryOf(side, f, companyId, fyId));
}

db::Sql SalePurchasePrintSql(RegisterSide side, const RegisterFilterValues& f, int companyId, int fyId)
{
    return DocumentListPrintSql(TradeQueryOf(side, f, companyId, fyId));
}

SalePurchaseTotals SumSalePurchaseTotals(const db::Recordset& rows)
{
    if (!rows.IsOpen())
        return {};
    return salePurchaseTotalsOf(SumOfFields(rows, DocumentListTotalFields()));
}

std::function<void(SalePurchaseReport&)>& SalePurchaseExport()
{
    static std::function<void(SalePurchaseReport&)> exporter;
    return exporter;
}

// ---- The window -----------------------------------------------------------------------------

SalePurchaseReport::SalePurchaseReport(RegisterSide side)
    : RegisterWindow(side == RegisterSide::Sale ? "SaleReport" : "PurchaseReport",
                     {.view = DocumentListViewSql,
                      .print = DocumentListPrintSql,
                      .totals = DocumentListTotalFields(),
                      .layout = QStringLiteral("SalePurch"),
                      .drillTypes = TradeTypeListOf(side == RegisterSide::Sale),
                      .byDate = true,
                      .exportSheet = side == RegisterSide::Sale ? &SaleListSheet() : &PurchaseListSheet(),
                      .exportBound = {"Transactions", "TranNo"}})  // a row a document
{
    layoutControls();
}

SalePurchaseReport::~SalePurchaseReport() = default;

void SalePurchaseReport::layoutControls()
{
    const bool sale = side() == RegisterSide::Sale;
    const QString amount = QString::fromLatin1(kRegisterGridAmount);
    forms::nameChildren(DetailTotals, {NAMED(TotLbl), NAMED(TGr), NAMED(TD), NAMED(TEx), NAMED(TGST), NAMED(TSED),
                                       NAMED(TFr), NAMED(TIn)});
    // Each totals box under its amount column.
    layoutRegister(
        {
            {sale ? QStringLiteral("TranRefShort") : QStringLiteral("D1"), QStringLiteral("   Invoice No."), 1200,
             QString(), forms::Align::Center},
            {QStringLiteral("TranDate"), QStringLiteral("      Date"), 1005, QStringLiteral("dd-MM-yy"),
             forms::Align::Center},
            // A name of 30 characters whole: the grid scrolls sideways to it.
            {QStringLiteral("Text1"), sale ? QStringLiteral("Customer") : QStringLiteral("Vendor"),
             kPartyNameColumnWidth, QString(), forms::Align::Left},
            {QStringLiteral("TotGross"), QStringLiteral("        Amount"), kSalePurchaseAmountWidth, amount,
             forms::Align::Right},
            {QStringLiteral("TotDiscount"), QStringLiteral("    Discount"), kSalePurchaseAmountWidth, amount,
             forms::Align::Right},
            {QStringLiteral("TotExTax"), QStringLiteral("Amount Excl. Tax"), kSalePurchaseAmountWidth, amount,
             forms::Align::Right},
            {QStringLiteral("TotGST"), QStringLiteral("    Sales Tax"), kSalePurchaseAmountWidth, amount,
             forms::Align::Right},
            {QStringLiteral("TotSED"), QStringLiteral("   Further Tax"), kSalePurchaseAmountWidth, amount,
             forms::Align::Right},
            {QStringLiteral("TotCarriage"), QStringLiteral(" Carriage / Fr."), kSalePurchaseAmountWidth, amount,
             forms::Align::Right},
            {QStringLiteral("TotAmount"), QStringLiteral(" Amount Incl. Tax"), kSalePurchaseAmountWidth, amount,
             forms::Align::Right},
            {QStringLiteral("EmpName"), QStringLiteral("Employee"), 2040, QString(), forms::Align::Left},
        },
        {{&TGr, 3}, {&TD, 4}, {&TEx, 5}, {&TGST, 6}, {&TSED, 7}, {&TFr, 8}, {&TIn, 9}});
}

void SalePurchaseReport::ShowTotals(const std::vector<double>& sums)
{
    WriteTotals(sums, {&TGr, &TD, &TEx, &TGST, &TSED, &TFr, &TIn});
}

void SalePurchaseReport::ShowTotals(const SalePurchaseTotals& t)
{
    ShowTotals(std::vector<double>{t.gross, t.discount, t.exTax, t.gst, t.sed, t.carriage, t.amount});
}

void SalePurchaseReport::ExportToExcel()
{
    if (SalePurchaseExport())
        SalePurchaseExport()(*this);
    else
        TellExportNotAvailable(side() == RegisterSide::Sale ? QStringLiteral("sale report")
                                                            : QStringLiteral("purchase report"));
}

SaleReport::SaleReport() : SalePurchaseReport(RegisterSide::Sale) {}

PurchaseReport::PurchaseReport() : SalePurchaseReport(RegisterSide::Purchase) {}

} // namespace reports
