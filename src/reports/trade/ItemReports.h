#pragma once
// The item sales and purchases summaries, `SaleReportItem` ("Item Sale Summary") and
// `PurchaseReportItem` ("Item Purchase Summary"): per item of the selected documents its
// quantity and amount net of returns with its lowest, highest and average line rate
// (ItemReportRules.h), on the register filter panel with the item category and sub-category
// boxes, and the total amount under the grid. No row of the grid opens a document.
//
// The window opens showing the whole year (Form_Load ends with ShowReport). Display checks the
// filters (sales 8, 9, 2, 0, 6, 7, 4, 5, 1; purchases 2, 0, 1) and runs the view on the worker;
// Print makes the same checks with the print wording, sets Parent->SaleOrPurchase (3 or 1) and
// reads the three-level print command (PrintReport) into Parent->DetailRepRst and the view in
// one run, then shows "SalePurchItems", which closes the print rows; Excel makes the checks
// without the category boxes, runs the view and hands the window to ItemReportExport() (the
// wait picture showing meanwhile). The view is shown as it is read: its first items at once
// (SplitItemReport), replacing ViewRst with the grid bound to them and Tot blank, the rest
// joining them; the total is added on the worker and Tot shows it after the last row, then the
// print or the export follows. A failing query names the failure and leaves the rows read so
// far on screen; a second click while a run is pending starts nothing.

#include "reports/frame/RegisterFilters.h"
#include "reports/frame/ReportWindow.h"
#include "reports/rules/ItemReportRules.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"

#include <functional>

namespace reports {

class ItemReport;
// The spreadsheet export of the window on screen (ExportToExcel); empty until its owner sets
// it, and then the export says it is not available.
std::function<void(ItemReport&)>& ItemReportExport();

class ItemReport : public ReportWindow {
    Q_OBJECT
public:
    ~ItemReport() override;

    RegisterSide side() const { return Filters.instance().side; }
    bool sale() const { return side() == RegisterSide::Sale; }

    // What the panel holds now, for the view and the print.
    ItemReportFilter filter() const;
    // Starts the view with the panel's filters on the worker, shown as it is read; Tot is filled
    // after the last row, and `then` follows. False when nothing started (a run is pending).
    bool ShowReport(AfterRun then = AfterRun::Show);
    // The same run with the print command as well: its rows go into Parent->DetailRepRst
    // before the view's, and the layout "SalePurchItems" follows.
    bool PrintReport();
    // Tot: the rows' total amount.
    void ShowTotals(double total);
    // Hands the window to ItemReportExport(), or says the export is not available.
    void ExportToExcel();

    // The period the report covers: ticked box 3 with DateFrom and DateTo.
    bool periodTicked() const { return Filters.ticked(PeriodBox); }
    QDate periodFrom() const { return Filters.DateFrom.value(); }
    QDate periodTo() const { return Filters.DateTo.value(); }

    // The rows on screen (also read by the export).
    db::Recordset ViewRst;

    // ---- Controls (the frame holds ViewBttn, PrintBttn, ExcelBttn and WaitPic; the filter
    //      panel carries the heading) --------------------------------------------------------
    RegisterFilterPanel Filters;
    forms::DataGrid DetailGrid;
    forms::Frame DetailTotals;
    forms::Label TotLbl{QStringLiteral("Totals")};
    forms::TextBox Tot;

protected:
    explicit ItemReport(RegisterSide side);

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void ViewBttn_Click();
    void PrintBttn_Click();
    void ExcelBttn_Click();

private:
    void layoutControls();
    bool checkFilters(ItemReportButton button);
    void showRows(db::Recordset rows);
};

class SaleReportItem : public ItemReport {
    Q_OBJECT
public:
    SaleReportItem();
};

class PurchaseReportItem : public ItemReport {
    Q_OBJECT
public:
    PurchaseReportItem();
};

} // namespace reports
