#include "reports/stock/StockExports.h"

#include "reports/stock/InventoryBalanceWindow.h"
#include "reports/stock/InventoryLedgerWindow.h"

namespace reports {

const SheetDescription& StockLedgerSheet()
{
    static const SheetDescription d{
        .title = QString(),
        .widths = {{QStringLiteral("A:A"), 12}, {QStringLiteral("B:B"), 10}, {QStringLiteral("C:C"), 30},
                   {QStringLiteral("D:D"), 20}, {QStringLiteral("E:N"), 12}},
        .columns = {{QStringLiteral("Date"), QStringLiteral("TranDate")},
                    {QStringLiteral("Tran No"), QStringLiteral("TranRefShort")},
                    {QStringLiteral("Party Name"), QStringLiteral("Text1")},
                    {QStringLiteral("Location"), QStringLiteral("LocationName")},
                    {QStringLiteral("Quantity In"), QStringLiteral("StockIn")},
                    {QStringLiteral("Quantity Out"), QStringLiteral("StockOut")},
                    {QStringLiteral("Unit"), QStringLiteral("Unit")},
                    {QStringLiteral("Rate"), QStringLiteral("Rate")},
                    {QStringLiteral("Gross Amount"), QStringLiteral("GrossAmt")},
                    {QStringLiteral("Discount"), QStringLiteral("DiscAmt")},
                    {QStringLiteral("Amt Excl. Tax"), QStringLiteral("ItemValue")},
                    {QStringLiteral("G.S.T."), QStringLiteral("Tax1Amt")},
                    {QStringLiteral("Amot Incl. Tax"), QStringLiteral("TotalInclTax")},
                    {QStringLiteral("Balance Quantity"), QStringLiteral("Balance")}},
        .totals = {{QStringLiteral("E"), QStringLiteral("TotalIn")},
                   {QStringLiteral("F"), QStringLiteral("TotalOut")},
                   {QStringLiteral("N"), QStringLiteral("Balance")}},
        .titleBox = QStringLiteral("IName"),
        .period = SheetPeriod::Ledger,
        .openingRow = {{QStringLiteral("D"), QStringLiteral("OBLbl1")}, {QStringLiteral("N"), QStringLiteral("OBLbl2")}},
    };
    return d;
}

const SheetDescription& StockBalancesSheet()
{
    static const SheetDescription d{
        .title = QStringLiteral("Inventory Balances"),
        .widths = {{QStringLiteral("A:A"), 10}, {QStringLiteral("B:B"), 40}, {QStringLiteral("C:I"), 12}},
        .columns = {{QStringLiteral("Item Code"), QStringLiteral("ItemCode")},
                    {QStringLiteral("Item Name"), QStringLiteral("ItemName")},
                    {QStringLiteral("Opening Balance"), QStringLiteral("OpBal")},
                    {QStringLiteral("Quantity In"), QStringLiteral("QtyIn")},
                    {QStringLiteral("Quantity Out"), QStringLiteral("QtyOut")},
                    {QStringLiteral("Closing Balance"), QStringLiteral("ClBal")},
                    {QStringLiteral("Unit"), QStringLiteral("Unit")},
                    {QStringLiteral("Cost"), QStringLiteral("ValuationCost2")},
                    {QStringLiteral("Value"), QStringLiteral("ItemValues")}},
        .totals = {{QStringLiteral("C"), QStringLiteral("TtlLbl")}, {QStringLiteral("I"), QStringLiteral("InvValLbl")}},
        .period = SheetPeriod::FromTo,
    };
    return d;
}

void ExportStockLedgerWindow(InventoryLedgers& w)
{
    ExportView v;
    v.view = &w.bin;
    v.periodBox = w.DateOpt.value();
    v.from = w.LedgerDt[0].value();
    v.to = w.LedgerDt[1].value();
    v.totals = {{QStringLiteral("IName"), w.IName.text()},       {QStringLiteral("OBLbl1"), w.OBLbl1.caption()},
                {QStringLiteral("OBLbl2"), w.OBLbl2.caption()},  {QStringLiteral("TotalIn"), w.TotalIn.text()},
                {QStringLiteral("TotalOut"), w.TotalOut.text()}, {QStringLiteral("Balance"), w.Balance.text()}};
    v.waitPic = &w.WaitPic;
    (void)StartExcelExport(ExportRunOf(w, w.frame().title, w.ExcelBttn), StockLedgerSheet(), v);
}

void ExportStockBalancesWindow(InventoryBalances& w)
{
    ExportView v;
    v.view = &w.ViewRst;
    v.from = w.BalDt[0].value();
    v.to = w.BalDt[1].value();
    v.totals = {{QStringLiteral("TtlLbl"), w.TtlLbl.caption()}, {QStringLiteral("InvValLbl"), w.InvValLbl.text()}};
    v.waitPic = &w.WaitPic;
    (void)StartExcelExport(ExportRunOf(w, w.frame().title, w.ExcelBttn), StockBalancesSheet(), v);
}

} // namespace reports
