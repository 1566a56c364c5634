#include "vouchers/VoucherWindows.h"

#include "vouchers/BankPayments.h"
#include "vouchers/BankReceipts.h"
#include "vouchers/CashPayments.h"
#include "vouchers/CashReceipts.h"
#include "vouchers/GeneralJournal.h"

#include "documents/OpenDocument.h"

namespace vouchers {

void registerVoucherWindows()
{
    using documents::RegisterDocumentWindow;
    RegisterDocumentWindow<BankReceipts>(documents::kBankReceiptType);
    RegisterDocumentWindow<BankPayments>(documents::kBankPaymentType);
    RegisterDocumentWindow<CashPayments>(documents::kCashPaymentType);
    RegisterDocumentWindow<CashReceipts>(documents::kCashReceiptType);
    RegisterDocumentWindow<GeneralJournal>(kJournalType);
}

} // namespace vouchers
