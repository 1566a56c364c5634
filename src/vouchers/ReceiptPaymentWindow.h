#pragma once
// The window of a receipt or payment voucher, shared by `BankReceipts` (38), `BankPayments`
// (28), `CashPayments` (29) and `CashReceipts` (39): the document frame with the voucher's
// header, its party block (party, open invoices or bills, allocation totals) and its petty
// block (free lines and their total), the code pickers of the cash or bank account and the
// party, the balances beside them and the amount in words.
//
// The four windows differ only in the rows of VoucherRules (VoucherRecords.h) and in the
// captions of the table below; their classes (BankReceipts.h, ...) only name their type.
// The voucher on screen is read into a VoucherEntry for the checks and the save, and a stored
// one is loaded through LoadVoucher.

#include "documents/DocumentFormShell.h"
#include "documents/PickList.h"
#include "vouchers/VoucherPosting.h"
#include "vouchers/VoucherRecords.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/DataList.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"

#include <QString>

#include <cstdint>

namespace vouchers {

class ReceiptPaymentWindow : public documents::DocumentFormShell {
    Q_OBJECT
public:
    explicit ReceiptPaymentWindow(VoucherType type, QWidget* parent = nullptr);
    ~ReceiptPaymentWindow() override;

    // ---- Public members other windows use ------------------------------------------------
    // The allocation totals: sums the allocation rows into the totals boxes, with the advance,
    // and writes the amount in words of the total for the party.
    void TotalValue2();
    void EditingRecord() override;

    VoucherType voucherType() const { return type_; }
    const VoucherRules& rules() const { return rules_; }
    // The voucher on screen as plain values (what the checks and the save read).
    VoucherEntry readEntry();

    // ---- Window state --------------------------------------------------------------------
    int PickTarget = 0;        // which input the pick list fills: 1 Grid, 2 BankCode, 3 PartyCode
    db::Recordset JobRst;      // row source of JobList
    db::Recordset EmpRst;      // row source of EmpList
    db::Recordset PendingRst;  // the chosen party's open invoices (receipts) or bills (payments)
    db::Recordset PartyBalRst;    // the balance queries
    db::Recordset CBBalanceRst;

    // ---- Controls (containers before their contents) ---------------------------------------
    QWidget Header;
    forms::PictureBox Picture1;  // holds the kind options
    forms::Frame Frame1;         // the cheque boxes of the bank vouchers
    forms::Frame PartyFrame;
    forms::Frame TotalsFrame;
    forms::Frame PettyFrame;
    forms::Frame TFrame;
    QWidget WordsRow;

    forms::Label DocNoLbl{QStringLiteral("Serial No")};
    forms::TextBox DocNo;
    forms::Label DateLbl{QStringLiteral("Date")};
    forms::DatePicker TrDate;
    forms::OptionButton RecOpt[2];
    forms::Label BankLbl;
    forms::TextBox BankCode;
    forms::TextBox BankAcc;
    forms::Label BalLbl[2];
    forms::TextBox CBBalance;
    forms::Label ChqNoLbl{QStringLiteral("Cheque No. ")};
    forms::TextBox ChqNo;
    forms::Label ChqDtLbl{QStringLiteral("Cheque Date ")};
    forms::TextBox ChqDt;
    forms::Label ChqBankLbl{QStringLiteral("Drawn On Bank ")};
    forms::TextBox ChqBank;
    forms::Label JobLbl{QStringLiteral("Job")};
    forms::DataCombo JobList;
    forms::Label EmpLbl{QStringLiteral("Employee Reference")};
    forms::DataCombo EmpList;
    forms::Label DescLbl{QStringLiteral("Remarks")};
    forms::TextBox Desc;

    forms::Label Label3;  // "Received From " / "Paid To "
    forms::TextBox PartyCode;
    forms::TextBox PartyAcc;
    forms::TextBox PartyBal;
    forms::Label AgingHeading;
    forms::Label F4Lbl;  // shown while the allocation grid has the focus
    forms::DataGrid AgingGrid;
    forms::Label AdvLbl{QStringLiteral("Prepayment / Advance ")};
    forms::TextBox AdvTxt;
    forms::TextBox AdvTtl;
    forms::TextBox Amt;
    forms::TextBox WHTax;
    forms::TextBox FloodTax;
    forms::TextBox GSTax;
    forms::TextBox AdvAdj;
    forms::TextBox Disc;
    forms::TextBox Amt2Party;

    forms::DataGrid Grid;
    forms::Label TLbl{QStringLiteral("Totals")};
    forms::TextBox TAmt;

    forms::Label WordsLbl{QStringLiteral("Amount in Words:")};
    forms::Label AmtWords;

    forms::CommandButton CA{QStringLiteral("New Account")};
    forms::CommandButton PrintBill[2];

    forms::DataList AccCodeList;
    forms::TextBox AccCodeTxt;  // hidden: AccCode of AccCodes' current row
    forms::Timer IListTimer{500};

    forms::DataControl SubTran;
    forms::DataControl AgingTran;
    forms::DataControl AccCodes;

protected:
    void prepareWindow() override;
    void NewRecord() override;
    void ValidateAndSave() override;
    bool PrintShortcut() override;
    // The note of the kind on screen (AfterSave 1) or the posting voucher (2) of the voucher
    // just saved (PrintTranNo).
    void printOnTick() override;
    void DetachGrids() override;
    void AttachGrids() override;
    void CloseDocumentRecordsets() override;

    // The petty total and its words.
    void ComputeTotals();
    // The cash or bank amount of the allocation grid's current row, then the totals.
    void RecalcPayment();
    // The balances beside the party and the cash or bank account.
    void PartyBalance();
    void CashBankBalance();

    // ---- Handlers (connected by their names) ------------------------------------------------
protected slots:
    void RecOpt_Click(int index);
    void PrintBill_Click(int index);
    void CA_Click();

    void Grid_BeforeColEdit(int colIndex, int keyAscii, bool& cancel);
    void Grid_BeforeColUpdate(int colIndex, const db::Value& oldValue, bool& cancel);
    void Grid_AfterColUpdate(int colIndex);
    void Grid_AfterDelete();
    void Grid_KeyDown(int& keyCode, int shift);
    void Grid_KeyPress(int& keyAscii);

    void AgingGrid_BeforeColEdit(int colIndex, int keyAscii, bool& cancel);
    void AgingGrid_BeforeColUpdate(int colIndex, const db::Value& oldValue, bool& cancel);
    void AgingGrid_AfterColUpdate(int colIndex);
    void AgingGrid_AfterDelete();
    void AgingGrid_KeyDown(int& keyCode, int shift);
    void AgingGrid_KeyPress(int& keyAscii);
    void AgingGrid_GotFocus();
    void AgingGrid_LostFocus();

    void DocNo_KeyPress(int& keyAscii);
    void AdvTxt_KeyPress(int& keyAscii);
    void AdvTxt_Change();
    void AdvTxt_LostFocus();

private:
    VoucherSession session() const;
    void layoutControls();
    void connectHandlers();
    void showRefusal(const Refusal& refusal);
    void fillHeader(const VoucherEntry& loaded);

    VoucherType type_;
    const VoucherRules& rules_;
    documents::PickList picker_;
};

} // namespace vouchers
