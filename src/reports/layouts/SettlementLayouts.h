#pragma once
// The page layouts of the settlement reports, registered by name with app::ShowLayout; their
// designs are layouts/<name>.json, 14550 (by invoice) and 14688 (by party) twips wide, printed
// landscape. Each starts through ReportHeader.h: the company, the title, the period line, which
// names the printing day whatever the window's period ("For The Period Ended On  " and today),
// "Totals  " with the currency symbol and the user line. Each prints its window's public
// recordset as the window holds it, one line a row, the grey band of headings and the page
// footer on every page, the sums once after the last line; the rows stay with the window.
//
//   SaleActivityInvoice      SaleActivityReportInvoice.SaleRealizeRptRst
//   PurchaseActivityInvoice  PurchaseActivityReportInvoice.PurchaseRealizeRptRst (the vendor's
//                            invoice number in the first column)
//   SaleActivityParty        SaleActivityReportParty.SaleActivityRptRst
//   PurchaseActivityParty    PurchaseActivityReportParty.PurchaseActivityRptRst
// Without its window a layout shows nothing.

#include "reports/rules/Aging.h"

#include "platform/report/Layout.h"

#include <QString>

namespace reports {

class SettlementByInvoice;
class SettlementByParty;

class SettlementLayout {
public:
    static QString NameOf(bool invoices, AgingSide side);
    // The layout as it opens over the window; throws report::Error without its design.
    static report::Layout Open(const SettlementByInvoice& window);
    static report::Layout Open(const SettlementByParty& window);
};

// Registers the four layouts.
void RegisterSettlementLayouts();

} // namespace reports
