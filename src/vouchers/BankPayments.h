#pragma once
// The BankPayments window (document type 28): a receipt and payment voucher window of its kind.

#include "vouchers/ReceiptPaymentWindow.h"

namespace vouchers {

class BankPayments : public ReceiptPaymentWindow {
    Q_OBJECT
public:
    explicit BankPayments(QWidget* parent = nullptr) : ReceiptPaymentWindow(VoucherType::BankPayment, parent) {}
};

} // namespace vouchers
