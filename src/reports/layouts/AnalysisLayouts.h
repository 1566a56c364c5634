#pragma once
// The page layouts of the item analyses and item summaries, registered by name with
// app::ShowLayout; their designs are layouts/<name>.json. Each starts through ReportHeader.h
// with its row of the instance table; the mode of Parent->SaleOrPurchase chooses its window:
//
//   PurchSaleAnalysis  the lines of one analysis window (1 InventoryPurchAnalysis, 3
//                      InventorySaleAnalysis, 5 ServicesAnalysis): the title, the party
//                      heading and the first column (D1 on purchases, the reference on sales)
//                      of the mode (AnalysisLayoutFor), the period of the window's "Period
//                      From", "Totals  " and the currency over the sums (no rate total);
//                      landscape; the rows stay with the window; PrintByLbl stays empty.
//                      Another mode keeps the design's texts and prints an empty page.
//   SalePurchItems     the grouped item summary of Parent->DetailRepRst (1 PurchaseReportItem,
//                      3 SaleReportItem): a heading per category, per sub category its heading,
//                      column headings, items and a caption-less sub-total, a "Gross Total"
//                      per category, the "Grand Total" of the amounts at the end; landscape;
//                      closes Parent->DetailRepRst when its preview closes (nothing when it is
//                      closed already).

#include "reports/rules/SaleAnalysisRules.h"

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

#include <QDate>

namespace reports {

class InventorySaleAnalysis;
class ItemReport;

class PurchSaleAnalysis {
public:
    static constexpr const char* kName = "PurchSaleAnalysis";
    static constexpr const char* kDesign = ":/layouts/PurchSaleAnalysis.json";
    static db::Sql Query(const app::LayoutArgs& args);
    // The layout in `mode` over the window's lines (none: no rows); throws report::Error
    // without its design.
    static report::Layout Open(int mode, const InventorySaleAnalysis* window, const QDate& today = QDate::currentDate());
    static bool Show(const app::LayoutArgs& args);
};

class SalePurchItems {
public:
    static constexpr const char* kName = "SalePurchItems";
    static constexpr const char* kDesign = ":/layouts/SalePurchItems.json";
    static db::Sql Query(const app::LayoutArgs& args);
    // The layout in `mode` over Parent->DetailRepRst, the period from the window (none: an
    // empty period line).
    static report::Layout Open(int mode, const ItemReport* window, const QDate& today = QDate::currentDate());
    static bool Show(const app::LayoutArgs& args);
};

// Registers both layouts.
void RegisterAnalysisLayouts();

} // namespace reports
