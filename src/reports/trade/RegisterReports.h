#pragma once
// The sale and purchase reports by document, `SaleReport` ("Sale Report") and
// `PurchaseReport`: one row per posted, not cancelled document of the session's company and
// year, of the chosen invoice kinds and always the returns, returns with every amount negated
// in the query; filtered by the ticked boxes of the register filter panel; totals under the
// grid. Print groups the same documents by type into Parent->DetailRepRst for the page layout
// "SalePurch"; Excel runs the view and then ExportToExcel.
//
// The queries are plain functions of the filter values, so that tests and the benchmark run
// them without a window. Every value is bound, the department name included. A run (the
// window's opening, Display, Print, Excel) reads on the worker and shows the rows as they are
// read (ReportRun::startStream): for Print the grouped documents first, then the first screen of
// the view at once and the rest in parts; the buttons are off and the busy pointer shows until
// the last row is in (for Excel the wait picture too). Then the totals are written and the print
// layout or the export follows.
//
// Sale side: types 31, 32, 35 (35 negated); the customer (PartyCode2) must be an account;
// ordered by date and serial number. Purchase side: types 21, 22, 25 (25 negated); the vendor
// code need not be an account; ordered by date and vendor invoice number (text).

#include "reports/frame/RegisterFilters.h"
#include "reports/frame/ReportWindow.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"

#include <functional>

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
// Sums over every row, the rows' current position not moved; Null counts 0.
SalePurchaseTotals SumSalePurchaseTotals(const db::Recordset& rows);
// The same sums gone on with more rows (a view read in parts, each part in its turn).
void AddSalePurchaseTotals(SalePurchaseTotals& totals, const db::Recordset& rows);

class SalePurchaseReport;
// The spreadsheet export of the window on screen (ExportToExcel); empty until its owner sets it.
std::function<void(SalePurchaseReport&)>& SalePurchaseExport();

class SalePurchaseReport : public ReportWindow {
    Q_OBJECT
public:
    explicit SalePurchaseReport(RegisterSide side);
    ~SalePurchaseReport() override;

    RegisterSide side() const { return Filters.instance().side; }

    // Starts the view with the panel's filters on the worker; on the window thread the rows
    // replace ReportRst, the grid and the hidden boxes are bound to them, the totals are
    // written, and `then` follows. A failing query names the failure and leaves the last rows
    // on screen. False when nothing started (a run is pending).
    bool ShowReport(AfterRun then = AfterRun::Show);
    // The totals boxes.
    void ShowTotals(const SalePurchaseTotals& totals);
    // The same run with the print command as well: its rows go into Parent->DetailRepRst
    // before the view's, and the layout "SalePurch" follows.
    bool PrintReport();
    // Hands the window to SalePurchaseExport() when set.
    void ExportToExcel();

    // The rows on screen (also read by the drill-down and the export).
    db::Recordset ReportRst;
    // The period the report covers: ticked box 3 with DateFrom and DateTo.
    bool periodTicked() const { return Filters.ticked(PeriodBox); }
    QDate periodFrom() const { return Filters.DateFrom.value(); }
    QDate periodTo() const { return Filters.DateTo.value(); }

    // ---- Controls (the frame holds ViewBttn, PrintBttn, ExcelBttn and WaitPic; the filter
    //      panel carries the heading) --------------------------------------------------------
    RegisterFilterPanel Filters;
    forms::DataGrid DetailGrid;
    forms::TextBox LTranNo;
    forms::TextBox LTranType;
    forms::Frame DetailTotals;
    forms::Label TotLbl{QStringLiteral("Totals")};
    forms::TextBox TGr;
    forms::TextBox TD;
    forms::TextBox TEx;
    forms::TextBox TGST;
    forms::TextBox TSED;
    forms::TextBox TFr;
    forms::TextBox TIn;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void ViewBttn_Click();
    void PrintBttn_Click();
    void ExcelBttn_Click();

private:
    void layoutControls();
    void unbindRows();
    bool startRun(AfterRun then);
    void showRows(db::Recordset rows);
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
