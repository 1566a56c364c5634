#include "finders/Finders.h"

#include "app/WindowRegistry.h"

namespace finders {

void registerFinderWindows()
{
    app::RegisterModal<FindSales>(QStringLiteral("FindSales"));
    app::RegisterModal<FindPurchases>(QStringLiteral("FindPurchases"));
    app::RegisterModal<FindPurchasesSimple>(QStringLiteral("FindPurchasesSimple"));
    app::RegisterModal<FindPReturns>(QStringLiteral("FindPReturns"));
    app::RegisterModal<FindPurchaseRequisitions>(QStringLiteral("FindPurchaseRequisitions"));
}

} // namespace finders
