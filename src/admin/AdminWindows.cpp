#include "admin/AdminWindows.h"

#include "admin/FinancialYears.h"
#include "app/WindowRegistry.h"

namespace admin {

void registerAdminWindows()
{
    app::RegisterModal<FinancialYears>(QStringLiteral("FinancialYears"));
}

} // namespace admin
