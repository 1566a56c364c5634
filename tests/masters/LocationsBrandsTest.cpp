// The stock location and brand editors, and the catalogue browser, driven through their
// controls.
#include "masters/ChartofInventory.h"
#include "masters/InvLocations.h"
#include "masters/ModifyInventory.h"

#include "CatalogueFixture.h"

#include <QKeyEvent>

using masters::ChartofInventory;
using masters::InvBrands;
using masters::InvLocations;

namespace {

using LocationsTest = cataloguetest::WindowTest<InvLocations>;
using BrandsTest = cataloguetest::WindowTest<InvBrands>;

} // namespace

TEST_F(LocationsTest, IdsFollowTheCountAndANameOfBlanksIsStored)
{
    // The new file's own location goes, so that the first location is the test's.
    ASSERT_TRUE(db::Recordset().TryOpen(db::Sql("Delete * from StockLocation"), session().database()));
    open();
    w->SaveBttn_Click();  // an empty list, no Add
    EXPECT_EQ(lastText(), "Give location name to save.");
    for (const char* name : {"   ", "Godown", "Shop", "Godown"}) {
        w->AddBttn_Click();
        EXPECT_FALSE(w->LocList.isEnabled());
        EXPECT_FALSE(w->AddBttn.isEnabled());
        w->LocName.setText(QString::fromLatin1(name));
        w->LocDesc.setText(QStringLiteral("by the gate"));
        w->SaveBttn_Click();
        EXPECT_TRUE(w->AddBttn.isEnabled());
    }
    EXPECT_EQ(msgBox().count(), 1);
    EXPECT_EQ(scalar(db::Sql("SELECT LocationName FROM StockLocation WHERE LocationID = 1")).toString(), "   ");
    EXPECT_EQ(count("StockLocation", "LocationName = 'Godown'", {}), 2);  // names need not be unique
    EXPECT_EQ(scalar(db::Sql("SELECT Max(LocationID) FROM StockLocation")).toLongLong(), 4);
    EXPECT_EQ(scalar(db::Sql("SELECT Description FROM StockLocation WHERE LocationID = 4")).toString(),
              "by the gate");

    // With ids 1, 2 and 4 stored (3 removed outside the program), the count plus one is taken:
    // the next id follows the highest.
    ASSERT_TRUE(db::Recordset().TryOpen(db::Sql("Delete * from StockLocation where LocationID = 3"),
                                        session().database()));
    open();
    w->AddBttn_Click();
    EXPECT_EQ(w->LID.text(), "5");
    w->LocName.setText(QStringLiteral("Yard"));
    w->SaveBttn_Click();
    EXPECT_EQ(msgBox().count(), 1) << msgBox().texts().join("|").toStdString();
    EXPECT_EQ(count("StockLocation", "LocationID = 5 AND LocationName = 'Yard'", {}), 1);
}

TEST_F(LocationsTest, TypingLocksTheListUntilCancelAndClosingWritesNothing)
{
    open();
    w->show();  // Esc presses a cancel button the user sees
    ASSERT_EQ(w->LocName.text(), "Main Store");
    w->LocName.setText(QStringLiteral("Renamed"));
    EXPECT_FALSE(w->LocList.isEnabled());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    w->previewKeyPress(&w->LocName, &esc);  // Esc is Cancel
    EXPECT_TRUE(w->LocList.isEnabled());
    EXPECT_EQ(w->LocName.text(), "Main Store");
    w->AddBttn_Click();
    w->LocName.setText(QStringLiteral("Pending"));
    close();
    EXPECT_EQ(count("StockLocation", "1 = 1", {}), 1);
    EXPECT_EQ(count("StockLocation", "LocationName = 'Main Store'", {}), 1);
}

TEST_F(BrandsTest, BrandOneIsNeverListedAndNewBrandsTakeTheDatabasesId)
{
    open();
    EXPECT_EQ(w->LocList.listCount(), 0);  // the new file holds brand 1 alone
    w->LocName.setText(QStringLiteral("Typed without Add"));
    w->SaveBttn_Click();
    EXPECT_EQ(lastText(), "Click on Add Button before adding record.");
    w->CancelBttn_Click();
    w->AddBttn_Click();
    w->SaveBttn_Click();
    EXPECT_EQ(lastText(), "Give brand name to save.");
    EXPECT_EQ(lastTitle(), "Cannot Save");
    w->LocName.setText(QStringLiteral("Acme"));
    w->SaveBttn_Click();
    EXPECT_EQ(msgBox().count(), 2);
    const long long acme = scalar(db::Sql("SELECT BrandID FROM Brands WHERE BrandName = 'Acme'")).toLongLong();
    EXPECT_GT(acme, 1);
    EXPECT_EQ(w->LID.text(), QString::number(acme));
    open();
    EXPECT_EQ(w->LocList.listCount(), 1);
}

// ---- The catalogue browser --------------------------------------------------------------------

namespace {

class BrowserTest : public cataloguetest::WindowTest<ChartofInventory> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        category("12", "Hardware");
        category("13", "Paints");
        subCategory("1201", "12", "Hand Tools");
        subCategory("1301", "13", "Enamels");
        item("12010002", "1201", "12", "Pliers");
        item("13010001", "1301", "13", "Gloss White");
        item("12010001", "1201", "12", "Hammer");
        item("12010003", "1201", "12", "A_Saw");
        service("RP01", "Hammer Repairs");
        item("12010009", "1201", "12", "Hammer of no brand", false, 99);
        item("14010001", "1401", "14", "Hammer of no sub category");
    }
    void search(const QString& text)
    {
        w->SearchBox.setText(text);
        int key = 0;
        w->SearchBox_KeyUp(key, 0);
    }
    QStringList codes()
    {
        QStringList out;
        db::Recordset& rs = w->Level3.recordset();
        for (int i = 0; i < rs.RecordCount(); ++i)
            out << rs.ValueAt(i, rs.FieldIndex(QStringLiteral("ItemCode"))).toString();
        return out;
    }
};

} // namespace

TEST_F(BrowserTest, ListsStockItemsOnlySearchesAndSorts)
{
    open();
    // Services and items without their brand or sub category are never listed.
    EXPECT_EQ(codes(), (QStringList{"12010001", "12010002", "12010003", "13010001"}));
    EXPECT_EQ(w->InvGrid.column(0).caption(), "       Item Code");

    w->InvGrid_HeadClick(3);  // category name, then code within it
    EXPECT_EQ(codes(), (QStringList{"12010001", "12010002", "12010003", "13010001"}));
    w->InvGrid_HeadClick(1);
    EXPECT_EQ(codes(), (QStringList{"12010003", "13010001", "12010001", "12010002"}));
    search(QStringLiteral("HAND"));  // a sub category's name; the sort is kept
    EXPECT_EQ(codes(), (QStringList{"12010003", "12010001", "12010002"}));
    search(QStringLiteral("a_s"));  // '_' is any one character, case ignored
    EXPECT_EQ(codes(), (QStringList{"12010003"}));
    search(QStringLiteral("ham%r"));
    EXPECT_EQ(codes(), (QStringList{"12010001"}));
    search(QStringLiteral("O'Brien"));  // a quote is a character like any other
    EXPECT_TRUE(codes().isEmpty());
    search(QString());  // nothing shown: typing changes nothing, also emptying the box
    EXPECT_TRUE(codes().isEmpty());
    w->RefBttn_Click();
    EXPECT_EQ(codes().size(), 4);
    w->InvGrid_HeadClick(1);
    search(QString());  // emptying the box reloads in code order
    EXPECT_EQ(codes().first(), "12010001");
}

TEST_F(BrowserTest, ADoubleClickOpensTheItemInTheEditor)
{
    masters::ModifyInventory editor;
    editor.load();
    w = std::make_unique<ChartofInventory>(&editor);
    w->load();
    ASSERT_TRUE(w->Level3.recordset().TryFind("ItemCode = ?", {"13010001"}));
    w->InvGrid_DblClick();
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(editor.CatCode.text(), "13");
    EXPECT_EQ(editor.SubCatCode.text(), "1301");
    EXPECT_EQ(editor.InvTxt[1].text(), "Gloss White");
    editor.unload();
}
