#pragma once
// The opening stock window `OpeningBalancesInv` ("Inventory Opening Balances"): the stock the
// company holds at each location at the start of the year, as the `StockFlow` lines of the
// year's opening document, one location at a time. A child window of the main window, opened
// from Maintain (right 24) and from the opening rows of the stock ledger, on the default
// location.
//
// The line grid is the stock documents' (StockLineGrid) with the opening stock's parameters
// (OpeningStockRules.h); the grid holds the location's lines, then blank rows up to the items
// of the catalogue (`PadCount`) plus 500. Save writes the location's lines in one
// transaction; Print saves, then shows the layout `InvOB` over `IOB` on the next tick; Delete
// removes the location's lines and reloads the grid a second later (`DelTimer`); Save, Print
// and the imports run that reload at once when it is still pending, so the lines just deleted
// can never be written back.
//
// The import of balances from another year (`OpeningFYInv`) works on the public members:
// `TranNo`, `SubTran`, `Grid`, the six buttons, `PadCount` and `TotalValue`.

#include "stock/OpeningStockRules.h"

#include "documents/PickList.h"
#include "documents/StockLineGrid.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <cstdint>

namespace stock {

class OpeningBalancesInv : public forms::ChildWindow {
    Q_OBJECT
public:
    explicit OpeningBalancesInv(QWidget* parent = nullptr);
    ~OpeningBalancesInv() override;

    // ---- Public members (the import of balances, the layout) --------------------------------
    db::Recordset IOB;  // the printed list, opened on the print tick; the layout closes it
    // Recomputes TInc from every row of the lines.
    void TotalValue();

    // ---- Window state -----------------------------------------------------------------------
    std::int32_t PadCount = 0;  // the rows of the catalogue: the grid holds PadCount + 500 rows
    bool GridFocus = false;     // the grid or the item list has the focus
    db::Recordset LocRst;       // the locations of LocationList

    // ---- Controls ----------------------------------------------------------------------------
    QWidget Header;
    QWidget BottomRow;
    forms::Frame SerialTxt;
    forms::Label Label2{QStringLiteral("INVENTORY OPENING BALANCES")};
    forms::Label LocLbl{QStringLiteral("Inventory Location")};
    forms::DataCombo LocationList;
    forms::Label SearchLbl{QStringLiteral("Search Item")};
    forms::TextBox SearchBox;
    forms::CommandButton FindBttn{QStringLiteral("Find Next")};
    forms::DataGrid Grid;
    forms::Label TotalLbl{QStringLiteral("Totals ")};
    forms::TextBox TInc;
    forms::CommandButton CI{QStringLiteral("New Item")};
    forms::CommandButton DelBttn{QStringLiteral("Delete")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    forms::CommandButton SaveBttn{QStringLiteral("Save (Ctrl+S)")};
    forms::CommandButton PrintBill{QStringLiteral("Print")};
    forms::CommandButton ImportBttn{QStringLiteral("Import Items")};
    forms::CommandButton ImportBal{QStringLiteral("Import Balances")};
    forms::Label SerialLbl{QStringLiteral("Product Serials")};
    forms::MultiLineTextBox SerialBox;
    forms::DataList ItemCodeList;
    forms::TextBox InvCodeTxt;  // hidden: ItemCode of InvCodes' current row
    forms::TextBox TranNo;      // hidden: the opening document, bound to Tran
    forms::Timer DelTimer{1000};
    forms::Timer IListTimer{200};
    forms::Timer PrintTimer{1000};
    forms::DataControl Tran;
    forms::DataControl SubTran;
    forms::DataControl InvCodes;

public slots:
    void CancelBttn_Click();
    void DelBttn_Click();
    void DelTimer_Timer();
    void FindBttn_Click();
    void CI_Click();
    void SaveBttn_Click();
    void PrintBill_Click();
    void PrintTimer_Timer();
    void ImportBttn_Click();
    void ImportBal_Click();
    void LocationList_Change();
    void SearchBox_KeyUp(int& keyCode, int shift);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void layoutControls();
    // Stores the lines of the chosen location (the six buttons off, the grid detached); on a
    // failure the user has been told and the buttons and the grid with its entries are back.
    bool SaveOpeningStock();
    // Save's and Print's checks: a pending Delete's reload first, then a location of the list
    // and the opening document (each refusal told); false when the save must not run.
    bool readyToSave();
    // Blank rows up to PadCount + 500, the first row current.
    void padLines();
    // Re-reads the stored lines of the chosen location with the query SubTran holds.
    void reloadLines();
    void countItems();
    // The reload of DelTimer, at once when a Delete is still waiting for it.
    void finishPendingDelete();
    // The search of the descriptions: the next line holding the text after the current one
    // (`next`: Find Next; from past the end, after the first row) or the first from the top;
    // an empty box reloads the stored lines instead. False when there was nothing to search.
    bool searchLines(bool next);
    // The opening document shown (0 when the year has none: the user is told).
    std::int32_t openingTranNo(bool tell);
    void setSixButtonsEnabled(bool on);

    bool loading_ = false;
    documents::PickList itemPicker_;
    documents::StockLineGrid lines_;
};

// Registers the window by name (the Maintain menu and the stock ledger's opening rows).
void registerOpeningStockWindow();

} // namespace stock
