#include "reports/frame/StockCategories.h"

#include <initializer_list>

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

ItemChoiceRows::ItemChoiceRows()
{
    for (forms::DataCombo* c : {&Cat, &SubList})
        c->setComboStyle(forms::DataCombo::dbcDropdownCombo);
    QObject::connect(&AllOpt, &forms::OptionButton::Click, &AllOpt,
                     [this] { ChooseAllItems(Cat, SubTypeOpt, SubList); });
    QObject::connect(&SelectOpt, &forms::OptionButton::Click, &SelectOpt,
                     [this] { ChooseCategory(Cat, SubTypeOpt, SubList); });
    QObject::connect(&SubTypeOpt, &forms::CheckBox::Click, &SubTypeOpt,
                     [this] { FollowSubCategoryBox(SubTypeOpt, SubList); });
    QObject::connect(&Cat, &forms::DataCombo::Change, &Cat, [this] { FollowCategory(Cat, CatRst, SubList, SubRst); });
}

ItemChoiceRows::~ItemChoiceRows() = default;

void ItemChoiceRows::LoadItemChoice(db::Connection& connection)
{
    (void)CatRst.TryOpen(db::Sql("SELECT catid, catname from Stocklevel1 where catid not like 'Service' order by "
                                 "catname"),
                         connection, db::adOpenStatic, db::adLockReadOnly);
    BindCategoryLists(Cat, CatRst, SubList, SubRst);
    AllOpt.setValue(true);
    SubTypeOpt.setValue(forms::CheckBox::vbUnchecked);
    for (QWidget* w : std::initializer_list<QWidget*>{&Cat, &SubTypeOpt, &SubList})
        w->setEnabled(false);
}

void ItemChoiceRows::UnloadItemChoice()
{
    SubRst.close();
    CatRst.Close();
}

forms::Cell ItemChoiceRows::ItemsAllCell(int width) { return forms::sized(NAMED(AllOpt), width, 285); }

std::vector<forms::Cell> ItemChoiceRows::ItemsCategoryCells(int optionWidth, int gapWidth, int listWidth)
{
    return {forms::sized(NAMED(SelectOpt), optionWidth, 285), forms::gap(gapWidth),
            forms::sized(NAMED(Cat), listWidth, 345)};
}

std::vector<forms::Cell> ItemChoiceRows::ItemsSubCategoryCells(int boxWidth, int gapWidth, int listWidth)
{
    return {forms::sized(NAMED(SubTypeOpt), boxWidth, 285), forms::gap(gapWidth),
            forms::sized(NAMED(SubList), listWidth, 345)};
}

ItemChoiceBoxes ItemChoiceRows::ItemBoxes() const
{
    return {.selectCategory = SelectOpt.value(),
            .subTicked = SubTypeOpt.value() == forms::CheckBox::vbChecked,
            .subValid = SubList.matchedWithList(),
            .categoryValid = Cat.matchedWithList()};
}

ItemChoice ItemChoiceRows::ChosenItems() const
{
    ItemChoice c;
    if (!SelectOpt.value())
        return c;
    c.category = Cat.boundValue().toString();
    if (SubTypeOpt.value() == forms::CheckBox::vbChecked) {
        c.items = ItemChoice::Items::SubCategory;
        c.subCategory = SubList.boundValue().toString();
    } else {
        c.items = ItemChoice::Items::Category;
    }
    return c;
}

bool ItemChoiceRows::CheckItemChoice(const QString& purpose, SubCategoryCheck sub)
{
    return CheckRuleFilters(ItemChoiceChecks(ItemBoxes(), purpose, sub), [this](ItemChoiceControl c) -> QWidget* {
        return c == ItemChoiceControl::SubList ? static_cast<QWidget*>(&SubList) : static_cast<QWidget*>(&Cat);
    });
}

std::vector<forms::Cell> JoinedCells(std::initializer_list<std::vector<forms::Cell>> parts)
{
    std::vector<forms::Cell> out;
    for (const std::vector<forms::Cell>& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace reports
