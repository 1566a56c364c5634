#pragma once
// The stock ledger window `InventoryLedgers` ("Inventory Ledgers"): the counted stock lines of
// one item in the current company and year, for the whole year or a period (opened by the
// quantity brought forward), at every location or one, with the running quantity after each
// line, the totals in and out and the closing quantity.
//
// A child window of the main window, one instance. The stock balances open it for one item
// through Parent->BalCodeRef and Parent->BOpen: it then shows that item's ledger for the whole
// year at every location at once. Print hands `bin` to the page layout "StockBinRpt", Excel to
// the export hook, "Print Multiple Ledgers" opens "PrintBins" by name, and a double-click on a
// line opens its document (StockLedgerOpenLine).
//
// A run reads on the worker and shows the lines as they are read (ReportRun::startStream): the
// quantity brought forward from the per-day totals first, then the first screen of lines at
// once with their running quantity, and the rest in parts; the buttons are off and the busy
// pointer shows until the last line is in. Then the totals are written and the print or the
// export follows.

#include "reports/frame/CodePicker.h"
#include "reports/frame/ReportWindow.h"
#include "reports/rules/StockLedger.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <array>
#include <cstdint>
#include <optional>

namespace reports {

// Opens the document of a ledger line: through Hooks().openLedgerLine (which checks the
// document type's right) when it is set; without it only the administrator, whom no right
// binds, opens it, straight through app::OpenDocument.
void StockLedgerOpenLine(int tranType, std::int32_t tranNo);

class InventoryLedgers : public ReportWindow {
    Q_OBJECT
public:
    InventoryLedgers();
    ~InventoryLedgers() override;

    // The filters the controls hold now, with the session's company and year.
    StockLedgerFilter filter() const;
    // Starts the ledger of the item in ICode on the worker; on the window thread it goes into
    // `bin` and fills the grid, the opening labels and the totals, and `then` follows. A
    // failing query names the failure and leaves the previous ledger on screen. False when
    // nothing started (a run is pending).
    bool LoadLedger(AfterRun then = AfterRun::Show);

    // The ledger shown (Balance holds the running quantity), read by StockBinRpt and the export.
    db::Recordset bin;
    db::Recordset LocationRst;
    bool IListFocus = false;

    // ---- Controls (containers before their contents; the frame holds Heading, ViewBttn,
    //      PrintBttn, ExcelBttn and WaitPic) ----------------------------------------------------
    forms::Frame DetailTotals;

    forms::Label ItemLbl{QStringLiteral("Select Item")};
    forms::TextBox ICode;
    forms::TextBox IName;
    forms::CheckBox DateOpt{QStringLiteral("Period From")};
    std::array<forms::DatePicker, 2> LedgerDt;
    forms::Label ToLbl{QStringLiteral("To")};
    forms::CheckBox LocationOpt{QStringLiteral("Inventory Location")};
    forms::DataCombo LocationList;
    forms::CommandButton MultiBttn{QStringLiteral("Print Multiple Ledgers")};
    forms::Label OBLbl1;
    forms::Label OBLbl2;
    forms::DataGrid DetailGrid;
    forms::TextBox LTranNo;
    forms::TextBox LTranType;
    forms::Label TtlLbl{QStringLiteral("Totals")};
    forms::TextBox TotalIn;
    forms::TextBox TotalOut;
    forms::Label BalanceLbl{QStringLiteral("Balance")};
    forms::TextBox Balance;

    forms::DataList ItemCodeList;
    forms::TextBox InvCodeTxt;  // hidden: ItemCode of InvCodes' current row
    forms::DataControl InvCodes{QStringLiteral("InvCodes"), db::adLockReadOnly};
    forms::Timer IListTimer{200};

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

protected slots:
    void ViewBttn_Click();
    void PrintBttn_Click();
    void ExcelBttn_Click();
    void MultiBttn_Click();
    void DateOpt_Click();
    void LocationOpt_Click();
    void DetailGrid_DblClick();

private:
    void layoutControls();
    // The checks of Display, Print and Excel; false when one refused.
    bool checkLedger(bool print);
    void unbindLedger();
    // The first lines a run read, on screen with the quantity brought forward; when every line
    // is in, the totals, then the print or the export.
    void showLedger(db::Recordset lines, std::optional<double> opening);
    void showTotals(const StockLedgerTotals& totals);
    void afterLedger(AfterRun then);

    CodePicker picker_;
};

} // namespace reports
