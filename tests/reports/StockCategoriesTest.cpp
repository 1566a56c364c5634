#include "reports/frame/StockCategories.h"

#include "ReportsFixture.h"

#include "app/Parent.h"

#include "support/Rows.h"

namespace {

using StockCategoriesTest = reportstest::ReportsTest;

QStringList listed(forms::DataControl& rows)
{
    QStringList out;
    db::Recordset copy = rows.recordset().Clone();
    if (copy.TryMoveFirst())
        while (!copy.EOF()) {
            out << copy["SubCatName"].toString();
            if (!copy.TryMoveNext())
                break;
        }
    return out;
}

TEST_F(StockCategoriesTest, AChosenCategoryListsItsSubCategoriesByNameAndEmptiesTheSubBox)
{
    testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Hardware"});
    testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C2", "Paint"});
    testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-02", "Tools", "C1"});
    testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Nails", "C1"});
    testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C2-01", "Gloss", "C2"});
    db::Recordset categories;
    ASSERT_TRUE(categories.TryOpen(db::Sql("SELECT catid, catname from Stocklevel1 order by catname"),
                                   Parent->Krovconn, db::adOpenStatic, db::adLockReadOnly));
    forms::DataCombo category;
    forms::DataCombo subList;
    forms::DataControl subRows{QStringLiteral("SubRst"), db::adLockReadOnly, reports::NoSubCategoriesSql()};
    reports::BindCategoryLists(category, categories, subList, subRows);
    EXPECT_EQ(listed(subRows), QStringList{});

    category.setText(QStringLiteral("Hardware"));
    subList.setText(QStringLiteral("Nails"));
    reports::FollowCategory(category, categories, subList, subRows);
    EXPECT_EQ(listed(subRows), (QStringList{"Nails", "Tools"}));
    EXPECT_EQ(categories["catid"].toString(), QStringLiteral("C1"));
    EXPECT_TRUE(subList.text().isEmpty());

    // A text that names no category keeps the rows listed and still empties the sub box.
    subList.setText(QStringLiteral("Tools"));
    category.setText(QStringLiteral("Nothing"));
    reports::FollowCategory(category, categories, subList, subRows);
    EXPECT_EQ(listed(subRows), (QStringList{"Nails", "Tools"}));
    EXPECT_TRUE(subList.text().isEmpty());
    subRows.close();
}

} // namespace
