#include "reports/accounts/BalanceSheet.h"

#include "reports/frame/ReportWindow.h"
#include "reports/layouts/StatementLayouts.h"
#include "reports/rules/Statements.h"

#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/text/Text.h"

namespace reports {

BalanceSheet::BalanceSheet() : run_(QStringLiteral("Balance Sheet"), {&PreviewBttn}, {&Timer1, &Timer2})
{
    setObjectName(QStringLiteral("BalanceSheet"));
    setWindowTitle(QStringLiteral("Balance Sheet"));
    setClientSizeTwips(4800, 2760);
    using forms::gap;
    using forms::sized;
    LayoutPreviewDialog(*this, sized(NAMED(Label2), 4560, 400), sized(NAMED(PeriodFrame), 4560, 1260),
                        sized(NAMED(PreviewBttn), 1215, 405), 1800);
    forms::place(PeriodFrame,
                 forms::vbox({sized(NAMED_AT(Period, 0), 1800, 300), gap(150),
                              forms::hbox({sized(NAMED_AT(Period, 1), 1200, 300), gap(120), sized(NAMED(DateOn), 1800, 345),
                                           forms::stretch()}, {.hSpacing = 0}),
                              forms::stretch()},
                             {.left = 240, .top = 300, .vSpacing = 0}));
    forms::nameChildren(*this, {NAMED(Timer1), NAMED(Timer2)});

    Label2.setFontBold(true);
    Label2.setFontSize(12);
    Label2.setAlignment(Qt::AlignCenter);
    Period[0].setCaption(QStringLiteral("&To date"));
    Period[1].setCaption(QStringLiteral("On &Date"));
    DateOn.setFormat(QStringLiteral("dd-MMM-yyyy"));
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
    // The print recordset is read on the worker too, after the figures it shows: the window
    // thread only hands it to the layout.
    (void)StartStatementRun(
        run_, BSRptRst,
        [=](db::Connection& connection) {
            return PrepareBalanceSheet(connection, companyId, fyId, reportDate, bound, on);
        },
        [](db::Connection&) { return BalanceSheetShapeSql(); },
        [this] { BalSheet::Preview(BalOnDate, BSRptRst); });
}

void BalanceSheet::Timer2_Timer()
{
    TimerStep(Timer2, step_, [this] { showSheet(); }, {&Timer1});
}

void BalanceSheet::showSheet()
{
    PreviewStatementRows(run_, BSRptRst, BalanceSheetShapeSql(), [this] { BalSheet::Preview(BalOnDate, BSRptRst); });
}

} // namespace reports
