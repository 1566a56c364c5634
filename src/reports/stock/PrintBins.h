#pragma once
// The batch printing of stock ledgers `PrintBins` ("Print Inventory Ledgers"), shown modally
// by the report menu and by the stock ledger's "Print Multiple Ledgers": the bin cards of all
// stock items, one category (or one of its sub categories) or a range of codes, for the year
// or a period, each optionally on a new page, printed through "StockBinRptMulti".
//
// As it opens the window stores the running quantity of every counted stock line of the year
// (StoredBalances.h, instance "PrintBins"): the wait labels show and the options stay hidden
// until the pass, run on the worker 200 ms after the window shows, has ended. A pass that
// fails says so and closes the window.
//
// Print checks the choice, builds MultiBinQry on the worker (MultiBins.h), lays the layout's
// pages out there too, and shows them in the preview, which closes the recordset as it closes.
// A document saved by another program after the pass is not left out of the print: the pass
// runs again first, the wait labels showing (BatchPrint.h).

#include "reports/frame/BatchPrint.h"
#include "reports/frame/CodePicker.h"
#include "reports/frame/StockCategories.h"
#include "reports/rules/MultiBins.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Timer.h"

namespace reports {

class PrintBins : public BatchPrintWindow {
    Q_OBJECT
public:
    PrintBins();
    ~PrintBins() override;

    // The window while it is shown (the layout reads it); nullptr otherwise.
    static PrintBins* shown();

    // The items the options choose.
    BinChoice items() const;

    // The print recordset, read by the layout, which closes it.
    db::Recordset MultiBinQry;
    bool RangeListFocus = false;

    // ---- Controls ---------------------------------------------------------------------------
    forms::DataList InvCodeList;
    forms::TextBox InvCodeTxt;  // hidden: ItemCode of InvCodes' current row
    forms::DataControl InvCodes{QStringLiteral("InvCodes"), db::adLockReadOnly};
    forms::DataControl SubRst{QStringLiteral("SubRst"), db::adLockReadOnly, NoSubCategoriesSql()};
    forms::Timer IListTimer{200};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    // The failure is named, then the window closes.
    void passFailed() override;

protected slots:
    void MainList_Change();
    void PrintBttn_Click();

private:
    CodePicker picker_;
};

} // namespace reports
