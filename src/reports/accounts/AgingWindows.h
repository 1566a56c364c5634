#pragma once
// The aging windows: `AgingDebtors` ("Accounts Receivables Aging") and `AgingCreditors`
// ("Accounts Payables Aging"), one frame on two sides (Aging.h gives the rows). Child windows
// of the main window, one instance each.
//
// Load lists every open invoice of all parties at once; Display and Print run the aging again
// (on the worker) for all parties or the one chosen and, on the receivables side, the
// customers of the chosen account manager. The rows are shown as they are read, the first
// days' at once (SplitAgingDays), each part aged and added to the totals on the worker; the
// buttons stay off and the totals blank until the last row is in. The grid shows the
// buckets of the chosen gap (10 or 30 days); switching the gap shows the other columns and
// totals of the same rows without a new run. Print runs the aging, sets
// Parent->SaleOrPurchase (4 receivables, 2 payables) and shows "AgingReport10" or
// "AgingReport30". The grid opens no document.

#include "reports/rules/Aging.h"
#include "reports/frame/CodePicker.h"
#include "reports/frame/ReportWindow.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <QWidget>

#include <array>
#include <functional>

namespace reports {

class AgingWindow : public ReportWindow {
    Q_OBJECT
public:
    explicit AgingWindow(AgingSide side);
    ~AgingWindow() override;

    AgingSide side() const { return side_; }
    AgingFilter filter() const;
    // Runs the aging on the worker into Aging, shown as it is read, then the totals; `then`
    // runs after the last row is in. False when a run is pending.
    bool ShowReport(std::function<void()> then = {});

    // The rows on screen, read by the layouts.
    db::Recordset Aging;
    db::Recordset EmpRst;
    bool AListFocus = false;

    // ---- Controls (containers before their contents; the frame holds ViewBttn and PrintBttn) ---
    QWidget PartyOptions;  // holds the two party options, which exclude each other
    forms::Frame GapFrame;
    forms::Frame LedgerTotals;

    forms::Label Label5;
    forms::OptionButton AllOpt;
    forms::OptionButton SelectOpt;
    forms::TextBox ACodeTxt;
    forms::TextBox Acc;
    forms::CheckBox SelectionOpt{QStringLiteral("Employee")};  // box 1, "SelectionOpt[1]" (receivables)
    forms::DataCombo EmployeeList;
    std::array<forms::OptionButton, 2> GapOpt;
    forms::DataGrid Grid;
    forms::Label TtlLbl;
    std::array<forms::TextBox, 9> T;  // T1 to T9: T[0] is T1

    forms::DataList AccCodeList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::DataControl AccCodes{QStringLiteral("AccCodes"), db::adLockReadOnly};
    forms::Timer AListTimer{200};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void AllOpt_Click();
    void SelectOpt_Click();
    void SelectionOpt_Click(int index);
    void GapOpt_Click(int index);
    void ViewBttn_Click();
    void PrintBttn_Click();

private:
    void layoutControls();
    // The checks of Display and Print; false (one message shown) when one fails.
    bool checks(bool print);
    void showGap(bool thirtyDays);
    // The first rows of a run take the place of the last run's, the totals blank.
    void showRows(db::Recordset rows);
    void showTotals(const AgingTotals& totals);

    AgingSide side_;
    CodePicker picker_;
};

class AgingDebtors : public AgingWindow {
    Q_OBJECT
public:
    AgingDebtors();
};

class AgingCreditors : public AgingWindow {
    Q_OBJECT
public:
    AgingCreditors();
};

} // namespace reports
