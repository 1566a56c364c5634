#include "masters/CatalogueRules.h"

#include "platform/text/Text.h"

#include <algorithm>

namespace masters::inventory {

int ServiceBoxMaxLength(int index)
{
    // The code is typed here; the other boxes take what the item editor's take.
    return index == 0 ? 255 : ItemBoxMaxLength(index);
}

std::optional<Refusal> CheckServiceSubCategorySave(const PanelState& panel, const QString& code, const QString& name,
                                                   const CodeLookup& lookup, db::Status* status)
{
    *status = db::Status();
    if (!panel.hasRows && !panel.adding)
        return Refusal{QStringLiteral("Click on Add Button before adding record."), Focus::SubCatName};
    if (code.isEmpty())
        return Refusal{QStringLiteral("Enter sub inventory category code to save."), Focus::SubCatCode};
    if (name.isEmpty())
        return Refusal{QStringLiteral("Enter sub inventory category name to save."), Focus::SubCatName};
    if (CodeTaken(panel, code, lookup, status))
        return Refusal{QStringLiteral("A category is already present with the same code. Give a different code."),
                       Focus::SubCatCode};
    return std::nullopt;
}

QString ServiceUsedText(const QString& name)
{
    return QStringLiteral("There have been ledger entries recorded for the selected service, ") + name
           + QLatin1Char('.');
}

std::optional<Refusal> CheckServiceSave(const PanelState& panel, const ItemBoxes& boxes, const QString& storedName,
                                        const CodeLookup& lookup, const CodeLookup& stockLines, db::Status* status)
{
    *status = db::Status();
    if (!panel.hasRows && !panel.adding)
        return Refusal{QStringLiteral("Click on Add Button before adding record."), Focus::Stay};
    const QString& code = boxes[0];
    if (code.isEmpty())
        return Refusal{QStringLiteral("Enter service code to save."), Focus::ItemCode};
    if (CodeTaken(panel, code, lookup, status))
        return Refusal{QStringLiteral("A service is already present with the same service code. Give a different "
                                      "service code."),
                       Focus::ItemCode};
    if (!*status)
        return std::nullopt;
    // A stored service keeps its code while stock lines carry it, as it cannot be deleted then.
    if (!panel.adding && code != panel.storedCode) {
        bool used = false;
        *status = stockLines ? stockLines(panel.storedCode, &used) : db::Status();
        if (!*status)
            return std::nullopt;
        if (used)
            return Refusal{ServiceUsedText(storedName) + QStringLiteral(" Its service code cannot be changed."),
                           Focus::ItemCode};
    }
    struct Check {
        bool refused;
        const char* text;
        Focus focus;
    };
    const Check checks[] = {
        {boxes[1].isEmpty(), "Enter service name to save.", Focus::ItemName},
        {!text::IsNumeric(boxes[3]), "Enter a numeric selling price.", Focus::SellingPrice},
        {!text::IsNumeric(boxes[6]), "Enter a numeric excise duty rate.", Focus::Stay},  // a hidden box
        {!text::IsNumeric(boxes[8]), "Enter a numeric sales tax rate.", Focus::SalesTaxRate},
    };
    for (const Check& c : checks)
        if (c.refused)
            return Refusal{QString::fromLatin1(c.text), c.focus};
    return std::nullopt;
}

db::Params ServiceValues(const ServiceEntry& service)
{
    // A service is an item without brand, rack, purchase price, re-order level or cost.
    ItemEntry item;
    item.boxes = service.boxes;
    for (int i : {2, 5, 9})
        item.boxes[i] = QStringLiteral("0");
    item.boxes[10] = QString();
    item.brandId = QStringLiteral("1");
    item.tax1Percent = service.tax1Percent;
    item.tax2Percent = service.tax2Percent;
    item.weightedAverage = true;
    item.inactive = service.inactive;
    item.catCode = QString::fromLatin1(kServiceCategory);
    item.subCatCode = service.subCatCode;
    return ItemValues(item);
}

ServiceEntry NewServiceEntry(const QString& subCatCode)
{
    ServiceEntry e;
    e.boxes[3] = QStringLiteral("0.00");
    e.boxes[6] = QStringLiteral("0");
    e.boxes[8] = QStringLiteral("0");
    e.subCatCode = subCatCode;
    return e;
}

std::optional<QString> CheckLocationSave(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Give location name to save.");
    return std::nullopt;
}

std::optional<QString> CheckBrandSave(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Give brand name to save.");
    return std::nullopt;
}

std::int64_t NextLocationId(const std::vector<std::int64_t>& storedIds)
{
    const std::int64_t next = static_cast<std::int64_t>(storedIds.size()) + 1;
    if (std::find(storedIds.begin(), storedIds.end(), next) == storedIds.end())
        return next;
    return *std::max_element(storedIds.begin(), storedIds.end()) + 1;
}

} // namespace masters::inventory
