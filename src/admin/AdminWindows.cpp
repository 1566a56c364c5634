#include "admin/AdminWindows.h"

#include "admin/FinancialYears.h"
#include "admin/OBInvoices.h"
#include "admin/OpeningBalancesAcc.h"
#include "app/WindowRegistry.h"

namespace admin {

void registerAdminWindows()
{
    app::RegisterModal<FinancialYears>(QStringLiteral("FinancialYears"));
    app::RegisterChild<OpeningBalancesAcc>(QStringLiteral("OpeningBalancesAcc"));
    app::RegisterModal<OBInvoices>(QStringLiteral("OBInvoices"));
    app::RegisterModal<OBBills>(QStringLiteral("OBBills"));
}

} // namespace admin
