// The follow-up window driven through its controls in a logged-in session: the menu, the
// customer picker, the event-type list, saving and its refusals, browsing over every company
// and year, Retrieve Last Saved, the delete, the rights of Previous and Next, and saves that fail
// or find their follow-up gone.
#include "followups/Events.h"
#include "followups/FollowUpWindows.h"

#include "finders/Finders.h"
#include "masters/PartyWindows.h"

#include "app/SharedLists.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace followups;
using testsupport::focus;
using testsupport::key;
using testsupport::showMain;
using testsupport::type;

namespace {

constexpr long long kGamma = 12001002;   // a customer with an account manager
constexpr long long kDelta = 12001003;
constexpr long long kOmega = 21001012;   // a supplier whose code holds 12
constexpr long long kManager = 40000;    // ids beyond 16 bits
constexpr long long kJob = 70000;

std::string fstr(const QString& s) { return s.toStdString(); }

class EventsFixture : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        registerFollowUpWindows();
        finders::registerFinderWindows();
        const auto& d = session().database();
        testrows::Insert(d, "Employees", {"EmpID", "EmpName", "Status"}, {kManager, "Kamran", 0});
        testrows::Insert(d, "Jobs", {"JobID", "JobNo", "JobDesc", "Status"}, {kJob, 7, "Roof", 0});
        account(kGamma, "Gamma Foods", 120, kManager, "Mall Road", "042-111");
        account(kDelta, "Delta Mart", 120, 0, "Ferozpur Road", "042-222");
        account(kOmega, "Omega Supplies", 210, 0, "Canal Bank", "042-333");
        app::LoadAccountList(*Parent);
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    void account(long long code, const char* name, int type, long long emp, const char* address, const char* phone)
    {
        testrows::Insert(session().database(), "AccLevel3",
                         {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "Address", "Phone"},
                         {code, name, type, code / 1000, emp, address, phone});
    }
    long long scalar(const db::Sql& sql) { return testrows::Scalar(session().database(), sql).toLongLong(); }
    long long followUps() { return scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 100")); }
    // A stored follow-up of any company and year.
    long long stored(int serial, int company = 1, int year = 1, const char* name = "Gamma Foods")
    {
        return testrows::Insert(session().database(), "Transactions",
                                {"DocNo", "DocNo2", "TranType", "TranDate", "PartyCode", "Text1", "Text2", "Nature",
                                 "EmpID", "JobIDFrom", "FYID", "CompanyID"},
                                {serial, serial, 100, "2026-03-04", kGamma, name, "Old Address", "Visit", 0, 0, year,
                                 company});
    }

    Events& open()
    {
        Parent->SalMod_Click(4);
        Events* w = forms::loadedChild<Events>();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    void load(Events& w, long long tranNo)
    {
        Parent->LedgerRef = static_cast<std::int32_t>(tranNo);
        Parent->LOpen = true;
        w.EditingRecord();
    }
    // A customer typed into the code box and the box left.
    void typeCustomer(Events& w, long long code)
    {
        focus(w.PartyCodeTxt);
        type(QString::number(code));
        focus(w.PartyTel);
    }
    void fillIn(Events& w)
    {
        typeCustomer(w, kGamma);
        w.EventList.setText(QStringLiteral("Visit"));
        w.Desc.setText(QStringLiteral("Asked for prices"));
    }
};

class EventsTest : public EventsFixture {};

TEST_F(EventsTest, OpensFromTheSalesMenuOnANewFollowUp)
{
    Events& w = open();
    EXPECT_EQ(fstr(w.windowTitle()), "Customer Follow Ups");
    EXPECT_EQ(fstr(w.Label2.caption()), "CUSTOMER FOLLOW UPS");
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(fstr(w.DocNo.text()), "1");
    EXPECT_EQ(w.DocNo.maxLength(), 8);
    EXPECT_EQ(w.TrDate.value(), QDate::currentDate());
    EXPECT_TRUE(w.PostBttn.isHidden());
    EXPECT_TRUE(w.CancelOption.isHidden());
    EXPECT_EQ(w.EmpList.listCount(), 1);
    EXPECT_EQ(w.JobList.listCount(), 1);
    EXPECT_EQ(fstr(w.CA.caption()), "New Customer");
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(EventsTest, ThePickerOffersCustomersAndLooksUpAnyAccount)
{
    showMain();
    Events& w = open();

    focus(w.PartyCodeTxt);
    type(QStringLiteral("12"));
    EXPECT_FALSE(w.PartyList.isHidden());
    // Every customer holds 12 in its code; the supplier whose code holds it is not offered.
    db::Recordset& rows = w.AccCodes.recordset();
    ASSERT_EQ(rows.RecordCount(), 3);
    EXPECT_EQ(rows.ValueAt(0, 0).toLongLong(), 12001001);
    EXPECT_EQ(rows.ValueAt(2, 0).toLongLong(), kDelta);
    w.PartyCodeTxt.clear();
    type(QStringLiteral("gamma"));
    ASSERT_EQ(w.AccCodes.recordset().RecordCount(), 1);
    // An apostrophe is a character like another: it finds nothing and breaks nothing.
    w.PartyCodeTxt.clear();
    type(QStringLiteral("O'"));
    EXPECT_EQ(w.AccCodes.recordset().RecordCount(), 0);

    // A supplier's full code fills its boxes and stays.
    w.PartyCodeTxt.clear();
    type(QString::number(kOmega));
    focus(w.PartyTel);
    EXPECT_EQ(fstr(w.PartyCodeTxt.text()), "21001012");
    EXPECT_EQ(fstr(w.PartyNameTxt.text()), "Omega Supplies");
    EXPECT_EQ(fstr(w.PartyAddress.text()), "Canal Bank");
    EXPECT_EQ(fstr(w.PartyTel.text()), "042-333");
    EXPECT_EQ(fstr(w.EmpList.text()), "");

    // A customer with a manager selects the manager.
    typeCustomer(w, kGamma);
    EXPECT_EQ(fstr(w.PartyNameTxt.text()), "Gamma Foods");
    EXPECT_EQ(fstr(w.EmpList.text()), "Kamran");

    // A code of no account, and a grouped number, are cleared on leaving, with the boxes.
    for (const char* text : {"12009999", "1,000"}) {
        focus(w.PartyCodeTxt);
        w.PartyCodeTxt.clear();
        typeCustomer(w, kGamma);
        focus(w.PartyCodeTxt);
        w.PartyCodeTxt.selectWhole();
        type(QString::fromLatin1(text));
        focus(w.PartyTel);
        EXPECT_EQ(fstr(w.PartyCodeTxt.text()), "") << text;
        EXPECT_EQ(fstr(w.PartyNameTxt.text()), "") << text;
        EXPECT_EQ(fstr(w.PartyAddress.text()), "") << text;
        EXPECT_EQ(fstr(w.PartyTel.text()), "") << text;
        EXPECT_EQ(fstr(w.EmpList.text()), "") << text;
    }
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(EventsTest, SavesAndRetrievesAFollowUpWithItsPlainText)
{
    showMain();
    Events& w = open();
    fillIn(w);
    w.JobList.setText(QStringLiteral("7 (Roof)"));
    w.Desc.setHtml(QStringLiteral("<p><b>Asked</b> for <i>prices</i></p>"));
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << fstr(msgBox().last().text);
    EXPECT_EQ(followUps(), 1);
    EXPECT_EQ(scalar(db::Sql("SELECT EmpID FROM Transactions WHERE TranType = 100")), kManager);
    EXPECT_EQ(scalar(db::Sql("SELECT JobIDTo FROM Transactions WHERE TranType = 100")), kJob);
    EXPECT_EQ(fstr(testrows::Scalar(session().database(), db::Sql("SELECT [Desc] FROM Transactions WHERE TranType = 100"))
                       .toString()),
              "Asked for prices");
    // A new follow-up follows, with the next serial.
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(fstr(w.DocNo.text()), "2");
    EXPECT_EQ(fstr(w.PartyNameTxt.text()), "");

    // The account changes; the reload shows what was stored with the follow-up.
    session().execute(db::Sql("UPDATE AccLevel3 SET AccName = 'Gamma Foods Ltd', Address = 'New Address' "
                              "WHERE AccCode = ?",
                              {kGamma}));
    app::LoadAccountList(*Parent);
    w.RetBttn.click();
    ASSERT_FALSE(w.Adding);
    EXPECT_EQ(fstr(w.DocNo.text()), "1");
    EXPECT_EQ(fstr(w.PartyNameTxt.text()), "Gamma Foods");
    EXPECT_EQ(fstr(w.PartyAddress.text()), "Mall Road");
    EXPECT_EQ(fstr(w.EventList.text()), "Visit");
    EXPECT_EQ(fstr(w.EmpList.text()), "Kamran");
    EXPECT_EQ(fstr(w.JobList.text()), "7 (Roof)");
    EXPECT_EQ(fstr(w.Desc.toHtml().contains(QStringLiteral("<b>")) ? QStringLiteral("formatted") : w.Desc.text()),
              "Asked for prices");
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(EventsTest, TheToolbarStandsAtTheTopRightAndTheAddressTakesSeveralLines)
{
    showMain();
    Events& w = open();
    QCoreApplication::processEvents();
    testsupport::expectTitleAndToolbarAtTheTop(
        w, w.Label2, {&w.CA, &w.AddBttn, &w.SaveBttn, &w.CancelBttn, &w.DelBttn, &w.EditBttn, &w.RetBttn}, w.DocNo);
    const QStringList order{"DocNo", "TrDate", "PartyCodeTxt", "PartyNameTxt", "PartyAddress", "PartyTel", "EventList",
                            "EmpList", "JobList", "Desc", "PrevBttn", "NextBttn", "CA", "AddBttn", "SaveBttn",
                            "CancelBttn", "DelBttn", "EditBttn", "RetBttn"};
    EXPECT_TRUE(testsupport::tabWalksInOrder(w.DocNo, order));

    // Enter starts a second line of the address, which the follow-up keeps.
    fillIn(w);
    focus(w.PartyAddress);
    w.PartyAddress.selectWhole();
    type(QStringLiteral("12 Mall Road"));
    key(Qt::Key_Return);
    type(QStringLiteral("Lahore"));
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << fstr(msgBox().last().text);
    EXPECT_EQ(fstr(testrows::Scalar(session().database(), db::Sql("SELECT Text2 FROM Transactions WHERE TranType = 100"))
                       .toString()),
              "12 Mall Road\nLahore");
    w.RetBttn.click();
    EXPECT_EQ(fstr(w.PartyAddress.text()), "12 Mall Road\nLahore");
}

TEST_F(EventsTest, RefusalsKeepTheEntries)
{
    Events& w = open();
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* text;
    };
    stored(5);
    const Case cases[] = {
        {"no customer", [&] { w.PartyCodeTxt.setText(QString()); }, "Select a correct customer."},
        {"an empty serial", [&] { w.DocNo.setText(QString()); }, "Serial number must be a numeric figure."},
        {"a taken serial", [&] { w.DocNo.setText(QStringLiteral("5")); },
         "This Serial No. already exists. Saving this would create duplicate values."},
        {"a manager of no entry", [&] { w.EmpList.setText(QStringLiteral("Nobody")); },
         "Select a correct employee or leave it blank if you do not want to save an employee reference."},
        {"a job of no entry", [&] { w.JobList.setText(QStringLiteral("99")); },
         "Select a correct job or leave it blank if you do not want to save a job reference."},
    };
    for (const Case& c : cases) {
        w.CancelBttn.click();
        w.PartyCodeTxt.setText(QString::number(kGamma));
        c.change();
        msgBox().clear();
        w.SaveBttn.click();
        ASSERT_EQ(msgBox().count(), 1) << c.what;
        EXPECT_EQ(fstr(msgBox().last().text), c.text) << c.what;
        EXPECT_EQ(fstr(msgBox().last().title), "Cannot Save") << c.what;
        EXPECT_TRUE(w.Adding) << c.what;
        EXPECT_TRUE(w.SaveBttn.isEnabled()) << c.what;
    }
    EXPECT_EQ(followUps(), 1);
}

TEST_F(EventsTest, AFailedWriteIsToldAndLeavesTheWindowUsable)
{
    ASSERT_EQ(sqlite3_exec(session().database()->handle(),
                           "CREATE TRIGGER refuse_follow_up BEFORE INSERT ON Transactions WHEN NEW.TranType = 100 "
                           "BEGIN SELECT RAISE(ABORT, 'refused for the test'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    showMain();
    Events& w = open();
    fillIn(w);
    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(fstr(msgBox().last().title), "Cannot Save");
    EXPECT_TRUE(msgBox().last().text.contains(QStringLiteral("refused for the test")));
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{&w.CA, &w.AddBttn, &w.SaveBttn, &w.CancelBttn,
                                                                      &w.DelBttn, &w.EditBttn, &w.RetBttn})
        EXPECT_TRUE(b->isEnabled()) << fstr(b->objectName());
    EXPECT_EQ(fstr(w.PartyNameTxt.text()), "Gamma Foods");
    EXPECT_EQ(fstr(w.Desc.text()), "Asked for prices");
    EXPECT_EQ(followUps(), 0);
}

TEST_F(EventsTest, ANewEventTypeIsOfferedAtTheNextFocus)
{
    showMain();
    Events& w = open();
    EXPECT_EQ(w.EventList.listCount(), 0);
    fillIn(w);
    w.EventList.setText(QStringLiteral("Demonstration"));
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty());
    focus(w.EventList);
    ASSERT_EQ(w.EventList.listCount(), 1);
    w.EventList.setText(QStringLiteral("demonstration"));
    EXPECT_TRUE(w.EventList.matchedWithList());
}

TEST_F(EventsTest, BrowsingRunsOverEveryCompanyAndYear)
{
    const long long first = stored(1, 2, 3);
    stored(2);
    const long long last = stored(3, 3, 1, "Last One");
    Events& w = open();
    EXPECT_EQ(fstr(w.DocNo.text()), "4");

    w.NextBttn.click();  // while adding
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(fstr(msgBox().last().text), "You have aleady been on the last record.");
    msgBox().clear();

    w.PrevBttn.click();  // the highest serial
    EXPECT_EQ(w.shownTranNo(), last);
    EXPECT_EQ(fstr(w.PartyNameTxt.text()), "Last One");
    w.NextBttn.click();  // stays on the last
    EXPECT_EQ(w.shownTranNo(), last);
    w.PrevBttn.click();
    w.PrevBttn.click();
    EXPECT_EQ(w.shownTranNo(), first);
    w.PrevBttn.click();  // stays on the first
    EXPECT_EQ(w.shownTranNo(), first);
    EXPECT_EQ(fstr(w.DocNo.text()), "1");
    EXPECT_TRUE(msgBox().empty());

    // A save of the follow-up of another company moves it to the session's.
    w.SaveBttn.click();
    ASSERT_TRUE(msgBox().empty()) << fstr(msgBox().last().text);
    EXPECT_EQ(scalar(db::Sql("SELECT CompanyID FROM Transactions WHERE TranNo = ?", {first})), 1);
    EXPECT_EQ(followUps(), 3);
}

TEST_F(EventsTest, RetrieveAndDeleteActOnTheFollowUpOnScreen)
{
    const long long other = stored(1);
    const long long shown = stored(2);
    testrows::Insert(session().database(), "SubTransactions", {"TranNo", "AccCode", "Debit"}, {other, 10001001, 5});
    Events& w = open();

    // Nothing saved since the window opened.
    w.RetBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(fstr(msgBox().last().title), "Record Not Found");
    msgBox().clear();

    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(fstr(msgBox().last().text), "Select a record to be deleted.");
    EXPECT_EQ(fstr(msgBox().last().title), "No Record Found");
    msgBox().clear();

    load(w, shown);
    ASSERT_FALSE(w.Adding);
    // Retrieve Last Saved finds nothing; Delete still acts on the follow-up on screen.
    w.RetBttn.click();
    msgBox().clear();
    msgBox().answer(forms::vbNo);
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(fstr(msgBox().last().text), "Are you sure, you want to delete this follow up, Serial No. 2?");
    EXPECT_EQ(fstr(msgBox().last().title), "Delete Confirmation");
    EXPECT_EQ(followUps(), 2);

    msgBox().answer(forms::vbYes);
    w.DelBttn.click();
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranNo = ?", {shown})), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranNo = ?", {other})), 1);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", {other})), 1);
    EXPECT_TRUE(w.Adding);
    EXPECT_EQ(fstr(w.DocNo.text()), "2");
}

TEST_F(EventsTest, AFollowUpGoneBehindTheWindowIsNeitherSavedNorDeleted)
{
    const long long shown = stored(2);
    Events& w = open();
    load(w, shown);
    session().execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {shown}));
    const long long later = stored(3);

    w.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(fstr(msgBox().last().title), "Record Not Found");
    msgBox().clear();
    w.DelBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(fstr(msgBox().last().title), "Record Not Found");
    EXPECT_EQ(followUps(), 1);
    EXPECT_EQ(fstr(testrows::Scalar(session().database(), db::Sql("SELECT Text1 FROM Transactions WHERE TranNo = ?",
                                                                   {later}))
                       .toString()),
              "Gamma Foods");
    EXPECT_TRUE(w.SaveBttn.isEnabled());
}

TEST_F(EventsTest, FindAndNewCustomerOpenTheirWindows)
{
    masters::registerMastersPartyWindows();
    Events& w = open();
    {
        forms::ModalScript find;
        w.EditBttn.click();
        EXPECT_EQ(find.shown(), QStringList{QStringLiteral("FindEvents")});
        EXPECT_TRUE(find.failures().isEmpty()) << fstr(find.failures().join(" | "));
        EXPECT_TRUE(msgBox().empty()) << fstr(msgBox().texts().join(" | "));
    }

    forms::ModalScript modal;
    w.CA.click();
    EXPECT_EQ(modal.shown(), QStringList{QStringLiteral("ModifyCustomers")});
}

// An operator: Previous and Next under rights 74 and 81, New Customer under 12.
class EventsOperatorTest : public EventsFixture {
protected:
    int sessionUser() const override { return 3; }
};

TEST_F(EventsOperatorTest, PreviousAndNextCheckBothRights)
{
    session().denyRight(74);
    session().denyRight(81);
    session().denyRight(12);
    Events& w = open();
    // With no follow-up, no right is checked.
    w.PrevBttn.click();
    w.NextBttn.click();
    EXPECT_TRUE(msgBox().empty());

    w.CA.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(fstr(msgBox().last().title), "Not Allowed");
    msgBox().clear();

    stored(1);
    w.CancelBttn.click();
    struct Case {
        bool deny74;
        bool deny81;
        const char* refusal;  // nullptr: the follow-up opens
    };
    const Case cases[] = {
        {true, false, "You do not have access to Browse Customer Follow Ups"},
        {false, true, "You do not have access to Edit Customer Follow Ups"},
        {false, false, nullptr},
    };
    for (const Case& c : cases) {
        session().denyRight(74, c.deny74);
        session().denyRight(81, c.deny81);
        msgBox().clear();
        w.PrevBttn.click();
        if (c.refusal) {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(fstr(msgBox().last().text), c.refusal);
            EXPECT_EQ(fstr(msgBox().last().title), "Not Allowed");
            EXPECT_TRUE(w.Adding);
        } else {
            EXPECT_TRUE(msgBox().empty());
            EXPECT_FALSE(w.Adding);
        }
    }
    // A right without a row refuses, under the window's caption.
    session().execute(db::Sql("DELETE FROM userrights WHERE rightid = 74"));
    msgBox().clear();
    w.NextBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(fstr(msgBox().last().title), "Not Allowed");
    EXPECT_EQ(fstr(msgBox().last().text), "You do not have access to Customer Follow Ups");
}

} // namespace
