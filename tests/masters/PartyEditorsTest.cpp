// The customer, supplier and bank editors driven through their controls.
#include "PartiesFixture.h"

#include "masters/Employees.h"
#include "masters/ModifyAccounts.h"
#include "masters/ModifyBanks.h"
#include "masters/ModifyCustomers.h"
#include "masters/ModifySuppliers.h"
#include "masters/PartyWindows.h"
#include "masters/Regions.h"
#include "masters/Sectors.h"

#include "platform/forms/DatePicker.h"
#include "platform/forms/Timer.h"
#include "support/TabChain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using namespace masters;
using partiestest::choose;

namespace {

template <class W>
class Editor : public partiestest::PartiesTest {
protected:
    void open()
    {
        w = std::make_unique<W>();
        w->load();
    }
    void TearDown() override
    {
        if (w && w->isLoaded())
            w->unload();
        w.reset();
        PartiesTest::TearDown();
    }
    void key(Qt::Key qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w.get(), qtKey, mods); }
    std::unique_ptr<W> w;
};

using CustomersTest = Editor<ModifyCustomers>;
using SuppliersTest = Editor<ModifySuppliers>;
using BanksTest = Editor<ModifyBanks>;

class OperatorCustomersTest : public CustomersTest {
protected:
    int sessionUser() const override { return 3; }
};

} // namespace

TEST_F(CustomersTest, NewCustomerIsCheckedInOrderAndWrittenWithItsPickLists)
{
    insert("Regions1", {"Region1ID", "Region1Name"}, {5, "North"});
    insert("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {7, "Hills", 5});
    insert("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {8, "Plains", 1});
    insert("bizsectors", {"SectorID", "SectorName"}, {4, "Textiles"});
    insert("Employees", {"EmpID", "EmpName", "Status"}, {9, "Former Manager", true});
    open();
    ASSERT_EQ(w->SubCode.text(), "12001");
    ASSERT_EQ(w->AccCode.text(), "12001001");

    w->AddBttn3_Click();
    EXPECT_EQ(w->AccCode.text(), "12001002");
    EXPECT_EQ(w->AccBox.text(12), "0");
    EXPECT_FALSE(w->L2Frame.isEnabled());
    EXPECT_TRUE(w->FindBttn.isEnabled());

    w->SaveBttn3_Click();
    w->AccCodeTxt.setText("Crescent Traders");
    w->SaveBttn3_Click();
    w->RegionList1.setText("North");
    w->RegionList2.setText("Plains");  // a sub region of another region
    w->SaveBttn3_Click();
    w->RegionList2.setText("Hills");
    w->SaveBttn3_Click();
    w->SectorList.setText("Textiles");
    w->SaveBttn3_Click();
    w->EmpList.setText("Former Manager");  // employees who left are offered too
    w->AccBox.setText(12, "");
    w->SaveBttn3_Click();
    EXPECT_EQ(texts(), (QStringList{"Enter customer name to save.", "Select correct region name.",
                                    "Select correct sub region name.", "Select correct sector name.",
                                    "Select correct account manager name.", "Enter numeric credit limit."}));
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM AccLevel3 WHERE AccCode = 12001002")), 0);

    w->AccBox.setText(12, "250.5");
    w->AccBox.setText(10, "ST-77");
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 6);
    EXPECT_FALSE(w->AddingAccount);
    EXPECT_TRUE(w->L2Frame.isEnabled());
    auto col = [&](const char* c) { return column("AccLevel3", "AccCode", 12001002, c); };
    EXPECT_EQ(col("AccName").toString(), "Crescent Traders");
    EXPECT_EQ(col("Level1ID").toInt(), 120);
    EXPECT_EQ(col("Level2ID").toInt(), 12001);
    EXPECT_DOUBLE_EQ(col("CreditLimit").toDouble(), 250.5);
    EXPECT_EQ(col("SalesTaxRegnNo").toString(), "ST-77");
    EXPECT_EQ(col("Region1ID").toInt(), 5);
    EXPECT_EQ(col("Region2ID").toInt(), 7);
    EXPECT_EQ(col("SectorID").toInt(), 4);
    EXPECT_EQ(col("EmpID").toInt(), 9);
    EXPECT_FALSE(col("Default").toBool());
}

TEST_F(CustomersTest, DefaultCustomerAndCustomerWithLedgerLinesAreKept)
{
    insertAccount(12001002, "Busy Customer");
    insertLedgerLine(12001002);
    open();
    ASSERT_EQ(w->AccCode.text(), "12001001");  // the walk-in customer, a default account
    w->SaveBttn3_Click();
    w->DelBttn3_Click();
    EXPECT_EQ(texts(), (QStringList{"This is a default account. You cannot edit it.",
                                    "This is a default account. You cannot delete it."}));

    choose(w->L3List, "12001002", *w, &PartyEditor::L3List_Click);
    w->DelBttn3_Click();
    EXPECT_EQ(lastText(), "There have been ledger entries recorded for the selected account, Busy Customer.");
    EXPECT_EQ(msgBox().last().title, "Cannot Delete");

    // A type that still lists customers stays.
    w->DelBttn2_Click();
    EXPECT_EQ(lastText(), "There have been customers present in this sub account type. Delete them before deleting it.");
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM AccLevel3 WHERE Level2ID = 12001")), 2);
}

TEST_F(CustomersTest, TypesNumberOnAndAFullTypeIsRefused)
{
    insert("AccLevel2", {"Level2ID", "L2AccName", "TypeID"}, {12098, "Last but one", 120});
    open();
    w->AddBttn2_Click();
    EXPECT_EQ(w->SubCode.text(), "12099");
    EXPECT_FALSE(w->L3Frame.isEnabled());
    w->SubCatCodeTxt.setText("Exporters");
    w->SaveBttn2_Click();
    EXPECT_EQ(column("AccLevel2", "Level2ID", 12099, "TypeID").toInt(), 120);
    EXPECT_TRUE(w->L3Frame.isEnabled());

    // A new type without customers: its first customer ends in 001.
    w->AddBttn3_Click();
    EXPECT_EQ(w->AccCode.text(), "12099001");
    w->CancelBttn3_Click();

    w->AddBttn2_Click();
    EXPECT_EQ(w->SubCode.text(), "");
    w->SubCatCodeTxt.setText("One too many");
    w->SaveBttn2_Click();
    EXPECT_EQ(lastText(), "You have added maximum number of sub account types in customers.");
    w->CancelBttn2_Click();
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM AccLevel2 WHERE TypeID = 120")), 3);
}

TEST_F(CustomersTest, KeysWorkOnTheCustomerPaneAndClosingDropsTheNewCustomer)
{
    open();
    key(Qt::Key_N, Qt::ControlModifier);
    key(Qt::Key_N, Qt::ControlModifier);  // does nothing while adding
    EXPECT_TRUE(w->AddingAccount);
    EXPECT_EQ(w->AccRst.recordset().RecordCount(), 2);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w->AddingAccount);
    EXPECT_EQ(w->AccRst.recordset().RecordCount(), 1);

    w->AddBttn2_Click();  // a type being added disables the pane and its keys
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(w->AddingAccount);
    w->CancelBttn2_Click();

    key(Qt::Key_N, Qt::ControlModifier);
    w->AccCodeTxt.setText("Never saved");
    Parent->AccTimer.setEnabled(false);
    w->unload();
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM AccLevel3 WHERE Level1ID = 120")), 1);
    EXPECT_TRUE(Parent->AccTimer.enabled());
}

TEST_F(CustomersTest, RegisterButtonsOpenTheirWindowsForTheAdministrator)
{
    open();
    forms::ModalScript modal;
    w->RegionBttn_Click();
    w->SectorBttn_Click();
    w->EmpBttn_Click();
    EXPECT_EQ(modal.shown(), (QStringList{"Regions", "Sectors", "Employees"}));
}

TEST_F(OperatorCustomersTest, RegisterButtonsCheckTheirRights)
{
    session().denyRight(43);
    open();
    forms::ModalScript modal;
    w->EmpBttn_Click();
    EXPECT_TRUE(modal.shown().isEmpty());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Not Allowed");
    w->SectorBttn_Click();
    EXPECT_EQ(modal.shown(), QStringList{"Sectors"});
}

TEST_F(SuppliersTest, SaveWritesTheFixedRegisterValuesAndKeepsTheCreditLimit)
{
    insertAccount(21001002, "Old Vendor", {75000, 4, 9, 3, 3}, {"CreditLimit", "EmpID", "SectorID", "Region1ID", "Region2ID"});
    open();
    choose(w->L3List, "21001002", *w, &PartyEditor::L3List_Click);
    w->AccBox.setText(0, "Mr. Saleem");
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 0) << lastText().toStdString();
    auto col = [&](const char* c) { return column("AccLevel3", "AccCode", 21001002, c); };
    EXPECT_EQ(col("Contact").toString(), "Mr. Saleem");
    EXPECT_DOUBLE_EQ(col("CreditLimit").toDouble(), 75000);
    EXPECT_EQ(col("EmpID").toInt(), 0);
    EXPECT_EQ(col("SectorID").toInt(), 1);
    EXPECT_EQ(col("Region1ID").toInt(), 1);
    EXPECT_EQ(col("Region2ID").toInt(), 1);

    // A stored supplier whose credit limit is not a number cannot be saved here.
    session().execute(db::Sql("UPDATE AccLevel3 SET CreditLimit = NULL WHERE AccCode = 21001002"));
    w->CancelBttn3_Click();
    w->SaveBttn3_Click();
    EXPECT_EQ(lastText(), "Enter numeric credit limit.");
}

TEST_F(BanksTest, AccountNameIsComposedOnKeyUps)
{
    open();
    w->AddBttn3_Click();
    EXPECT_EQ(w->AccCode.text(), "11001001");
    w->SaveBttn3_Click();
    EXPECT_EQ(lastText(), "Enter bank name to save.");
    QTest::keyClicks(&w->AccBox.line(13), "North Bank");
    EXPECT_EQ(w->AccCodeTxt.text(), "North Bank");
    QTest::keyClicks(&w->AccBox.line(4), "0042");
    EXPECT_EQ(w->AccCodeTxt.text(), "North Bank (Acc No. 0042)");
    w->AccBox.setText(2, "Mall Road");  // other boxes leave the name alone
    EXPECT_EQ(w->AccCodeTxt.text(), "North Bank (Acc No. 0042)");
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 1);
    auto col = [&](const char* c) { return column("AccLevel3", "AccCode", 11001001, c); };
    EXPECT_EQ(col("AccName").toString(), "North Bank (Acc No. 0042)");
    EXPECT_EQ(col("CreditTerms").toString(), "North Bank");
    EXPECT_EQ(col("Branch").toString(), "Mall Road");
    EXPECT_EQ(col("Level1ID").toInt(), 110);
}

TEST_F(SuppliersTest, MenuItemsOpenThePartyWindows)
{
    registerMastersPartyWindows();
    forms::ModalScript modal;
    for (int item : {12, 14, 16, 120, 130, 140})
        Parent->Maintain_Click(item);
    EXPECT_EQ(modal.shown(), (QStringList{"ModifyCustomers", "ModifySuppliers", "ModifyBanks", "Regions", "Sectors",
                                          "Employees"}));
}

TEST_F(BanksTest, WithoutATypeThePaneIsOffAndTheFirstTypeIs11001)
{
    session().execute(db::Sql("DELETE FROM AccLevel2 WHERE TypeID = 110"));
    open();
    EXPECT_FALSE(w->L3Frame.isEnabled());
    EXPECT_TRUE(w->SCFrame.isHidden());
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_FALSE(w->AddingAccount);
    w->DelBttn2_Click();
    EXPECT_EQ(lastText(), "There is no sub account type to be deleted.");
    w->AddBttn2_Click();
    EXPECT_EQ(w->SubCode.text(), "11001");
    w->SubCatCodeTxt.setText("Current Accounts");
    w->SaveBttn2_Click();
    EXPECT_TRUE(w->L3Frame.isEnabled());
    EXPECT_FALSE(w->SCFrame.isHidden());
    EXPECT_EQ(column("AccLevel2", "Level2ID", 11001, "TypeID").toInt(), 110);
}

TEST_F(CustomersTest, OpeningTakesThePlaceOfTheAccountEditor)
{
    ModifyAccounts accounts;
    accounts.load();
    ASSERT_EQ(ModifyAccounts::loadedInstance(), &accounts);
    open();
    EXPECT_FALSE(accounts.isLoaded());
}

TEST_F(CustomersTest, PickListsKeepTheCustomersRegionOfTwoNamedAlike)
{
    insert("Regions1", {"Region1ID", "Region1Name"}, {5, "North"});
    insert("Regions1", {"Region1ID", "Region1Name"}, {6, "North"});
    insert("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {9, "Hills", 6});
    insert("Employees", {"EmpID", "EmpName", "Status"}, {4, "Manager", false});
    insertAccount(12001002, "Crescent Traders", {6, 9, 4}, {"Region1ID", "Region2ID", "EmpID"});
    open();
    choose(w->L3List, "12001002", *w, &PartyEditor::L3List_Click);
    ASSERT_EQ(w->RegionList1.boundText(), "6");

    // Each list reads its rows again as it takes the focus.
    w->RegionList1_GotFocus();
    w->RegionList2_GotFocus();
    w->SectorList_GotFocus();
    w->EmpList_GotFocus();
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 0) << lastText().toStdString();
    EXPECT_EQ(column("AccLevel3", "AccCode", 12001002, "Region1ID").toInt(), 6);
    EXPECT_EQ(column("AccLevel3", "AccCode", 12001002, "Region2ID").toInt(), 9);
}

namespace {

// The user opens a pick list's drop-down with the mouse and clicks the entry with that text.
void pickWithMouse(forms::DataCombo& box, const QString& entry)
{
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 5, box.height() / 2));
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(list->isVisible());
    const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, entry, 1,
                                                       Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    const QPoint at = list->visualRect(found.front()).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

} // namespace

// The region and sub region lists read their rows again as they take the focus; an entry picked
// from the drop-down with the mouse is taken as the same entry typed.
TEST_F(CustomersTest, ARegionPickedFromTheDropDownWithTheMouseIsSaved)
{
    insert("Regions1", {"Region1ID", "Region1Name"}, {5, "North"});
    insert("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {7, "Hills", 5});
    insert("Employees", {"EmpID", "EmpName", "Status"}, {4, "Manager", false});
    insertAccount(12001002, "Crescent Traders", {4}, {"EmpID"});
    open();
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    choose(w->L3List, "12001002", *w, &PartyEditor::L3List_Click);
    ASSERT_EQ(w->RegionList1.text(), "General");

    pickWithMouse(w->RegionList1, "North");
    EXPECT_EQ(w->RegionList1.text(), "North");
    pickWithMouse(w->RegionList2, "Hills");
    EXPECT_EQ(w->RegionList2.text(), "Hills");
    w->SaveBttn3_Click();
    ASSERT_EQ(msgBox().count(), 0) << lastText().toStdString();
    EXPECT_EQ(column("AccLevel3", "AccCode", 12001002, "Region1ID").toInt(), 5);
    EXPECT_EQ(column("AccLevel3", "AccCode", 12001002, "Region2ID").toInt(), 7);
}

TEST_F(CustomersTest, ChoosingAnotherCustomerDropsThePendingEdit)
{
    insert("Regions1", {"Region1ID", "Region1Name"}, {5, "North"});
    insertAccount(12001002, "Alpha");
    insertAccount(12001003, "Beta");
    open();
    choose(w->L3List, "12001002", *w, &PartyEditor::L3List_Click);
    w->AccCodeTxt.setText("Changed");
    w->AccBox.setText(0, "Someone");
    w->RegionList1.setText("North");
    choose(w->L3List, "12001003", *w, &PartyEditor::L3List_Click);
    EXPECT_EQ(w->AccCodeTxt.text(), "Beta");
    w->SaveBttn3_Click();  // writes Beta only
    choose(w->L3List, "12001002", *w, &PartyEditor::L3List_Click);
    EXPECT_EQ(w->AccCodeTxt.text(), "Alpha");
    EXPECT_EQ(w->RegionList1.boundText(), "1");
    EXPECT_EQ(column("AccLevel3", "AccCode", 12001002, "AccName").toString(), "Alpha");
    EXPECT_EQ(column("AccLevel3", "AccCode", 12001002, "Region1ID").toInt(), 1);
    EXPECT_TRUE(column("AccLevel3", "AccCode", 12001002, "Contact").isNull());
}

// ---- Layout at 1024 x 768 ---------------------------------------------------------------------

namespace {

// The controls a user reads or types into: named, placed in the window or one of its frames
// (the parts of a composite control are not counted on their own).
QList<QWidget*> placedControls(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* c : window.findChildren<QWidget*>()) {
        QWidget* parent = c->parentWidget();
        const bool placed = parent == &window || qobject_cast<QGroupBox*>(parent)
                            || (parent && parent->objectName().endsWith(QLatin1String("Frame")));
        if (!placed || c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<QGroupBox*>(c) || !c->isVisibleTo(&window))
            continue;
        if (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QComboBox*>(c)
            || qobject_cast<QAbstractItemView*>(c) || qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c)
            || qobject_cast<forms::DatePicker*>(c))
            controls << c;
    }
    return controls;
}

class WindowsAt1024 : public partiestest::PartiesTest {};
class EditorTabOrders : public partiestest::PartiesTest {};

} // namespace

// Each window fits a 1024 x 768 screen, no control covers another or leaves the window, every
// box is wide enough to read and every list to show its names.
TEST_F(WindowsAt1024, EveryBoxIsReachableAndReadable)
{
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<forms::Form>()>>> windows = {
        {"Employees", [] { return std::make_unique<Employees>(); }},
        {"ModifyCustomers", [] { return std::make_unique<ModifyCustomers>(); }},
        {"ModifySuppliers", [] { return std::make_unique<ModifySuppliers>(); }},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        std::unique_ptr<forms::Form> w = make();
        w->load();
        w->show();
        QCoreApplication::processEvents();
        EXPECT_LE(w->width(), 1010);
        EXPECT_LE(w->height(), 700);
        const QList<QWidget*> controls = placedControls(*w);
        EXPECT_GT(controls.size(), 10);
        std::vector<std::pair<QWidget*, QRect>> placed;
        for (QWidget* c : controls) {
            const QRect r(c->mapTo(w.get(), QPoint(0, 0)), c->size());
            EXPECT_TRUE(w->rect().contains(r)) << c->objectName().toStdString();
            for (const auto& [other, otherRect] : placed)
                EXPECT_FALSE(r.intersects(otherRect))
                    << c->objectName().toStdString() << " covers " << other->objectName().toStdString();
            placed.emplace_back(c, r);
            const bool list = qobject_cast<QAbstractItemView*>(c) != nullptr;
            const bool box = qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c)
                             || qobject_cast<QComboBox*>(c) || qobject_cast<forms::DatePicker*>(c);
            if (list) {
                EXPECT_GE(c->width(), 150) << c->objectName().toStdString();
            } else if (box) {
                EXPECT_GE(c->width(), 120) << c->objectName().toStdString();
            }
        }
        w->unload();
    }
}

// Tab walks the employees' window, and the customer's and the bank account's fields from the
// list of accounts at their left, then the name (or the bank's name) to the remarks, in their
// order, each ".." button right after its list; Shift+Tab walks them back.
TEST_F(EditorTabOrders, TabWalksEachEditorInItsOrder)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<forms::Form>()> make;
        QStringList order;
    };
    const Case cases[] = {
        {"Employees", [] { return std::make_unique<Employees>(); },
         {"EmpList", "AddBttn", "EmpTxt[0]", "EmpTxt[1]", "EmpTxt[2]", "EmpTxt[3]", "EmpTxt[4]", "EmpTxt[5]", "DoB",
          "JDt", "EmpTxt[6]", "EmpTxt[7]", "EmpDeptt", "EmpTxt[9]", "EmpTxt[10]", "StatusOpt", "LDt", "SaveBttn",
          "CancelBttn", "DelBttn"}},
        {"ModifyCustomers", [] { return std::make_unique<ModifyCustomers>(); },
         {"L3List", "AccCodeTxt", "AccBox[0]", "AccBox[1]", "RegionList1", "RegionBttn", "RegionList2",
          "AccBox[5]", "AccBox[6]", "AccBox[7]", "AccBox[8]", "AccBox[9]", "AccBox[10]", "AccBox[11]", "SectorList",
          "SectorBttn", "EmpList", "EmpBttn", "AccBox[12]", "AccBox[13]", "AccBox[14]"}},
        {"ModifyBanks", [] { return std::make_unique<ModifyBanks>(); },
         {"L3List", "AccBox[13]", "AccBox[2]", "AccBox[3]", "AccBox[4]", "AccBox[0]", "AccBox[1]", "AccBox[5]",
          "AccBox[6]", "AccBox[7]", "AccBox[8]", "AccBox[9]", "AccBox[14]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<forms::Form> w = c.make();
        w->load();
        auto* first = w->findChild<QWidget*>(c.order.front());
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(testsupport::tabWalksInOrder(*first, c.order));
        w->unload();
    }
}
