#pragma once
// RegisterWindow: the frame of the report windows that list sale and purchase documents, or
// receipts and payments, under the register filter panel (the report by document, the
// registers, the summary by party, the receipt and payment lists). A window of it is a
// configuration: its side, its list (view query, print command, the fields its totals add,
// its page layout, the document types a row opens) and its columns and totals boxes; the frame
// owns what they share:
//
//   - the filter panel with the Display, Print and Excel buttons beside it, the grid under
//     them and the totals panel under the grid, the window scrolling when it is wider than the
//     main window's work area;
//   - the load (the panel's lists and default period, then the report with no filter) and the
//     unload (the panel's recordsets, then ReportRst);
//   - the run: the panel's checks, then on the worker the print command when Print asks for
//     it, and the view shown as it is read (ReportWindow::startViewStream): its first screen of rows
//     goes into ReportRst at once, the grid and the hidden LTranNo / LTranType are bound to it
//     and the totals boxes are blank; the rest joins ReportRst in parts while the totals are
//     added on the worker. The buttons are off and the busy pointer shows until the last row
//     is in; then the totals are written, the print rows go into Parent->DetailRepRst and the
//     layout or the export follows, so both cover the whole view. A failing query names the
//     failure and leaves the rows read so far (or, before any, the last run's) on screen; so
//     does Excel on a view with more rows than its sheet holds, refused before they are read;
//   - Print: on a window with a print command Parent->SaleOrPurchase becomes 3 (sale side) or
//     1 (purchase side) first; a window without one reruns the view and shows its layout over
//     its own rows, which the layout does not close;
//   - the double-click on a row: the drill-down into its document over the window's types.
//
//   SalePurchaseRegister::SalePurchaseRegister(RegisterSide side)
//       : RegisterWindow(side == RegisterSide::Sale ? "SaleReportRegister" : "PurchaseReportRegister",
//                        {.view = RegisterViewSql, .print = RegisterPrintSql, .totals = RegisterTotalFields(),
//                         .layout = "SalePurchDetail", .drillTypes = {31, 32, 35}})
//   { layoutRegister(columns, {{&TEx, 8}, ...}); }

#include "reports/frame/DrillDown.h"
#include "reports/frame/GridTotals.h"
#include "reports/frame/RegisterFilters.h"
#include "reports/frame/ReportWindow.h"
#include "reports/rules/RegisterQueries.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

namespace reports {

// What a report's queries read of the panel: the ticked filters' values, the invoice kind and
// the session's company and year.
RegisterConditions ConditionsOf(const RegisterFilterValues& filters);
TradeQuery TradeQueryOf(RegisterSide side, const RegisterFilterValues& filters, int companyId, int fyId);

// The report of a window.
struct RegisterList {
    std::function<db::Sql(const TradeQuery&)> view;
    // The print command into Parent->DetailRepRst; empty: Print shows the layout over ReportRst.
    std::function<db::Sql(const TradeQuery&)> print;
    QStringList totals;      // the fields of the view its totals add, in the order of the boxes
    QString layout;          // the page layout Print shows
    QList<int> drillTypes;   // the document types a double-click opens; empty: none
    // The view is in date order: a run reads its first days apart from the rest
    // (SplitTradeQuery), so that they come at once.
    bool byDate = false;
    // The sheet the Excel button writes (windows with one): the run it starts counts the view's
    // rows first and refuses, before reading them, a view too long for it; the table that bounds
    // the view's rows spares the count while the sheet holds as many (CheckExportRows).
    const SheetDescription* exportSheet = nullptr;
    ExportRowBound exportBound;
    // The rows of the first part of a run (ViewStream::firstRows).
    int firstRows = RowStream().firstRows;
};

class RegisterWindow;
// The loaded register window of that name ("SaleReport"); nullptr when it is not open.
RegisterWindow* LoadedRegisterWindow(const QString& name);

class RegisterWindow : public ReportWindow {
    Q_OBJECT
public:
    ~RegisterWindow() override;

    RegisterSide side() const { return Filters.instance().side; }

    // Starts the view with the panel's filters on the worker, then `then`. False when nothing
    // started (a run is pending).
    bool ShowReport(AfterRun then = AfterRun::Show);
    // The print command (when the window has one) and the view, then the layout.
    bool PrintReport();
    // The totals boxes, from the sums of the list's total fields in their order.
    virtual void ShowTotals(const std::vector<double>& sums) = 0;
    // The spreadsheet export of the rows on screen (windows with an Excel button).
    virtual void ExportToExcel() {}

    // The query of the view for the panel's filters now (what the export runs again).
    TradeQuery tradeQuery() const;
    db::Sql viewQuery() const;
    const RegisterList& list() const { return list_; }
    // The document types the double-click opens, with their rights and windows.
    QList<DrillEntry> drillMap() const;

    // The rows on screen (also read by the drill-down, the export and the voucher layouts).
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

protected:
    RegisterWindow(const char* window, RegisterList list);

    // The panel with the buttons beside it, the grid of `columns` under them (as wide as its
    // columns, `gridHeight` high) and the totals boxes under their columns, each showing 0;
    // then the handlers are connected. The window names its boxes on DetailTotals first.
    void layoutRegister(const QList<forms::ColumnDef>& columns, std::initializer_list<GridTotal> totals,
                        int gridHeight = 5400);
    // The boxes' texts, each sum in `format`.
    static void WriteTotals(const std::vector<double>& sums, std::initializer_list<forms::TextBox*> boxes,
                            const char* format = kRegisterTotalAmount);
    // The layout after a Print run: the print command's rows are in Parent->DetailRepRst, the
    // view's in ReportRst.
    virtual void showLayout();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void ViewBttn_Click();
    void PrintBttn_Click();
    void ExcelBttn_Click();
    void DetailGrid_DblClick();

private:
    void unbindRows();
    void showRows(db::Recordset rows);

    RegisterList list_;
    std::vector<forms::TextBox*> totalBoxes_;  // blank while a run's rows are being read
};

} // namespace reports
