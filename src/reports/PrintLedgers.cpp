#include "reports/PrintLedgers.h"

#include "reports/BatchPrint.h"
#include "reports/LedgerRows.h"
#include "reports/MultiLedgers.h"
#include "reports/RegisterFilters.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

namespace reports {

namespace {

PrintLedgers* g_shownLedgers = nullptr;

} // namespace

PrintLedgers::PrintLedgers()
    : picker_(RangePickerFor(QStringLiteral("PrintLedgers")), AccCodeList, AccCodes, ACodeTxt, IListTimer,
              RangeListFocus),
      run_(QStringLiteral("Print Accounts Ledgers"), {&PrintBttn})
{
    setObjectName(QStringLiteral("PrintLedgers"));
    setWindowTitle(QStringLiteral("Print Accounts Ledgers"));
    layoutControls();
    picker_.addCodeBox(CodeFrom, AccFrom);
    picker_.addCodeBox(CodeTo, AccTo);
    forms::ConnectHandlers(this);
}

PrintLedgers::~PrintLedgers()
{
    if (g_shownLedgers == this)
        g_shownLedgers = nullptr;
}

PrintLedgers* PrintLedgers::shown() { return g_shownLedgers; }

void PrintLedgers::layoutControls()
{
    setClientSizeTwips(10560, 4560);
    forms::name(LFrame, "LFrame", this);
    forms::name(Label1, "Label1", this);
    forms::name(WaitLbl, "WaitLbl", this);
    forms::name(WaitLbl2, "WaitLbl2", this);
    forms::nameArray(LedgerOpt, "LedgerOpt", &LFrame);
    forms::name(MainList, "MainList", &LFrame);
    forms::name(SubTypeOpt, "SubTypeOpt", &LFrame);
    forms::name(SubList, "SubList", &LFrame);
    forms::name(FromLbl, "FromLbl", &LFrame);
    forms::name(CodeFrom, "CodeFrom", &LFrame);
    forms::name(AccFrom, "AccFrom", &LFrame);
    forms::name(ToLbl, "ToLbl", &LFrame);
    forms::name(CodeTo, "CodeTo", &LFrame);
    forms::name(AccTo, "AccTo", &LFrame);
    forms::name(PeriodOpt, "PeriodOpt", &LFrame);
    forms::nameArray(LedgerDt, "LedgerDt", &LFrame);
    forms::name(DtToLbl, "DtToLbl", &LFrame);
    forms::name(NewPageOpt, "NewPageOpt", &LFrame);
    forms::name(PrintBttn, "PrintBttn", &LFrame);
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodes), NAMED(IListTimer), NAMED(Timer1)});
    forms::nameHidden(*this, {NAMED(ACodeTxt)});

    // The options panel covers the window, so its boxes stand where the pop-up list opens.
    forms::setGeometryTwips(LFrame, 0, 0, 10560, 4560);
    Label1.setFontBold(true);
    Label1.setFontSize(12);
    forms::setGeometryTwips(Label1, 240, 120, 6000, 400);
    for (forms::Label* l : {&WaitLbl, &WaitLbl2}) {
        l->setFontBold(true);
        l->setAlignment(Qt::AlignCenter);
    }
    // Above the busy bar, which takes the middle of the window.
    forms::setGeometryTwips(WaitLbl, 480, 1200, 9600, 300);
    forms::setGeometryTwips(WaitLbl2, 480, 1560, 9600, 300);

    LedgerOpt[0].setCaption(QStringLiteral("All Accounts"));
    LedgerOpt[1].setCaption(QStringLiteral("Main Account Type"));
    LedgerOpt[2].setCaption(QStringLiteral("Range"));
    forms::setGeometryTwips(LedgerOpt[0], 480, 720, 2000, 285);
    forms::setGeometryTwips(LedgerOpt[1], 480, 1110, 2000, 285);
    forms::setGeometryTwips(LedgerOpt[2], 480, 1500, 2000, 285);
    forms::setGeometryTwips(MainList, 2520, 1080, 3720, 345);
    forms::setGeometryTwips(SubTypeOpt, 6360, 1110, 1260, 285);
    forms::setGeometryTwips(SubList, 7620, 1080, 2700, 345);
    MainList.setComboStyle(forms::DataCombo::dbcDropdownCombo);
    SubList.setComboStyle(forms::DataCombo::dbcDropdownCombo);

    // The range: the pop-up list opens just under each code box (RangePickerFor).
    forms::setGeometryTwips(FromLbl, 1920, 1965, 540, 285);
    forms::setGeometryTwips(CodeFrom, 2520, 1920, 1215, 345);
    forms::setGeometryTwips(AccFrom, 3735, 1920, 5640, 345);
    forms::setGeometryTwips(ToLbl, 1920, 2685, 540, 285);
    forms::setGeometryTwips(CodeTo, 2520, 2640, 1215, 345);
    forms::setGeometryTwips(AccTo, 3735, 2640, 5640, 345);
    StyleRangeBoxes(CodeFrom, AccFrom, CodeTo, AccTo);

    forms::setGeometryTwips(PeriodOpt, 480, 3345, 1920, 285);
    forms::setGeometryTwips(LedgerDt[0], 2520, 3300, 1680, 345);
    forms::setGeometryTwips(DtToLbl, 4320, 3345, 360, 285);
    forms::setGeometryTwips(LedgerDt[1], 4800, 3300, 1680, 345);
    for (forms::DatePicker& d : LedgerDt)
        d.setFormat(QStringLiteral("dd-MMM-yyyy"));
    forms::setGeometryTwips(NewPageOpt, 480, 3840, 5400, 285);
    forms::setGeometryTwips(PrintBttn, 8880, 3780, 1215, 405);
    PrintBttn.setToolTip(QStringLiteral("Print Ledger"));
}

AccountChoiceBoxes PrintLedgers::accountChoice()
{
    return {MainList, SubTypeOpt, SubList, {&CodeFrom, &CodeTo, &AccFrom, &AccTo}};
}

// ---- Life of the window ---------------------------------------------------------------------

void PrintLedgers::Form_Load()
{
    g_shownLedgers = this;
    (void)OpenMainTypes(accountChoice(), MainRst, ::Parent->Krovconn);
    BindSubTypes(accountChoice(), SubRst);
    picker_.bindControls();
    const RegisterPeriod period = DefaultRegisterPeriod(QDate::currentDate(), ::Parent->FYStart, ::Parent->FYEnd);
    LedgerDt[0].setValue(period.from);
    LedgerDt[1].setValue(period.to);
    LedgerOpt[0].setValue(true);
    EnableAccountChoice(accountChoice(), false, false);
    for (forms::CheckBox* b : {&PeriodOpt, &NewPageOpt})
        b->setValue(forms::CheckBox::vbUnchecked);
    PeriodOpt_Click();
    RangeListFocus = false;
    // The running balances are stored first.
    StartBatchPass({LFrame, WaitLbl, WaitLbl2, Timer1, &AccCodeList});
}

void PrintLedgers::Form_Unload(bool&)
{
    for (forms::Timer* t : {&IListTimer, &Timer1})
        t->setEnabled(false);
    AccCodes.close();
    SubRst.close();
    MainRst.Close();
    if (g_shownLedgers == this)
        g_shownLedgers = nullptr;
}

void PrintLedgers::Timer1_Timer()
{
    // A failed pass wrote nothing; the options show all the same.
    RunBatchPass({LFrame, WaitLbl, WaitLbl2, Timer1, &AccCodeList}, run_, QStringLiteral("PrintLedgers"), [this] {
        EndBatchPass({LFrame, WaitLbl, WaitLbl2, Timer1, &AccCodeList});
    });
}

// ---- Options --------------------------------------------------------------------------------

void PrintLedgers::LedgerOpt_Click(int index)
{
    EnableAccountChoice(accountChoice(), index == 1, index == 2);
}

void PrintLedgers::SubTypeOpt_Click()
{
    SubList.setEnabled(SubTypeOpt.value() == forms::CheckBox::vbChecked);
}

void PrintLedgers::PeriodOpt_Click()
{
    const bool ticked = PeriodOpt.value() == forms::CheckBox::vbChecked;
    LedgerDt[0].setEnabled(ticked);
    LedgerDt[1].setEnabled(ticked);
}

void PrintLedgers::MainList_Change()
{
    FollowMainType(accountChoice(), MainRst, SubRst);
}

TrialFilter PrintLedgers::accounts() const
{
    TrialFilter f;
    if (LedgerOpt[2].value()) {
        f.accounts = TrialAccounts::Range;
        f.codeFrom = LedgerAccountValue(CodeFrom.text());
        f.codeTo = LedgerAccountValue(CodeTo.text());
    } else if (LedgerOpt[1].value() && SubTypeOpt.value() == forms::CheckBox::vbChecked) {
        f.accounts = TrialAccounts::SubType;
        f.level2Id = SubList.boundValue();
    } else if (LedgerOpt[1].value()) {
        f.accounts = TrialAccounts::MainType;
        f.typeId = MainList.boundValue();
    }
    return f;
}

std::optional<TrialPeriod> PrintLedgers::printedRange() const
{
    if (PeriodOpt.value() != forms::CheckBox::vbChecked)
        return std::nullopt;
    return TrialPeriod{LedgerDt[0].value(), LedgerDt[1].value()};
}

// ---- Print ----------------------------------------------------------------------------------

void PrintLedgers::PrintBttn_Click()
{
    const bool mainType = LedgerOpt[1].value();
    const bool subType = mainType && SubTypeOpt.value() == forms::CheckBox::vbChecked;
    const bool range = LedgerOpt[2].value();
    if (!CheckFilters({
            {subType && !SubList.matchedWithList(), QStringLiteral("Select correct sub account type to print ledgers."),
             QStringLiteral("Select Account Type"), &SubList},
            {mainType && !subType && !MainList.matchedWithList(),
             QStringLiteral("Select correct main account type to print ledgers."), QStringLiteral("Select Account Type"),
             &MainList},
            {range && AccFrom.text().isEmpty(), QStringLiteral("Select account code to start from."),
             QStringLiteral("Select Account Code"), &CodeFrom},
            {range && AccTo.text().isEmpty(), QStringLiteral("Select account code to end at."),
             QStringLiteral("Select Account Code"), &CodeTo},
        }))
        return;
    AccCodeList.hide();
    MultiLedgersQry.Close();
    const TrialFilter chosen = accounts();
    const QDate openingBefore = LedgerDt[0].value();
    const std::optional<TrialPeriod> printed = printedRange();
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    (void)run_.startWork<db::Recordset>(
        [=](forms::WorkerTask& task, db::Recordset& rows) {
            const db::Status s =
                OpenMultiLedgers(task.connection(), chosen, openingBefore, printed, companyId, fyId, &rows);
            rows.Detach();
            return s;
        },
        [this](db::Recordset& rows) {
            MultiLedgersQry = std::move(rows);
            run_.end();
            (void)app::ShowLayout(QStringLiteral("AccLedgerMulti"));
        });
}

} // namespace reports
