#pragma once
// The sheets of the party summaries (`SaleReportParty`, `PurchaseReportParty`), the sales and
// purchase registers (`SaleReportRegister`, `PurchaseReportRegister`) and the item reports
// (`SaleReportItem`, `PurchaseReportItem`) for ExcelExport, and their exports: each writes the
// window's view as its last run left it, with the values the window shows in its "Period From"
// box (SelectionOpt(3)), its dates (DateFrom, DateTo) and its totals boxes, on the worker
// (StartExcelExport): the window's busy bar and wait picture show and its Excel button is off
// meanwhile, and a failure is named titled as the window.
//
//   Party summaries: "... SUMMARY STATEMENT UNDER SECTION 26(5) OF THE SALES TAX ACT, 1990", one
//     row per party group (PartyCode2, Text1, Text2, Text5, Text4, TotInvoices, TotExTax, TotGST,
//     TotSED, TotCarriage, TotTrAmount), the totals TotInv, TotEx, TotGST, TotSED, TotFr, TotInc
//     in F to K.
//   Registers: "REGISTER OF SUPPLIES AND SALES ..." / "REGISTER OF PURCHASES ...", one row per
//     stock line (TranDate, DocNo or on purchases D1, Text1, Text5, Text4, ItemName, TotQty, Unit,
//     Rate, TotExAmt, Tax1Rate, TotGST, Tax2Rate, TotSED, TotInAmt), the totals TEx, TGST, TSED,
//     TIn in J, L, N and O. Column G takes the signed quantity the grid shows, so a return of 5
//     writes -5 beside its negated amounts.
//   Item reports: "ITEM SALE REPORT" / "ITEM PURCHASE REPORT", one row per item (ItemCode,
//     ItemName, Quantity, Unit, ItemValues, MinRate, MaxRate, AvgRate), the total Tot in E.
//
//   ExportRegister(RegisterSide::Sale, w.ReportRst,
//                  {.periodBox = w.Filters.SelectionOpt[PeriodBox].value(), .from = w.periodFrom(),
//                   .to = w.periodTo(), .totals = {{"TEx", w.TEx.text()}, {"TGST", w.TGST.text()}, ...}},
//                  ExportRunOf(w, caption, w.ExcelBttn), &w.WaitPic);

#include "reports/frame/ExcelExport.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/frame/ReportRun.h"

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QWidget>

namespace reports {

const SheetDescription& PartySummarySheet(RegisterSide side);
const SheetDescription& RegisterSheet(RegisterSide side);
const SheetDescription& ItemReportSheet(RegisterSide side);

// The view with what its window shows besides it (`shown`: its period box and dates, and its
// totals boxes' texts by the names of the sheet's totals), as the frame reads them (no wait
// picture).
ExportView TradeExportView(const db::Recordset& view, ExportView shown);

// The exports (each window's ExportToExcel): `run` is the window's run of its exports
// (ExportRunOf). False, and nothing started, while an export of the run is pending.
bool ExportPartySummary(RegisterSide side, const db::Recordset& view, ExportView shown, ReportRun& run,
                        QWidget* waitPic);
bool ExportRegister(RegisterSide side, const db::Recordset& view, ExportView shown, ReportRun& run,
                    QWidget* waitPic);
bool ExportItemReport(RegisterSide side, const db::Recordset& view, ExportView shown, ReportRun& run,
                      QWidget* waitPic);

} // namespace reports
