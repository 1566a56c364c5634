#include "masters/PartyWindows.h"

#include "app/WindowRegistry.h"
#include "masters/Employees.h"
#include "masters/Jobs.h"
#include "masters/ModifyBanks.h"
#include "masters/ModifyCustomers.h"
#include "masters/ModifySuppliers.h"
#include "masters/Regions.h"
#include "masters/Sectors.h"

namespace masters {

void registerMastersPartyWindows()
{
    app::RegisterModal<ModifyCustomers>(QStringLiteral("ModifyCustomers"));
    app::RegisterModal<ModifySuppliers>(QStringLiteral("ModifySuppliers"));
    app::RegisterModal<ModifyBanks>(QStringLiteral("ModifyBanks"));
    app::RegisterModal<Regions>(QStringLiteral("Regions"));
    app::RegisterModal<Sectors>(QStringLiteral("Sectors"));
    app::RegisterModal<Employees>(QStringLiteral("Employees"));
    app::RegisterModal<Jobs>(QStringLiteral("Jobs"));
}

} // namespace masters
