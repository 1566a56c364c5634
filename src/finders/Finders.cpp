#include "finders/Finders.h"

#include "app/WindowRegistry.h"

namespace finders {

void registerFinderWindows()
{
    // Each under the name its document type's Find button opens: every row of the finders'
    // table as a FindDialog of its own setup, those with a class of their own as that class.
    const auto name = [](const FindSetup& setup) { return QString::fromLatin1(setup.objectName); };
    for (const FindSetup& setup : FindSetups())
        app::RegisterOpener(name(setup), [&setup] { forms::showModal<FindDialog>(setup); });
    app::RegisterModal<FindSales>(name(FindSalesSetup()));
    app::RegisterModal<FindPurchases>(name(FindPurchasesSetup()));
    app::RegisterModal<FindPurchasesSimple>(name(FindPurchasesSimpleSetup()));
    app::RegisterModal<FindPReturns>(name(FindPReturnsSetup()));
    app::RegisterModal<FindPurchaseRequisitions>(name(FindPurchaseRequisitionsSetup()));
    app::RegisterModal<FindEvents>(name(FindEventsSetup()));
}

} // namespace finders
