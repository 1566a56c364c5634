#pragma once
// The general journal voucher window `GeneralJournal` (document type 41): the document frame
// with the journal's header, its party block "Customer / Vendor" with the aging choice and the
// invoice reference, the lines grid with debit and credit columns, the totals, the difference
// warning and the amount in words.
//
// The voucher on screen is read into a JournalEntry (JournalRules.h) for the checks and the
// save, which writes it through the posting writer in one transaction.

#include "documents/AccountLinesGrid.h"
#include "documents/DocumentFormShell.h"
#include "documents/PickList.h"
#include "vouchers/JournalRules.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"

#include <QString>

namespace vouchers {

class GeneralJournal : public documents::DocumentFormShell {
    Q_OBJECT
public:
    explicit GeneralJournal(QWidget* parent = nullptr);
    ~GeneralJournal() override;

    void EditingRecord() override;

    // The voucher on screen as plain values (what the checks and the save read).
    JournalEntry readEntry();

    // ---- Window state --------------------------------------------------------------------
    bool PartyPickFocus = false;  // the party code box or its list has the focus
    db::Recordset JobRst;         // row source of JobList
    db::Recordset EmpRst;         // row source of EmpList

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget Header;
    forms::Frame PartyFrame{QStringLiteral("Customer / Vendor")};
    QWidget BottomRow;
    forms::Frame TFrame;  // in BottomRow

    forms::Label DocNoLbl{QStringLiteral("Serial No")};
    forms::TextBox DocNo;
    forms::Label DateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::Label DescLbl{QStringLiteral("Description")};
    forms::TextBox Desc;
    forms::Label EmpLbl{QStringLiteral("Employee Reference")};
    forms::DataCombo EmpList;
    forms::Label JobLbl{QStringLiteral("Job No & Description")};
    forms::DataCombo JobList;

    forms::Label JVTypeLbl{QStringLiteral("Aging Report")};
    forms::ComboBox JVType;
    forms::Label PartyCodeLbl{QStringLiteral("Code")};
    forms::TextBox PartyCodeTxt;
    forms::Label PartyNameLbl{QStringLiteral("Name")};
    forms::TextBox PartyNameTxt;
    forms::Label PartyAddressLbl{QStringLiteral("Address")};
    forms::TextBox PartyAddress;
    forms::Label PartyTelLbl{QStringLiteral("Telephone")};
    forms::TextBox PartyTel;
    forms::Label D1Lbl{QStringLiteral("Invoice No.")};
    forms::TextBox D1;
    forms::Label D1DtLbl{QStringLiteral("Dated ")};
    forms::DatePicker D1Dt;

    forms::DataGrid Grid;
    forms::Label TLbl{QStringLiteral("Totals")};
    forms::TextBox DTot;
    forms::TextBox CTot;
    forms::Label DiffLbl;
    forms::Label WordsLbl{QStringLiteral("Amount in Words:")};
    forms::Label AmtWords;

    forms::CommandButton CA{QStringLiteral("New Account")};
    forms::CommandButton PrintBill[3];

    forms::DataList AccCodeList;
    forms::TextBox AccCodeTxt;       // hidden: AccCode of AccCodes' current row
    forms::DataList PartyList;
    forms::TextBox AccCodeTxtParty;  // hidden: AccCode of AccCodesParty's current row
    forms::Timer IListTimer{500};
    forms::Timer PListTimer{200};

    forms::DataControl SubTran;
    forms::DataControl AccCodes;
    forms::DataControl AccCodesParty;

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    void DetachGrids() override;
    void AttachGrids() override;
    void CloseDocumentRecordsets() override;
    // The voucher (AfterSave 1), debit note (2) or credit note (3) of the voucher just saved
    // (PrintTranNo).
    void printOnTick() override;

    // DTot, CTot, AmtWords and DiffLbl from every row of the grid.
    void ComputeTotals();

    // ---- Handlers (connected by their names) ------------------------------------------------
protected slots:
    void PrintBill_Click(int index);
    void CA_Click();
    void D1_LostFocus();
    void DocNo_KeyPress(int& keyAscii);

    void Grid_BeforeColEdit(int colIndex, int keyAscii, bool& cancel);
    void Grid_BeforeColUpdate(int colIndex, const db::Value& oldValue, bool& cancel);
    void Grid_AfterColUpdate(int colIndex);
    void Grid_AfterDelete();
    void Grid_KeyDown(int& keyCode, int shift);
    void Grid_KeyPress(int& keyAscii);

private:
    VoucherSession session() const;
    void layoutControls();
    void fillHeader(const JournalEntry& loaded);

    documents::PickList picker_;       // AccCodeList for the grid
    documents::PickList partyPicker_;  // PartyList for PartyCodeTxt
    documents::AccountLinesGrid lines_;  // the steps of Grid's account lines
};

} // namespace vouchers
