#pragma once
// The rules of the four bulk item settings windows (InvPrices, InvTaxes, InvReorderSettings,
// InvValuation), kept apart from their one window class: each window's captions, item columns
// and grid columns, the item query of each choice (every inventory item, one category, one
// brand), the check a typed cell passes before it is taken, and the updates of the buttons
// (selling prices from a margin, one sales tax rate, the valuation method).
//
// Services (category 'Service') are never listed. The chosen category code is compared with
// `like` and keeps its wildcards; every value is a bound parameter.

#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QList>
#include <QString>

#include <optional>

namespace masters::bulk {

enum class Setting { Prices, Taxes, Reorder, Valuation };

// What the grid lists: ItemOpt index 0, 1 or 2.
enum class Choice { All = 0, Category = 1, Brand = 2 };

// How a grid column takes typed text.
enum class CellCheck {
    Refused,  // read-only: no edit starts
    Bounded,  // a number no greater than 99999999 (negatives taken)
    Number,   // a rate: any number that can price a line (neither negative nor infinite)
    Locked    // no typing at all (the valuation grid: double-click and buttons only)
};

struct BulkColumn {
    const char* field;
    const char* caption;
    int width;  // twips
    const char* format;
    CellCheck check;
};

struct BulkWindow {
    Setting setting;
    const char* name;     // the window's registry name
    const char* caption;  // its caption
    const char* heading;  // its heading label
    const char* columns;  // the select list of the item queries
    QList<BulkColumn> grid;
};

const BulkWindow& BulkWindowOf(Setting setting);

// The largest price or re-order level the grids take (eight nines).
inline constexpr double kBulkMaximum = 99999999.0;

// The item query of a choice: every inventory item; the items whose category is like `code`;
// the items of the brand `code` (a brand id). A category or brand choice without a chosen
// entry lists nothing; the window keeps its rows then (see ChoiceReloads).
db::Sql BulkItemsSql(Setting setting, Choice choice, const db::Value& code = {});

// Whether a choice reloads the grid: All always; Category and Brand only with an entry shown.
bool ChoiceReloads(Choice choice, bool entryShown);

// Whether the typed text of a cell is taken by its column's check.
bool CellTaken(CellCheck check, const QString& text);
// What a refused cell tells the user (titled kUpdateRefusedTitle), or none: a rate column names
// a number that can price no line; every other refusal is silent.
std::optional<QString> CellRefusalText(CellCheck check, const QString& text);

// The selling price of a purchase price at a margin (percent), unrounded; Null stays Null.
db::Value MarginPrice(const db::Value& purchasePrice, double margin);

// The refusal of an update box's text (the message; the title is kUpdateRefusedTitle), or none.
inline constexpr const char* kUpdateRefusedTitle = "Cannot Update";
std::optional<QString> CheckMarginText(const QString& text);
std::optional<QString> CheckTaxRateText(const QString& text);
// The rate the update box's text sets, as the rate column keeps it (to 4 decimals): the check
// above weighs this value, so that "99.99999", kept as 100, is refused as 100 is.
double StoredTaxRate(const QString& text);

// The valuation method after a double-click: Yes becomes No, No becomes Yes, empty stays empty.
db::Value ToggledValuation(const db::Value& method);

} // namespace masters::bulk
