#pragma once
// The sheets of the sale and purchase lists (`SaleReport`, `PurchaseReport`) for ExcelExport:
// one document per row with its party, tax numbers and amounts, the totals boxes underneath.
//
//   ExportSaleList(ViewRst, {SelectionOpt[3].value(), DateFrom.value(), DateTo.value()},
//                  ListTotalTexts(TGr.text(), TD.text(), ...), &WaitPic);

#include "reports/ExcelExport.h"

#include "platform/db/Recordset.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QWidget>

namespace reports {

class SalePurchaseReport;

const SheetDescription& SaleListSheet();
const SheetDescription& PurchaseListSheet();

// The period the window's "Period From" box and date pickers hold.
struct ListExportPeriod {
    int periodBox = 0;  // 0 unticked, 1 ticked, 2 grey
    QDate from;
    QDate to;
};

// The texts of the seven totals boxes, as shown, by box name.
QHash<QString, QString> ListTotalTexts(const QString& tGr, const QString& tD, const QString& tEx,
                                       const QString& tGst, const QString& tSed, const QString& tFr,
                                       const QString& tIn);

// The Excel button's export, after the filter checks and ShowReport: the view on screen into
// a new workbook opened with the desktop's program. Silent; false when it did not open.
bool ExportSaleList(const db::Recordset& view, const ListExportPeriod& period,
                    const QHash<QString, QString>& totals, QWidget* waitPic = nullptr);
bool ExportPurchaseList(const db::Recordset& view, const ListExportPeriod& period,
                        const QHash<QString, QString>& totals, QWidget* waitPic = nullptr);

// The ExportToExcel of SaleReport and PurchaseReport (set as SalePurchaseExport()): the
// window's rows on screen, its "Period From" box and dates, its totals boxes, its wait picture.
void ExportSalePurchaseWindow(SalePurchaseReport& window);

} // namespace reports
