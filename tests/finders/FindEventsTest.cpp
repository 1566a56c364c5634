// The follow-up finder in a logged-in session: what it lists, its period and four boxes, Refresh,
// the open right, Print of the rows found and the follow-up opened in its window.
#include "finders/Finders.h"

#include "followups/Events.h"
#include "followups/FollowUpWindows.h"
#include "printing/PrintingLayouts.h"

#include "platform/report/Preview.h"
#include "support/Finders.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/TabChain.h"

#include <gtest/gtest.h>

using namespace finders;

namespace {

constexpr long long kGamma = 12001002;
constexpr long long kDelta = 12001003;
constexpr long long kKamran = 40000;
constexpr long long kBashir = 40001;  // has left
constexpr long long kAsif = 40002;
constexpr long long kRoof = 70000;

struct FollowUp {
    int tranNo;
    int serial;
    int daysAgo;
    long long customer;
    const char* name;
    const char* event;
    long long employee = 0;
    long long job = 0;
    int company = 1;
    int fy = 1;
};

class FindEventsTest : public testsupport::FinderTest {
protected:
    void SetUp() override
    {
        FinderTest::SetUp();
        const auto& d = session().database();
        for (const auto& [id, name, left] : {std::tuple{kKamran, "Kamran", 0}, std::tuple{kBashir, "Bashir", 1},
                                             std::tuple{kAsif, "Asif", 0}})
            testrows::Insert(d, "Employees", {"EmpID", "EmpName", "Status"}, {id, name, left});
        testrows::Insert(d, "Jobs", {"JobID", "JobNo", "JobDesc", "Status"}, {kRoof, 7, "Roof", 0});
        testrows::Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {kGamma, "Gamma Foods", 120, 12001});
        testrows::Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {kDelta, "Delta Mart", 120, 12001});
        // Of the company and year: serials 2 and 4 five days ago, 5 yesterday, 1 and 3 today.
        for (const FollowUp& f : {FollowUp{201, 3, 0, kGamma, "Gamma Foods", "Call Back", kKamran, kRoof},
                                  FollowUp{202, 1, 0, kDelta, "Delta Mart", "Visit"},
                                  FollowUp{203, 2, 5, kGamma, "Gamma Foods", "call", kKamran},
                                  FollowUp{204, 5, 1, kGamma, "Gamma Foods", "Meeting", kBashir},
                                  FollowUp{205, 4, 5, kGamma, "Gamma Foods", "Demo", kAsif},
                                  FollowUp{206, 6, 0, kGamma, "Gamma Foods", "Quotation", 0, 0, 2},
                                  FollowUp{207, 7, 0, kGamma, "Gamma Foods", "Complaint", 0, 0, 1, 2}})
            followUp(f);
    }
    void followUp(const FollowUp& f)
    {
        testrows::Insert(session().database(), "Transactions",
                         {"TranNo", "DocNo", "TranType", "TranDate", "PartyCode", "Text1", "Nature", "EmpID",
                          "JobIDFrom", "Desc", "CompanyID", "FYID", "UserAdded", "UserEdited"},
                         {f.tranNo, f.serial, 100, QDate::currentDate().addDays(-f.daysAgo), f.customer, f.name,
                          f.event, f.employee, f.job, QStringLiteral("Details of %1").arg(f.serial), f.company, f.fy,
                          1, 1});
    }
};

class FindEventsAsOperator : public FindEventsTest {
protected:
    int sessionUser() const override { return 2; }
};

} // namespace

TEST_F(FindEventsTest, ListsTheYearByDateThenSerialAndFindsByThePeriodAndTheBoxes)
{
    FindEvents f;
    f.load();
    EXPECT_EQ(f.windowTitle(), "Find Follow Ups");
    EXPECT_EQ(f.Label2.caption(), "Customer Follow Ups");
    // Every follow-up of the company and year, whatever its date; the boxes empty, both days today.
    const QStringList year{"2", "4", "5", "1", "3"};
    EXPECT_EQ(serials(f), year);
    for (const forms::DataCombo* box : {&f.CustomerList, &f.EventList, &f.EmpList, &f.JobList})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(f.BalDt[0].value(), QDate::currentDate());
    EXPECT_EQ(f.BalDt[1].value(), QDate::currentDate());
    EXPECT_EQ(f.focusWidget(), &f.BalDt[0]);
    EXPECT_EQ(f.EmpList.listCount(), 2);  // Bashir has left
    EXPECT_EQ(f.EventList.listCount(), 7);  // of every company and year

    struct Case {
        const char* what;
        int fromDaysAgo;
        int toDaysAgo;
        QString customer, event, employee, job;
        QStringList expected;  // the serials listed
        QString refusal;       // or the message, the list staying as it was
    };
    const Case cases[] = {
        {"today alone", 0, 0, "", "", "", "", {"1", "3"}, ""},
        {"a customer chosen", 10, 0, "Gamma Foods", "", "", "", {"2", "4", "5", "3"}, ""},
        {"a customer unknown", 10, 0, "Gamma", "", "", "", {}, "Give correct customer to find."},
        {"customer and employee", 10, 0, "gamma foods", "", "Kamran", "", {"2", "3"}, ""},
        {"an event type contained", 10, 0, "", "CALL", "", "", {"2", "3"}, ""},
        {"an employee who has left", 10, 0, "", "", "Bashir", "", {}, "Give correct employee to find."},
        {"an apostrophe typed", 10, 0, "", "it's", "", "", {}, ""},
        {"a job chosen", 10, 0, "", "", "", "7 (Roof)", {"3"}, ""},
        {"a job unknown", 10, 0, "", "", "", "8", {}, "Give correct job to find."},
        {"the first day after the last", 0, 5, "", "", "", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgBox().clear();
        const QStringList before = serials(f);
        f.BalDt[0].setValue(QDate::currentDate().addDays(-c.fromDaysAgo));
        f.BalDt[1].setValue(QDate::currentDate().addDays(-c.toDaysAgo));
        f.CustomerList.setText(c.customer);
        f.EventList.setText(c.event);
        f.EmpList.setText(c.employee);
        f.JobList.setText(c.job);
        f.FindBttn.click();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join(" | ").toStdString();
            EXPECT_EQ(serials(f), c.expected);
        } else {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(msgBox().last().text, c.refusal);
            EXPECT_EQ(msgBox().last().title, "Cannot Find");
            EXPECT_EQ(serials(f), before);
            // The focus goes into the box refused.
            const forms::DataCombo* refused = c.refusal.contains("customer") ? &f.CustomerList
                                              : c.refusal.contains("employee") ? &f.EmpList
                                                                               : &f.JobList;
            QWidget* focus = f.focusWidget();
            EXPECT_TRUE(focus == refused || refused->isAncestorOf(focus)) << c.refusal.toStdString();
        }
    }

    // Refresh lists the year again and keeps the boxes, which a following Find applies again;
    // a header click sorts nothing.
    f.BalDt[0].setValue(QDate::currentDate().addDays(-10));
    f.BalDt[1].setValue(QDate::currentDate());
    f.CustomerList.setText(QStringLiteral("Gamma Foods"));
    f.FindBttn.click();
    const QStringList gamma{"2", "4", "5", "3"};
    EXPECT_EQ(serials(f), gamma);
    f.RefBttn.click();
    EXPECT_EQ(serials(f), year);
    EXPECT_EQ(f.CustomerList.text(), "Gamma Foods");
    EXPECT_EQ(f.BalDt[0].value(), QDate::currentDate().addDays(-10));
    f.TranGrid_HeadClick(0);
    f.TranGrid_HeadClick(1);
    EXPECT_EQ(serials(f), year);
    f.FindBttn.click();
    EXPECT_EQ(serials(f), gamma);

    // Nothing found: Enter does nothing.
    f.BalDt[0].setValue(QDate::currentDate().addDays(1));
    f.FindBttn.click();
    ASSERT_TRUE(serials(f).isEmpty());
    int enter = 13;
    f.TranGrid_KeyPress(enter);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(Parent->LOpen);
}

TEST_F(FindEventsTest, PrintShowsTheRowsFoundInDateOrderAndKeepsTheList)
{
    printing::registerPrintingLayouts();
    FindEvents f;
    f.load();
    f.BalDt[0].setValue(QDate::currentDate().addDays(-10));
    f.CustomerList.setText(QStringLiteral("Gamma Foods"));
    f.FindBttn.click();
    forms::ModalScript modal;
    report::Page page;
    modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
    f.PrintBill.click();
    EXPECT_EQ(modal.shown(), QStringList{"EventReport"});
    EXPECT_EQ(page.textsOf(QStringLiteral("Text3")), (QStringList{"2", "4", "5", "3"}));
    EXPECT_EQ(page.textsOf(QStringLiteral("Text5")), (QStringList{"Kamran", "Asif", "Bashir", "Kamran"}));
    EXPECT_TRUE(f.TranRst.recordset().IsOpen());
    EXPECT_EQ(serials(f), (QStringList{"2", "4", "5", "3"}));
    EXPECT_TRUE(f.isLoaded());
}

// Tab walks the period, the event type, the employee and the job, the buttons and the grid,
// the customer box last; Shift+Tab walks them back.
TEST_F(FindEventsTest, TabWalksThePeriodAndTheBoxesThenTheGridAndTheCustomerLast)
{
    FindEvents f;
    f.load();
    const QStringList order{"BalDt[0]", "BalDt[1]", "EventList", "EmpList",  "JobList",
                            "FindBttn", "RefBttn",  "PrintBill", "TranGrid", "CustomerList"};
    EXPECT_TRUE(testsupport::tabWalksInOrder(f.BalDt[0], order));
    f.unload();
}

TEST_F(FindEventsTest, TheChosenFollowUpArrivesInItsWindowFromItsFindButton)
{
    followups::registerFollowUpWindows();
    finders::registerFinderWindows();
    auto& owner = forms::showChild<followups::Events>();
    QStringList shown;
    EXPECT_TRUE(openThroughFinder<FindEvents>(
        owner.EditBttn,
        [](FindEvents& f) {
            f.BalDt[0].setValue(QDate::currentDate().addDays(-1));
            f.FindBttn.click();
            EXPECT_EQ(serials(f), (QStringList{"5", "1", "3"}));
        },
        &shown));
    EXPECT_EQ(shown, QStringList{"FindEvents"});
    EXPECT_EQ(owner.shownTranNo(), 204);
    EXPECT_EQ(owner.DocNo.text(), "5");
    EXPECT_EQ(owner.EventList.text(), "Meeting");
    EXPECT_FALSE(Parent->LOpen);
    EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join(" | ").toStdString();
}

TEST_F(FindEventsAsOperator, ARefusedOrMissingRightKeepsTheDialogOpen)
{
    followups::registerFollowUpWindows();
    session().denyRight(81);
    FindEvents f;
    f.load();
    f.TranGrid_DblClick();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_TRUE(msgBox().last().text.startsWith("You do not have access to "));
    EXPECT_EQ(msgBox().last().title, "Not Allowed");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(forms::loadedChild<followups::Events>(), nullptr);
    EXPECT_FALSE(Parent->LOpen);

    // A right without its row refuses too.
    session().execute(db::Sql("UPDATE userrights SET rightid = ? WHERE rightid = ?", {9081, 81}));
    msgBox().clear();
    f.TranGrid_DblClick();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Not Allowed");
    EXPECT_TRUE(f.isLoaded());
    session().execute(db::Sql("UPDATE userrights SET rightid = ? WHERE rightid = ?", {81, 9081}));

    session().denyRight(81, false);
    msgBox().clear();
    f.TranGrid_DblClick();
    EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join(" | ").toStdString();
    EXPECT_FALSE(f.isLoaded());
    ASSERT_NE(forms::loadedChild<followups::Events>(), nullptr);
    EXPECT_EQ(forms::loadedChild<followups::Events>()->shownTranNo(), 203);
}
