#include "finders/Finders.h"

#include "app/WindowRegistry.h"

namespace finders {

void registerFinderWindows()
{
    // Each under the name its document type's Find button opens.
    const auto name = [](const FindSetup& setup) { return QString::fromLatin1(setup.objectName); };
    app::RegisterModal<FindSales>(name(FindSalesSetup()));
    app::RegisterModal<FindPurchases>(name(FindPurchasesSetup()));
    app::RegisterModal<FindPurchasesSimple>(name(FindPurchasesSimpleSetup()));
    app::RegisterModal<FindPReturns>(name(FindPReturnsSetup()));
    app::RegisterModal<FindPurchaseRequisitions>(name(FindPurchaseRequisitionsSetup()));
}

} // namespace finders
