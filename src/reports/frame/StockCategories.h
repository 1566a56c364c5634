#pragma once
// The category choice of the stock windows (InventoryBalances, ItemSaleProfit, PrintBins): a
// category list over the window's category rows and a sub-category list over a data control
// that lists the sub categories of the category chosen.
//
//   forms::DataControl SubRst{QStringLiteral("SubRst"), db::adLockReadOnly, NoSubCategoriesSql()};
//   BindCategoryLists(Cat, CatRst, SubList, SubRst);   // Form_Load, after CatRst is open
//   void Cat_Change() { FollowCategory(Cat, CatRst, SubList, SubRst); }
//   void AllOpt_Click() { ChooseAllItems(Cat, SubTypeOpt, SubList); }

#include "reports/frame/ReportRun.h"
#include "reports/rules/ItemChoice.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/FormLayout.h"

#include <vector>

namespace reports {

// The sub-category rows before a category is chosen: none.
db::Sql NoSubCategoriesSql();

// The category list shows catname and binds catid; the sub-category list shows SubCatName and
// binds SubCatID, over the data control, which is read now.
void BindCategoryLists(forms::DataCombo& category, db::Recordset& categories, forms::DataCombo& subList,
                       forms::DataControl& subCategories);

// A change of the category box: a category of the list moves its rows to it and the data control
// lists its sub categories by name; whatever the box holds, the sub-category box is emptied.
void FollowCategory(const forms::DataCombo& category, db::Recordset& categories, forms::DataCombo& subList,
                    forms::DataControl& subCategories);

// The item options: all items turns the category off and unticks the sub category; one category
// turns the category and the sub-category box on; the sub-category list waits for its box either
// way. A ticked sub-category box turns its list on.
void ChooseAllItems(forms::DataCombo& category, forms::CheckBox& subTicked, forms::DataCombo& subList);
void ChooseCategory(forms::DataCombo& category, forms::CheckBox& subTicked, forms::DataCombo& subList);
void FollowSubCategoryBox(const forms::CheckBox& subTicked, forms::DataCombo& subList);

// The item choice rows of the stock report windows (ProductionReports, ItemSaleProfit,
// InventoryBalances): "All Inventory Items" or "Select Category" with its list, and "Sub
// Category" with its list. The window derives from it, so the controls are the window's own; it
// places the cells in its rows (each at the window's designed sizes) and reads the choice:
//
//   class ProductionReports : public ReportWindow, public ItemChoiceRows { ... };
//   layoutReport({{690, JoinedCells({{gap(240), ItemsAllCell(2400)}, {gap(3300), ...}})}, ...
//   Form_Load:   LoadItemChoice(::Parent->Krovconn);
//   a check:     ItemChoiceChecksAs<...>(ItemBoxes(), ...), or CheckItemChoice("view balances")
//   the query:   ItemChoice c = ChosenItems();
//
// The rows connect their own events: an item option or the sub-category box enables and
// disables the lists (ChooseAllItems, ChooseCategory, FollowSubCategoryBox), a change of the
// category lists its sub categories (FollowCategory). A window that does more on an option
// click adds its own handler, which runs after these.
class ItemChoiceRows {
public:
    ItemChoiceRows();
    virtual ~ItemChoiceRows();

    // The categories (all but 'Service', by name) read on `connection` and bound to the lists;
    // "All Inventory Items" chosen, "Sub Category" unticked, the lists and the box disabled.
    void LoadItemChoice(db::Connection& connection);
    void UnloadItemChoice();

    // The cells: an option (285 twips high) or box, the gap, its list (345 twips high).
    forms::Cell ItemsAllCell(int width);
    std::vector<forms::Cell> ItemsCategoryCells(int optionWidth, int gapWidth, int listWidth);
    std::vector<forms::Cell> ItemsSubCategoryCells(int boxWidth, int gapWidth, int listWidth);

    // What the boxes hold, for the checks; the choice for the query (a category or sub category
    // of no entry is empty: the checks refuse it first).
    ItemChoiceBoxes ItemBoxes() const;
    ItemChoice ChosenItems() const;
    // The checks of ItemChoiceChecks shown (the focus to the list); false when one failed.
    bool CheckItemChoice(const QString& purpose, SubCategoryCheck sub = SubCategoryCheck::Made);

    db::Recordset CatRst;  // the categories, read at load (they outlive the lists over them)

    forms::OptionButton AllOpt{QStringLiteral("All Inventory Items")};
    forms::OptionButton SelectOpt{QStringLiteral("Select Category")};
    forms::DataCombo Cat;
    forms::CheckBox SubTypeOpt{QStringLiteral("Sub Category")};
    forms::DataCombo SubList;

    // The sub categories of the category chosen.
    forms::DataControl SubRst{QStringLiteral("SubRst"), db::adLockReadOnly, NoSubCategoriesSql()};
};

// A row's cells gathered from several parts (a shared step's and the window's own), in order.
std::vector<forms::Cell> JoinedCells(std::initializer_list<std::vector<forms::Cell>> parts);

} // namespace reports
