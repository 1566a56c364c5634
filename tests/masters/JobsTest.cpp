// The job register driven through its controls: the customer pick list, the person in charge,
// the Save checks, the grid and the job card hand-over.
#include "masters/Jobs.h"

#include "PartiesFixture.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"
#include "masters/PartyWindows.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QTest>

using masters::Jobs;

namespace {

class JobsTest : public partiestest::PartiesTest {
protected:
    void SetUp() override
    {
        PartiesTest::SetUp();
        insertAccount(12001005, "Customer A", {"1 Mall Road", "555-1", "Mr. A"}, {"Address", "Phone", "Contact"});
        insertAccount(21001005, "Supplier S", {"Dock 4", "555-9", "Ms. S"}, {"Address", "Phone", "Contact"});
        insert("Employees", {"EmpID", "EmpName", "Status"}, {3, "Ali", false});
        insert("Employees", {"EmpID", "EmpName", "Status"}, {4, "Bashir", true});  // has left
        app::LoadAccountList(*Parent);
    }
    void TearDown() override
    {
        if (w && w->isLoaded())
            w->unload();
        w.reset();
        PartiesTest::TearDown();
    }
    void open()
    {
        if (w && w->isLoaded())
            w->unload();
        w = std::make_unique<Jobs>();
        w->load();
    }
    void job(int id, int no, const char* desc, const db::Value& incharge = 0)
    {
        insert("Jobs", {"JobID", "JobNo", "JobDate", "JobDesc", "CustomerCode", "CustomerName", "InchargeID", "Status"},
               {id, no, QDate(2024, 2, 1), desc, 12001005, "Customer A (then)", incharge, false});
    }
    // A customer code typed into the code box and left, as the user does it.
    void typeCode(const QString& code)
    {
        w->PartyCodeTxt.setText(code);
        emit w->PartyCodeTxt.LostFocus();
    }
    // A new job with the given number and the customer 12001005.
    void newJob(const QString& no)
    {
        w->AddBttn_Click();
        w->DocNo.setText(no);
        typeCode(QStringLiteral("12001005"));
    }
    long long jobs(const char* where, db::Params p = {})
    {
        return count(db::Sql(QStringLiteral("SELECT Count(*) FROM Jobs WHERE %1").arg(where), std::move(p)));
    }

    std::unique_ptr<Jobs> w;
};

} // namespace

TEST_F(JobsTest, TwoJobsWithOneNumberAreKept)
{
    open();
    for (const char* desc : {"Rewiring", "Painting"}) {
        newJob(QStringLiteral("7"));
        EXPECT_FALSE(w->Grid.isEnabled());
        EXPECT_FALSE(w->JobCard.isEnabled());
        w->Desc.setText(QString::fromLatin1(desc));
        w->SaveBttn_Click();
        ASSERT_EQ(msgBox().count(), 0) << texts().join("|").toStdString();
        EXPECT_TRUE(w->AddBttn.isEnabled());
        EXPECT_TRUE(w->Grid.isEnabled());
    }
    EXPECT_EQ(jobs("JobNo = 7"), 2);
    db::Recordset rs;
    rs.Open(db::Sql("SELECT * FROM Jobs WHERE JobDesc = 'Painting'"), session().database());
    EXPECT_EQ(rs["CustomerName"].toString(), "Customer A");
    EXPECT_EQ(rs["Address"].toString(), "1 Mall Road");
    EXPECT_EQ(rs["Telephone"].toString(), "555-1");
    EXPECT_EQ(rs["Contact"].toString(), "Mr. A");
    EXPECT_EQ(rs["InchargeID"].toLongLong(), 0);  // an empty in-charge
    EXPECT_EQ(rs["EstimatedCost"].toDouble(), 0.0);  // an empty cost
    EXPECT_EQ(rs["JobDate"].toDate(), QDate::currentDate());
}

TEST_F(JobsTest, TheCustomerCodeBox)
{
    open();
    newJob(QStringLiteral("1"));
    // A supplier's code is taken and named, although the list offers customers only.
    typeCode(QStringLiteral("21001005"));
    EXPECT_EQ(w->PartyNameTxt.text(), "Supplier S");
    EXPECT_EQ(w->PartyAddress.text(), "Dock 4");
    EXPECT_EQ(w->PartyContact.text(), "Ms. S");
    w->PartyTel.setText(QStringLiteral("555-0"));  // edited after the account was taken

    // An unknown code is emptied on leaving, and then there is no customer to save.
    typeCode(QStringLiteral("99999999"));
    EXPECT_EQ(w->PartyCodeTxt.text(), "");
    EXPECT_EQ(w->PartyNameTxt.text(), "");
    EXPECT_EQ(w->PartyAddress.text(), "");
    w->SaveBttn_Click();
    EXPECT_EQ(lastText(), "Select a correct customer.");
    EXPECT_EQ(msgBox().last().title, "Cannot Save");
    EXPECT_EQ(jobs("1 = 1"), 0);

    typeCode(QStringLiteral("21001005"));
    w->PartyTel.setText(QStringLiteral("555-0"));
    w->SaveBttn_Click();
    EXPECT_EQ(msgBox().count(), 1);
    EXPECT_EQ(column("Jobs", "JobNo", 1, "CustomerCode").toLongLong(), 21001005);
    EXPECT_EQ(column("Jobs", "JobNo", 1, "Telephone").toString(), "555-0");
}

TEST_F(JobsTest, SaveChecksTheNumberThePersonInChargeAndTheAmounts)
{
    open();
    newJob(QString());
    w->SaveBttn_Click();
    EXPECT_EQ(lastText(), "Job No. must be a numeric figure.");
    w->DocNo.setText(QStringLiteral("4b"));
    w->SaveBttn_Click();
    EXPECT_EQ(lastText(), "Job No. must be a numeric figure.");
    w->DocNo.setText(QStringLiteral("4"));
    w->EmpList.setText(QStringLiteral("Bashir"));  // has left: no entry of the list
    w->SaveBttn_Click();
    EXPECT_EQ(lastText(),
              "Select a correct employee or leave it blank if you do not want to save an employee reference.");
    w->EmpList.setText(QStringLiteral("Ali"));
    w->EstCost.setText(QStringLiteral("12x"));
    w->SaveBttn_Click();
    EXPECT_EQ(lastText(), "Enter a numeric estimated cost or leave it blank.");
    EXPECT_FALSE(w->AddBttn.isEnabled());  // a refused save stays adding
    EXPECT_EQ(jobs("1 = 1"), 0);
    w->EstCost.setText(QStringLiteral("250"));
    w->SaveBttn_Click();
    EXPECT_EQ(msgBox().count(), 4);
    EXPECT_EQ(column("Jobs", "JobNo", 4, "InchargeID").toLongLong(), 3);
    EXPECT_EQ(column("Jobs", "JobNo", 4, "EstimatedCost").toDouble(), 250.0);
}

TEST_F(JobsTest, AJobWhosePersonInChargeHasLeftKeepsThatPerson)
{
    job(1, 10, "Rewiring", 4);
    job(2, 11, "Painting", 3);
    open();
    ASSERT_EQ(w->JobID.text(), "1");
    EXPECT_EQ(w->EmpList.text(), "");  // Bashir is no current employee
    EXPECT_EQ(w->PartyNameTxt.text(), "Customer A (then)");  // the stored name, not the account's
    w->Remarks.setText(QStringLiteral("Checked"));
    w->SaveBttn_Click();
    ASSERT_EQ(msgBox().count(), 0) << texts().join("|").toStdString();
    EXPECT_EQ(column("Jobs", "JobID", 1, "InchargeID").toLongLong(), 4);
    EXPECT_EQ(column("Jobs", "JobID", 1, "Remarks").toString(), "Checked");

    // Emptied by the user, it is saved as none.
    ASSERT_TRUE(w->JobRst.recordset().TryMoveTo(1));
    EXPECT_EQ(w->EmpList.text(), "Ali");
    w->EmpList.setText(QString());
    w->SaveBttn_Click();
    EXPECT_EQ(column("Jobs", "JobID", 2, "InchargeID").toLongLong(), 0);
}

TEST_F(JobsTest, AnotherJobChosenInTheGridDropsWhatWasTyped)
{
    job(1, 10, "Rewiring");
    job(2, 11, "Painting");
    open();
    testsupport::showMain();
    w->show();
    QApplication::setActiveWindow(w.get());
    w->Desc.setText(QStringLiteral("Typed, not saved"));
    w->Grid.setFocus();
    QTest::keyClick(&w->Grid, Qt::Key_Down);
    EXPECT_EQ(w->JobID.text(), "2");
    QTest::keyClick(&w->Grid, Qt::Key_Up);
    EXPECT_EQ(w->JobID.text(), "1");
    EXPECT_EQ(w->Desc.text(), "Rewiring");
    EXPECT_FALSE(w->JobRst.recordset().HasPendingChanges());
}

// Tab walks the register from the grid through Add, the job, its customer, its order and
// delivery, the person in charge, the amounts and its completion to the buttons; Shift+Tab walks
// it back.
TEST_F(JobsTest, TabWalksTheRegisterInItsOrder)
{
    job(1, 10, "Rewiring");
    open();
    const QStringList order{"Grid", "AddBttn", "DocNo", "TrDate", "Desc", "PartyCodeTxt", "PartyNameTxt",
                            "PartyContact", "PartyAddress", "PartyTel", "OrderNo", "DelDate", "EmpList", "EstCost",
                            "JobValue", "CompleteOpt", "CompDate", "DelRef", "Remarks", "SaveBttn", "CancelBttn",
                            "JobCard"};
    EXPECT_TRUE(testsupport::tabWalksInOrder(w->Grid, order));
}

TEST_F(JobsTest, JobCardHandsTheStoredJobOver)
{
    QStringList printed;
    app::RegisterLayout(QStringLiteral("JobCardRpt"),
                        {.show = [&printed](const app::LayoutArgs& args) {
                             if (!args.rows || !args.rows->HasCurrentRow())
                                 return false;
                             printed << args.rows->Get(QStringLiteral("JobDesc")).toString();
                             args.rows->Close();  // the layout releases what it was handed
                             return true;
                         },
                         .query = {},
                         .design = {}});
    open();
    w->JobCard_Click();  // an empty register: nothing to print
    EXPECT_TRUE(printed.isEmpty());
    job(1, 10, "Rewiring");
    open();
    w->Desc.setText(QStringLiteral("Typed, not saved"));
    w->JobCard_Click();
    EXPECT_EQ(printed, QStringList{"Rewiring"});
    EXPECT_FALSE(w->JobCardRst.IsOpen());
    w->AddBttn_Click();
    w->JobCard_Click();  // during Add: nothing
    EXPECT_EQ(printed.size(), 1);
    app::UnregisterLayout(QStringLiteral("JobCardRpt"));

    // Without its layout the button says so.
    w->CancelBttn_Click();
    w->JobCard_Click();
    EXPECT_EQ(msgBox().last().title, app::kNotAvailableTitle);
    EXPECT_FALSE(w->JobCardRst.IsOpen());
}

TEST_F(JobsTest, ClosingDropsANewJobAndTheMenuOpensTheRegister)
{
    open();
    newJob(QStringLiteral("3"));
    w->unload(forms::vbFormControlMenu);
    EXPECT_EQ(jobs("1 = 1"), 0);

    masters::registerMastersPartyWindows();
    forms::ModalScript modal;
    Parent->Maintain_Click(150);
    EXPECT_EQ(modal.shown(), QStringList{"Jobs"});
    app::UnregisterWindow(QStringLiteral("Jobs"));
}
