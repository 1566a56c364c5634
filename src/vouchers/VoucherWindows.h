#pragma once
// The receipt and payment windows with the menus' window registry: "BankReceipts",
// "BankPayments", "CashPayments" and "CashReceipts" open as child windows of the main window,
// one instance each. Called once at start-up (main.cpp) and by tests that open them.

namespace vouchers {

void registerVoucherWindows();

} // namespace vouchers
