#pragma once
// The account ledger window `AccLedgers` ("Accounts Ledgers"): the ledger lines of one account
// of the current company and year, in date order, with the running balance and its side, the
// totals and the closing balance; with "Period From" ticked only the lines of the period,
// opened by the balance brought forward from the earlier lines of the year.
//
// A child window of the main window, one instance. The trial balance and the balance lists
// open it for one account through Parent->AccCodeRef and Parent->BOpen: it then shows that
// account's ledger for the whole year at once. Print hands LedgerQry to the page layout
// "AccLedger" (app::ShowLayout), Excel to the export hook, "Print Multiple Ledgers" opens
// "PrintLedgers" by name.
//
// A run reads on the worker and shows the lines as they are read (ReportRun::startStream): the
// brought-forward sum from the per-day totals first, then the first screen of lines at once
// with their running balance, and the rest in parts; the buttons are off and the busy pointer
// shows until the last line is in. Then the totals are written and the print or the export of
// the lines on screen follows (the account's name, the period, the brought-forward line, the
// lines and the totals).

#include "reports/frame/CodePicker.h"
#include "reports/frame/ReportWindow.h"
#include "reports/rules/LedgerRows.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <array>
#include <optional>

namespace reports {

class AccLedgers : public ReportWindow {
    Q_OBJECT
public:
    AccLedgers();
    ~AccLedgers() override;

    // Starts the ledger of the account in ACodeTxt on the worker; on the window thread it
    // goes into LedgerQry and fills the grid, the brought-forward labels and the totals, and
    // `then` follows. A failing query names the failure and leaves the previous ledger on
    // screen. False when nothing started (a run is pending).
    bool LoadLedger(AfterRun then = AfterRun::Show);

    // The listed lines, read by the ledger layout and the export.
    db::Recordset LedgerQry;
    bool AListFocus = false;

    // ---- Controls (containers before their contents; the frame holds Heading, ViewBttn,
    //      PrintBttn, ExcelBttn and WaitPic) ----------------------------------------------------
    forms::Frame LedgerTotals;

    forms::Label AccLbl{QStringLiteral("Account")};
    forms::TextBox ACodeTxt;
    forms::TextBox Acc;
    forms::CheckBox DateOpt{QStringLiteral("Period From")};
    std::array<forms::DatePicker, 2> LedgerDt;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::CommandButton MultiBttn{QStringLiteral("Print Multiple Ledgers")};
    forms::Label TranType;
    forms::Label OBLbl1;
    forms::Label OBLbl2;
    forms::Label OBLbl3;
    forms::DataGrid LedgerGrid;
    forms::TextBox LTranNo;
    forms::TextBox LTranType;
    forms::Label TtlLbl;
    forms::TextBox TotalDr;
    forms::TextBox TotalCr;
    forms::TextBox Balance;
    forms::TextBox Status;

    forms::DataList AccCodeList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::DataControl AccCodes{QStringLiteral("AccCodes"), db::adLockReadOnly};
    forms::Timer IListTimer{200};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void ViewBttn_Click();
    void PrintBttn_Click();
    void ExcelBttn_Click();
    void MultiBttn_Click();
    void DateOpt_Click();
    void LedgerGrid_DblClick();

private:
    void layoutControls();
    bool refuseWithoutAccount(const QString& text);
    void clearBroughtForward();
    // The first rows a run read, on screen with the brought-forward balance; when every line is
    // in, the totals, then the print or the export.
    void showLedger(db::Recordset lines, std::optional<double> opening);
    void showTotals(const LedgerSums& totals);
    void afterLedger(AfterRun then);
    void exportLedger();

    CodePicker picker_;
};

} // namespace reports
