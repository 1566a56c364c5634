#include "masters/InvBulkSettings.h"

#include "CatalogueFixture.h"

#include "app/WindowRegistry.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <sqlite3.h>

namespace {

using cataloguetest::WindowTest;
using testsupport::enterCellAt;
using testsupport::enterCellAtOrCancel;

// Two categories with a pen of brand 2 and a pad of brand 3, and a service.
template <class W>
class BulkTest : public WindowTest<W> {
protected:
    void SetUp() override
    {
        WindowTest<W>::SetUp();
        this->insert("Brands", {"BrandID", "BrandName"}, {2, "Acme"});
        this->insert("Brands", {"BrandID", "BrandName"}, {3, "Zenith"});
        this->category("01", "Pens");
        this->subCategory("0101", "01");
        this->category("02", "Paper");
        this->subCategory("0201", "02");
        this->item("01010001", "0101", "01", "Blue Pen", false, 2);
        this->item("02010001", "0201", "02", "Pad", false, 3);
        this->service("S0001", "Repair");
        this->open();
    }
    QStringList listed()
    {
        QStringList codes;
        db::Recordset& rs = this->w->InvRst.recordset();
        for (int i = 0; i < rs.RecordCount(); ++i)
            codes << rs.ValueAt(i, rs.FieldIndex(QStringLiteral("ItemCode"))).toString();
        return codes;
    }
    db::Value stored(const char* field, const char* item)
    {
        return this->scalar(db::Sql(QStringLiteral("SELECT %1 FROM StockLevel3 WHERE ItemCode = ?").arg(field), {item}));
    }
};

using PricesTest = BulkTest<masters::InvPrices>;
using TaxesTest = BulkTest<masters::InvTaxes>;
using ReorderTest = BulkTest<masters::InvReorderSettings>;
using ValuationTest = BulkTest<masters::InvValuation>;

TEST_F(PricesTest, ListsInventoryItemsOnlyAndFollowsTheChoice)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Inventory Price Settings"));
    EXPECT_EQ(listed(), (QStringList{"01010001", "02010001"}));
    // "Category" with no entry chosen leaves the grid as it was.
    w->ItemOpt[1].setValue(true);
    w->ItemOpt_Click(1);
    EXPECT_TRUE(w->CatList.isEnabled());
    EXPECT_FALSE(w->BrandList.isEnabled());
    EXPECT_EQ(listed().size(), 2);
    w->CatList.setBoundText(QStringLiteral("02"));
    w->CatList_Change();
    EXPECT_EQ(listed(), QStringList{"02010001"});
    // Brand 1 is offered; the services it carries are never listed.
    w->ItemOpt[2].setValue(true);
    w->ItemOpt_Click(2);
    w->BrandList.setBoundText(QStringLiteral("1"));
    ASSERT_TRUE(w->BrandList.matchedWithList());
    w->BrandList_Change();
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(PricesTest, AMarginSetsTheListedSellingPricesWhichSaveWrites)
{
    session().execute(db::Sql("UPDATE StockLevel3 SET PurchasePrice = 150"));
    w->ItemOpt[2].setValue(true);
    w->ItemOpt_Click(2);
    w->BrandList.setBoundText(QStringLiteral("2"));
    w->BrandList_Change();
    ASSERT_EQ(listed(), QStringList{"01010001"});
    w->ProfitTxt.setText(QStringLiteral("20"));
    w->UpdateBttn_Click();
    EXPECT_EQ(w->Grid.column(4).textAt(0), QStringLiteral("180.00"));
    w->SaveBttn_Click();
    EXPECT_DOUBLE_EQ(stored("SellingPrice", "01010001").toDouble(), 180.0);
    EXPECT_DOUBLE_EQ(stored("SellingPrice", "02010001").toDouble(), 4.0);  // the other brand's
    w->ProfitTxt.setText(QStringLiteral("x"));
    w->UpdateBttn_Click();
    EXPECT_EQ(lastText(), QStringLiteral("Enter profit margin in numeric."));
    EXPECT_EQ(lastTitle(), QStringLiteral("Cannot Update"));
}

TEST_F(PricesTest, GridCellsTakeBoundedNumbersInTheirColumnsOnly)
{
    EXPECT_TRUE(enterCellAt(w->Grid, 0, 3, QStringLiteral("99999999")));
    EXPECT_FALSE(enterCellAtOrCancel(w->Grid, 0, 4, QStringLiteral("99999999.01")));
    EXPECT_TRUE(enterCellAt(w->Grid, 0, 4, QStringLiteral("-1")));
    EXPECT_FALSE(enterCellAtOrCancel(w->Grid, 1, 3, QStringLiteral("abc")));
    EXPECT_FALSE(enterCellAtOrCancel(w->Grid, 0, 1, QStringLiteral("Renamed")));
    EXPECT_TRUE(msgBox().empty());
    w->SaveBttn_Click();
    EXPECT_DOUBLE_EQ(stored("PurchasePrice", "01010001").toDouble(), 99999999.0);
    EXPECT_DOUBLE_EQ(stored("SellingPrice", "01010001").toDouble(), -1.0);
    EXPECT_EQ(stored("ItemName", "01010001").toString(), QStringLiteral("Blue Pen"));
}

TEST_F(PricesTest, AChangeOfOptionOrCancelDropsTheEdits)
{
    ASSERT_TRUE(enterCellAt(w->Grid, 0, 4, QStringLiteral("77")));
    w->ItemOpt[0].setValue(true);
    w->ItemOpt_Click(0);
    EXPECT_EQ(w->Grid.column(4).textAt(0), QStringLiteral("4.00"));
    ASSERT_TRUE(enterCellAt(w->Grid, 0, 4, QStringLiteral("77")));
    w->CancelBttn_Click();
    w->SaveBttn_Click();
    EXPECT_DOUBLE_EQ(stored("SellingPrice", "01010001").toDouble(), 4.0);
}

TEST_F(PricesTest, ARefusedSaveWritesNothingAndKeepsTheEdits)
{
    // The database refuses the pad's row: the whole batch goes back.
    ASSERT_EQ(sqlite3_exec(database()->handle(),
                           "CREATE TRIGGER RefusePad BEFORE UPDATE ON StockLevel3 WHEN NEW.ItemCode = '02010001' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(enterCellAt(w->Grid, 0, 4, QStringLiteral("11")));
    ASSERT_TRUE(enterCellAt(w->Grid, 1, 4, QStringLiteral("22")));
    w->SaveBttn_Click();
    EXPECT_EQ(lastTitle(), QStringLiteral("Cannot Save"));
    EXPECT_DOUBLE_EQ(stored("SellingPrice", "01010001").toDouble(), 4.0);
    EXPECT_EQ(w->Grid.column(4).textAt(0), QStringLiteral("11.00"));
    EXPECT_EQ(w->Grid.column(4).textAt(1), QStringLiteral("22.00"));
    ASSERT_EQ(sqlite3_exec(database()->handle(), "DROP TRIGGER RefusePad", nullptr, nullptr, nullptr), SQLITE_OK);
    w->SaveBttn_Click();
    EXPECT_DOUBLE_EQ(stored("SellingPrice", "02010001").toDouble(), 22.0);
}

TEST_F(TaxesTest, TheGridTakesAnyRateWhileUpdateRefusesAHundred)
{
    EXPECT_TRUE(enterCellAt(w->Grid, 0, 2, QStringLiteral("150")));
    // "99.99999" would be kept as 100.
    for (const char* rate : {"100", "99.99999"}) {
        SCOPED_TRACE(rate);
        msgBox().clear();
        w->TaxTxt.setText(QString::fromLatin1(rate));
        w->UpdateGST_Click();
        EXPECT_EQ(lastText(), QStringLiteral("G.S.T. rate must be smaller than 100%."));
        EXPECT_EQ(w->Grid.column(2).textAt(1), QStringLiteral("0.00"));
    }
    w->SaveBttn_Click();
    EXPECT_DOUBLE_EQ(stored("Tax1Rate", "01010001").toDouble(), 150.0);
    w->TaxTxt.setText(QStringLiteral("17"));
    w->UpdateGST_Click();
    w->SaveBttn_Click();
    EXPECT_DOUBLE_EQ(stored("Tax1Rate", "01010001").toDouble(), 17.0);
    EXPECT_DOUBLE_EQ(stored("Tax1Rate", "S0001").toDouble(), 0.0);
}

TEST_F(TaxesTest, ANegativeRateIsRefusedByTheBoxAndByTheGrid)
{
    w->TaxTxt.setText(QStringLiteral("-1e308"));
    w->UpdateGST_Click();
    EXPECT_EQ(lastTitle(), QStringLiteral("Cannot Update"));
    EXPECT_EQ(lastText(), QStringLiteral("G.S.T. rate cannot be negative."));
    EXPECT_EQ(w->Grid.column(2).textAt(0), QStringLiteral("0.00"));
    msgBox().clear();
    EXPECT_FALSE(enterCellAtOrCancel(w->Grid, 0, 2, QStringLiteral("-0.01")));
    EXPECT_EQ(lastTitle(), QStringLiteral("Cannot Update"));
    EXPECT_EQ(lastText(), QStringLiteral("G.S.T. rate cannot be negative."));
    w->SaveBttn_Click();
    EXPECT_DOUBLE_EQ(stored("Tax1Rate", "01010001").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(stored("Tax1Rate", "02010001").toDouble(), 0.0);
}

TEST_F(ReorderTest, LevelsAreSaved)
{
    EXPECT_EQ(w->Grid.column(3).caption(), QStringLiteral(" Re-Order Level Quantity"));
    EXPECT_TRUE(enterCellAt(w->Grid, 1, 3, QStringLiteral("12")));
    w->SaveBttn_Click();
    EXPECT_DOUBLE_EQ(stored("ReorderLevel", "02010001").toDouble(), 12.0);
}

TEST_F(ValuationTest, ADoubleClickTwiceRestoresTheMethodAndTheButtonsSetEveryRow)
{
    EXPECT_FALSE(enterCellAtOrCancel(w->Grid, 0, 2, QStringLiteral("Manual Cost")));
    EXPECT_EQ(w->Grid.column(2).textAt(0), QStringLiteral("Weighted Average Cost"));
    w->Grid_DblClick();
    EXPECT_EQ(w->Grid.column(2).textAt(0), QStringLiteral("Manual Cost"));
    w->Grid_DblClick();
    EXPECT_EQ(w->Grid.column(2).textAt(0), QStringLiteral("Weighted Average Cost"));
    w->PPBttn_Click();
    w->SaveBttn_Click();
    EXPECT_FALSE(stored("ValuationType", "02010001").toBool());
    EXPECT_TRUE(stored("ValuationType", "S0001").toBool());
}

// The box in the blanks of its label (the margin, the tax rate) is walked after the grid, before
// its button and Save.
TEST_F(PricesTest, TabTakesTheMarginAfterTheGridAndBeforeItsButton)
{
    EXPECT_TRUE(testsupport::tabWalksInOrder(w->Grid, {"Grid", "ProfitTxt", "UpdateBttn", "SaveBttn", "CancelBttn"}));
}

TEST(BulkRegistrationTest, TheFourWindowsAreRegisteredUnderTheirMenuNames)
{
    masters::registerBulkSettingsWindows();
    for (const char* name : {"InvPrices", "InvTaxes", "InvReorderSettings", "InvValuation"})
        EXPECT_TRUE(app::IsWindowRegistered(QString::fromLatin1(name))) << name;
}

} // namespace
