#include "reports/trade/TradeExports.h"

namespace reports {

namespace {

SheetDescription partySummarySheet(const QString& title)
{
    return {
        .title = title,
        .widths = {{QStringLiteral("A:A"), 15}, {QStringLiteral("B:B"), 10}, {QStringLiteral("C:C"), 30},
                   {QStringLiteral("D:K"), 15}},
        .columns = {{QStringLiteral("Party Code"), QStringLiteral("PartyCode2")},
                    {QStringLiteral("Party Name"), QStringLiteral("Text1")},
                    {QStringLiteral("Address"), QStringLiteral("Text2")},
                    {QStringLiteral("N.T.N."), QStringLiteral("Text5")},
                    {QStringLiteral("S.T.R.N./C.N.I.C."), QStringLiteral("Text4")},
                    {QStringLiteral("No. of Invoices"), QStringLiteral("TotInvoices")},
                    {QStringLiteral("Amt. Excl. Taxes"), QStringLiteral("TotExTax")},
                    {QStringLiteral("Sales Tax"), QStringLiteral("TotGST")},
                    {QStringLiteral("Further Tax"), QStringLiteral("TotSED")},
                    {QStringLiteral("Carriage"), QStringLiteral("TotCarriage")},
                    {QStringLiteral("Amt. Incl. Taxes"), QStringLiteral("TotTrAmount")}},
        .totals = {{QStringLiteral("F"), QStringLiteral("TotInv")}, {QStringLiteral("G"), QStringLiteral("TotEx")},
                   {QStringLiteral("H"), QStringLiteral("TotGST")}, {QStringLiteral("I"), QStringLiteral("TotSED")},
                   {QStringLiteral("J"), QStringLiteral("TotFr")},  {QStringLiteral("K"), QStringLiteral("TotInc")}},
    };
}

SheetDescription registerSheet(const QString& title, const QString& invoiceField)
{
    const auto column = [](const char* letter) {
        const QString c = QString::fromLatin1(letter);
        return c + QLatin1Char(':') + c;
    };
    return {
        .title = title,
        .widths = {{column("A"), 12}, {column("B"), 10}, {column("C"), 30}, {column("D"), 20}, {column("E"), 20},
                   {column("F"), 35}, {column("G"), 10}, {column("H"), 6}, {column("I"), 10}, {column("J"), 15},
                   {column("K"), 12}, {column("L"), 15}, {column("M"), 12}, {column("N"), 15}, {column("O"), 15}},
        .columns = {{QStringLiteral("Date"), QStringLiteral("TranDate")},
                    {QStringLiteral("Invoice No"), invoiceField},
                    {QStringLiteral("Party Name"), QStringLiteral("Text1")},
                    {QStringLiteral("N.T.N."), QStringLiteral("Text5")},
                    {QStringLiteral("S.T.R.N./ C.N.I.C"), QStringLiteral("Text4")},
                    {QStringLiteral("Item Description"), QStringLiteral("ItemName")},
                    {QStringLiteral("Quantity"), QStringLiteral("TotQty")},
                    {QStringLiteral("Unit"), QStringLiteral("Unit")},
                    {QStringLiteral("Rate"), QStringLiteral("Rate")},
                    {QStringLiteral("Value Excl. Tax"), QStringLiteral("TotExAmt")},
                    {QStringLiteral("G.S.T. Rate %"), QStringLiteral("Tax1Rate")},
                    {QStringLiteral("G.S.T. Amount"), QStringLiteral("TotGST")},
                    {QStringLiteral("Further Tax Rate %"), QStringLiteral("Tax2Rate")},
                    {QStringLiteral("Further Tax Amount"), QStringLiteral("TotSED")},
                    {QStringLiteral("Value Incl. Tax"), QStringLiteral("TotInAmt")}},
        .totals = {{QStringLiteral("J"), QStringLiteral("TEx")},
                   {QStringLiteral("L"), QStringLiteral("TGST")},
                   {QStringLiteral("N"), QStringLiteral("TSED")},
                   {QStringLiteral("O"), QStringLiteral("TIn")}},
    };
}

SheetDescription itemReportSheet(const QString& title)
{
    return {
        .title = title,
        .widths = {{QStringLiteral("A:A"), 15}, {QStringLiteral("B:B"), 30}, {QStringLiteral("C:C"), 15},
                   {QStringLiteral("D:D"), 8}, {QStringLiteral("E:H"), 15}},
        .columns = {{QStringLiteral("Item Code"), QStringLiteral("ItemCode")},
                    {QStringLiteral("Item Name"), QStringLiteral("ItemName")},
                    {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
                    {QStringLiteral("Unit"), QStringLiteral("Unit")},
                    {QStringLiteral("Amount"), QStringLiteral("ItemValues")},
                    {QStringLiteral("Minimum Rate"), QStringLiteral("MinRate")},
                    {QStringLiteral("Maximum Rate"), QStringLiteral("MaxRate")},
                    {QStringLiteral("Average Rate"), QStringLiteral("AvgRate")}},
        .totals = {{QStringLiteral("E"), QStringLiteral("Tot")}},
    };
}

bool startExport(const SheetDescription& sheet, ExportView view, ReportRun& run, QWidget* waitPic)
{
    view.waitPic = waitPic;
    return StartExcelExport(run, sheet, view);
}

} // namespace

const SheetDescription& PartySummarySheet(RegisterSide side)
{
    static const SheetDescription sale = partySummarySheet(
        QStringLiteral("SALE SUMMARY STATEMENT UNDER SECTION 26(5) OF THE SALES TAX ACT, 1990"));
    static const SheetDescription purchase = partySummarySheet(
        QStringLiteral("PURCHASE SUMMARY STATEMENT UNDER SECTION 26(5) OF THE SALES TAX ACT, 1990"));
    return side == RegisterSide::Sale ? sale : purchase;
}

const SheetDescription& RegisterSheet(RegisterSide side)
{
    static const SheetDescription sale = registerSheet(
        QStringLiteral("REGISTER OF SUPPLIES AND SALES (Under Section 22(1)(a) of the Sales Tax Act, 1990)"),
        QStringLiteral("DocNo"));
    static const SheetDescription purchase = registerSheet(
        QStringLiteral("REGISTER OF PURCHASES (Under Section 22(1)(a) of the Sales Tax Act, 1990)"),
        QStringLiteral("D1"));
    return side == RegisterSide::Sale ? sale : purchase;
}

const SheetDescription& ItemReportSheet(RegisterSide side)
{
    static const SheetDescription sale = itemReportSheet(QStringLiteral("ITEM SALE REPORT"));
    static const SheetDescription purchase = itemReportSheet(QStringLiteral("ITEM PURCHASE REPORT"));
    return side == RegisterSide::Sale ? sale : purchase;
}

ExportView TradeExportView(const db::Recordset& view, ExportView shown)
{
    shown.view = &view;
    shown.waitPic = nullptr;
    return shown;
}

bool ExportPartySummary(RegisterSide side, const db::Recordset& view, ExportView shown, ReportRun& run,
                        QWidget* waitPic)
{
    return startExport(PartySummarySheet(side), TradeExportView(view, std::move(shown)), run, waitPic);
}

bool ExportRegister(RegisterSide side, const db::Recordset& view, ExportView shown, ReportRun& run,
                    QWidget* waitPic)
{
    return startExport(RegisterSheet(side), TradeExportView(view, std::move(shown)), run, waitPic);
}

bool ExportItemReport(RegisterSide side, const db::Recordset& view, ExportView shown, ReportRun& run,
                      QWidget* waitPic)
{
    return startExport(ItemReportSheet(side), TradeExportView(view, std::move(shown)), run, waitPic);
}

} // namespace reports
