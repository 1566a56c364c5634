#include "reports/accounts/JobLedgers.h"

#include "reports/frame/DrillDown.h"
#include "reports/frame/GridTotals.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/JobLedger.h"

#include "app/Parent.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"

#include <memory>

namespace reports {

JobLedgers::JobLedgers()
    : ReportWindow({.name = "JobLedgers",
                    .title = QStringLiteral("Job Ledgers"),
                    .heading = QStringLiteral("Job Ledgers"),
                    .width = kWidestReportWindow,
                    .height = 8040,
                    .buttons = {.excel = false,
                                .viewTip = QStringLiteral("View Ledger"),
                                .printTip = QStringLiteral("Print Ledger")}})
{
    layoutControls();
    forms::ConnectHandlers(this);
}

JobLedgers::~JobLedgers() = default;

void JobLedgers::layoutControls()
{
    using forms::gap;
    using forms::sized;
    layoutReport(
        {
            {690, {gap(240), sized(NAMED(JobLbl), 2340, 285), gap(60), sized(NAMED(JobList), 6000, 345), gap(600),
                   sized(NAMED(ViewBttn), 1215, 405), gap(45), sized(NAMED(PrintBttn), 1215, 405)}},
            {1110, {gap(240), sized(NAMED(CustomerLbl), 2340, 285), gap(60), sized(NAMED_AT(JobTxt, 0), 6000, 345),
                    gap(240), sized(NAMED(InchargeLbl), 1320, 285), gap(60), sized(NAMED_AT(JobTxt, 1), 3600, 345)}},
            {1530, {gap(240), sized(NAMED(CostLbl), 2340, 285), gap(60), sized(NAMED_AT(JobTxt, 2), 2000, 345),
                    gap(4240), sized(NAMED(ValueLbl), 1320, 285), gap(60), sized(NAMED_AT(JobTxt, 3), 2000, 345)}},
            {1980, {gap(120), sized(NAMED(TranType), 8000, 285)}},
        },
        {.top = 2340,
         .width = kWidestReportGrid,
         .gridHeight = 4860,
         .grids = {NAMED(LedgerGrid)},
         .totalsHeight = 720,
         .totals = {NAMED(LedgerTotals)}});
    forms::nameChildren(LedgerTotals, {NAMED(TtlLbl), NAMED(TotalDr), NAMED(TotalCr), NAMED(Balance)});
    forms::nameHidden(*this, {NAMED(LTranNo), NAMED(LTranType)});

    JobList.setComboStyle(forms::DataCombo::dbcDropdownList);
    for (forms::TextBox& t : JobTxt) {
        t.setLocked(true);
        t.setFocusPolicy(Qt::ClickFocus);
    }
    for (const int amount : {2, 3})
        JobTxt[size_t(amount)].setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TranType.setFontBold(true);

    const QString amount = QStringLiteral("0.00;(0.00)");
    LedgerGrid.setAllowUpdate(false);
    LedgerGrid.setColumns({
        {QStringLiteral("TranDate"), QStringLiteral("     Date"), 1000, QStringLiteral("dd-MM-yy"), forms::Align::Center},
        {QStringLiteral("TranRefShort"), QStringLiteral("  Tran. No."), 1200, QString(), forms::Align::Left},
        {QStringLiteral("AccCode"), QStringLiteral("Account Code"), 1380, QString(), forms::Align::Center},
        {QStringLiteral("AccName"), QStringLiteral(" Account Name"), kPartyNameColumnWidth, QString(),
         forms::Align::Left},
        // The description takes the room the other columns leave (FillWidestReportGrid).
        {QStringLiteral("Desc"), QStringLiteral(" Description"), 0, QString(), forms::Align::Left},
        {QStringLiteral("Debit"), QStringLiteral("        Debit"), 1450, amount, forms::Align::Right},
        {QStringLiteral("Credit"), QStringLiteral("        Credit"), 1450, amount, forms::Align::Right},
        {QStringLiteral("Balance"), QStringLiteral("  Profit / (Loss)"), 1600, amount, forms::Align::Right},
    });
    // An account's name of 30 characters whole: the window as wide as a report window opens, the
    // description taking what the other columns leave.
    FillWidestReportGrid(LedgerGrid, 4);
    PlaceGridTotals(LedgerGrid, TtlLbl, {{&TotalDr, 5}, {&TotalCr, 6}, {&Balance, 7}}, 240);
}

// ---- Life of the window ---------------------------------------------------------------------

void JobLedgers::Form_Load()
{
    placeAt(0, 0);
    (void)JobRst.TryOpen(JobListSql(), ::Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly);
    JobList.setRowSource(JobRst);
    JobList.setListField(QStringLiteral("job"));
    JobList.setBoundColumn(QStringLiteral("jobid"));
}

void JobLedgers::Form_Unload(bool&)
{
    lineControls().unbind();
    for (forms::TextBox& t : JobTxt)
        t.setDataSource(nullptr);
    JobList.setRowSource(nullptr);
    JobRst.Close();
    JobLedgerQry.Close();
}

LedgerControls JobLedgers::lineControls()
{
    return {LedgerGrid, TranType, QStringLiteral("Tranreflong"), LTranNo, LTranType};
}

// ---- The job --------------------------------------------------------------------------------

void JobLedgers::JobList_Change()
{
    if (!forms::MoveToChosen(JobList, JobRst, QStringLiteral("jobid")))
        return;
    const char* const fields[] = {"customername", "empname", "estimatedcost", "valueofwork"};
    for (size_t i = 0; i < JobTxt.size(); ++i) {
        JobTxt[i].setDataSource(JobRst);
        JobTxt[i].setDataField(QString::fromLatin1(fields[i]));
    }
}

bool JobLedgers::checkJob()
{
    const JobCheck c = JobChoiceCheck(JobList.matchedWithList());
    return CheckFilters({{c.failing, c.text, c.title, &JobList}});
}

// ---- Display and Print ----------------------------------------------------------------------

void JobLedgers::ViewBttn_Click()
{
    if (checkJob())
        ShowReport(false);
}

void JobLedgers::PrintBttn_Click()
{
    if (checkJob())
        ShowReport(true);
}

bool JobLedgers::ShowReport(bool print)
{
    // The lines are shown as they are read, their running profit worked out on the worker part
    // by part; the totals and the print follow the last line.
    auto running = std::make_shared<JobLedgerRunning>();
    return run().startStream(
        JobLedgerQry,
        {.selects = {JobLedgerSql(JobList.boundValue(), ::Parent->CompanyID, ::Parent->FYID)},
         .eachPart = [running](db::Recordset& part) {
             running->walk(part);
             return db::Status();
         },
         .show = [this](db::Recordset& first) { showLines(std::move(first)); },
         .complete =
             [this, running, print] {
                 const JobLedgerSums sums = running->sums();
                 TotalDr.setText(JobLedgerAmountText(sums.debit));
                 TotalCr.setText(JobLedgerAmountText(sums.credit));
                 Balance.setText(JobLedgerAmountText(sums.profit));
                 if (print)
                     (void)printLayout(QStringLiteral("JobLedger"));
             }});
}

void JobLedgers::showLines(db::Recordset lines)
{
    // The totals are every line's, written when the last is in.
    for (forms::TextBox* box : {&TotalDr, &TotalCr, &Balance})
        box->setText(QString());
    lineControls().unbind();
    JobLedgerQry.Close();
    JobLedgerQry = std::move(lines);
    lineControls().bind(JobLedgerQry);
}

void JobLedgers::LedgerGrid_DblClick()
{
    (void)DrillDown(LTranNo.text(), LTranType.text());
}

} // namespace reports
