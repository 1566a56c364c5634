#pragma once
// The rules of the stock catalogue, kept apart from the catalogue editor's window: the
// proposed codes of sub categories and items, the Save checks of the three panels in their
// order, the duplicate look-ups of codes, the 22 columns an item's Save writes, the values a
// new item starts with and the keys a number box takes.
//
// Codes are text: a sub category's code is its category's code and two digits (01 to 99),
// an item's code is its sub category's code and four digits (0001 to 9999). A new code
// follows the highest sibling code; gaps left by deleted rows are never filled. Codes are
// compared with the database's pattern match: '%' and '_' in a typed code act as wildcards
// and letter case is ignored.

#include "platform/db/Connection.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace masters::inventory {

// The category of the services: never shown by the stock catalogue editor.
inline constexpr const char* kServiceCategory = "Service";

// ---- Codes ----------------------------------------------------------------------------------

// The code proposed for a new child (`digits` 2 for a sub category, 4 for an item) under the
// parent's code, given the highest code among its siblings (by text order; nullopt when the
// parent has none): the parent's code and the first value ("01", "0001") when there is none;
// empty when the highest code is full, that is when the leading number of the whole code ends
// in 99 (9999); otherwise the parent's code and the highest code's last `digits` characters
// plus one, written with at least `digits` digits.
QString NextChildCode(const std::optional<QString>& highestSibling, const QString& parentCode, int digits);
inline QString NextSubCategoryCode(const std::optional<QString>& highest, const QString& catCode)
{
    return NextChildCode(highest, catCode, 2);
}
inline QString NextItemCode(const std::optional<QString>& highest, const QString& subCatCode)
{
    return NextChildCode(highest, subCatCode, 4);
}

// The database's pattern match of a code: '%' matches any run of characters, '_' any one
// character, and letters match without regard to case (accented letters too).
bool CodeLike(const QString& code, const QString& pattern);

// The three levels of the catalogue.
enum class Level { Category, SubCategory, Item };

// Whether any row of the level's table (services included) has a code like the typed one.
db::Status CodeInUse(db::Connection& connection, Level level, const QString& code, bool* inUse);

// ---- Save checks ------------------------------------------------------------------------------

// The box a refused Save puts the focus in (Stay: the focus stays where it is).
enum class Focus {
    Stay,
    CatCode,
    CatName,
    SubCatCode,
    SubCatName,
    ItemCode,
    ItemName,
    Brand,
    PurchasePrice,
    SellingPrice,
    Unit,
    ReorderLevel,
    SalesTaxRate,
    ValuationCost,
};

struct Refusal {
    QString text;
    Focus focus = Focus::Stay;
    bool operator==(const Refusal&) const = default;
};

// What a panel's Save knows of its rows.
struct PanelState {
    bool hasRows = false;   // the panel's list holds a row (a row being added counts)
    bool adding = false;    // a new row is being added
    QString storedCode;     // the stored code of the row being edited (when not adding)
};

// The look-up of the typed code, run only once the checks before it have passed.
using CodeLookup = std::function<db::Status(const QString& code, bool* inUse)>;

// Whether a Save must refuse the typed code as a duplicate: the look-up finds it in use and a
// new row is being added, or the row being edited stores another code (compared exactly, so
// the own code in another letter case is refused). A failed look-up refuses nothing and comes
// back in *status.
bool CodeTaken(const PanelState& panel, const QString& code, const CodeLookup& lookup, db::Status* status);

// Whether any stock line of any document (any company, year, posting or cancel state) carries
// the item code, matched as it is: '%' and '_' are no wildcards here.
db::Status OnStockLines(db::Connection& connection, const QString& itemCode, bool* used);

// A Save check gives the first refusal, nullopt when the Save may write; a failed look-up
// comes back in *status (and no refusal).
std::optional<Refusal> CheckCategorySave(const PanelState& panel, const QString& code, const QString& name,
                                         const CodeLookup& lookup, db::Status* status);
std::optional<Refusal> CheckSubCategorySave(const PanelState& panel, const QString& code, const QString& name,
                                            const CodeLookup& lookup, db::Status* status);

// The item boxes by index (the InvTxt array of the window): 0 ItemCode, 1 ItemName,
// 2 PurchasePrice, 3 SellingPrice, 4 Unit, 5 ReorderLevel, 6 Tax2Rate, 7 Description,
// 8 Tax1Rate, 9 ValuationCost2, 10 Rack.
inline constexpr int kItemBoxes = 11;
using ItemBoxes = std::array<QString, kItemBoxes>;
// The column each item box is bound to.
const std::array<const char*, kItemBoxes>& ItemBoxColumns();
// The boxes that take number keys only, and their length limits.
bool IsNumberBox(int index);
int ItemBoxMaxLength(int index);  // 0: no limit

std::optional<Refusal> CheckItemSave(const PanelState& panel, const ItemBoxes& boxes, bool brandMatched,
                                     const CodeLookup& lookup, db::Status* status);

// ---- An item's Save ---------------------------------------------------------------------------

struct ItemEntry {
    ItemBoxes boxes;
    QString brandId;          // the bound value of the chosen brand
    bool tax1Percent = true;  // Tax1RateType
    bool tax2Percent = true;  // Tax2RateType
    bool weightedAverage = true;  // ValuationType
    bool inactive = false;    // Status
    QString catCode;
    QString subCatCode;
};

// The 22 columns of an item, in the order every full write lists them.
QStringList ItemColumns();
// Their values for a Save that has passed CheckItemSave: texts as typed, numbers read from
// their boxes (a box that is not a number gives a value the column refuses), the three
// selling prices equal, PackPcs 1, both valuation costs equal.
db::Params ItemValues(const ItemEntry& entry);

// The boxes and options a new item starts with: brand 1, prices, re-order quantity and
// valuation cost "0.00", both tax rates "0" with Percent, unit "Pcs", weighted average,
// active; name, description and rack empty.
ItemEntry NewItemEntry(const QString& code, const QString& catCode, const QString& subCatCode);

// ---- Box entry --------------------------------------------------------------------------------

// Whether a number box takes a typed character: digits, Backspace and one decimal point; only
// Backspace once the box holds more than 14 characters. Tab, which moves the focus on, always
// passes.
bool NumberKeyAccepted(const QString& boxText, int keyAscii);

// The text beside a tax rate: "%" for a percentage, "/ " and the unit for an amount per unit.
QString RateTypeCaption(bool percent, const QString& unit);

} // namespace masters::inventory
