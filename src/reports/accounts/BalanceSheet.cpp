#include "reports/accounts/BalanceSheet.h"

#include "reports/layouts/StatementLayouts.h"
#include "reports/rules/Statements.h"

#include "app/Parent.h"
#include "app/SharedLists.h"

#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

namespace reports {

BalanceSheet::BalanceSheet() : run_(QStringLiteral("Balance Sheet"), {&PreviewBttn}, {&Timer1, &Timer2})
{
    setObjectName(QStringLiteral("BalanceSheet"));
    setWindowTitle(QStringLiteral("Balance Sheet"));
    setClientSizeTwips(4800, 2760);
    forms::name(PeriodFrame, "PeriodFrame", this);
    forms::name(Label2, "Label2", this);
    forms::nameArray(Period, "Period", &PeriodFrame);
    forms::name(DateOn, "DateOn", &PeriodFrame);
    forms::name(PreviewBttn, "PreviewBttn", this);
    forms::name(Timer1, "Timer1", this);
    forms::name(Timer2, "Timer2", this);

    Label2.setFontBold(true);
    Label2.setFontSize(12);
    Label2.setAlignment(Qt::AlignCenter);
    forms::setGeometryTwips(Label2, 120, 120, 4560, 400);
    forms::setGeometryTwips(PeriodFrame, 120, 600, 4560, 1260);
    Period[0].setCaption(QStringLiteral("&To date"));
    Period[1].setCaption(QStringLiteral("On &Date"));
    forms::setGeometryTwips(Period[0], 240, 300, 1800, 300);
    forms::setGeometryTwips(Period[1], 240, 780, 1200, 300);
    forms::setGeometryTwips(DateOn, 1560, 750, 1800, 345);
    DateOn.setFormat(QStringLiteral("dd-MMM-yyyy"));
    forms::setGeometryTwips(PreviewBttn, 1800, 2040, 1215, 405);
    PreviewBttn.setToolTip(QStringLiteral("Preview Balance Sheet"));
    forms::ConnectHandlers(this);
}

BalanceSheet::~BalanceSheet() = default;

void BalanceSheet::Form_Load()
{
    DateOn.setValue(DayWithinYear(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd));
    Period[0].setValue(true);
}

void BalanceSheet::Form_Unload(bool&)
{
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    BSRptRst.Close();
}

void BalanceSheet::Period_Click(int index)
{
    DateOn.setEnabled(index == 1);
}

void BalanceSheet::PreviewBttn_Click()
{
    const QDate today = QDate::currentDate();
    if (Period[1].value()) {
        ReportDate = DateOn.value();
        RevaluationBound = ReportDate;
    } else {
        ReportDate = ::Parent->FYEnd >= today ? today : ::Parent->FYEnd;
        RevaluationBound = today;
    }
    prepare();
}

void BalanceSheet::Timer1_Timer()
{
    if (!Timer1.enabled())
        return;
    Timer1.setEnabled(false);
    prepare();
}

void BalanceSheet::prepare()
{
    const bool onDate = Period[1].value();
    const QDate headingDay = onDate ? DateOn.value() : QDate::currentDate();
    BalOnDate = QStringLiteral("As On  ") + text::Format(headingDay, QStringLiteral("mmmm dd, yyyy"));
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    const QDate reportDate = ReportDate;
    const QDate bound = RevaluationBound;
    const std::optional<QDate> on = onDate ? std::optional<QDate>(DateOn.value()) : std::nullopt;
    (void)run_.startWork<bool>(
        [=](forms::WorkerTask& task, bool&) {
            return PrepareBalanceSheet(task.connection(), companyId, fyId, reportDate, bound, on);
        },
        [this](bool&) {
            app::LoadItemList(*::Parent);  // the shared item list carries the new costs
            showSheet();
        });
}

void BalanceSheet::Timer2_Timer()
{
    if (!Timer2.enabled())
        return;
    ReportRun::Step step(step_);
    if (!step.entered())
        return;
    Timer2.setEnabled(false);
    Timer1.setEnabled(false);
    showSheet();
}

void BalanceSheet::showSheet()
{
    const db::Status s = ReopenRecordset(BSRptRst, BalanceSheetShapeSql(), ::Parent->KrovconnShape, db::adLockOptimistic);
    if (!s) {
        run_.fail(s);
        return;
    }
    BalSheet::Preview(BalOnDate, BSRptRst);
    BSRptRst.Close();
    run_.end();
}

} // namespace reports
