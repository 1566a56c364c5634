#pragma once
// The BankReceipts window (document type 38): a receipt and payment voucher window of its kind.

#include "vouchers/ReceiptPaymentWindow.h"

namespace vouchers {

class BankReceipts : public ReceiptPaymentWindow {
    Q_OBJECT
public:
    explicit BankReceipts(QWidget* parent = nullptr) : ReceiptPaymentWindow(VoucherType::BankReceipt, parent) {}
};

} // namespace vouchers
