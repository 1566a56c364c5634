#pragma once
// The choice of items of the stock report windows (ProductionReports, ItemSaleProfit,
// InventoryBalances): "All Inventory Items" (every item outside the category 'Service'), or
// "Select Category" with one category, or with "Sub Category" ticked one of its sub categories;
// its checks and its condition on the catalogue, as plain functions.

#include "platform/db/Sql.h"

#include <QList>
#include <QString>

namespace reports {

struct ItemChoice {
    enum class Items { All, Category, SubCategory };
    Items items = Items::All;
    QString category;     // CatID (with a sub category: the category it was chosen under)
    QString subCategory;  // SubCatID
};

// The condition the choice makes on a catalogue table ("stocklevel3", "stocklevel2"), in
// brackets: the codes compared with `like` as they stand, so '%' and '_' act as patterns; the
// code bound.
db::Sql ItemChoiceCondition(const ItemChoice& choice, const QString& table);

// What the boxes hold, for the checks.
struct ItemChoiceBoxes {
    bool selectCategory = false;  // "Select Category" rather than "All Inventory Items"
    bool subTicked = false;       // "Sub Category"
    bool subValid = false;        //   SubList matches an entry
    bool categoryValid = false;   // Cat matches an entry
};

enum class ItemChoiceControl { SubList, Cat };

struct ItemChoiceCheck {
    bool failing = false;
    ItemChoiceControl control = ItemChoiceControl::Cat;
    QString text;
    QString title;
};

// Whether a ticked sub category is checked, or only the category (a print that names the
// category alone).
enum class SubCategoryCheck { Made, Skipped };

// The two checks in their order, each failing only with "Select Category": a ticked sub
// category that matches no entry, then (the sub category unticked, or its check skipped) a
// category that matches none. `purpose` ends the messages: "view report" gives "Select sub
// inventory category to view report." and "Select an inventory category to view report.".
QList<ItemChoiceCheck> ItemChoiceChecks(const ItemChoiceBoxes& boxes, const QString& purpose,
                                        SubCategoryCheck sub = SubCategoryCheck::Made);

// The same checks as a window's own check type (failing, control, text, title), its controls
// for the two lists given.
template <class Check, class Control>
QList<Check> ItemChoiceChecksAs(const ItemChoiceBoxes& boxes, const QString& purpose, Control subList, Control cat)
{
    QList<Check> out;
    for (const ItemChoiceCheck& c : ItemChoiceChecks(boxes, purpose)) {
        Check check;
        check.failing = c.failing;
        check.control = c.control == ItemChoiceControl::SubList ? subList : cat;
        check.text = c.text;
        check.title = c.title;
        out.push_back(check);
    }
    return out;
}

} // namespace reports
