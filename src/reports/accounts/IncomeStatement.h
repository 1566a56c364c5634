#pragma once
// The income statement window `IncomeStatement` ("Income Statement"), shown modally: the
// profit and loss of the current company for the year to date, up to a day, or for a period,
// previewed through the page layout `IncStatement`.
//
// A run, in this order:
//   1. View (`PreviewBttn`) refuses a period whose first day is after its last ("Invalid
//      Date"), disables itself and at once hands the run to the worker (ReportRun::startWork);
//   2. on the worker, in one transaction on its own handle: the item costs revalued over the
//      dates (for a period also the opening costs up to its first day), then the closing-stock
//      document for the last day rewritten with the stock value, or for a period with the
//      change of the stock value over it;
//   3. then, still on the worker, `PLSRst` is read for the period line's dates; on the window
//      thread the print step shows the layout and, when the preview closes, enables View.
// `Timer1` and `Timer2`, when enabled, start the worker's run and the print step on their own.
// A failing step names the failure, stops both timers and enables View again.

#include "reports/frame/ReportRun.h"
#include "reports/rules/Statements.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <array>

namespace reports {

class IncomeStatement : public forms::ModalWindow {
    Q_OBJECT
public:
    IncomeStatement();
    ~IncomeStatement() override;

    // The statement's dates for the chosen option (today for "To date").
    IncomeDates statementDates(const QDate& today) const;
    // The day the closing-stock document is dated on.
    QDate lastDay(const QDate& today) const;

    QString PLSPeriod;       // the layout's period line
    db::Recordset PLSRst;    // the print recordset, read by the layout

    forms::Frame PeriodFrame;
    forms::Label Label2{QStringLiteral("Income Statement")};
    std::array<forms::OptionButton, 3> Period;
    forms::DatePicker DateUpto;
    forms::DatePicker DateFrom;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::DatePicker DateTo;
    forms::CommandButton PreviewBttn{QStringLiteral("View")};
    forms::Timer Timer1{1000};
    forms::Timer Timer2{1000};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void Period_Click(int index);
    void PreviewBttn_Click();
    void Timer1_Timer();
    void Timer2_Timer();

private:
    int chosenPeriod() const;
    void prepare();        // the worker's run, the print recordset read with it
    void showStatement();  // the print step, the print recordset read here
    // Sets the period line and gives the dates the print recordset is read for.
    IncomeDates printDates();

    ReportRun run_;
    bool step_ = false;
};

} // namespace reports
