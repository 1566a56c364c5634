#include "reports/accounts/IncomeStatement.h"

#include "reports/frame/ReportWindow.h"
#include "reports/layouts/StatementLayouts.h"

#include "app/Parent.h"

#include "platform/db/Database.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/Text.h"

namespace reports {

namespace {

QString incomeDay(const QDate& day)
{
    return text::Format(day, QStringLiteral("mmmm dd, yyyy"));
}

} // namespace

IncomeStatement::IncomeStatement() : run_(QStringLiteral("Income Statement"), {&PreviewBttn}, {&Timer1, &Timer2})
{
    setObjectName(QStringLiteral("IncomeStatement"));
    setWindowTitle(QStringLiteral("Income Statement"));
    setClientSizeTwips(6240, 3360);
    using forms::gap;
    using forms::sized;
    LayoutPreviewDialog(*this, sized(NAMED(Label2), 6000, 400), sized(NAMED(PeriodFrame), 6000, 1860),
                        sized(NAMED(PreviewBttn), 1215, 405), 2520);
    forms::place(PeriodFrame,
                 forms::vbox({sized(NAMED_AT(Period, 0), 1800, 300), gap(150),
                              forms::hbox({sized(NAMED_AT(Period, 1), 1200, 300), gap(600),
                                           sized(NAMED(DateUpto), 1680, 345), forms::stretch()}, {.hSpacing = 0}),
                              gap(135),
                              forms::hbox({sized(NAMED_AT(Period, 2), 1800, 300), sized(NAMED(DateFrom), 1680, 345),
                                           gap(60), sized(NAMED(ToLbl), 360, 285), gap(60),
                                           sized(NAMED(DateTo), 1680, 345), forms::stretch()}, {.hSpacing = 0}),
                              forms::stretch()},
                             {.left = 240, .top = 300, .hSpacing = 0, .vSpacing = 0}));
    forms::nameChildren(*this, {NAMED(Timer1), NAMED(Timer2)});

    Label2.setFontBold(true);
    Label2.setFontSize(12);
    Label2.setAlignment(Qt::AlignCenter);
    Period[0].setCaption(QStringLiteral("To &date"));
    Period[1].setCaption(QStringLiteral("&Upto"));
    Period[2].setCaption(QStringLiteral("For Period &From"));
    for (forms::DatePicker* d : {&DateUpto, &DateFrom, &DateTo})
        d->setFormat(QStringLiteral("dd-MMM-yyyy"));
    PreviewBttn.setToolTip(QStringLiteral("Preview Income Statement"));
    forms::ConnectHandlers(this);
}

IncomeStatement::~IncomeStatement() = default;

void IncomeStatement::Form_Load()
{
    const QDate today = QDate::currentDate();
    if (TodayWithinYear(today, ::Parent->FYStart, ::Parent->FYEnd)) {
        DateUpto.setValue(today);
        DateFrom.setValue(today);
        DateTo.setValue(today);
    } else {
        DateUpto.setValue(::Parent->FYEnd);
        DateFrom.setValue(::Parent->FYStart);
        DateTo.setValue(::Parent->FYEnd);
    }
    Period[0].setValue(true);
}

void IncomeStatement::Form_Unload(bool&)
{
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    PLSRst.Close();
}

int IncomeStatement::chosenPeriod() const
{
    return Period[2].value() ? 2 : Period[1].value() ? 1 : 0;
}

IncomeDates IncomeStatement::statementDates(const QDate& today) const
{
    switch (chosenPeriod()) {
    case 1:
        return {std::nullopt, DateUpto.value()};
    case 2:
        return {DateFrom.value(), DateTo.value()};
    default:
        return {std::nullopt, today};
    }
}

QDate IncomeStatement::lastDay(const QDate& today) const
{
    switch (chosenPeriod()) {
    case 1:
        return DateUpto.value();
    case 2:
        return DateTo.value();
    default:
        return ::Parent->FYEnd >= today ? today : ::Parent->FYEnd;
    }
}

void IncomeStatement::Period_Click(int index)
{
    DateUpto.setEnabled(index == 1);
    DateFrom.setEnabled(index == 2);
    DateTo.setEnabled(index == 2);
}

void IncomeStatement::PreviewBttn_Click()
{
    if (!CheckFilters({{chosenPeriod() == 2 && DateFrom.value() > DateTo.value(),
                        QStringLiteral("The ending date should be greater than the beginning date."),
                        QStringLiteral("Invalid Date"), nullptr}}))
        return;
    prepare();
}

void IncomeStatement::Timer1_Timer()
{
    if (!Timer1.enabled())
        return;
    Timer1.setEnabled(false);
    prepare();
}

void IncomeStatement::prepare()
{
    const QDate today = QDate::currentDate();
    const bool period = chosenPeriod() == 2;
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    const IncomeDates dates = statementDates(today);
    const std::optional<QDate> from = period ? std::optional<QDate>(DateFrom.value()) : std::nullopt;
    const QDate last = lastDay(today);
    const IncomeDates printed = printDates();
    // The print recordset is read on the worker too, after the costs and the closing stock it
    // shows: the window thread only hands it to the layout.
    (void)StartStatementRun(
        run_, PLSRst,
        [=](db::Connection& connection) {
            return PrepareIncomeStatement(connection, companyId, fyId, dates, from, last, from);
        },
        [=](db::Connection& connection) {
            return IncomeStatementQuickShapeSql(printed, companyId, fyId,
                                                AvailableBalanceSource(connection.database()));
        },
        [this] { IncStatement::Preview(PLSPeriod, PLSRst); });
}

IncomeDates IncomeStatement::printDates()
{
    IncomeDates dates;
    switch (chosenPeriod()) {
    case 1:
        PLSPeriod = QStringLiteral("For The Period Ended On  ") + incomeDay(DateUpto.value());
        dates.last = DateUpto.value();
        break;
    case 2:
        PLSPeriod = QStringLiteral("For The Period From  ") + incomeDay(DateFrom.value()) + QStringLiteral("  To  ") +
                    incomeDay(DateTo.value());
        dates = {DateFrom.value(), DateTo.value()};
        break;
    default:
        PLSPeriod = QStringLiteral("For The Period Ended On  ") + incomeDay(QDate::currentDate());
        break;
    }
    return dates;
}

void IncomeStatement::Timer2_Timer()
{
    TimerStep(Timer2, step_, [this] { showStatement(); }, {&Timer1});
}

void IncomeStatement::showStatement()
{
    const IncomeDates dates = printDates();
    PreviewStatementRows(run_, PLSRst,
                         IncomeStatementQuickShapeSql(dates, ::Parent->CompanyID, ::Parent->FYID,
                                                      AvailableBalanceSource(::Parent->Krovconn.database())),
                         [this] { IncStatement::Preview(PLSPeriod, PLSRst); });
}

} // namespace reports
