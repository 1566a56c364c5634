// The registers of regions, business sectors and employees, driven through their controls.
#include "PartiesFixture.h"

#include "masters/Employees.h"
#include "masters/Regions.h"
#include "masters/Sectors.h"

#include <functional>
#include <utility>

using namespace masters;
using partiestest::choose;

namespace {

template <class W>
class Register : public partiestest::PartiesTest {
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
    std::unique_ptr<W> w;
};

using RegionsTest = Register<Regions>;
using SectorsTest = Register<Sectors>;
using EmployeesTest = Register<Employees>;

} // namespace

// ---- Regions --------------------------------------------------------------------------------

TEST_F(RegionsTest, DefaultRegionStaysOutAndSaveChecksComeInOrder)
{
    open();
    EXPECT_EQ(w->L1List.listCount(), 0);  // region 1 is never listed
    EXPECT_FALSE(w->L2Frame.isEnabled());

    w->SaveBttn_Click();
    w->AddBttn_Click();
    EXPECT_FALSE(w->L1List.isEnabled());
    w->SaveBttn_Click();
    EXPECT_EQ(texts(), (QStringList{"Click on Add Button before adding record.", "Enter region name to save."}));
    EXPECT_EQ(msgBox().last().title, "Cannot Save");
    EXPECT_EQ(msgBox().last().icon, forms::vbInformation);

    w->CatCodeTxt.setText("North");
    w->SaveBttn_Click();
    ASSERT_EQ(msgBox().count(), 2);
    const qint64 north = w->CatCode.text().toLongLong();
    EXPECT_GT(north, 1);
    EXPECT_EQ(column("Regions1", "Region1ID", north, "Region1Name").toString(), "North");
    EXPECT_TRUE(w->L2Frame.isEnabled());
    EXPECT_EQ(w->L2List.listCount(), 0);

    w->SaveBttn2_Click();
    w->AddBttn2_Click();
    EXPECT_FALSE(w->L1Frame.isEnabled());
    w->SaveBttn2_Click();
    EXPECT_EQ(texts().mid(2),
              (QStringList{"Click on Add Button before adding record.", "Enter sub region name to save."}));
    w->SubCatCodeTxt.setText("Hills");
    w->SaveBttn2_Click();
    ASSERT_EQ(msgBox().count(), 4);
    EXPECT_TRUE(w->L1Frame.isEnabled());
    const qint64 hills = w->SubCatCode.text().toLongLong();
    EXPECT_EQ(column("Regions2", "Region2ID", hills, "Region1ID").toLongLong(), north);
}

TEST_F(RegionsTest, DeletesGuardedBySubRegionsAndAccounts)
{
    insert("Regions1", {"Region1ID", "Region1Name"}, {5, "South"});
    insert("Regions2", {"Region2ID", "Region2Name", "Region1ID"}, {7, "Coast", 5});
    insertAccount(12001002, "Harbour Stores", {5, 7}, {"Region1ID", "Region2ID"});
    open();
    EXPECT_EQ(w->CatCode.text(), "5");
    EXPECT_EQ(w->SubCatCode.text(), "7");

    w->DelBttn_Click();
    EXPECT_EQ(lastText(), "There have been sub regions present in this region. Delete them before deleting it.");
    w->DelBttn2_Click();
    EXPECT_EQ(lastText(), "There have been customers recorded in this sub region, Coast.");
    EXPECT_EQ(msgBox().last().title, "Cannot Delete");

    session().execute(db::Sql("UPDATE AccLevel3 SET Region2ID = 1 WHERE AccCode = 12001002"));
    msgBox().answer(forms::vbNo);
    w->DelBttn2_Click();
    EXPECT_EQ(lastText(), "Are you sure, you want to delete this selected sub region, Coast?");
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Regions2 WHERE Region2ID = 7")), 1);
    msgBox().answer(forms::vbYes);
    w->DelBttn2_Click();
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Regions2 WHERE Region2ID = 7")), 0);

    // The customer still naming the region does not keep it.
    msgBox().answer(forms::vbYes);
    w->DelBttn_Click();
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Regions1 WHERE Region1ID = 5")), 0);
    EXPECT_FALSE(w->L2Frame.isEnabled());
    w->DelBttn_Click();
    EXPECT_EQ(lastText(), "There is no region to be deleted.");
    EXPECT_EQ(msgBox().last().title, "No Region");
}

TEST_F(RegionsTest, MovingToAnotherRegionOrClosingDropsPendingEdits)
{
    insert("Regions1", {"Region1ID", "Region1Name"}, {5, "East"});
    insert("Regions1", {"Region1ID", "Region1Name"}, {6, "West"});
    open();
    w->CatCodeTxt.setText("Typed over");
    choose(w->L1List, "6", *w, &Regions::L1List_Click);
    w->SaveBttn_Click();  // saves West as it is
    choose(w->L1List, "5", *w, &Regions::L1List_Click);
    EXPECT_EQ(w->CatCodeTxt.text(), "East");
    EXPECT_EQ(column("Regions1", "Region1ID", 5, "Region1Name").toString(), "East");

    w->CatCodeTxt.setText("Typed again");
    w->CancelBttn_Click();
    EXPECT_EQ(w->CatCodeTxt.text(), "East");
    w->AddBttn_Click();
    w->CatCodeTxt.setText("Never saved");
    w->unload();
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Regions1")), 3);
}

// ---- Business sectors ------------------------------------------------------------------------

// The window is titled as the menu item that opens it, not left blank.
TEST_F(SectorsTest, TitledBusinessSectors)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Business Sectors");
}

TEST_F(SectorsTest, DefaultSectorCanBeNeitherChangedNorDeleted)
{
    open();
    ASSERT_EQ(w->LID.text(), "1");
    w->LocName.setText("Renamed");
    EXPECT_FALSE(w->LocList.isEnabled());  // a change locks the list
    w->SaveBttn_Click();
    EXPECT_EQ(lastText(), "You cannot modify this sector.");
    w->CancelBttn_Click();
    EXPECT_EQ(w->LocName.text(), "General");
    EXPECT_TRUE(w->LocList.isEnabled());
    w->DelBttn_Click();
    EXPECT_EQ(lastText(), "You cannot delete this sector.");
    EXPECT_EQ(msgBox().last().title, "Cannot Delete");
    EXPECT_EQ(column("bizsectors", "SectorID", 1, "SectorName").toString(), "General");
}

TEST_F(SectorsTest, AddSaveAndDeleteWithItsChecks)
{
    open();
    w->AddBttn_Click();
    w->SaveBttn_Click();
    EXPECT_EQ(lastText(), "Give sector name to save.");
    w->LocName.setText("Agriculture");
    w->SaveBttn_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_TRUE(w->AddBttn.isEnabled());
    const qint64 id = w->LID.text().toLongLong();
    EXPECT_GT(id, 1);
    EXPECT_EQ(column("bizsectors", "SectorID", id, "SectorName").toString(), "Agriculture");

    insertAccount(12001002, "Farm Supplies", {id}, {"SectorID"});
    w->DelBttn_Click();
    EXPECT_EQ(lastText(), "There have been customers recorded for the selected sector.");
    session().execute(db::Sql("DELETE FROM AccLevel3 WHERE AccCode = 12001002"));
    msgBox().answer(forms::vbYes);
    w->DelBttn_Click();
    EXPECT_EQ(lastText(), "Are you sure, you want to delete this sector?");
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM bizsectors WHERE SectorID = ?", {id})), 0);
}

// ---- Employees ---------------------------------------------------------------------------------

TEST_F(EmployeesTest, SavesANewEmployeeWithTodayInTheDates)
{
    open();
    w->AddBttn_Click();
    EXPECT_FALSE(w->EmpList.isEnabled());
    EXPECT_FALSE(w->LDt.isEnabled());
    w->SaveBttn_Click();
    EXPECT_EQ(lastText(), "Give employee name to save record.");
    w->EmpTxt[0].setText("  ");  // blanks are a name
    w->EmpTxt[6].setText("twelve thousand");
    w->EmpDeptt.setText("Sales");
    w->SaveBttn_Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_TRUE(w->EmpList.isEnabled());
    const qint64 id = w->EmpID.text().toLongLong();
    EXPECT_EQ(column("Employees", "EmpID", id, "Salary").toString(), "twelve thousand");
    EXPECT_EQ(column("Employees", "EmpID", id, "Department").toString(), "Sales");
    EXPECT_EQ(column("Employees", "EmpID", id, "DateJoin").toDate(), QDate::currentDate());
    EXPECT_FALSE(column("Employees", "EmpID", id, "Status").toBool());

    w->StatusOpt.setValue(forms::CheckBox::vbChecked);
    EXPECT_TRUE(w->LDt.isEnabled());
    EXPECT_FALSE(w->AddBttn.isEnabled());
    w->CancelBttn_Click();
    EXPECT_TRUE(w->AddBttn.isEnabled());
    EXPECT_FALSE(column("Employees", "EmpID", id, "Status").toBool());
}

TEST_F(EmployeesTest, AnEmployeeInUseOrTheLastOneCannotBeDeleted)
{
    insert("Employees", {"EmpID", "EmpName", "Status"}, {3, "Adeel", false});
    open();
    w->DelBttn_Click();
    EXPECT_EQ(lastText(), "You cannot delete the last employee in record.");

    insert("Employees", {"EmpID", "EmpName", "Status"}, {4, "Bushra", true});
    insert("Transactions", {"TranType", "CompanyID", "FYID", "EmpID"}, {31, 2, 9, 3});
    w->CancelBttn_Click();  // re-reads the register: Adeel first
    ASSERT_EQ(w->EmpID.text(), "3");
    w->DelBttn_Click();
    EXPECT_EQ(lastText(), "There have been transactions recorded for the selected employee.");

    session().execute(db::Sql("UPDATE Transactions SET EmpID = 0"));
    insertAccount(12001002, "Managed Account", {3}, {"EmpID"});
    w->DelBttn_Click();
    EXPECT_EQ(lastText(), "There have been customers linked with the selected employee.");

    session().execute(db::Sql("UPDATE AccLevel3 SET EmpID = 0"));
    msgBox().answer(forms::vbYes);
    w->DelBttn_Click();
    EXPECT_EQ(lastText(), "Are you sure, you want to delete this employee?");
    EXPECT_EQ(count(db::Sql("SELECT Count(*) FROM Employees WHERE EmpID = 3")), 0);
    EXPECT_EQ(w->EmpID.text(), "4");
}

TEST_F(EmployeesTest, TypingIntoAnyFieldLocksTheListUntilCancel)
{
    insert("Employees", {"EmpID", "EmpName", "Status"}, {3, "Adeel", false});
    open();
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"name", [this] { w->EmpTxt[0].setText("Adeel Khan"); }},
        {"remarks", [this] { w->EmpTxt[9].setText("on leave"); }},
        {"joining date", [this] { w->JDt.setValue(QDate(2020, 1, 2)); }},
    };
    for (const auto& [field, edit] : edits) {
        SCOPED_TRACE(field);
        edit();
        EXPECT_FALSE(w->EmpList.isEnabled());
        EXPECT_FALSE(w->DelBttn.isEnabled());
        w->CancelBttn_Click();
        EXPECT_TRUE(w->EmpList.isEnabled());
        EXPECT_TRUE(w->AddBttn.isEnabled());
        EXPECT_EQ(w->EmpTxt[0].text(), "Adeel");
    }
    EXPECT_EQ(msgBox().count(), 0);
}
