#include "reports/accounts/AccLedgers.h"

#include "reports/accounts/AccountExports.h"

#include "reports/frame/DrillDown.h"
#include "reports/frame/GridTotals.h"
#include "reports/frame/ReportHooks.h"
#include "reports/rules/LedgerRows.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/text/Text.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

const char* const kLedgerAmount = "0.00;(0.00)";
// The amount columns and their totals hold a busy year's "(999999999.99)".
constexpr int kLedgerAmountWidth = 1650;

} // namespace

AccLedgers::AccLedgers()
    : ReportWindow({.name = "AccLedgers",
                    .title = QStringLiteral("Accounts Ledgers"),
                    .heading = QStringLiteral("Account Ledgers"),
                    .width = 14700,
                    .height = 8400,
                    .buttons = {.viewTip = QStringLiteral("View Ledger"),
                                .printTip = QStringLiteral("Print Ledger"),
                                .excelTip = QStringLiteral("Export to Excel")}}),
      picker_(AccountPickerFor(QStringLiteral("AccLedgers")), AccCodeList, AccCodes, AccCodeTxt, IListTimer,
              AListFocus)
{
    layoutControls();
    picker_.addCodeBox(ACodeTxt, Acc);
    forms::ConnectHandlers(this);
}

AccLedgers::~AccLedgers() = default;

void AccLedgers::layoutControls()
{
    using forms::gap;
    using forms::sized;
    layoutReport(
        {
            {720, {gap(1440), sized(NAMED(AccLbl), 1320, 285), gap(120), sized(NAMED(ACodeTxt), 1680, 345),
                   sized(NAMED(Acc), 6240, 345)}},
            {1170, {gap(1200), sized(NAMED(DateOpt), 1560, 285), gap(120), sized(NAMED_AT(LedgerDt, 0), 1680, 345),
                    gap(140), sized(NAMED(ToLbl), 400, 285), gap(60), sized(NAMED_AT(LedgerDt, 1), 1680, 345),
                    gap(240), sized(NAMED(ViewBttn), 1215, 405), gap(45), sized(NAMED(PrintBttn), 1215, 405),
                    gap(45), sized(NAMED(ExcelBttn), 1215, 405), gap(45), sized(NAMED(MultiBttn), 2100, 405)}},
            {1740, {gap(120), sized(NAMED(TranType), 5000, 285), gap(520), sized(NAMED(OBLbl1), 2600, 285),
                    gap(760), sized(NAMED(OBLbl2), 1500, 285), gap(100), sized(NAMED(OBLbl3), 1000, 285)}},
        },
        {.top = 2100,
         .width = 14460,
         .gridHeight = 5160,
         .grids = {NAMED(LedgerGrid)},
         .totalsHeight = 840,
         .totals = {NAMED(LedgerTotals)}});
    forms::nameChildren(LedgerTotals, {NAMED(TtlLbl), NAMED(TotalDr), NAMED(TotalCr), NAMED(Balance), NAMED(Status)});
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodes), NAMED(IListTimer)});
    forms::nameHidden(*this, {NAMED(LTranNo), NAMED(LTranType), NAMED(AccCodeTxt)});

    ACodeTxt.setAlignment(Qt::AlignCenter);
    Acc.setLocked(true);
    Acc.setAlignment(Qt::AlignCenter);
    Acc.setFocusPolicy(Qt::ClickFocus);
    for (forms::DatePicker& d : LedgerDt) {
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
        d.setEnabled(false);
    }
    TranType.setFontBold(true);
    OBLbl2.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (forms::Label* l : {&OBLbl1, &OBLbl2, &OBLbl3})
        l->setFontBold(true);

    LedgerGrid.setAllowUpdate(false);
    LedgerGrid.setColumns({
        {QStringLiteral("TranDate"), QStringLiteral("      Date"), 1000, QStringLiteral("dd-MM-yy"), forms::Align::Center},
        {QStringLiteral("TranRefShort"), QStringLiteral("    Tran. No."), 1300, QString(), forms::Align::Left},
        {QStringLiteral("D1"), QStringLiteral("   Reference No."), 1500, QString(), forms::Align::Left},
        {QStringLiteral("Desc"), QStringLiteral("Description"), 3900, QString(), forms::Align::Left},
        {QStringLiteral("Debit"), QStringLiteral("         Debit"), kLedgerAmountWidth, QString::fromLatin1(kLedgerAmount), forms::Align::Right},
        {QStringLiteral("Credit"), QStringLiteral("         Credit"), kLedgerAmountWidth, QString::fromLatin1(kLedgerAmount), forms::Align::Right},
        {QStringLiteral("Balance"), QStringLiteral("       Balance"), kLedgerAmountWidth, QString::fromLatin1(kLedgerAmount), forms::Align::Right},
        {QStringLiteral("Status"), QStringLiteral("  Status"), 900, QString(), forms::Align::Center},
    });
    // The description takes the width the other columns leave beside the record selectors and
    // a vertical scroll bar.
    int spare = LedgerGrid.width() - LedgerGrid.verticalHeader()->width()
                - LedgerGrid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &LedgerGrid)
                - 2 * LedgerGrid.frameWidth();
    for (int c = 0; c < LedgerGrid.columnCount(); ++c)
        if (c != 3)
            spare -= LedgerGrid.columnWidth(c);
    LedgerGrid.column(3).setWidth(std::max(3900, forms::twips(spare)));

    // The totals line up under the grid's amount columns.
    PlaceGridTotals(LedgerGrid, TtlLbl, {{&TotalDr, 4}, {&TotalCr, 5}, {&Balance, 6}, {&Status, 7}}, 330);
    Status.setAlignment(Qt::AlignCenter);
}

// ---- Life of the window ---------------------------------------------------------------------

void AccLedgers::Form_Load()
{
    placeAt(0, 0);
    picker_.bindControls();
    TtlLbl.setCaption(QStringLiteral("Totals ") + ::Parent->CurrencySymbol);
    const QDate today = QDate::currentDate();
    if (TodayWithinYear(today, ::Parent->FYStart, ::Parent->FYEnd)) {
        LedgerDt[0].setValue(today);
        LedgerDt[1].setValue(today);
    } else {
        LedgerDt[0].setValue(::Parent->FYStart);
        LedgerDt[1].setValue(::Parent->FYEnd);
    }
    if (::Parent->BOpen) {
        ACodeTxt.setText(::Parent->AccCodeRef);
        DateOpt.setValue(forms::CheckBox::vbUnchecked);
        clearBroughtForward();
        LoadLedger();
        ::Parent->BOpen = false;
    }
    AListFocus = false;
    ::Parent->LOpen = false;
}

void AccLedgers::Form_Unload(bool&)
{
    IListTimer.setEnabled(false);
    AccCodes.close();
    LedgerGrid.setDataSource(nullptr);
    TranType.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
    LedgerQry.Close();
}

void AccLedgers::clearBroughtForward()
{
    OBLbl1.setCaption(QString());
    OBLbl2.setCaption(QString());
    OBLbl3.setCaption(QString());
}

// ---- The ledger -----------------------------------------------------------------------------

namespace {

// What the worker works out as it reads: the brought-forward balance before the first line,
// then the running balance and the sums, carried from one part of the lines to the next.
struct AccLedgerWalk {
    std::optional<double> opening;  // the brought-forward balance, when there are earlier lines
    LedgerRunning running;
};

} // namespace

bool AccLedgers::LoadLedger(AfterRun then)
{
    if (!::Parent)
        return false;
    const int company = ::Parent->CompanyID;
    const int year = ::Parent->FYID;
    const db::Value account = LedgerAccountValue(ACodeTxt.text());
    std::optional<LedgerPeriod> period;
    if (DateOpt.value() == forms::CheckBox::vbChecked)
        period = LedgerPeriod{LedgerDt[0].value(), LedgerDt[1].value()};
    const std::vector<db::Sql> lines{LedgerLinesSql(account, period, company, year)};
    if (exportsRowsOnScreen(then, LedgerQry, lines)) {
        afterLedger(then);
        return true;
    }
    // The lines are shown as they are read, their running balance right from the first, which
    // the brought-forward balance of the per-day totals opens; the totals follow the last.
    auto walk = std::make_shared<AccLedgerWalk>();
    return run().startStream(
        LedgerQry,
        {.selects = lines,
         .before = [=](forms::WorkerTask& task, RowStream& plan) -> db::Status {
             if (period)
                 if (const db::Status s =
                         LedgerOpeningBalance(account, period->first, company, year, task.connection(), &walk->opening);
                     !s)
                     return s;
             walk->running = LedgerRunning(walk->opening.value_or(0));
             std::optional<LedgerSplit> split;
             if (const db::Status s = LedgerSplitSelects(account, period, company, year, task.connection(), &split); !s)
                 return s;
             if (split)
                 plan.selects = {split->firstDays, split->rest};
             return db::Status();
         },
         .eachPart = [walk](db::Recordset& part) {
             walk->running.walk(part);
             return db::Status();
         },
         .show = [this, walk](db::Recordset& first) { showLedger(std::move(first), walk->opening); },
         .complete =
             [this, walk, then] {
                 showTotals(walk->running.sums());
                 afterLedger(then);
             }});
}

void AccLedgers::showLedger(db::Recordset lines, std::optional<double> opening)
{
    // The controls leave the old rows before the new ones take their place.
    LedgerGrid.setDataSource(nullptr);
    TranType.setDataSource(nullptr);
    LTranNo.setDataSource(nullptr);
    LTranType.setDataSource(nullptr);
    LedgerQry.Close();
    LedgerQry = std::move(lines);

    if (opening) {
        OBLbl1.setCaption(QStringLiteral("Balance Brought Forward  "));
        OBLbl2.setCaption(text::Format(std::fabs(*opening), QStringLiteral("0.00")));
        OBLbl3.setCaption(BalanceSide(*opening));
    } else {
        clearBroughtForward();
    }
    // The totals are the last lines', written when every line is in.
    for (forms::TextBox* box : {&TotalDr, &TotalCr, &Balance, &Status})
        box->setText(QString());

    LedgerGrid.setDataSource(LedgerQry);
    TranType.setDataSource(LedgerQry);
    TranType.setDataField(QStringLiteral("Tranreflong"));
    BindDrillBoxes(LTranNo, LTranType, LedgerQry);
}

void AccLedgers::showTotals(const LedgerSums& totals)
{
    TotalDr.setText(text::Format(totals.debit, QString::fromLatin1(kLedgerAmount)));
    TotalCr.setText(text::Format(totals.credit, QString::fromLatin1(kLedgerAmount)));
    Balance.setText(text::Format(std::fabs(totals.balance), QString::fromLatin1(kLedgerAmount)));
    Status.setText(totals.status);
}

void AccLedgers::afterLedger(AfterRun then)
{
    switch (then) {
    case AfterRun::Print: (void)printLayout(QStringLiteral("AccLedger")); break;
    case AfterRun::Export: exportLedger(); break;
    case AfterRun::Show: break;
    }
}

// The ledger on screen in a workbook (AccountLedgerSheet).
void AccLedgers::exportLedger()
{
    ExportView v;
    v.view = &LedgerQry;
    v.periodBox = DateOpt.value();
    v.from = LedgerDt[0].value();
    v.to = LedgerDt[1].value();
    v.totals = {{QStringLiteral("Acc"), Acc.text()},
                {QStringLiteral("OBLbl1"), OBLbl1.caption()},
                {QStringLiteral("OBLbl2"), OBLbl2.caption()},
                {QStringLiteral("OBLbl3"), OBLbl3.caption()},
                {QStringLiteral("TotalDr"), TotalDr.text()},
                {QStringLiteral("TotalCr"), TotalCr.text()},
                {QStringLiteral("Balance"), Balance.text()},
                {QStringLiteral("Status"), Status.text()}};
    (void)exportView(AccountLedgerSheet(), v);
}

bool AccLedgers::refuseWithoutAccount(const QString& text)
{
    return !CheckFilters({{Acc.text().isEmpty(), text, QStringLiteral("Select Account"), &ACodeTxt}});
}

// ---- Handlers -------------------------------------------------------------------------------

void AccLedgers::ViewBttn_Click()
{
    if (refuseWithoutAccount(QStringLiteral("Select a valid account to view ledger.")))
        return;
    LoadLedger();
    AccCodeList.hide();
}

void AccLedgers::PrintBttn_Click()
{
    if (refuseWithoutAccount(QStringLiteral("Select a valid account to print ledger.")))
        return;
    LoadLedger(AfterRun::Print);
    AccCodeList.hide();
}

void AccLedgers::ExcelBttn_Click()
{
    if (refuseWithoutAccount(QStringLiteral("Select a valid account to view ledger.")))
        return;
    LoadLedger(AfterRun::Export);
    AccCodeList.hide();
}

void AccLedgers::MultiBttn_Click()
{
    if (const app::WindowOpener open = app::FindWindowOpener(QStringLiteral("PrintLedgers")))
        open();
    else
        app::TellNotAvailable(app::WindowNotAvailableText(QStringLiteral("PrintLedgers")));
}

void AccLedgers::DateOpt_Click()
{
    const bool ticked = DateOpt.value() == forms::CheckBox::vbChecked;
    LedgerDt[0].setEnabled(ticked);
    LedgerDt[1].setEnabled(ticked);
}

void AccLedgers::LedgerGrid_DblClick()
{
    if (LTranNo.text().isEmpty() || !Hooks().openLedgerLine)
        return;
    Hooks().openLedgerLine(LTranType.text().toInt(), LTranNo.text().toInt());
}

} // namespace reports
