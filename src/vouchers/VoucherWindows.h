#pragma once
// The receipt, payment and journal windows with the menus' window registry: "BankReceipts",
// "BankPayments", "CashPayments", "CashReceipts" and "GeneralJournal" open as child windows of
// the main window, one instance each, and open the stored vouchers of their types (38, 28, 29,
// 39 and 41) for app::OpenDocument; "PendingInvoices" and "PendingBills" open modally (F4 in the
// allocation grids). Called once at start-up (main.cpp) and by tests that open them.

namespace vouchers {

void registerVoucherWindows();

} // namespace vouchers
