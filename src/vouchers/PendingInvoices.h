#pragma once
// The pending invoices and pending bills dialogs: F4 in the allocation grid of a receipt or
// payment window lists the party's open invoices (`PendingInvoices`, for BankReceipts and
// CashReceipts) or open bills (`PendingBills`, for BankPayments and CashPayments) with what has
// been settled against each and the totals under the grid. Double click or Enter on a row
// writes it into the caller's current allocation row as a payment of its whole balance and
// closes the dialog. One dialog, configured by PendingDialogOf (PendingItems.h).
//
// The caller is the voucher window of type Parent->DocType (38, 39, 28 or 29), read when the
// dialog loads and again at the choice; the dialog writes nothing to the database.

#include "vouchers/PendingItems.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Form.h"

#include <array>
#include <cstdint>

namespace vouchers {

class ReceiptPaymentWindow;

// The open voucher window of a document type (38, 39, 28, 29), or nullptr.
ReceiptPaymentWindow* PendingCaller(std::uint8_t docType);

class PendingItemsDialog : public forms::ModalWindow {
    Q_OBJECT
public:
    explicit PendingItemsDialog(OpenItemSide side, QWidget* parent = nullptr);
    ~PendingItemsDialog() override;

    const PendingDialogConfig& config() const { return config_; }

    db::Recordset OpenItemsRst;

    forms::Frame DetailTotals;  // containers before their contents
    forms::Label HeadingLbl;
    forms::Label PartyCodeLbl;
    forms::Label PartyNameLbl;
    forms::DataGrid InvoicesGrid;
    forms::Label NoLbl;
    forms::TextBox InvTxt;
    forms::TextBox RetTxt;
    forms::TextBox RecTxt;
    forms::TextBox WHTxt;
    forms::TextBox FTTxt;
    forms::TextBox STTxt;
    forms::TextBox AdvTxt;
    forms::TextBox DisTxt;
    forms::TextBox TotTxt;
    forms::TextBox BalTxt;

public slots:
    void InvoicesGrid_DblClick();
    void InvoicesGrid_KeyPress(int& keyAscii);

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    void ComputeTotals();
    void ChooseItem();
    std::array<forms::TextBox*, kPendingTotals> totalBoxes();

    const PendingDialogConfig& config_;
};

class PendingInvoices : public PendingItemsDialog {
    Q_OBJECT
public:
    explicit PendingInvoices(QWidget* parent = nullptr) : PendingItemsDialog(OpenItemSide::Receivable, parent) {}
};

class PendingBills : public PendingItemsDialog {
    Q_OBJECT
public:
    explicit PendingBills(QWidget* parent = nullptr) : PendingItemsDialog(OpenItemSide::Payable, parent) {}
};

} // namespace vouchers
