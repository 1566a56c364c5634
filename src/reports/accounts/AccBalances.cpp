#include "reports/accounts/AccBalances.h"

#include "reports/accounts/AccountExports.h"

#include "reports/frame/DrillDown.h"
#include "reports/frame/GridTotals.h"
#include "reports/frame/TextColumns.h"
#include "reports/rules/ClosingStock.h"
#include "reports/rules/LedgerRows.h"

#include "app/ItemCosting.h"
#include "app/Parent.h"
#include "app/SessionRules.h"
#include "app/SharedLists.h"
#include "app/WindowRegistry.h"

#include "platform/db/Database.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

namespace reports {

namespace {

const char* const kBalancesAmount = "0.00;(0.00)";

} // namespace

AccBalances::AccBalances()
    : ReportWindow({.name = "AccBalances",
                    .title = QStringLiteral("Trial Balance"),
                    .heading = QStringLiteral("Trial Balance"),
                    .width = 13800,
                    .height = 8580,
                    .buttons = {.viewTip = QStringLiteral("View Balances"),
                                .printTip = QStringLiteral("Print Balances"),
                                .excelTip = QStringLiteral("Export to Excel")}}),
      picker_(RangePickerFor(QStringLiteral("AccBalances")), AccCodeList, AccCodes, ACodeTxt, IListTimer,
              RangeListFocus)
{
    run().addTimers({&Costing, &Timer1, &Timer2, &Timer3});
    layoutControls();
    picker_.addCodeBox(CodeFrom, AccFrom);
    picker_.addCodeBox(CodeTo, AccTo);
    forms::ConnectHandlers(this);
}

AccBalances::~AccBalances() = default;

void AccBalances::layoutControls()
{
    using forms::gap;
    using forms::sized;
    // The code range: two rows beside the choice of columns.
    QVBoxLayout* range = forms::vbox(
        {forms::hbox({sized(NAMED(RangeOpt), 1080, 285), gap(360), sized(NAMED(FromLbl), 600, 285), gap(120),
                      sized(NAMED(CodeFrom), 1215, 345), sized(NAMED(AccFrom), 5640, 345)},
                     {.hSpacing = 0}),
         forms::hbox({gap(1440), sized(NAMED(ToLbl), 600, 285), gap(120), sized(NAMED(CodeTo), 1215, 345),
                      sized(NAMED(AccTo), 5640, 345)},
                     {.hSpacing = 0}),
         forms::stretch()},
        {.top = 60, .vSpacing = 15});
    layoutReport(
        {
            {600, {gap(240), sized(NAMED(AllOpt), 2000, 285)}},
            {840, {gap(240), sized(NAMED(SelectOpt), 2040, 285), gap(120), sized(NAMED(Acc), 4200, 345), gap(180),
                   sized(NAMED(SubTypeOpt), 1140, 285), sized(NAMED(SubList), 3600, 345)}},
            {1140, {gap(240), forms::Cell(range), gap(345), sized(NAMED(TrialFrame), 3360, 780)}},
            {2070, {gap(240), sized(NAMED(PeriodLbl), 1560, 285), sized(NAMED_AT(BalDt, 0), 1680, 345), gap(120),
                    sized(NAMED(PeriodToLbl), 400, 285), gap(80), sized(NAMED_AT(BalDt, 1), 1680, 345), gap(1440),
                    sized(NAMED(ViewBttn), 1215, 405), gap(45), sized(NAMED(PrintBttn), 1215, 405), gap(45),
                    sized(NAMED(ExcelBttn), 1215, 405)}},
        },
        {.top = 2640,
         .width = 13560,
         .gridHeight = 4920,
         .grids = {NAMED(DetailGrid), NAMED(DetailGrid2)},
         .totalsHeight = 840,
         .totals = {NAMED(LedgerTotals), NAMED(LedgerTotals2)}});
    // The choice of columns stands 180 and 300 twips from the frame's corner, as designed: the
    // room the frame's border and top take inside its box is part of that.
    TrialFrame.ensurePolished();
    const QPoint inside = TrialFrame.contentsRect().topLeft();
    forms::place(TrialFrame, forms::vbox({forms::hbox({sized(NAMED(TrialOpt), 1380, 345), forms::stretch()},
                                                      {.hSpacing = 180}),
                                          forms::stretch()},
                                         {.left = 180 - forms::twips(inside.x()),
                                          .top = 300 - forms::twips(inside.y())}));
    forms::nameChildren(LedgerTotals, {NAMED(TtlLbl), NAMED(OpenBalance), NAMED(TotalDr), NAMED(TotalCr),
                                       NAMED(CloseBalance)});
    forms::nameChildren(LedgerTotals2, {NAMED(TtlLbl2), NAMED(TDr), NAMED(TCr)});
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodes), NAMED(SubRst), NAMED(IListTimer),
                                NAMED(Costing), NAMED(Timer1), NAMED(Timer2), NAMED(Timer3)});
    forms::nameHidden(*this, {NAMED(BalCode), NAMED(BalCode2), NAMED(ACodeTxt)});

    StyleRangeBoxes(CodeFrom, AccFrom, CodeTo, AccTo);
    Acc.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    SubList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    TrialOpt[0].setCaption(QStringLiteral("6 Column"));
    TrialOpt[1].setCaption(QStringLiteral("2 Column"));
    for (forms::DatePicker& d : BalDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));

    const QString amount = QString::fromLatin1(kBalancesAmount);
    for (forms::DataGrid* g : {&DetailGrid, &DetailGrid2})
        g->setAllowUpdate(false);
    DetailGrid.setColumns({
        {QStringLiteral("AccCode"), QStringLiteral("Account Code"), 1200, QString(), forms::Align::Center},
        // A name of 30 characters whole, in the room the grid has beside its columns.
        {QStringLiteral("AccName"), QStringLiteral("Account Name"), kPartyNameColumnWidth, QString(),
         forms::Align::Left},
        {QStringLiteral("OBalance"), QStringLiteral("Opening Balance"), 1500, amount, forms::Align::Right},
        {QStringLiteral("OStatus"), QStringLiteral("Status"), 800, QString(), forms::Align::Center},
        {QStringLiteral("Debits"), QStringLiteral("Debit"), 1500, amount, forms::Align::Right},
        {QStringLiteral("Credits"), QStringLiteral("Credit"), 1500, amount, forms::Align::Right},
        {QStringLiteral("CBalance"), QStringLiteral("Closing Balance"), 1500, amount, forms::Align::Right},
        {QStringLiteral("CStatus"), QStringLiteral("Status"), 800, QString(), forms::Align::Center},
    });
    DetailGrid2.setColumns({
        {QStringLiteral("AccCode"), QStringLiteral("Account Code"), 1500, QString(), forms::Align::Center},
        {QStringLiteral("AccName"), QStringLiteral("Account Name"), 6200, QString(), forms::Align::Left},
        {QStringLiteral("Debits"), QStringLiteral("Debit"), 2200, amount, forms::Align::Right},
        {QStringLiteral("Credits"), QStringLiteral("Credit"), 2200, amount, forms::Align::Right},
    });

    // The totals stand under the amount columns of their grid; a balance and its side take two.
    PlaceGridTotals(DetailGrid, TtlLbl,
                    {{&OpenBalance, 2, 2300}, {&TotalDr, 4}, {&TotalCr, 5}, {&CloseBalance, 6, 2300}}, 330);
    PlaceGridTotals(DetailGrid2, TtlLbl2, {{&TDr, 2}, {&TCr, 3}}, 330);
}

// ---- Life of the window ---------------------------------------------------------------------

void AccBalances::Form_Load()
{
    placeAt(0, 0);
    (void)OpenMainTypes(accountChoice(), MainTypeRst, ::Parent->Krovconn);
    BindSubTypes(accountChoice(), SubRst);
    picker_.bindControls();

    TtlLbl.setCaption(QStringLiteral("Totals ") + ::Parent->CurrencySymbol);
    BalDt[0].setValue(::Parent->FYStart);
    BalDt[1].setValue(DayWithinYear(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd));

    AllOpt.setValue(true);
    TrialOpt[1].setValue(true);
    for (QWidget* w : std::initializer_list<QWidget*>{&CodeFrom, &CodeTo, &AccFrom, &AccTo, &SubTypeOpt, &SubList, &Acc})
        w->setEnabled(false);
    ViewOnly = true;
    RangeListFocus = false;
    ExportPending = false;
}

void AccBalances::Form_Unload(bool&)
{
    for (forms::Timer* t : {&IListTimer, &Costing, &Timer1, &Timer2, &Timer3})
        t->setEnabled(false);
    AccCodes.close();
    SubRst.close();
    DetailGrid.setDataSource(nullptr);
    DetailGrid2.setDataSource(nullptr);
    BalCode.setDataSource(nullptr);
    BalCode2.setDataSource(nullptr);
    BalancesRst.Close();
    BalancesRst2.Close();
    MainTypeRst.Close();
}

// ---- Filters --------------------------------------------------------------------------------

TrialFilter AccBalances::filter() const
{
    TrialFilter f;
    if (RangeOpt.value()) {
        f.accounts = TrialAccounts::Range;
        f.codeFrom = LedgerAccountValue(CodeFrom.text());
        f.codeTo = LedgerAccountValue(CodeTo.text());
    } else if (SelectOpt.value() && SubTypeOpt.value() == forms::CheckBox::vbChecked) {
        f.accounts = TrialAccounts::SubType;
        f.level2Id = SubList.boundValue();
    } else if (SelectOpt.value()) {
        f.accounts = TrialAccounts::MainType;
        f.typeId = Acc.boundValue();
    }
    return f;
}

TrialPeriod AccBalances::period() const
{
    return {BalDt[0].value(), BalDt[1].value()};
}

AccountChoiceBoxes AccBalances::accountChoice()
{
    return {Acc, SubTypeOpt, SubList, {&CodeFrom, &CodeTo, &AccFrom, &AccTo}};
}

// The boxes each account choice uses: one main type (with a sub type), a code range, or all.
void AccBalances::enableAccountChoice(bool select, bool range)
{
    EnableAccountChoice(accountChoice(), select, range);
}

void AccBalances::AllOpt_Click() { enableAccountChoice(false, false); }

void AccBalances::SelectOpt_Click() { enableAccountChoice(true, false); }

void AccBalances::RangeOpt_Click() { enableAccountChoice(false, true); }

void AccBalances::Acc_Change()
{
    FollowMainType(accountChoice(), MainTypeRst, SubRst);
}

void AccBalances::SubTypeOpt_Click()
{
    SubList.setEnabled(SubTypeOpt.value() == forms::CheckBox::vbChecked);
}

void AccBalances::TrialOpt_Click(int index)
{
    const bool six = index == 0;
    DetailGrid.setVisible(six);
    LedgerTotals.setVisible(six);
    DetailGrid2.setVisible(!six);
    LedgerTotals2.setVisible(!six);
}

// ---- A run ----------------------------------------------------------------------------------

void AccBalances::startRun(bool viewOnly, bool exportPending, bool print)
{
    const bool subType = SelectOpt.value() && SubTypeOpt.value() == forms::CheckBox::vbChecked;
    const bool mainType = SelectOpt.value() && SubTypeOpt.value() != forms::CheckBox::vbChecked;
    if (!CheckFilters({
            {subType && !SubList.matchedWithList(),
             print ? QStringLiteral("Select sub account type to print balances.")
                   : QStringLiteral("Select sub account type to view balances."),
             QStringLiteral("Select Sub Account Type"), &SubList},
            {mainType && !Acc.matchedWithList(),
             print ? QStringLiteral("Select main account type to print balances.")
                   : QStringLiteral("Select main account type to view balances."),
             QStringLiteral("Select Main Account Type"), &Acc},
            {RangeOpt.value() && AccFrom.text().isEmpty(), QStringLiteral("Select account code to start from."),
             QStringLiteral("Select Account Code"), &CodeFrom},
            {RangeOpt.value() && AccTo.text().isEmpty(), QStringLiteral("Select account code to end at."),
             QStringLiteral("Select Account Code"), &CodeTo},
        }))
        return;
    ViewOnly = viewOnly;
    if (exportPending)
        ExportPending = true;
    ::Parent->CostStartDate = app::CostStartDateText(BalDt[0].value());
    ::Parent->CostEndDate = app::CostEndDateText(BalDt[1].value());
    UpdateClosingStock();
}

void AccBalances::ViewBttn_Click() { startRun(true, false, false); }
void AccBalances::PrintBttn_Click() { startRun(false, false, true); }
void AccBalances::ExcelBttn_Click() { startRun(true, true, false); }

void AccBalances::Costing_Timer()
{
    if (!Costing.enabled())
        return;
    UpdateClosingStock();
}

namespace {

// What the worker hands back: both lists, detached from its handle.
struct TrialRun {
    db::Recordset six;
    db::Recordset two;
};

} // namespace

void AccBalances::UpdateClosingStock()
{
    Costing.setEnabled(false);
    app::Parent& session = *::Parent;
    // The run makes the costs itself, before the closing stock reads them: the main window's
    // cost run is not wanted as well.
    session.CostTimer.setEnabled(false);
    const int companyId = session.CompanyID;
    const int fyId = session.FYID;
    const QString costStart = session.CostStartDate;
    const QString costEnd = session.CostEndDate;
    const QDate day = BalDt[1].value();
    const TrialFilter f = filter();
    const TrialPeriod p = period();
    (void)run().startWork<TrialRun>(
        [=](forms::WorkerTask& task, TrialRun& out) -> db::Status {
            db::Connection& connection = task.connection();
            db::Status s = db::RunAtomic(
                [&]() -> db::Status {
                    const db::Status c =
                        app::RunWeightedAverageCosting(connection, companyId, fyId, costStart, costEnd);
                    if (!c)
                        return c;
                    return reports::UpdateClosingStock(connection, day, companyId, fyId);
                },
                connection.database());
            // Both lists from one pass over the sums.
            if (s)
                s = KeepTrialSums(connection, p, companyId, fyId, AvailableBalanceSource(connection.database()));
            if (s)
                s = out.six.TryOpen(SixColumnKeptSql(f), connection, db::adOpenStatic, db::adLockReadOnly);
            if (s)
                s = out.two.TryOpen(TwoColumnKeptSql(f), connection, db::adOpenStatic, db::adLockReadOnly);
            out.six.Detach();
            out.two.Detach();
            return s;
        },
        [this](TrialRun& rows) {
            app::LoadItemList(*::Parent);  // the shared item list carries the new costs
            printPending_ = !ViewOnly;
            showBalances(std::move(rows.six), std::move(rows.two));
            endViewStep();
        },
        [this] {
            // A failed cost run or rebuild neither exports nor prints, now or after a later run.
            ExportPending = false;
            printPending_ = false;
        });
}

bool AccBalances::ShowBalances()
{
    app::Parent& session = *::Parent;
    const TrialFilter f = filter();
    const TrialPeriod p = period();
    const BalanceSource source = AvailableBalanceSource(session.Krovconn.database());
    db::Recordset six, two;
    db::Status s = six.TryOpen(SixColumnQuickSql(f, p, session.CompanyID, session.FYID, source), session.Krovconn,
                               db::adOpenStatic, db::adLockReadOnly);
    if (s)
        s = two.TryOpen(TwoColumnQuickSql(f, p, session.CompanyID, session.FYID, source), session.Krovconn,
                        db::adOpenStatic, db::adLockReadOnly);
    if (!s) {
        run().fail(s);
        return false;
    }
    showBalances(std::move(six), std::move(two));
    return true;
}

void AccBalances::showBalances(db::Recordset six, db::Recordset two)
{
    DetailGrid.setDataSource(nullptr);
    BalCode.setDataSource(nullptr);
    DetailGrid2.setDataSource(nullptr);
    BalCode2.setDataSource(nullptr);
    BalancesRst.Close();
    BalancesRst2.Close();
    BalancesRst = std::move(six);
    BalancesRst2 = std::move(two);
    DetailGrid.setDataSource(BalancesRst);
    BalCode.setDataSource(BalancesRst);
    BalCode.setDataField(QStringLiteral("Acccode"));
    DetailGrid2.setDataSource(BalancesRst2);
    BalCode2.setDataSource(BalancesRst2);
    BalCode2.setDataField(QStringLiteral("Acccode"));

    const SixColumnTotals t6 = SumSixColumn(BalancesRst);
    OpenBalance.setText(TrialBalanceText(t6.openDiff));
    TotalDr.setText(TrialAmountText(t6.debits));
    TotalCr.setText(TrialAmountText(t6.credits));
    CloseBalance.setText(TrialBalanceText(t6.closeDiff));
    const TwoColumnTotals t2 = SumTwoColumn(BalancesRst2);
    TDr.setText(TrialAmountText(t2.debits));
    TCr.setText(TrialAmountText(t2.credits));
}

void AccBalances::Timer1_Timer()
{
    TimerStep(Timer1, viewStep_, [this] {
        if (!ShowBalances()) {
            printPending_ = false;
            ExportPending = false;
            return;
        }
        endViewStep();
    });
}

void AccBalances::endViewStep()
{
    run().end();
    if (ExportPending)
        ExportToExcel();
    // The print step follows the view step, so a layout shows this run's totals.
    if (printPending_) {
        printPending_ = false;
        if (AllOpt.value() || SelectOpt.value())
            Timer2.setEnabled(true);
        else if (RangeOpt.value())
            Timer3.setEnabled(true);
    }
}

// The shape on screen in a workbook (TrialBalanceSheet), as the options stand now.
void AccBalances::ExportToExcel()
{
    Timer1.setEnabled(false);
    ExportPending = false;
    ExportView v;
    v.from = BalDt[0].value();
    v.to = BalDt[1].value();
    if (TrialOpt[0].value()) {
        v.view = &BalancesRst;
        v.totals = {{QStringLiteral("OpenBalance"), OpenBalance.text()},
                    {QStringLiteral("TotalDr"), TotalDr.text()},
                    {QStringLiteral("TotalCr"), TotalCr.text()},
                    {QStringLiteral("CloseBalance"), CloseBalance.text()}};
        (void)exportView(TrialBalanceSheet(true), v);
    } else if (TrialOpt[1].value()) {
        v.view = &BalancesRst2;
        v.totals = {{QStringLiteral("TDr"), TDr.text()}, {QStringLiteral("TCr"), TCr.text()}};
        (void)exportView(TrialBalanceSheet(false), v);
    }
}

void AccBalances::Timer2_Timer()
{
    if (!Timer2.enabled())
        return;
    Timer2.setEnabled(false);
    const bool six = TrialOpt[0].value();
    printBalances(GroupedPrintSql(filter(), period(), six, ::Parent->CompanyID, ::Parent->FYID),
                  six ? QStringLiteral("AccBalRpt") : QStringLiteral("AccBalRpt2"));
}

void AccBalances::Timer3_Timer()
{
    if (!Timer3.enabled())
        return;
    Timer3.setEnabled(false);
    const bool six = TrialOpt[0].value();
    printBalances(RangePrintSql(filter(), period(), six, ::Parent->CompanyID, ::Parent->FYID),
                  six ? QStringLiteral("AccBalRptRange") : QStringLiteral("AccBalRptRange2"));
}

// The print's rows are read on the worker; on the window thread they become PrintBalances and the
// layout, which closes them, shows.
void AccBalances::printBalances(const db::Sql& rows, const QString& layout)
{
    if (printStep_)
        return;
    (void)run().startRows(rows, [this, layout](db::Recordset& read) {
        ReportRun::Step step(printStep_);
        if (!step.entered())
            return;
        PrintBalances.Close();
        PrintBalances = std::move(read);
        (void)printLayout(layout);
    });
}

// ---- Into the ledger ------------------------------------------------------------------------

void AccBalances::openLedger(const QString& code)
{
    if (code.isEmpty())
        return;
    (void)DrillDownLedger(code);
}

void AccBalances::DetailGrid_DblClick() { openLedger(BalCode.text()); }
void AccBalances::DetailGrid2_DblClick() { openLedger(BalCode2.text()); }

} // namespace reports
