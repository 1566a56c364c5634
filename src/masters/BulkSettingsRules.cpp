#include "masters/BulkSettingsRules.h"

#include "documents/TextColumns.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <cmath>

namespace masters::bulk {

namespace {

const char* const kAmount = "0.00;(0.00)";

// A rate that can price no line: one that is not finite, or below 0.
std::optional<QString> UnusableRate(double rate)
{
    if (!std::isfinite(rate))
        return QStringLiteral("Enter G.S.T. rate in numeric.");
    if (rate < 0)
        return QStringLiteral("G.S.T. rate cannot be negative.");
    return std::nullopt;
}

const BulkWindow kWindows[] = {
    {Setting::Prices, "InvPrices", "Inventory Price Settings", "Inventory Price Settings",
     "itemcode, itemname, unit, purchaseprice, sellingprice",
     // The widest item code whole, the item's name giving it the room.
     {{"itemcode", "       Item Code", documents::kItemCodeWidth, "", CellCheck::Refused},
      {"ItemName", " Item Name", 5100 - documents::kItemCodeWidth, "", CellCheck::Refused},
      {"Unit", "    Unit", 900, "", CellCheck::Refused},
      {"purchaseprice", "       Purchase Price", 1800, kAmount, CellCheck::Bounded},
      {"sellingprice", "         Selling Price", 1800, kAmount, CellCheck::Bounded}}},
    {Setting::Taxes, "InvTaxes", "Inventory Sales Tax & Excise Duty Rates", "Inventory Tax Rates",
     "itemcode, itemname, Tax1Rate",
     {{"itemcode", "         Item Code", 1700, "", CellCheck::Refused},
      {"ItemName", " Item Name", 5400, "", CellCheck::Refused},
      {"Tax1Rate", "       G.S.T. Rate", 1800, kAmount, CellCheck::Number}}},
    {Setting::Reorder, "InvReorderSettings", "Re-Order Quantity Level Settings", "Inventory Re-Order Levels",
     "itemcode, itemname, unit, reorderlevel",
     {{"ItemCode", "           Item Code", 1800, "", CellCheck::Refused},
      {"ItemName", " Item Name", 4500, "", CellCheck::Refused},
      {"Unit", "      Unit", 900, "", CellCheck::Refused},
      {"ReorderLevel", " Re-Order Level Quantity", 2000, kAmount, CellCheck::Bounded}}},
    {Setting::Valuation, "InvValuation", "Inventory Cost Valuation Method", "Inventory Cost Valuation Method",
     "itemcode, itemname, ValuationType",
     {{"itemcode", "         Item Code", 1700, "", CellCheck::Locked},
      {"ItemName", " Item Name", 4500, "", CellCheck::Locked},
      {"ValuationType", "     Method of Cost Valuation", 2700, "", CellCheck::Locked}}},
};

} // namespace

const BulkWindow& BulkWindowOf(Setting setting)
{
    return kWindows[static_cast<int>(setting)];
}

db::Sql BulkItemsSql(Setting setting, Choice choice, const db::Value& code)
{
    const QString select = QStringLiteral("SELECT %1 from stocklevel3 where ").arg(QLatin1String(BulkWindowOf(setting).columns));
    switch (choice) {
    case Choice::Category:
        return db::Sql(select + QStringLiteral("catid like ? and catid not like 'Service' order by itemcode"), {code});
    case Choice::Brand:
        return db::Sql(select + QStringLiteral("brandid = ? and catid not like 'Service' order by itemcode"), {code});
    case Choice::All:
        break;
    }
    return db::Sql(select + QStringLiteral("catid not like 'Service' order by itemcode"));
}

bool ChoiceReloads(Choice choice, bool entryShown)
{
    return choice == Choice::All || entryShown;
}

bool CellTaken(CellCheck check, const QString& text)
{
    const std::optional<double> v = text::CDbl(text);
    switch (check) {
    case CellCheck::Bounded: return v && *v <= kBulkMaximum;
    case CellCheck::Number: return v && !UnusableRate(*v);
    case CellCheck::Refused:
    case CellCheck::Locked: break;
    }
    return false;
}

std::optional<QString> CellRefusalText(CellCheck check, const QString& text)
{
    if (check != CellCheck::Number)
        return std::nullopt;
    const std::optional<double> v = text::CDbl(text);
    return v ? UnusableRate(*v) : std::nullopt;
}

db::Value MarginPrice(const db::Value& purchasePrice, double margin)
{
    if (purchasePrice.isNull())
        return {};
    return db::Value(purchasePrice.toDouble() * (1 + margin / 100));
}

std::optional<QString> CheckMarginText(const QString& text)
{
    if (!text::IsNumeric(text))
        return QStringLiteral("Enter profit margin in numeric.");
    return std::nullopt;
}

std::optional<QString> CheckTaxRateText(const QString& text)
{
    if (!text::IsNumeric(text))
        return QStringLiteral("Enter G.S.T. rate in numeric.");
    const double rate = StoredTaxRate(text);
    if (std::optional<QString> unusable = UnusableRate(rate))
        return unusable;
    if (rate >= 100)
        return QStringLiteral("G.S.T. rate must be smaller than 100%.");
    return std::nullopt;
}

double StoredTaxRate(const QString& text)
{
    // + 0.0: a rate that rounds to nothing is kept as 0, never as -0.
    return db::money::Round(text::Val(text)) + 0.0;
}

db::Value ToggledValuation(const db::Value& method)
{
    if (method.isNull())
        return {};
    return db::Value(!method.toBool());
}

} // namespace masters::bulk
