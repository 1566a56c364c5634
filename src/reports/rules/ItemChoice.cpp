#include "reports/rules/ItemChoice.h"

namespace reports {

db::Sql ItemChoiceCondition(const ItemChoice& choice, const QString& table)
{
    switch (choice.items) {
    case ItemChoice::Items::All:
        break;
    case ItemChoice::Items::Category:
        return db::Sql(QStringLiteral("((%1.CatID) like ?)").arg(table), {choice.category});
    case ItemChoice::Items::SubCategory:
        return db::Sql(QStringLiteral("((%1.SubCatID) like ?)").arg(table), {choice.subCategory});
    }
    return db::Sql(QStringLiteral("((%1.CatID) Not like 'Service')").arg(table));
}

QList<ItemChoiceCheck> ItemChoiceChecks(const ItemChoiceBoxes& b, const QString& purpose, SubCategoryCheck sub)
{
    const bool subChecked = sub == SubCategoryCheck::Made && b.subTicked;
    return {
        {b.selectCategory && subChecked && !b.subValid, ItemChoiceControl::SubList,
         QStringLiteral("Select sub inventory category to %1.").arg(purpose),
         QStringLiteral("Select Sub Inventory Category")},
        {b.selectCategory && !subChecked && !b.categoryValid, ItemChoiceControl::Cat,
         QStringLiteral("Select an inventory category to %1.").arg(purpose), QStringLiteral("Select Category")},
    };
}

} // namespace reports
