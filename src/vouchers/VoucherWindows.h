#pragma once
// The receipt and payment windows with the menus' window registry: "BankReceipts",
// "BankPayments", "CashPayments" and "CashReceipts" open as child windows of the main window,
// one instance each, and open the stored vouchers of their types (38, 28, 29 and 39) for
// app::OpenDocument. Called once at start-up (main.cpp) and by tests that open them.

namespace vouchers {

void registerVoucherWindows();

} // namespace vouchers
