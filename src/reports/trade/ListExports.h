#pragma once
// The sheets of the sale and purchase lists (`SaleReport`, `PurchaseReport`) for ExcelExport:
// one document per row with its party, tax numbers and amounts, the totals boxes underneath.
// The Excel button's export writes the list its run has just read on screen into the workbook,
// on the worker (StartExcelExport).

#include "reports/frame/ExcelExport.h"

#include <QHash>
#include <QString>

namespace reports {

class SalePurchaseReport;
class SalePurchaseRegister;
class SalePurchaseParty;
class ItemReport;

const SheetDescription& SaleListSheet();
const SheetDescription& PurchaseListSheet();

// The texts of the seven totals boxes, as shown, by box name.
QHash<QString, QString> ListTotalTexts(const QString& tGr, const QString& tD, const QString& tEx,
                                       const QString& tGst, const QString& tSed, const QString& tFr,
                                       const QString& tIn);

// The ExportToExcel of SaleReport and PurchaseReport (set as SalePurchaseExport()): the list the
// Excel run has just rebuilt (ReportRst), with the window's "Period From" box and dates, its
// totals boxes and its wait picture, written on the worker. A click while its export is pending
// starts nothing.
void ExportSalePurchaseWindow(SalePurchaseReport& window);

// The ExportToExcel of the registers and of the summaries by party (set as
// SalePurchaseRegisterExport() and SalePurchasePartyExport()): the view the Excel run has just
// rebuilt (ReportRst), with the window's "Period From" box, dates and totals boxes, written on
// the worker (ExportRegister, ExportPartySummary).
void ExportRegisterWindow(SalePurchaseRegister& window);
void ExportPartySummaryWindow(SalePurchaseParty& window);
// The ExportToExcel of the item summaries (set as ItemReportExport()): the view the Excel run has
// just rebuilt, with the window's period and its total (ExportItemReport).
void ExportItemReportWindow(ItemReport& window);

} // namespace reports
