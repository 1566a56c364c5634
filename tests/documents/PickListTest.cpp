// The pick list of the document windows: the account, party and item configurations (their
// lists and the look-up of a typed code), and the steps of a box and a grid on the item list,
// on a fresh database of their own.
#include "documents/PickList.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/Rows.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace documents;

class PickListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status status;
        database = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &status);
        ASSERT_TRUE(database) << status.message().toStdString();
        db::Database::SetCurrent(database);
        account(11001001, "Alpha Bank", 110);
        account(11001002, "Beta Bank", 110);
        account(12001002, "O'Brien Traders", 120, "5 Mill Road", "555-0102");
        account(12001003, "Gamma Stores", 120);
        account(21001002, "Delta Supplies", 210);
        testrows::Insert(database, "StockLevel1", {"CatID", "CatName"}, {"HW", "Hardware"});
        testrows::Insert(database, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"HW01", "Fixings", "HW"});
        item("HW010001", "Steel Bolt", "HW01", "box");
        item("HW010002", "Brass Widget", "HW01", "pcs");
        item("HW010003", "Old Widget", "HW01", "pcs", true);  // inactive
        item("ZZ010001", "Loose Widget", "ZZ01", "pcs");      // no sub-category row
    }
    void TearDown() override { db::Database::SetCurrent(nullptr); }

    void account(long long code, const char* name, int type, const char* address = "", const char* phone = "")
    {
        testrows::Insert(database, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "Address", "Phone"},
                         {code, name, type, code / 1000, 3, address, phone});
    }
    void item(const char* code, const char* name, const char* subCat, const char* unit, bool inactive = false)
    {
        testrows::Insert(database, "StockLevel3",
                         {"ItemCode", "ItemName", "SubCatID", "Unit", "SellingPrice", "Status"},
                         {code, name, subCat, unit, 12.5, inactive});
    }

    // The shown texts of a query's rows, joined with " | " (readable in a failure message).
    std::string listed(const db::Sql& sql, const char* field)
    {
        db::Recordset rs;
        rs.Open(sql, database);
        QStringList out;
        for (; !rs.EOF(); rs.MoveNext())
            out << rs[field].toString();
        return out.join(" | ").toStdString();
    }
    db::Recordset shared(const char* sql)
    {
        db::Recordset rs;
        rs.Open(db::Sql(sql), database);
        return rs;
    }

    std::shared_ptr<db::Database> database;
};

TEST_F(PickListTest, AccountListNarrowsByTypeAndTextWithoutCase)
{
    struct Case {
        QList<int> types;
        const char* typed;
        const char* rows;
    } cases[] = {
        {{110}, "", "11001001  Alpha Bank | 11001002  Beta Bank"},
        {{110}, "BETA", "11001002  Beta Bank"},
        {{110}, "1002", "11001002  Beta Bank"},
        {{120}, "o'b", "12001002  O'Brien Traders"},
        {{120, 210}, "es", "12001003  Gamma Stores | 21001002  Delta Supplies"},
        {{}, "delta", "21001002  Delta Supplies"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(AccountPick(c.types).query(c.typed), "Account"), c.rows) << c.typed;
}

TEST_F(PickListTest, AccountLookupFindsAnyAccountByCodeOnly)
{
    db::Recordset accounts = shared("SELECT * from AccLevel3 order by acccode");
    auto found = LookupAccount(accounts, "12001003");
    EXPECT_EQ(found.result, AccountLookup::Found);
    EXPECT_EQ(found.accName, "Gamma Stores");
    EXPECT_EQ(found.empId, "3");
    EXPECT_EQ(found.code, "12001003");
    for (const char* text : {"99999999", "", "abc", "1,000", "1e3", "(5)", "12001003.5"})
        EXPECT_EQ(LookupAccount(accounts, text).result, AccountLookup::NotFound) << text;

    db::Recordset notLoaded;
    EXPECT_EQ(LookupAccount(notLoaded, "12001003").result, AccountLookup::NotLoaded);
    EXPECT_EQ(LookupAccount(notLoaded, "abc").result, AccountLookup::NotFound);
}

TEST_F(PickListTest, PartyListOffersCustomersAndSuppliersAndTheirAddress)
{
    const PickConfig party = PartyPick();
    EXPECT_EQ(listed(party.query("r"), "Account"),
              "12001001  Cash Customer | 12001002  O'Brien Traders | 12001003  Gamma Stores | 21001001  Cash Supplier");
    db::Recordset accounts = shared("SELECT * from AccLevel3 order by acccode");
    const PickLookup found = LookupCode(party, accounts, " 12001002 ");
    ASSERT_EQ(found.result, PickLookup::Found);
    EXPECT_EQ(found.name, "O'Brien Traders");
    ASSERT_EQ(party.detailFields.size(), 2);
    EXPECT_EQ(found.text(party.detailFields[0]), "5 Mill Road");
    EXPECT_EQ(found.text(party.detailFields[1]), "555-0102");
    EXPECT_EQ(LookupCode(party, accounts, "11001001").result, PickLookup::Found);  // any account by its code
}

TEST_F(PickListTest, ItemListsOfferActiveItemsNarrowedByCodeOrName)
{
    struct Case {
        ItemQuery query;
        const char* typed;
        const char* rows;
    } cases[] = {
        {ItemQuery::Stock, "", "HW010001  (Steel Bolt) | HW010002  (Brass Widget) | ZZ010001  (Loose Widget)"},
        {ItemQuery::Stock, "WIDGET", "HW010002  (Brass Widget) | ZZ010001  (Loose Widget)"},
        {ItemQuery::Stock, "1  (s", "HW010001  (Steel Bolt)"},  // across the code and the name
        {ItemQuery::BillOfMaterial, "hw%2", "HW010002  (Brass Widget)"},
        {ItemQuery::SaleReturns, "widget", "HW010002  (Brass Widget) | ZZ010001  (Loose Widget)"},
        {ItemQuery::Sales, "widget", "HW010002  (Brass Widget)"},  // only items of a known sub-category
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(ItemPick(c.query).query(c.typed), "InvItem"), c.rows) << c.typed;
    EXPECT_EQ(listed(ItemPick(ItemQuery::Sales).query(""), "ItemCategory"), "Hardware (Fixings) | Hardware (Fixings)");
}

TEST_F(PickListTest, ItemLookupTakesTheTextAsALikePatternOnTheCode)
{
    const PickConfig items = ItemPick();
    db::Recordset catalogue = shared("SELECT * FROM StockLevel3 ORDER BY ItemCode");
    const PickLookup found = LookupCode(items, catalogue, "hw010002");
    ASSERT_EQ(found.result, PickLookup::Found);
    EXPECT_EQ(found.code, "HW010002");  // as stored
    EXPECT_EQ(found.name, "Brass Widget");
    EXPECT_EQ(found.text("unit"), "pcs");
    EXPECT_EQ(LookupCode(items, catalogue, "HW010003").name, "Old Widget");  // inactive items too
    EXPECT_EQ(LookupCode(items, catalogue, "HW01*").code, "HW010001");       // the lowest match
    for (const char* text : {"", "HW01", " HW010001"})
        EXPECT_EQ(LookupCode(items, catalogue, text).result, PickLookup::NotFound) << text;
    db::Recordset notLoaded;
    EXPECT_EQ(LookupCode(items, notLoaded, "HW010001").result, PickLookup::NotLoaded);
}

// The controls a window keeps for an item pick list: a code box, its name box, a box to leave
// to, the list over its row source, the hidden current-row box, the timer and the flags.
struct ItemPickControls {
    QWidget host;
    forms::TextBox code{&host}, name{&host}, other{&host}, currentRow{&host};
    forms::DataList list{&host};
    forms::DataControl source{"InvCodes", db::adLockReadOnly, ItemListSql(ItemQuery::Stock)};
    forms::Timer timer{500};
    bool focus = false;
    int target = 0;
};

// A box and a line grid served by one item list, driven through their steps (the box's change
// reaches its step through the connection the pick list made).
TEST_F(PickListTest, AnItemBoxAndGridTakeTheirEntryFromTheList)
{
    ItemPickControls c;
    auto& [host, code, name, other, currentRow, list, source, timer, focus, target] = c;
    db::Recordset catalogue = shared("SELECT * FROM StockLevel3 ORDER BY ItemCode");
    PickList picker(ItemPick(), list, source, currentRow, timer, focus, &target);
    picker.setSharedList([&] { return &catalogue; });
    picker.bindControls();
    EXPECT_EQ(timer.interval(), 200);
    picker.addBox({.id = 2, .code = &code, .name = &name});
    PickRow taken;
    picker.setGrid({.id = 1, .take = [&](const PickRow& row) { taken = row; }, .focus = {}});
    host.show();

    picker.boxGotFocus(2);
    EXPECT_EQ(target, 2);
    code.setText("bolt");
    picker.boxKeyUp(2);
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.listCount(), 1);
    EXPECT_EQ(name.text(), "");  // "bolt" names no item
    picker.listDblClick();
    EXPECT_EQ(code.text(), "HW010001");
    EXPECT_EQ(name.text(), "Steel Bolt");

    picker.gridGotFocus();
    EXPECT_EQ(target, 1);
    picker.gridRequery("brass");
    picker.listDblClick();
    EXPECT_EQ(taken.code, "HW010002");
    EXPECT_EQ(taken.name, "Brass Widget");
    EXPECT_EQ(taken.text("Unit"), "pcs");

    // With nothing to offer the item list stays hidden.
    list.hide();
    picker.gridRequery("nothing like it");
    picker.showForGrid(0, 0, 7800);
    EXPECT_FALSE(list.isVisible());
    picker.gridRequery("");
    picker.showForGrid(0, 0, 7800);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.listCount(), 3);
}

// The pick list connects its box, list and timer itself: typing, Down, Enter and leaving run
// their steps with no handler of the window, and the connections end with the pick list.
TEST_F(PickListTest, ThePickListConnectsItsControlsItself)
{
    ItemPickControls c;
    auto& [host, code, name, other, currentRow, list, source, timer, focus, target] = c;
    db::Recordset catalogue = shared("SELECT * FROM StockLevel3 ORDER BY ItemCode");
    auto picker = std::make_unique<PickList>(ItemPick(), list, source, currentRow, timer, focus, &target);
    picker->setSharedList([&] { return &catalogue; });
    picker->addBox({.id = 2, .code = &code, .name = &name});
    picker->bindControls();
    picker->bindControls();  // binding again connects nothing more
    int leftSteps = 0;
    picker->setAfterListLeft([&] { ++leftSteps; });
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    code.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(target, 2);
    EXPECT_TRUE(focus);
    QTest::keyClicks(&code, "brass");
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.listCount(), 1);
    // Keys are released where the focus went, as on a keyboard.
    QTest::keyPress(&code, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), &list);
    QTest::keyRelease(&list, Qt::Key_Down);
    QTest::keyPress(&list, Qt::Key_Return);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(code.text(), "HW010002");
    EXPECT_EQ(name.text(), "Brass Widget");
    EXPECT_EQ(QApplication::focusWidget(), &name);
    EXPECT_FALSE(list.isVisible());  // hidden as it lost the focus
    EXPECT_EQ(leftSteps, 1);

    // Leaving the box clears a text that names nothing; the timer's tick hides the list.
    code.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&code, "zz");
    EXPECT_TRUE(list.isVisible());
    other.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(code.text(), "");
    EXPECT_TRUE(timer.enabled());
    forms::advanceTimers(200);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(leftSteps, 2);

    picker.reset();
    code.setText("HW010001");
    EXPECT_EQ(name.text(), "");  // no step runs any more
}

} // namespace
