#pragma once
// The batch printing of account ledgers `PrintLedgers` ("Print Accounts Ledgers"), shown
// modally by the report menu and by the account ledger's "Print Multiple Ledgers": the
// ledgers of all accounts, one main type (or one of its sub types) or a range of codes, for
// the year or a period, each optionally on a new page, printed through "AccLedgerMulti".
//
// As it opens the window stores the running balance of every walked ledger line of the year
// (StoredBalances.h): the wait labels show and the options stay hidden until the pass, run on
// the worker 200 ms after the window shows, has ended; a pass that fails writes nothing, says
// so and shows the options. Balances stored this way are not kept up to date: a document
// saved after the window opened prints what its lines held until the next opening.
//
// Print checks the choice, builds MultiLedgersQry on the worker (MultiLedgers.h) and shows the
// layout, which closes the recordset when its preview closes.

#include "reports/AccountChoice.h"
#include "reports/CodePicker.h"
#include "reports/ReportRun.h"
#include "reports/TrialBalance.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <QWidget>

#include <array>
#include <optional>

namespace reports {

class PrintLedgers : public forms::ModalWindow {
    Q_OBJECT
public:
    PrintLedgers();
    ~PrintLedgers() override;

    // The window while it is shown (the layout reads it); nullptr otherwise.
    static PrintLedgers* shown();

    // The accounts and the printed range the options choose.
    TrialFilter accounts() const;
    std::optional<TrialPeriod> printedRange() const;

    // The print recordset, read by the layout, which closes it.
    db::Recordset MultiLedgersQry;
    db::Recordset MainRst;  // the main types behind MainList
    bool RangeListFocus = false;

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget LFrame;

    forms::Label Label1{QStringLiteral("Print Accounts Ledgers")};
    forms::Label WaitLbl{QStringLiteral("Updating Ledgers, Please Wait ......")};
    forms::Label WaitLbl2{QStringLiteral("(This may take a few minutes.)")};
    std::array<forms::OptionButton, 3> LedgerOpt;
    forms::DataCombo MainList;
    forms::CheckBox SubTypeOpt{QStringLiteral("Sub Type")};
    forms::DataCombo SubList;
    forms::Label FromLbl{QStringLiteral("From")};
    forms::TextBox CodeFrom;
    forms::TextBox AccFrom;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::TextBox CodeTo;
    forms::TextBox AccTo;
    forms::CheckBox PeriodOpt{QStringLiteral("For Period From")};
    std::array<forms::DatePicker, 2> LedgerDt;
    forms::Label DtToLbl{QStringLiteral("To")};
    forms::CheckBox NewPageOpt{QStringLiteral("Start Printing of Every Ledger on New Page")};
    forms::CommandButton PrintBttn{QStringLiteral("Print")};

    forms::DataList AccCodeList;
    forms::TextBox ACodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::DataControl AccCodes{QStringLiteral("AccCodes"), db::adLockReadOnly};
    forms::DataControl SubRst{QStringLiteral("SubRst"), db::adLockReadOnly,
                              db::Sql("SELECT Level2ID, L2AccName, TypeID from acclevel2 where typeid=0")};
    forms::Timer IListTimer{200};
    forms::Timer Timer1{200};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void LedgerOpt_Click(int index);
    void SubTypeOpt_Click();
    void PeriodOpt_Click();
    void MainList_Change();
    void PrintBttn_Click();
    void Timer1_Timer();

private:
    void layoutControls();
    AccountChoiceBoxes accountChoice();

    CodePicker picker_;
    ReportRun run_;
};

} // namespace reports
