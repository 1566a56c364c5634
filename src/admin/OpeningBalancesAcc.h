#pragma once
// The opening balances of accounts `OpeningBalancesAcc`: a child window of the main window
// where the user enters, for the current company and financial year, each account's opening
// debit or credit as a ledger line of the year's opening-balance document (type 11). Its grid
// `Grid` over `SubTran` holds the stored lines padded with blank rows up to the number of
// accounts plus 500, with the account pick list, the totals and the difference message, the
// search by account name, and the buttons New Account, Customer and Vendor Pending Invoices
// (OBInvoices, OBBills), Import Balances, Save, Cancel, Delete and Print (the layout AccOB over
// the public recordset AOB).
//
// The import of another year's balances drives the window through its public members: it
// reads `TranNo`, switches off `CA`, `SaveBttn`, `CancelBttn`, `PrintBill` and `ImportBal`,
// detaches `Grid` from `SubTran` while it writes, then requeries `SubTran`, binds the grid
// again, calls `TotalValue` and switches the buttons on again.

#include "documents/AccountLinesGrid.h"
#include "documents/PickList.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"

#include <QString>

#include <cstdint>

namespace admin {

class OpeningBalancesAcc : public forms::ChildWindow {
    Q_OBJECT
public:
    explicit OpeningBalancesAcc(QWidget* parent = nullptr);
    ~OpeningBalancesAcc() override;

    // ---- Public members other windows use ------------------------------------------------
    // DTot, CTot and DiffLbl from every line of the grid's recordset.
    void TotalValue();
    db::Recordset AOB;  // the printed list's rows, opened by the print and released by AccOB

    // The opening document's TranNo as the TranNo box shows it (0: none for the year).
    std::int32_t openingTranNo() const;
    // What the user is told when the year has no opening document (nothing is written then).
    static void TellNoOpeningDocument();

    // ---- Window state --------------------------------------------------------------------
    int AccCount = 0;
    bool GridFocus = false;

    // ---- Controls ------------------------------------------------------------------------
    QWidget TopRow;
    QWidget BottomRow;
    QWidget ButtonRow;
    forms::Label HeadingLbl{QStringLiteral("ACCOUNTS OPENING BALANCES")};
    forms::TextBox TranNo;  // hidden: the opening document
    forms::Label SearchLbl{QStringLiteral("Search Account")};
    forms::TextBox SearchBox;
    forms::CommandButton FindBttn{QStringLiteral("Find Next")};
    forms::DataGrid Grid;
    forms::Label TLbl{QStringLiteral("Totals")};
    forms::TextBox DTot;
    forms::TextBox CTot;
    forms::Label DiffLbl;

    forms::CommandButton CA{QStringLiteral("New Account")};
    forms::CommandButton PInvoices{QStringLiteral("Customer Pending Invoices")};
    forms::CommandButton PBills{QStringLiteral("Vendor Pending Invoices")};
    forms::CommandButton ImportBal{QStringLiteral("Import Balances")};
    forms::CommandButton SaveBttn{QStringLiteral("Save (Ctrl+S)")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};
    forms::CommandButton DelBttn{QStringLiteral("Delete")};
    forms::CommandButton PrintBill{QStringLiteral("Print")};

    forms::DataList AccCodeList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::Timer IListTimer{500};
    forms::Timer DelTimer{1000};
    forms::Timer PrintTimer{1000};

    forms::DataControl SubTran;
    forms::DataControl AccCodes;

    // ---- Handlers (connected by their names) ------------------------------------------------
public slots:
    void CA_Click();
    void PInvoices_Click();
    void PBills_Click();
    void ImportBal_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();
    void DelBttn_Click();
    void PrintBill_Click();
    void FindBttn_Click();
    void SearchBox_KeyUp(int& keyCode, int shift);
    void DelTimer_Timer();
    void PrintTimer_Timer();

    void Grid_BeforeColEdit(int colIndex, int keyAscii, bool& cancel);
    void Grid_BeforeColUpdate(int colIndex, const db::Value& oldValue, bool& cancel);
    void Grid_AfterColUpdate(int colIndex);
    void Grid_AfterDelete();
    void Grid_KeyDown(int& keyCode, int shift);
    void Grid_KeyPress(int& keyAscii);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void layoutControls();
    // Saves the lines (one batch); false when nothing could be written (the user is told).
    bool SaveOpeningBalances();
    void setSaveButtonsEnabled(bool on);
    // The lines requeried (stored ones only); padded when asked.
    void reloadLines(bool pad);
    void padLines();
    // The stored lines read again, totalled, the accounts counted again and the lines padded
    // (the load and the end of a delete).
    void reloadRecounted();
    void countAccounts();
    // A Delete's reload still pending runs now, so nothing deleted is written back.
    void finishPendingDelete();
    bool hasOpeningDocument();
    void openPendingItems(int side);
    // The search box's text found from the first line, or from the one after the current one;
    // an empty box reloads the stored lines. True when a search ran.
    bool searchLines(bool fromNext);

    documents::PickList picker_;
    documents::AccountLinesGrid lines_;
};

} // namespace admin
