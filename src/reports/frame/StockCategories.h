#pragma once
// The category choice of the stock windows (InventoryBalances, ItemSaleProfit, PrintBins): a
// category list over the window's category rows and a sub-category list over a data control
// that lists the sub categories of the category chosen.
//
//   forms::DataControl SubRst{QStringLiteral("SubRst"), db::adLockReadOnly, NoSubCategoriesSql()};
//   BindCategoryLists(Cat, CatRst, SubList, SubRst);   // Form_Load, after CatRst is open
//   void Cat_Change() { FollowCategory(Cat, CatRst, SubList, SubRst); }
//   void AllOpt_Click() { ChooseAllItems(Cat, SubTypeOpt, SubList); }

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"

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

} // namespace reports
