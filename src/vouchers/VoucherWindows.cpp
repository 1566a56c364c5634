#include "vouchers/VoucherWindows.h"

#include "vouchers/BankPayments.h"
#include "vouchers/BankReceipts.h"
#include "vouchers/CashPayments.h"
#include "vouchers/CashReceipts.h"

#include "app/WindowRegistry.h"

namespace vouchers {

void registerVoucherWindows()
{
    app::RegisterChild<BankReceipts>(QStringLiteral("BankReceipts"));
    app::RegisterChild<BankPayments>(QStringLiteral("BankPayments"));
    app::RegisterChild<CashPayments>(QStringLiteral("CashPayments"));
    app::RegisterChild<CashReceipts>(QStringLiteral("CashReceipts"));
}

} // namespace vouchers
