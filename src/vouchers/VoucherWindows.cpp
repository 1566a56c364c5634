#include "vouchers/VoucherWindows.h"

#include "vouchers/BankPayments.h"
#include "vouchers/BankReceipts.h"
#include "vouchers/CashPayments.h"
#include "vouchers/CashReceipts.h"
#include "vouchers/GeneralJournal.h"
#include "vouchers/AllocationGrid.h"
#include "vouchers/PendingInvoices.h"

#include "documents/OpenDocument.h"
#include "app/WindowRegistry.h"

namespace vouchers {

void registerVoucherWindows()
{
    using documents::RegisterDocumentWindow;
    RegisterDocumentWindow<BankReceipts>(documents::kBankReceiptType);
    RegisterDocumentWindow<BankPayments>(documents::kBankPaymentType);
    RegisterDocumentWindow<CashPayments>(documents::kCashPaymentType);
    RegisterDocumentWindow<CashReceipts>(documents::kCashReceiptType);
    RegisterDocumentWindow<GeneralJournal>(kJournalType);
    // F4 in the allocation grids.
    app::RegisterModal<PendingInvoices>(QString::fromLatin1(kPendingInvoicesWindow));
    app::RegisterModal<PendingBills>(QString::fromLatin1(kPendingBillsWindow));
}

} // namespace vouchers
