#pragma once
// The job ledger window `JobLedgers` ("Job Ledgers"): the ledger lines of one job in the current
// company and year, on the income and expense accounts, with the running profit or loss
// (JobLedger.h), the debit and credit totals and the closing profit or loss. A child window of
// the main window, one instance.
//
// The job list holds every job, completed ones too; choosing one shows its customer, the person
// in charge, the estimated cost and the value of the work. Display and Print refuse while the
// list's text matches no job; otherwise the ledger is shown as it is read (ReportRun::startStream):
// its first lines replace JobLedgerQry at once, the rest join it while the worker reads on and
// works out the running profit part by part, the buttons off and the totals blank until the last
// line; then the totals, and for Print "JobLedger", which leaves the rows to the window.
// The window keeps the last ledger until the next run (choosing another job does not clear
// it). A double-click on a line opens its document (DrillDown).

#include "reports/frame/DrillDown.h"
#include "reports/frame/ReportWindow.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"

#include <array>

namespace reports {

class JobLedgers : public ReportWindow {
    Q_OBJECT
public:
    JobLedgers();
    ~JobLedgers() override;

    // Reads the ledger of the chosen job on the worker; then the print when `print`. False when
    // nothing started (a run is pending).
    bool ShowReport(bool print = false);

    db::Recordset JobRst;        // the job list
    db::Recordset JobLedgerQry;  // the lines on screen, read by the layout

    // ---- Controls (containers before their contents; the frame holds Heading, ViewBttn,
    //      PrintBttn and WaitPic) -------------------------------------------------------------
    forms::Frame LedgerTotals;

    forms::Label JobLbl{QStringLiteral("Job No. & Description")};
    forms::DataCombo JobList;
    forms::Label CustomerLbl{QStringLiteral("Customer Name")};
    forms::Label InchargeLbl{QStringLiteral("Job Incharge")};
    forms::Label CostLbl{QStringLiteral("Estimated Cost of Job")};
    forms::Label ValueLbl{QStringLiteral("Value of Job")};
    std::array<forms::TextBox, 4> JobTxt;
    forms::Label TranType;
    forms::DataGrid LedgerGrid;
    forms::TextBox LTranNo;
    forms::TextBox LTranType;
    forms::Label TtlLbl{QStringLiteral("Totals")};
    forms::TextBox TotalDr;
    forms::TextBox TotalCr;
    forms::TextBox Balance;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void JobList_Change();
    void ViewBttn_Click();
    void PrintBttn_Click();
    void LedgerGrid_DblClick();

private:
    void layoutControls();
    bool checkJob();
    LedgerControls lineControls();
    // The first lines of a run take the place of the last run's, the totals blank.
    void showLines(db::Recordset lines);
};

} // namespace reports
