#pragma once
// The CashReceipts window (document type 39): a receipt and payment voucher window of its kind.

#include "vouchers/ReceiptPaymentWindow.h"

namespace vouchers {

class CashReceipts : public ReceiptPaymentWindow {
    Q_OBJECT
public:
    explicit CashReceipts(QWidget* parent = nullptr) : ReceiptPaymentWindow(VoucherType::CashReceipt, parent) {}
};

} // namespace vouchers
