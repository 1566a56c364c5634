#pragma once
// The stock balances window `InventoryBalances` ("Inventory Balances"): for the current
// company and year, one line per item with its balance before the from-date, the quantities in
// and out up to the to-date, the closing balance, the unit, the unit cost and the value; for
// all items but services, one category (or one of its sub categories) or a range of codes,
// optionally one brand and the movements of one location.
//
// A run, in this order: Display, Print Quantities, Print Values or Excel checks the filters,
// disables the buttons and hands the period to the main window's costing (Parent->CostStartDate
// / CostEndDate, Parent->CostTimer, 100 ms) and ticks `Costing` at once (its 2000 ms interval
// is not waited for); the tick hands the run to the worker (ReportRun::startWork): a cost run still pending on the main
// window first, then the lines of the view. On the window thread the pending action follows:
// the view; the print into `StockBalances2` and its layout (StockBalRpt / StockBalRpt2
// grouped, StockBalRptRange / StockBalRptRange2 for a range), then the view; or the view and
// the export. ShowReport, PrintReport and PrintRangeReport do their step on the window thread. A failing step names the failure and enables the buttons again. A double-click on a
// line opens that item's ledger for the whole year (right 232).

#include "reports/frame/CodePicker.h"
#include "reports/frame/ReportWindow.h"
#include "reports/frame/StockCategories.h"
#include "reports/rules/StockBalances.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <array>

namespace reports {

class InventoryBalances : public ReportWindow, public ItemChoiceRows {
    Q_OBJECT
public:
    InventoryBalances();
    ~InventoryBalances() override;

    enum PendingAction { kNoAction = 0, kViewAction = 1, kPrintAction = 2, kExportAction = 3 };

    // The filters the controls hold now, with the session's company and year.
    StockBalanceFilter filter() const;

    // The view: the balances into the grid and the total value. False (the failure named) when
    // the query fails.
    bool ShowReport();
    // The print recordsets: grouped (all items or a category) or flat (a range).
    bool PrintReport();
    bool PrintRangeReport();

    db::Recordset StockBalances2;  // the rows of the last print, read by the layouts
    db::Recordset ViewRst;         // the lines on screen
    db::Recordset BrandRst;
    db::Recordset LocationRst;
    db::Recordset ItemCodeRst;
    int Pending = kNoAction;
    int PrintKind = 0;  // 0 quantities, 1 values
    bool RangeListFocus = false;

    // ---- Controls (the frame holds Heading, ViewBttn, ExcelBttn and WaitPic, the item choice
    //      AllOpt, SelectOpt, Cat, SubTypeOpt and SubList; the print buttons are the window's
    //      own). The three item options exclude each other. -----------------------------------
    forms::OptionButton RangeOpt{QStringLiteral("Range")};
    forms::Label FromLbl{QStringLiteral("From")};
    forms::TextBox CodeFrom;
    forms::TextBox AccFrom;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::TextBox CodeTo;
    forms::TextBox AccTo;
    forms::CheckBox SelectSub{QStringLiteral("Brand Name")};
    forms::DataCombo SubCat;
    forms::CheckBox LocationOpt{QStringLiteral("Location")};
    forms::DataCombo LocationList;
    forms::Label PeriodLbl{QStringLiteral("For Period From")};
    std::array<forms::DatePicker, 2> BalDt;
    forms::Label PeriodToLbl{QStringLiteral("To")};
    std::array<forms::CommandButton, 2> PrintBttn;  // quantities, values
    forms::DataGrid DetailGrid;
    forms::TextBox BalCode;
    forms::Label TtlLbl;
    forms::TextBox InvValLbl;

    forms::DataList InvCodeList;
    forms::TextBox InvCodeTxt;  // hidden: ItemCode of InvCodes' current row
    forms::DataControl InvCodes{QStringLiteral("InvCodes"), db::adLockReadOnly};
    forms::Timer IListTimer{200};
    forms::Timer Costing{2000};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    // After the item choice's own handlers: the range boxes off.
    void AllOpt_Click();
    void SelectOpt_Click();
    void RangeOpt_Click();
    void SelectSub_Click();
    void LocationOpt_Click();
    void ViewBttn_Click();
    void PrintBttn_Click(int index);
    void ExcelBttn_Click();
    void Costing_Timer();
    void DetailGrid_DblClick();

private:
    void layoutControls();
    // The checks of a run in their order; false when one refused.
    bool checkRun(bool print);
    // The costing hand-off, then the tick of `Costing` with the pending action.
    void handOff(int action);
    // A cost run the main window has not made yet is made now, before the balances read it.
    bool costsFirst();
    void applyRun(int action, db::Recordset lines);
    void showLines(db::Recordset lines);
    void ExportToExcel();

    CodePicker picker_;
    bool step_ = false;
};

} // namespace reports
