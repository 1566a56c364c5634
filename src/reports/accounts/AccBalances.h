#pragma once
// The trial balance window `AccBalances` ("Trial Balance"): the balances of the accounts of the
// current company and year for a period, all accounts, one main type, one sub type or a range
// of codes, in six columns (opening balance, debits, credits, closing balance) or two (the
// closing balance as a debit or a credit).
//
// A run, in this order:
//   1. Display, Print or Excel checks the filters, disables the buttons, sets the costing
//      period of the session (Parent->CostStartDate / CostEndDate) and at once hands the run
//      to the worker (ReportRun::startWork), the window showing its busy bar; a cost run the
//      main window still has pending (Parent->CostTimer) is made by this run instead;
//   2. on the worker, in one transaction on its own handle, the item costing of the period,
//      then the year's closing-stock document for the period's last day (so the costs are
//      written before the closing stock reads them); then both lists, read after it;
//   3. on the window thread, the view step fills both grids and their totals and enables the
//      buttons; for Excel it then hands over to the export; for Print it starts the print step
//      (`Timer2` grouped, `Timer3` range), so the layout opens with the totals of this run: the
//      print's rows are read on the worker, then go into PrintBalances and the layout shows
//      (AccBalRpt, AccBalRpt2, AccBalRptRange, AccBalRptRange2), which closes them.
// `Costing` and `Timer1`, when enabled, start the worker's run and the view step on their own.
// A failing step names the failure, stops the run's timers and enables the buttons again. A
// double-click on a row opens that account's ledger for the whole year.

#include "reports/frame/AccountChoice.h"
#include "reports/frame/CodePicker.h"
#include "reports/frame/ReportWindow.h"
#include "reports/rules/TrialBalance.h"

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

class AccBalances : public ReportWindow {
    Q_OBJECT
public:
    AccBalances();
    ~AccBalances() override;

    // The filter and period the controls hold now.
    TrialFilter filter() const;
    TrialPeriod period() const;
    void enableAccountChoice(bool select, bool range);

    // The view step's work: both lists and their totals. False (the failure named) when a
    // query fails.
    bool ShowBalances();

    db::Recordset PrintBalances;  // the rows of the last print, read by the layouts
    db::Recordset MainTypeRst;    // the main types behind Acc
    db::Recordset BalancesRst;    // the 6-column list
    db::Recordset BalancesRst2;   // the 2-column list
    bool ViewOnly = true;         // the run was started by Display or Excel
    bool ExportPending = false;   // Excel: the view step ends in the export
    bool RangeListFocus = false;

    // ---- Controls (containers before their contents; the frame holds Heading, ViewBttn,
    //      PrintBttn, ExcelBttn and WaitPic). The three account options exclude each other. ---
    forms::Frame TrialFrame;
    forms::Frame LedgerTotals;
    forms::Frame LedgerTotals2;

    forms::OptionButton AllOpt{QStringLiteral("All Accounts")};
    forms::OptionButton SelectOpt{QStringLiteral("Main Account Type")};
    forms::OptionButton RangeOpt{QStringLiteral("Range")};
    forms::DataCombo Acc;
    forms::CheckBox SubTypeOpt{QStringLiteral("Sub Type")};
    forms::DataCombo SubList;
    forms::Label FromLbl{QStringLiteral("From")};
    forms::TextBox CodeFrom;
    forms::TextBox AccFrom;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::TextBox CodeTo;
    forms::TextBox AccTo;
    std::array<forms::OptionButton, 2> TrialOpt;
    forms::Label PeriodLbl{QStringLiteral("For Period From")};
    std::array<forms::DatePicker, 2> BalDt;
    forms::Label PeriodToLbl{QStringLiteral("To")};
    forms::DataGrid DetailGrid;
    forms::DataGrid DetailGrid2;
    forms::TextBox BalCode;
    forms::TextBox BalCode2;
    forms::Label TtlLbl;
    forms::TextBox OpenBalance;
    forms::TextBox TotalDr;
    forms::TextBox TotalCr;
    forms::TextBox CloseBalance;
    forms::Label TtlLbl2{QStringLiteral("Totals")};
    forms::TextBox TDr;
    forms::TextBox TCr;

    forms::DataList AccCodeList;
    forms::TextBox ACodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::DataControl AccCodes{QStringLiteral("AccCodes"), db::adLockReadOnly};
    forms::DataControl SubRst{QStringLiteral("SubRst"), db::adLockReadOnly,
                              db::Sql("SELECT Level2ID, L2AccName, TypeID from acclevel2 where typeid=0")};
    forms::Timer IListTimer{200};
    forms::Timer Costing{2000};
    forms::Timer Timer1{1000};
    forms::Timer Timer2{1000};
    forms::Timer Timer3{1000};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void AllOpt_Click();
    void SelectOpt_Click();
    void RangeOpt_Click();
    void Acc_Change();
    void SubTypeOpt_Click();
    void TrialOpt_Click(int index);
    void ViewBttn_Click();
    void PrintBttn_Click();
    void ExcelBttn_Click();
    void Costing_Timer();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void DetailGrid_DblClick();
    void DetailGrid2_DblClick();

private:
    void layoutControls();
    AccountChoiceBoxes accountChoice();
    // The checks of Display, Print and Excel, then the costing hand-off.
    void startRun(bool viewOnly, bool exportPending, bool print);
    // Hands the run (costs, closing stock, both lists) to the worker.
    void UpdateClosingStock();
    void showBalances(db::Recordset six, db::Recordset two);
    // After the lists are shown: the buttons on, then the export or the print step.
    void endViewStep();
    void ExportToExcel();
    void openLedger(const QString& code);
    void printBalances(const db::Sql& rows, const QString& layout);

    CodePicker picker_;
    bool printStep_ = false;
    bool viewStep_ = false;
    bool printPending_ = false;
};

} // namespace reports
