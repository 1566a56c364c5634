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
    RegisterDocumentWindow<BankReceipts>(static_cast<int>(VoucherType::BankReceipt), QStringLiteral("BankReceipts"));
    RegisterDocumentWindow<BankPayments>(static_cast<int>(VoucherType::BankPayment), QStringLiteral("BankPayments"));
    RegisterDocumentWindow<CashPayments>(static_cast<int>(VoucherType::CashPayment), QStringLiteral("CashPayments"));
    RegisterDocumentWindow<CashReceipts>(static_cast<int>(VoucherType::CashReceipt), QStringLiteral("CashReceipts"));
    RegisterDocumentWindow<GeneralJournal>(kJournalType, QStringLiteral("GeneralJournal"));
}

} // namespace vouchers
