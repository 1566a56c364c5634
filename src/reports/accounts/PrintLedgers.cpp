#include "reports/accounts/PrintLedgers.h"

#include "reports/rules/LedgerRows.h"
#include "reports/rules/MultiLedgers.h"
#include "reports/frame/RegisterFilters.h"

#include "reports/layouts/AccountLayouts.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/forms/FormLayout.h"
#include "platform/forms/Handlers.h"
#include "platform/forms/Twips.h"

namespace reports {

namespace {

PrintLedgers* g_shownLedgers = nullptr;

const BatchPrintTexts kPrintLedgersTexts{"PrintLedgers",
                                         "Print Accounts Ledgers",
                                         "All Accounts",
                                         "Main Account Type",
                                         "Sub Type",
                                         "Select correct sub account type to print ledgers.",
                                         "Select correct main account type to print ledgers.",
                                         "Select Account Type",
                                         "Select account code to start from.",
                                         "Select account code to end at.",
                                         "Select Account Code",
                                         "AccLedgerMulti"};

} // namespace

PrintLedgers::PrintLedgers()
    : BatchPrintWindow(kPrintLedgersTexts, true),
      picker_(RangePickerFor(QStringLiteral("PrintLedgers")), AccCodeList, AccCodes, ACodeTxt, IListTimer,
              RangeListFocus)
{
    forms::nameChildren(*this, {NAMED(AccCodeList), NAMED(AccCodes), NAMED(IListTimer)});
    forms::nameHidden(*this, {NAMED(ACodeTxt)});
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

// ---- Life of the window ---------------------------------------------------------------------

void PrintLedgers::Form_Load()
{
    g_shownLedgers = this;
    (void)OpenMainTypes(choiceBoxes(), MainRst, ::Parent->Krovconn);
    BindSubTypes(choiceBoxes(), SubRst);
    picker_.bindControls();
    RangeListFocus = false;
    loadBatchWindow(AccCodeList);
}

void PrintLedgers::Form_Unload(bool&)
{
    IListTimer.setEnabled(false);
    unloadBatchWindow();
    AccCodes.close();
    SubRst.close();
    if (g_shownLedgers == this)
        g_shownLedgers = nullptr;
}

// ---- Options --------------------------------------------------------------------------------

void PrintLedgers::MainList_Change()
{
    FollowMainType(choiceBoxes(), MainRst, SubRst);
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

// ---- Print ----------------------------------------------------------------------------------

void PrintLedgers::PrintBttn_Click()
{
    const TrialFilter chosen = accounts();
    const QDate openingBefore = LedgerDt[0].value();
    const std::optional<TrialPeriod> printed = printedRange();
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    printChoice(
        AccCodeList, MultiLedgersQry, MultiLedgerChosenLines(chosen),
        [=](db::Connection& connection, StaleBalances* stale, db::Recordset* rows) {
            return OpenMultiLedgers(connection, chosen, openingBefore, printed, companyId, fyId, rows, stale);
        },
        [this] { return AccLedgerMulti::Open(*this); });
}

} // namespace reports
