#include "reports/trade/ListExports.h"

#include "reports/trade/ItemReports.h"
#include "reports/trade/RegisterReports.h"
#include "reports/trade/TradeExports.h"
#include "reports/trade/TradeRegisters.h"

#include "app/Parent.h"

namespace reports {

namespace {

SheetDescription listExportSheet(const QString& title, const QString& firstField)
{
    SheetDescription d;
    d.title = title;
    d.widths = {{QStringLiteral("A:A"), 15}, {QStringLiteral("B:B"), 10}, {QStringLiteral("C:C"), 30},
                {QStringLiteral("D:L"), 15}};
    d.columns = {
        {QStringLiteral("Invoice No"), firstField},
        {QStringLiteral("Date"), QStringLiteral("TranDate")},
        {QStringLiteral("Party Name"), QStringLiteral("Text1")},
        {QStringLiteral("N.T.N."), QStringLiteral("Text5")},
        {QStringLiteral("S.T.R.N./C.N.I.C."), QStringLiteral("Text4")},
        {QStringLiteral("Gross Total"), QStringLiteral("TotGross")},
        {QStringLiteral("Discount"), QStringLiteral("TotDiscount")},
        {QStringLiteral("Amt. Excl. Taxes"), QStringLiteral("TotExTax")},
        {QStringLiteral("Sales Tax"), QStringLiteral("TotGST")},
        {QStringLiteral("Further Tax"), QStringLiteral("TotSED")},
        {QStringLiteral("Carriage"), QStringLiteral("TotCarriage")},
        {QStringLiteral("Amt. Incl. Taxes"), QStringLiteral("TotAmount")},
    };
    d.totals = {{QStringLiteral("F"), QStringLiteral("TGr")},  {QStringLiteral("G"), QStringLiteral("TD")},
                {QStringLiteral("H"), QStringLiteral("TEx")},  {QStringLiteral("I"), QStringLiteral("TGST")},
                {QStringLiteral("J"), QStringLiteral("TSED")}, {QStringLiteral("K"), QStringLiteral("TFr")},
                {QStringLiteral("L"), QStringLiteral("TIn")}};
    return d;
}

} // namespace

const SheetDescription& SaleListSheet()
{
    static const SheetDescription d = listExportSheet(QStringLiteral("SALE REPORT"), QStringLiteral("TranRefShort"));
    return d;
}

const SheetDescription& PurchaseListSheet()
{
    static const SheetDescription d = listExportSheet(QStringLiteral("PURCHASE REPORT"), QStringLiteral("D1"));
    return d;
}

QHash<QString, QString> ListTotalTexts(const QString& tGr, const QString& tD, const QString& tEx,
                                       const QString& tGst, const QString& tSed, const QString& tFr,
                                       const QString& tIn)
{
    return {{QStringLiteral("TGr"), tGr},   {QStringLiteral("TD"), tD},    {QStringLiteral("TEx"), tEx},
            {QStringLiteral("TGST"), tGst}, {QStringLiteral("TSED"), tSed}, {QStringLiteral("TFr"), tFr},
            {QStringLiteral("TIn"), tIn}};
}

void ExportSalePurchaseWindow(SalePurchaseReport& w)
{
    if (!::Parent)
        return;
    ExportView v;
    v.query = SalePurchaseViewSql(w.side(), w.Filters.values(), ::Parent->CompanyID, ::Parent->FYID);
    v.periodBox = w.Filters.SelectionOpt[PeriodBox].value();
    v.from = w.periodFrom();
    v.to = w.periodTo();
    v.totals = ListTotalTexts(w.TGr.text(), w.TD.text(), w.TEx.text(), w.TGST.text(), w.TSED.text(), w.TFr.text(),
                              w.TIn.text());
    v.waitPic = &w.WaitPic;
    v.records = w.ReportRst.RecordCount();  // the rows the Excel run has just read, counted before it
    const SheetDescription& sheet = w.side() == RegisterSide::Sale ? SaleListSheet() : PurchaseListSheet();
    (void)StartExcelExport(ExportRunOf(w, w.Filters.instance().heading, w.ExcelBttn), sheet, v);
}

void ExportRegisterWindow(SalePurchaseRegister& w)
{
    (void)ExportRegister(w.side(), w.ReportRst,
                         {.periodBox = w.Filters.SelectionOpt[PeriodBox].value(),
                          .from = w.periodFrom(),
                          .to = w.periodTo(),
                          .totals = {{QStringLiteral("TEx"), w.TEx.text()},
                                     {QStringLiteral("TGST"), w.TGST.text()},
                                     {QStringLiteral("TSED"), w.TSED.text()},
                                     {QStringLiteral("TIn"), w.TIn.text()}}},
                         ExportRunOf(w, w.Filters.instance().heading, w.ExcelBttn), &w.WaitPic);
}

void ExportPartySummaryWindow(SalePurchaseParty& w)
{
    (void)ExportPartySummary(w.side(), w.ReportRst,
                             {.periodBox = w.Filters.SelectionOpt[PeriodBox].value(),
                              .from = w.periodFrom(),
                              .to = w.periodTo(),
                              .totals = {{QStringLiteral("TotInv"), w.TotInv.text()},
                                         {QStringLiteral("TotEx"), w.TotEx.text()},
                                         {QStringLiteral("TotGST"), w.TotGST.text()},
                                         {QStringLiteral("TotSED"), w.TotSED.text()},
                                         {QStringLiteral("TotFr"), w.TotFr.text()},
                                         {QStringLiteral("TotInc"), w.TotInc.text()}}},
                             ExportRunOf(w, w.Filters.instance().heading, w.ExcelBttn), &w.WaitPic);
}

void ExportItemReportWindow(ItemReport& w)
{
    (void)ExportItemReport(w.side(), w.ViewRst,
                           {.periodBox = w.Filters.SelectionOpt[PeriodBox].value(),
                            .from = w.periodFrom(),
                            .to = w.periodTo(),
                            .totals = {{QStringLiteral("Tot"), w.Tot.text()}}},
                           ExportRunOf(w, w.Filters.instance().heading, w.ExcelBttn), &w.WaitPic);
}

} // namespace reports
