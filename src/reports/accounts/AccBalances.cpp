#include "reports/accounts/AccBalances.h"

#include "reports/frame/DrillDown.h"
#include "reports/rules/ClosingStock.h"
#include "reports/rules/LedgerRows.h"
#include "reports/frame/ReportHooks.h"

#include "app/ItemCosting.h"
#include "app/Parent.h"
#include "app/SessionRules.h"
#include "app/SharedLists.h"
#include "app/WindowRegistry.h"

#include "platform/db/Database.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

namespace reports {

namespace {

const char* const kBalancesAmount = "0.00;(0.00)";

} // namespace

AccBalances::AccBalances()
    : picker_(RangePickerFor(QStringLiteral("AccBalances")), AccCodeList, AccCodes, ACodeTxt, IListTimer,
              RangeListFocus),
      run_(QStringLiteral("Trial Balance"), {&ViewBttn, &PrintBttn, &ExcelBttn}, {&Costing, &Timer1, &Timer2, &Timer3})
{
    setObjectName(QStringLiteral("AccBalances"));
    setWindowTitle(QStringLiteral("Trial Balance"));
    layoutControls();
    picker_.addCodeBox(CodeFrom, AccFrom);
    picker_.addCodeBox(CodeTo, AccTo);
    forms::ConnectHandlers(this);
}

AccBalances::~AccBalances() = default;

void AccBalances::layoutControls()
{
    setClientSizeTwips(13800, 8580);
    forms::name(AccountOptions, "AccountOptions", this);
    forms::name(TrialFrame, "TrialFrame", this);
    forms::name(LedgerTotals, "LedgerTotals", this);
    forms::name(LedgerTotals2, "LedgerTotals2", this);
    forms::name(WaitPic, "WaitPic", this);
    forms::name(Heading, "Heading", this);
    forms::name(AllOpt, "AllOpt", &AccountOptions);
    forms::name(SelectOpt, "SelectOpt", &AccountOptions);
    forms::name(RangeOpt, "RangeOpt", &AccountOptions);
    forms::name(Acc, "Acc", this);
    forms::name(SubTypeOpt, "SubTypeOpt", this);
    forms::name(SubList, "SubList", this);
    forms::name(FromLbl, "FromLbl", this);
    forms::name(CodeFrom, "CodeFrom", this);
    forms::name(AccFrom, "AccFrom", this);
    forms::name(ToLbl, "ToLbl", this);
    forms::name(CodeTo, "CodeTo", this);
    forms::name(AccTo, "AccTo", this);
    forms::nameArray(TrialOpt, "TrialOpt", &TrialFrame);
    forms::name(PeriodLbl, "PeriodLbl", this);
    forms::nameArray(BalDt, "BalDt", this);
    forms::name(PeriodToLbl, "PeriodToLbl", this);
    forms::name(ViewBttn, "ViewBttn", this);
    forms::name(PrintBttn, "PrintBttn", this);
    forms::name(ExcelBttn, "ExcelBttn", this);
    forms::name(DetailGrid, "DetailGrid", this);
    forms::name(DetailGrid2, "DetailGrid2", this);
    forms::name(BalCode, "BalCode", this);
    forms::name(BalCode2, "BalCode2", this);
    forms::name(TtlLbl, "TtlLbl", &LedgerTotals);
    forms::name(OpenBalance, "OpenBalance", &LedgerTotals);
    forms::name(TotalDr, "TotalDr", &LedgerTotals);
    forms::name(TotalCr, "TotalCr", &LedgerTotals);
    forms::name(CloseBalance, "CloseBalance", &LedgerTotals);
    forms::name(TtlLbl2, "TtlLbl2", &LedgerTotals2);
    forms::name(TDr, "TDr", &LedgerTotals2);
    forms::name(TCr, "TCr", &LedgerTotals2);
    forms::name(WaitLbl, "WaitLbl", &WaitPic);
    forms::name(AccCodeList, "AccCodeList", this);
    forms::name(ACodeTxt, "ACodeTxt", this);
    forms::name(AccCodes, "AccCodes", this);
    forms::name(SubRst, "SubRst", this);
    forms::name(IListTimer, "IListTimer", this);
    forms::name(Costing, "Costing", this);
    forms::name(Timer1, "Timer1", this);
    forms::name(Timer2, "Timer2", this);
    forms::name(Timer3, "Timer3", this);

    Heading.setFontBold(true);
    Heading.setFontSize(12);
    forms::setGeometryTwips(Heading, 120, 120, 6000, 400);

    forms::setGeometryTwips(AccountOptions, 120, 540, 2160, 1080);
    forms::setGeometryTwips(AllOpt, 120, 60, 2000, 285);
    forms::setGeometryTwips(SelectOpt, 120, 330, 2040, 285);
    forms::setGeometryTwips(Acc, 2400, 840, 4200, 345);
    forms::setGeometryTwips(SubTypeOpt, 6780, 870, 1140, 285);
    forms::setGeometryTwips(SubList, 7920, 840, 3600, 345);
    forms::setGeometryTwips(RangeOpt, 120, 705, 1080, 285);
    forms::setGeometryTwips(FromLbl, 1680, 1245, 600, 285);
    forms::setGeometryTwips(CodeFrom, 2400, 1200, 1215, 345);
    forms::setGeometryTwips(AccFrom, 3615, 1200, 5640, 345);
    forms::setGeometryTwips(ToLbl, 1680, 1605, 600, 285);
    forms::setGeometryTwips(CodeTo, 2400, 1560, 1215, 345);
    forms::setGeometryTwips(AccTo, 3615, 1560, 5640, 345);
    StyleRangeBoxes(CodeFrom, AccFrom, CodeTo, AccTo);
    Acc.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    SubList.setComboStyle(forms::DataCombo::dbcDropdownCombo);

    forms::setGeometryTwips(TrialFrame, 9600, 1140, 3360, 780);
    TrialOpt[0].setCaption(QStringLiteral("6 Column"));
    TrialOpt[1].setCaption(QStringLiteral("2 Column"));
    forms::setGeometryTwips(TrialOpt[0], 180, 300, 1380, 345);
    forms::setGeometryTwips(TrialOpt[1], 1740, 300, 1380, 345);

    forms::setGeometryTwips(PeriodLbl, 240, 2145, 1560, 285);
    forms::setGeometryTwips(BalDt[0], 1800, 2100, 1680, 345);
    forms::setGeometryTwips(PeriodToLbl, 3600, 2145, 400, 285);
    forms::setGeometryTwips(BalDt[1], 4080, 2100, 1680, 345);
    for (forms::DatePicker& d : BalDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
    forms::setGeometryTwips(ViewBttn, 7200, 2070, 1215, 405);
    forms::setGeometryTwips(PrintBttn, 8460, 2070, 1215, 405);
    forms::setGeometryTwips(ExcelBttn, 9720, 2070, 1215, 405);
    ViewBttn.setToolTip(QStringLiteral("View Balances"));
    PrintBttn.setToolTip(QStringLiteral("Print Balances"));
    ExcelBttn.setToolTip(QStringLiteral("Export to Excel"));

    const QString amount = QString::fromLatin1(kBalancesAmount);
    for (forms::DataGrid* g : {&DetailGrid, &DetailGrid2}) {
        forms::setGeometryTwips(*g, 120, 2640, 13560, 4920);
        g->setAllowUpdate(false);
    }
    DetailGrid.setColumns({
        {QStringLiteral("AccCode"), QStringLiteral("Account Code"), 1200, QString(), forms::Align::Center},
        {QStringLiteral("AccName"), QStringLiteral("Account Name"), 3700, QString(), forms::Align::Left},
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
    BalCode.hide();
    BalCode2.hide();
    ACodeTxt.hide();

    // The totals stand under the amount columns of their grid.
    for (forms::Frame* f : {&LedgerTotals, &LedgerTotals2})
        forms::setGeometryTwips(*f, 120, 7620, 13560, 840);
    const int openLeft = DetailGrid.column(2).left();
    forms::setGeometryTwips(TtlLbl, 1200, 360, openLeft - 1320, 300);
    forms::setGeometryTwips(OpenBalance, openLeft, 330, 2300, 345);
    forms::setGeometryTwips(TotalDr, DetailGrid.column(4).left(), 330, 1500, 345);
    forms::setGeometryTwips(TotalCr, DetailGrid.column(5).left(), 330, 1500, 345);
    forms::setGeometryTwips(CloseBalance, DetailGrid.column(6).left(), 330, 2300, 345);
    const int debitLeft = DetailGrid2.column(2).left();
    forms::setGeometryTwips(TtlLbl2, 1200, 360, debitLeft - 1320, 300);
    forms::setGeometryTwips(TDr, debitLeft, 330, 2200, 345);
    forms::setGeometryTwips(TCr, DetailGrid2.column(3).left(), 330, 2200, 345);
    for (forms::Label* l : {&TtlLbl, &TtlLbl2}) {
        l->setFontBold(true);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (forms::TextBox* t : {&OpenBalance, &TotalDr, &TotalCr, &CloseBalance, &TDr, &TCr}) {
        t->setLocked(true);
        t->setAlignment(Qt::AlignRight);
    }

    forms::setGeometryTwips(WaitPic, 3600, 3600, 6000, 900);
    forms::setGeometryTwips(WaitLbl, 120, 300, 5760, 300);
    WaitPic.setFrameShape(QFrame::Box);
    WaitPic.hide();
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
    (void)run_.startWork<TrialRun>(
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
            const BalanceSource source = AvailableBalanceSource(connection.database());
            if (s)
                s = out.six.TryOpen(SixColumnQuickSql(f, p, companyId, fyId, source), connection, db::adOpenStatic,
                                    db::adLockReadOnly);
            if (s)
                s = out.two.TryOpen(TwoColumnQuickSql(f, p, companyId, fyId, source), connection, db::adOpenStatic,
                                    db::adLockReadOnly);
            out.six.Detach();
            out.two.Detach();
            return s;
        },
        [this](TrialRun& rows) {
            app::LoadItemList(*::Parent);  // the shared item list carries the new costs
            printPending_ = !ViewOnly;
            showBalances(std::move(rows.six), std::move(rows.two));
            endViewStep();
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
        run_.fail(s);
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
    if (!Timer1.enabled())
        return;
    ReportRun::Step step(viewStep_);
    if (!step.entered())
        return;
    Timer1.setEnabled(false);
    if (!ShowBalances()) {
        printPending_ = false;
        ExportPending = false;
        return;
    }
    endViewStep();
}

void AccBalances::endViewStep()
{
    run_.end();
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

void AccBalances::ExportToExcel()
{
    Timer1.setEnabled(false);
    forms::BusyPointer busy;
    WaitPic.show();
    WaitPic.raise();
    if (Hooks().trialBalanceExport)
        Hooks().trialBalanceExport(*this);
    ExportPending = false;
    WaitPic.hide();
}

void AccBalances::Timer2_Timer()
{
    if (!Timer2.enabled())
        return;
    ReportRun::Step step(printStep_);
    if (!step.entered())
        return;
    Timer2.setEnabled(false);
    const bool six = TrialOpt[0].value();
    const db::Status s = ReopenRecordset(PrintBalances,
                                         GroupedPrintSql(filter(), period(), six, ::Parent->CompanyID, ::Parent->FYID),
                                         ::Parent->KrovconnShape, db::adLockOptimistic);
    if (!s) {
        run_.fail(s);
        return;
    }
    (void)app::ShowLayout(six ? QStringLiteral("AccBalRpt") : QStringLiteral("AccBalRpt2"));
}

void AccBalances::Timer3_Timer()
{
    if (!Timer3.enabled())
        return;
    ReportRun::Step step(printStep_);
    if (!step.entered())
        return;
    Timer3.setEnabled(false);
    const bool six = TrialOpt[0].value();
    const db::Status s = ReopenRecordset(PrintBalances,
                                         RangePrintSql(filter(), period(), six, ::Parent->CompanyID, ::Parent->FYID),
                                         ::Parent->Krovconn);
    if (!s) {
        run_.fail(s);
        return;
    }
    (void)app::ShowLayout(six ? QStringLiteral("AccBalRptRange") : QStringLiteral("AccBalRptRange2"));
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
