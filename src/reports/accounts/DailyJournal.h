#pragma once
// The day book `DailyJournal` ("Journal Report"): every ledger line of the documents dated
// within the range, posted or not, cancelled or not, in document order (DayBook.h), with the
// totals of the debit and credit columns. A child window of the main window, one instance.
//
// It opens empty, with today in both pickers when today lies within the year and the year's
// first and last day otherwise. Display runs the day book on the worker, shown as it is read:
// its first screen of lines at once, the rest joining the grid while the worker reads on and
// sums the debits and credits (the buttons off and the totals blank until the last line); Print
// runs it for the dates the pickers hold and then shows "GJ" over the whole day book, which
// leaves the rows to the window. A double-click on a line opens its document (DrillDown, from
// the hidden LTranNo and LTranType of the current row); an empty grid opens nothing.

#include "reports/frame/DrillDown.h"
#include "reports/frame/ReportWindow.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"

#include <array>
#include <functional>

namespace reports {

class DailyJournal : public ReportWindow {
    Q_OBJECT
public:
    DailyJournal();
    ~DailyJournal() override;

    // Runs the day book on the worker into GJQry, shown as it is read, and fills the totals;
    // `then` runs after the last row is in. False when a run is pending.
    bool ShowReport(std::function<void()> then = {});

    // The lines on screen, read by the layout.
    db::Recordset GJQry;

    // ---- Controls (containers before their contents; the frame holds Heading, ViewBttn and
    //      PrintBttn) -----------------------------------------------------------------------------
    forms::Frame LedgerTotals;

    forms::Label FromLbl{QStringLiteral("For Period From")};
    std::array<forms::DatePicker, 2> LedgerDt;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::Label TranType;
    forms::DataGrid GJGrid;
    forms::TextBox LTranNo;
    forms::TextBox LTranType;
    forms::Label TtlLbl;
    forms::TextBox TotalDr;
    forms::TextBox TotalCr;

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void ViewBttn_Click();
    void PrintBttn_Click();
    void GJGrid_DblClick();

private:
    void layoutControls();
    LedgerControls lineControls();
    // The first lines of a run take the place of the last run's.
    void showLines(db::Recordset lines);
};

} // namespace reports
