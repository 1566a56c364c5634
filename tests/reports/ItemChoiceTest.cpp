// The choice of items of the stock report windows: its checks in their order and wording, and
// its condition on the catalogue.
#include "ReportRows.h"

#include "reports/rules/ItemChoice.h"

#include "support/Rows.h"

#include <gtest/gtest.h>

namespace {

using reports::ItemChoice;
using reports::ItemChoiceBoxes;
using reports::SubCategoryCheck;

TEST(ItemChoiceChecks, TheSubCategoryThenTheCategoryWithTheWindowsWords)
{
    struct Case {
        const char* name;
        ItemChoiceBoxes boxes;
        SubCategoryCheck sub;
        const char* shown;  // the first failing check: title, text
    };
    const Case cases[] = {
        {"all items", {.subTicked = true}, SubCategoryCheck::Made, ""},
        {"a category of the list", {.selectCategory = true, .categoryValid = true}, SubCategoryCheck::Made, ""},
        {"no category", {.selectCategory = true}, SubCategoryCheck::Made,
         "Select Category: Select an inventory category to view report."},
        {"a sub category of the list, whatever the category box holds",
         {.selectCategory = true, .subTicked = true, .subValid = true}, SubCategoryCheck::Made, ""},
        {"no sub category", {.selectCategory = true, .subTicked = true, .categoryValid = true}, SubCategoryCheck::Made,
         "Select Sub Inventory Category: Select sub inventory category to view report."},
        {"the sub category skipped: the category decides",
         {.selectCategory = true, .subTicked = true, .subValid = true}, SubCategoryCheck::Skipped,
         "Select Category: Select an inventory category to view report."},
        {"the sub category skipped, a category of the list",
         {.selectCategory = true, .subTicked = true, .categoryValid = true}, SubCategoryCheck::Skipped, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        for (const reports::ItemChoiceCheck& k :
             reports::ItemChoiceChecks(c.boxes, QStringLiteral("view report"), c.sub))
            if (k.failing && shown.isEmpty())
                shown = k.title + QStringLiteral(": ") + k.text;
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(reports::ItemChoiceChecks({.selectCategory = true}, QStringLiteral("print balances"))[1].text,
              QStringLiteral("Select an inventory category to print balances."));
}

class ItemChoiceCatalogue : public reportstest::ReportRulesTest {};

TEST_F(ItemChoiceCatalogue, AllButServicesOneCategoryOrOneSubCategoryAsTheCodesStand)
{
    testrows::InsertItem(database(), "A", 1.0, true, "C1");
    testrows::InsertItem(database(), "B", 1.0, true, "C2");
    testrows::InsertItem(database(), "S", 1.0, true, "Service");
    struct Case {
        ItemChoice choice;
        QStringList items;
    };
    const Case cases[] = {
        {{}, {"A", "B"}},
        {{ItemChoice::Items::Category, "C2"}, {"B"}},
        {{ItemChoice::Items::Category, "C_"}, {"A", "B"}},          // a pattern, as the code stands
        {{ItemChoice::Items::SubCategory, "C2", "C1-01"}, {"A"}},   // the sub category alone decides
        {{ItemChoice::Items::Category, "x' OR 'a' like 'a"}, {}},  // bound, not read as SQL
    };
    for (const Case& c : cases) {
        db::Sql sql("SELECT ItemCode FROM StockLevel3 WHERE ");
        sql += reports::ItemChoiceCondition(c.choice, QStringLiteral("StockLevel3"));
        sql += " ORDER BY ItemCode";
        db::Recordset rs;
        ASSERT_TRUE(rs.TryOpen(sql, session().Krovconn, db::adOpenStatic, db::adLockReadOnly));
        QStringList items;
        for (int r = 0; r < rs.RecordCount(); ++r)
            items << rs.ValueAt(r, 0).toString();
        EXPECT_EQ(items, c.items) << c.choice.category.toStdString() << c.choice.subCategory.toStdString();
    }
}

} // namespace
