#pragma once
// The sale and purchase reports by document, `SaleReport` ("Sale Report") and
// `PurchaseReport`: one row per posted, not cancelled document of the session's company and
// year, of the chosen invoice kinds and always the returns, returns with every amount negated
// in the query; filtered by the ticked boxes of the register filter panel; totals under the
// grid. Print groups the same documents by type into Parent->DetailRepRst for the page layout
// "SalePurch"; Excel runs the view and then ExportToExcel.
//
// The queries are plain functions of the filter values (RegisterQueries.h), so that tests and
// the benchmark run them without a window. Every value is bound, the department name included.
// The window is a configuration of the register window frame (RegisterWindow.h): a run (the
// window's opening, Display, Print, Excel) reads on the worker, for Print the grouped
// documents first, and shows the view as it is read, its first screen at once and the rest in
// parts; the buttons are off and the busy pointer shows until the last row is in (for Excel the
// wait picture too). Then the totals are written and the print layout or the export follows. A
// double-click on a row opens its document.
//
// Sale side: types 31, 32, 35 (35 negated); the customer (PartyCode2) must be an account;
// ordered by date and serial number. Purchase side: types 21, 22, 25 (25 negated); the vendor
// code need not be an account; ordered by date and vendor invoice number (text).

#include "reports/frame/RegisterFilters.h"
#include "reports/frame/RegisterWindow.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"

#include <functional>
#include <vector>

namespace reports {

// The conditions of the ticked boxes, in the report's order (sale: 2, 0, 6, 7, 4, 5, 1, 3;
// purchase: 2, 0, 1, 3).
db::Sql SalePurchaseFilterSql(RegisterSide side, const RegisterFilterValues& filters);
// The view query of ReportRst.
db::Sql SalePurchaseViewSql(RegisterSide side, const RegisterFilterValues& filters, int companyId, int fyId);
// The print command: one parent row per listed type (TranType, TypeName), each with its
// chapter `Details` of that type's documents in the view's order.
db::Sql SalePurchasePrintSql(RegisterSide side, const RegisterFilterValues& filters, int companyId, int fyId);

// The seven sums of the signed amount columns, in the order of the totals boxes.
struct SalePurchaseTotals {
    double gross = 0;     // TotGross    -> TGr
    double discount = 0;  // TotDiscount -> TD
    double exTax = 0;     // TotExTax    -> TEx
    double gst = 0;       // TotGST      -> TGST
    double sed = 0;       // TotSED      -> TSED
    double carriage = 0;  // TotCarriage -> TFr
    double amount = 0;    // TotAmount   -> TIn
};
// Sums over a clone, so the rows' current position does not move; Null counts 0.
SalePurchaseTotals SumSalePurchaseTotals(const db::Recordset& rows);

class SalePurchaseReport;
// The spreadsheet export of the window on screen (ExportToExcel); empty until its owner sets it.
std::function<void(SalePurchaseReport&)>& SalePurchaseExport();

class SalePurchaseReport : public RegisterWindow {
    Q_OBJECT
public:
    explicit SalePurchaseReport(RegisterSide side);
    ~SalePurchaseReport() override;

    // The totals boxes.
    void ShowTotals(const std::vector<double>& sums) override;
    void ShowTotals(const SalePurchaseTotals& totals);
    // Hands the window to SalePurchaseExport(); says so when it is not set.
    void ExportToExcel() override;

    // ---- Controls: the totals boxes under their columns (the frame holds the rest) --------
    forms::TextBox TGr;
    forms::TextBox TD;
    forms::TextBox TEx;
    forms::TextBox TGST;
    forms::TextBox TSED;
    forms::TextBox TFr;
    forms::TextBox TIn;

private:
    void layoutControls();
};

class SaleReport : public SalePurchaseReport {
    Q_OBJECT
public:
    SaleReport();
};

class PurchaseReport : public SalePurchaseReport {
    Q_OBJECT
public:
    PurchaseReport();
};

} // namespace reports
