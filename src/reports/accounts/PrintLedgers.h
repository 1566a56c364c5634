#pragma once
// The batch printing of account ledgers `PrintLedgers` ("Print Accounts Ledgers"), shown
// modally by the report menu and by the account ledger's "Print Multiple Ledgers": the
// ledgers of all accounts, one main type (or one of its sub types) or a range of codes, for
// the year or a period, each optionally on a new page, printed through "AccLedgerMulti".
//
// As it opens the window stores the running balance of every walked ledger line of the year
// (StoredBalances.h): the wait labels show and the options stay hidden until the pass, run on
// the worker 200 ms after the window shows, has ended; a pass that fails writes nothing, says
// so and shows the options.
//
// Print checks the choice, builds MultiLedgersQry on the worker (MultiLedgers.h), lays the layout's
// pages out there too, and shows them in the preview, which closes the recordset as it closes.
// A document saved by another program after the pass is not left out of the print: the pass
// runs again first, the wait labels showing (BatchPrint.h).

#include "reports/frame/BatchPrint.h"
#include "reports/frame/CodePicker.h"
#include "reports/rules/TrialBalance.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Timer.h"

namespace reports {

class PrintLedgers : public BatchPrintWindow {
    Q_OBJECT
public:
    PrintLedgers();
    ~PrintLedgers() override;

    // The window while it is shown (the layout reads it); nullptr otherwise.
    static PrintLedgers* shown();

    // The accounts the options choose.
    TrialFilter accounts() const;

    // The print recordset, read by the layout, which closes it.
    db::Recordset MultiLedgersQry;
    bool RangeListFocus = false;

    // ---- Controls ---------------------------------------------------------------------------
    forms::DataList AccCodeList;
    forms::TextBox ACodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::DataControl AccCodes{QStringLiteral("AccCodes"), db::adLockReadOnly};
    forms::DataControl SubRst{QStringLiteral("SubRst"), db::adLockReadOnly,
                              db::Sql("SELECT Level2ID, L2AccName, TypeID from acclevel2 where typeid=0")};
    forms::Timer IListTimer{200};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // A failed pass leaves the balances it wrote marked not current, so a print runs it again;
    // the options show all the same.
    void passFailed() override { endPass(); }

protected slots:
    void MainList_Change();
    void PrintBttn_Click();

private:
    CodePicker picker_;
};

} // namespace reports
