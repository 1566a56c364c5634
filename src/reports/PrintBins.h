#pragma once
// The batch printing of stock ledgers `PrintBins` ("Print Inventory Ledgers"), shown modally
// by the report menu and by the stock ledger's "Print Multiple Ledgers": the bin cards of all
// stock items, one category (or one of its sub categories) or a range of codes, for the year
// or a period, each optionally on a new page, printed through "StockBinRptMulti".
//
// As it opens the window stores the running quantity of every counted stock line of the year
// (StoredBalances.h, instance "PrintBins"): the wait labels show and the options stay hidden
// until the pass, run on the worker 200 ms after the window shows, has ended. The pass writes
// in one transaction: a pass that fails writes nothing, says so and closes the window, since
// its print would show the quantities of an earlier opening.
//
// Print checks the choice, builds MultiBinQry on the worker (MultiBins.h) and shows the
// layout, which closes the recordset when its preview closes.

#include "reports/CodePicker.h"
#include "reports/MultiBins.h"
#include "reports/ReportRun.h"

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

class PrintBins : public forms::ModalWindow {
    Q_OBJECT
public:
    PrintBins();
    ~PrintBins() override;

    // The window while it is shown (the layout reads it); nullptr otherwise.
    static PrintBins* shown();

    // The items and the printed range the options choose.
    BinChoice items() const;
    std::optional<TrialPeriod> printedRange() const;

    // The print recordset, read by the layout, which closes it.
    db::Recordset MultiBinQry;
    db::Recordset MainRst;  // the categories behind MainList
    bool RangeListFocus = false;

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget LFrame;

    forms::Label Label1{QStringLiteral("Print Inventory Ledgers")};
    forms::Label WaitLbl{QStringLiteral("Updating Ledgers, Please Wait ......")};
    forms::Label WaitLbl2{QStringLiteral("(This may take a few minutes.)")};
    std::array<forms::OptionButton, 3> LedgerOpt;
    forms::DataCombo MainList;
    forms::CheckBox SubTypeOpt{QStringLiteral("Sub Category")};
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

    forms::DataList InvCodeList;
    forms::TextBox InvCodeTxt;  // hidden: ItemCode of InvCodes' current row
    forms::DataControl InvCodes{QStringLiteral("InvCodes"), db::adLockReadOnly};
    forms::DataControl SubRst{QStringLiteral("SubRst"), db::adLockReadOnly,
                              db::Sql("SELECT SubCatID, SubCatName, CatID from Stocklevel2 where catid like "
                                      "'X0X0X0X0X'")};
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

    CodePicker picker_;
    ReportRun run_;
};

} // namespace reports
