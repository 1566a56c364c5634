#pragma once
// The balance sheet window `BalanceSheet` ("Balance Sheet"), shown modally: the balance sheet of
// the current company for the current year, to date or as on a chosen day, previewed through
// the page layout `BalSheet`.
//
// A run, each step in a later turn of the event loop:
//   1. View (`PreviewBttn`) fixes the report day and the revaluation bound, disables itself
//      and starts `Timer1` (800 ms);
//   2. `Timer1` revalues the item costs, rewrites the closing-stock document for the report
//      day and refills `TempBS` (one transaction), sets the heading and starts `Timer2`
//      (1500 ms);
//   3. `Timer2` opens `BSRptRst`, shows the layout and, when the preview closes, enables View.
// A failing step names the failure, stops both timers and enables View again.

#include "reports/ReportRun.h"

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
    ReportRun run_;
    bool step_ = false;
};

} // namespace reports
