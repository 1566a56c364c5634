#include "reports/frame/StockCategories.h"

namespace reports {

db::Sql NoSubCategoriesSql()
{
    return db::Sql("SELECT SubCatID, SubCatName, CatID from Stocklevel2 where catid like 'X0X0X0X0X'");
}

namespace {

void listRows(forms::DataCombo& list, const forms::DataSource& rows, const QString& shown, const QString& bound)
{
    list.setRowSource(rows);
    list.setListField(shown);
    list.setBoundColumn(bound);
}

} // namespace

void BindCategoryLists(forms::DataCombo& category, db::Recordset& categories, forms::DataCombo& subList,
                       forms::DataControl& subCategories)
{
    listRows(category, categories, QStringLiteral("catname"), QStringLiteral("catid"));
    listRows(subList, subCategories, QStringLiteral("SubCatName"), QStringLiteral("SubCatID"));
    (void)subCategories.tryRefresh();
}

void FollowCategory(const forms::DataCombo& category, db::Recordset& categories, forms::DataCombo& subList,
                    forms::DataControl& subCategories)
{
    if (category.matchedWithList()) {
        (void)forms::MoveToChosen(category, categories, QStringLiteral("catid"));
        subCategories.setRecordSource(db::Sql("SELECT SubCatID, SubCatName, CatID from Stocklevel2 where catid like ? "
                                              "order by SubCatName",
                                              {category.boundValue()}));
        (void)subCategories.tryRefresh();
    }
    subList.setText(QString());
}

void ChooseAllItems(forms::DataCombo& category, forms::CheckBox& subTicked, forms::DataCombo& subList)
{
    category.setEnabled(false);
    subTicked.setValue(forms::CheckBox::vbUnchecked);
    subList.setEnabled(false);
}

void ChooseCategory(forms::DataCombo& category, forms::CheckBox& subTicked, forms::DataCombo& subList)
{
    category.setEnabled(true);
    subTicked.setEnabled(true);
    subList.setEnabled(false);
}

void FollowSubCategoryBox(const forms::CheckBox& subTicked, forms::DataCombo& subList)
{
    subList.setEnabled(subTicked.value() == forms::CheckBox::vbChecked);
}

} // namespace reports
