#pragma once
// The balance sheet window `BalanceSheet` ("Balance Sheet"), shown modally: the balance sheet of
// the current company for the current year, to date or as on a chosen day, previewed through
// the page layout `BalSheet`.
//
// A run, in this order:
//   1. View (`PreviewBttn`) fixes the report day and the revaluation bound, disables itself,
//      sets the heading and at once hands the run to the worker (ReportRun::startWork);
//   2. on the worker, in one transaction on its own handle: the item costs revalued, then the
//      closing-stock document for the report day rewritten, then `TempBS` refilled;
//   3. then, still on the worker, `BSRptRst` is read; on the window thread the print step
//      shows the layout and, when the preview closes, enables View.
// `Timer1` and `Timer2`, when enabled, start the worker's run and the print step on their own.
// A failing step names the failure, stops both timers and enables View again.

#include "reports/frame/ReportRun.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <array>

namespace reports {

class BalanceSheet : public forms::ModalWindow {
    Q_OBJECT
public:
    BalanceSheet();
    ~BalanceSheet() override;

    QDate ReportDate;           // the day the stock is valued and the closing document dated
    QDate RevaluationBound;     // the last day of the inward lines the costs are taken over
    QString BalOnDate;          // the layout's heading, "As On  " and the day
    db::Recordset BSRptRst;     // the print recordset, read by the layout

    forms::Frame PeriodFrame;
    forms::Label Label2{QStringLiteral("Balance Sheet")};
    std::array<forms::OptionButton, 2> Period;
    forms::DatePicker DateOn;
    forms::CommandButton PreviewBttn{QStringLiteral("View")};
    forms::Timer Timer1{800};
    forms::Timer Timer2{1500};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void Period_Click(int index);
    void PreviewBttn_Click();
    void Timer1_Timer();
    void Timer2_Timer();

private:
    void prepare();    // the worker's run
    void showSheet();  // the print step, the print recordset read here
    ReportRun run_;
    bool step_ = false;
};

} // namespace reports
