#pragma once
// The rules of the rest of the catalogue, apart from its windows: the Save checks of the
// services editor's two panels in their order, the 22 columns a service's Save writes and the
// boxes a new service starts with; the name check of the location and brand editors and the
// id a new location takes. The services use the catalogue's types and look-ups of
// InventoryRules.h: a service is a StockLevel3 row of the category 'Service'.

#include "masters/InventoryRules.h"

#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace masters::inventory {

// ---- Services ---------------------------------------------------------------------------------

// The boxes of a service by the item editor's indexes (ItemBoxes): 0 code, 1 name, 3 selling
// price, 4 unit, 6 second tax rate (hidden), 7 description, 8 sales tax rate. The service
// editor has no boxes 2, 5, 9 and 10: a service has no purchase price, re-order level, cost
// or rack of its own.
inline constexpr std::array<int, 7> kServiceBoxes{0, 1, 3, 4, 6, 7, 8};
// Their length limits (0: no limit).
int ServiceBoxMaxLength(int index);

// A sub category of the services: code and name typed, the code checked against every sub
// category, stock ones included.
std::optional<Refusal> CheckServiceSubCategorySave(const PanelState& panel, const QString& code, const QString& name,
                                                   const CodeLookup& lookup, db::Status* status);

// A service's Save: the code given and free (against every catalogue entry), then, for a
// stored service given another code, the code on no stock line (`stockLines` asks for the
// stored code; `storedName` names the service in the refusal), then the name given and the
// numbers. The look-ups run only once the checks before them have passed; a failed one comes
// back in *status (and no refusal).
std::optional<Refusal> CheckServiceSave(const PanelState& panel, const ItemBoxes& boxes, const QString& storedName,
                                        const CodeLookup& lookup, const CodeLookup& stockLines, db::Status* status);

struct ServiceEntry {
    ItemBoxes boxes;
    bool tax1Percent = true;  // Tax1RateType
    bool tax2Percent = true;  // Tax2RateType (hidden)
    bool inactive = false;    // Status
    QString subCatCode;       // the stored code of the sub category shown
};

// The values of the 22 columns (ItemColumns()) for a Save that has passed CheckServiceSave:
// brand 1, an empty rack, purchase price, re-order level and both costs 0, the three selling
// prices equal, PackPcs 1, weighted average, the category 'Service'.
db::Params ServiceValues(const ServiceEntry& entry);

// The boxes of a new service: selling price "0.00", both tax rates "0" with Percent, active.
ServiceEntry NewServiceEntry(const QString& subCatCode);

// The services panel's refusals of a delete, for the service's stored name.
QString ServiceUsedText(const QString& name);

// ---- Locations and brands ---------------------------------------------------------------------

// The name check of a location's or a brand's Save: the refusal, or nullopt. Only an empty
// name is refused; blanks are a name.
std::optional<QString> CheckLocationSave(const QString& name);
std::optional<QString> CheckBrandSave(const QString& name);

// The id a new location takes: the number of stored locations plus one, or, when a stored
// location holds that id already (rows removed outside the program), the highest id plus one.
std::int64_t NextLocationId(const std::vector<std::int64_t>& storedIds);

} // namespace masters::inventory
