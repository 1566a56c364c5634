#pragma once
// The CashPayments window (document type 29): a receipt and payment voucher window of its kind.

#include "vouchers/ReceiptPaymentWindow.h"

namespace vouchers {

class CashPayments : public ReceiptPaymentWindow {
    Q_OBJECT
public:
    explicit CashPayments(QWidget* parent = nullptr) : ReceiptPaymentWindow(VoucherType::CashPayment, parent) {}
};

} // namespace vouchers
