// The welcome window's figures on stored documents, its refresh, its notes; the About window.
#include "app/About.h"
#include "app/DailyFigures.h"
#include "app/HelpForm.h"
#include "app/Navigation.h"
#include "app/SearchItem.h"
#include "app/WindowRegistry.h"

#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include "platform/forms/Timer.h"
#include "platform/forms/Worker.h"

#include <QProgressBar>

#include <QTextCursor>

#include <gtest/gtest.h>

#include <vector>

using namespace testrows;

TEST(DailyFigures, Captions)
{
    struct Case {
        db::Value value;
        bool negate;
        const char* shown;
    };
    const Case cases[] = {
        {db::Value(), false, "NIL"},          {0.0, true, "NIL"},
        {1234.56, false, "Rs. 1,235"},        {-500, false, "Rs. (500)"},
        {-3000, true, "Rs. 3,000"},           {200, true, "Rs. (200)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::FigureCaption(c.value, c.negate, "Rs."), c.shown) << c.shown;
}

namespace {

class Welcome : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        day = Parent->FYStart.addDays(10);
        const auto& d = session().database();
        // Sales of the day: 1000 + 234.56 - 500; the others do not count.
        InsertDoc(d, Doc{101, 31, day, 1000});
        InsertDoc(d, Doc{102, 32, day, 234.56});
        InsertDoc(d, Doc{103, 35, day, 500});
        InsertDoc(d, Doc{104, 31, day, 9999, 1, 1, true, true});  // cancelled
        InsertDoc(d, Doc{105, 32, day, 8888, 1, 1, false});       // not posted
        InsertDoc(d, Doc{106, 31, day.addDays(-1), 7777});
        InsertDoc(d, Doc{107, 31, day, 6666, 2});                 // another company
        // Ledger lines before the day and on it.
        InsertDoc(d, Doc{110, 41, day.addDays(-1)});
        InsertLedgerLine(d, 110, 10001001, 5000, nullptr);
        InsertLedgerLine(d, 110, 21001001, nullptr, 3000);
        InsertLedgerLine(d, 110, 12001001, 1200, nullptr);
        InsertDoc(d, Doc{111, 39, day});
        InsertLedgerLine(d, 111, 10001001, 700, nullptr);
        InsertLedgerLine(d, 111, 10001001, nullptr, 200);
        InsertLedgerLine(d, 111, 12001001, nullptr, 200);
        InsertDoc(d, Doc{112, 39, day, 0, 1, 1, true, true});   // cancelled
        InsertLedgerLine(d, 112, 10001001, 100000, nullptr);
        // Items: R is at or below its re-order level; the others are not counted.
        InsertItem(d, "R", 0, true, "C1", 5);
        InsertItem(d, "N", 0, true, "C1", 10);                // no stock line in the year
        InsertItem(d, "SV", 0, true, "Service", 5);
        InsertItem(d, "I", 0, true, "C1", 5, true);           // inactive
        InsertItem(d, "OK", 0, true, "C1", 5);
        InsertDoc(d, Doc{120, 21, day});
        InsertStockLine(d, 120, "R", 2, nullptr, 20);
        InsertStockLine(d, 120, "SV", 1, nullptr, 20);
        InsertStockLine(d, 120, "I", 1, nullptr, 20);
        InsertStockLine(d, 120, "OK", 10, nullptr, 20);
        InsertDoc(d, Doc{121, 47, day});
        InsertStockLine(d, 121, "I", nullptr, 1, 20);
        InsertStockLine(d, 121, "SV", nullptr, 1, 20);

        w = &forms::child<app::Navigation>();
    }

    // The day chosen in the picker, and its figures once the worker's refresh is shown.
    void showDay(const QDate& d)
    {
        w->PositionDt.setDate(d);
        testsupport::waitForRun(*w);
    }

    QStringList labels(std::initializer_list<forms::Label*> ls)
    {
        QStringList out;
        for (forms::Label* l : ls)
            out << l->caption();
        return out;
    }

    QDate day;
    app::Navigation* w = nullptr;
};

class WelcomeAsOperator : public Welcome {
protected:
    int sessionUser() const override { return 3; }
};

} // namespace

TEST_F(Welcome, ShowsTheFiguresOfTheChosenDay)
{
    EXPECT_EQ(w->windowTitle(), "Welcome Administrator");
    EXPECT_EQ(w->SLbl.caption(), "NIL");  // nothing is computed while the window loads
    EXPECT_EQ(w->BelowLbl.caption(), "0");
    showDay(day);
    EXPECT_EQ(w->reportDate(), day);
    EXPECT_EQ(w->SLbl.caption(), "Rs. 735");
    EXPECT_EQ(labels({&w->C1Lbl, &w->C2Lbl, &w->C3Lbl, &w->C4Lbl}),
              QStringList({"Rs. 5,000", "Rs. 700", "Rs. (200)", "Rs. 5,500"}));
    EXPECT_EQ(labels({&w->D1Lbl, &w->D2Lbl, &w->D3Lbl, &w->D4Lbl}),
              QStringList({"Rs. 1,200", "NIL", "Rs. (200)", "Rs. 1,000"}));
    EXPECT_EQ(labels({&w->V1Lbl, &w->V2Lbl, &w->V3Lbl, &w->V4Lbl}),
              QStringList({"Rs. 3,000", "NIL", "NIL", "Rs. 3,000"}));
    EXPECT_EQ(w->BelowLbl.caption(), "1 Items");
    EXPECT_TRUE(Parent->InvListRst.IsOpen());  // the shared item list is reloaded too

    // Before the first document every balance opens at NIL; "<<" moves one day back.
    showDay(day.addDays(-1));
    w->PrevBttn_Click();
    testsupport::waitForRun(*w);
    EXPECT_EQ(w->reportDate(), day.addDays(-2));
    EXPECT_EQ(labels({&w->SLbl, &w->C1Lbl, &w->C4Lbl, &w->D1Lbl, &w->V1Lbl}),
              QStringList({"NIL", "NIL", "NIL", "NIL", "NIL"}));
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(Welcome, RefreshesTwoSecondsAfterARequestForTheChosenDay)
{
    showDay(day);
    forms::advanceTimers(2000);  // the first refresh after the load
    ASSERT_FALSE(w->TodayTimer.enabled());
    EXPECT_EQ(w->reportDate(), day);
    InsertDoc(session().database(), Doc{130, 31, day, 265});
    app::RequestDashboardRefresh();  // a document window unloads
    EXPECT_EQ(w->SLbl.caption(), "Rs. 735");
    forms::advanceTimers(1999);
    EXPECT_EQ(w->SLbl.caption(), "Rs. 735");
    forms::advanceTimers(1);
    EXPECT_EQ(w->SLbl.caption(), "Rs. 1,000");
    EXPECT_FALSE(w->TodayTimer.enabled());
}

TEST_F(Welcome, NotesAreSavedOnlyBySave)
{
    w->NotesTxt.setText("call the bank");
    w->SaveBttn_Click();
    EXPECT_EQ(Scalar(session().database(), db::Sql("SELECT Notes FROM Users WHERE UserID = 1")).toString(),
              "call the bank");
    w->NotesTxt.setText("draft");
    w->CancelBttn_Click();
    EXPECT_EQ(w->NotesTxt.text(), "call the bank");
    w->NotesTxt.setText("lost on close");
    w->unload();
    EXPECT_EQ(Scalar(session().database(), db::Sql("SELECT Notes FROM Users WHERE UserID = 1")).toString(),
              "call the bank");
}

TEST_F(WelcomeAsOperator, ADeniedBlockShowsNA)
{
    session().denyRight(244);
    showDay(day);
    EXPECT_EQ(labels({&w->D1Lbl, &w->D2Lbl, &w->D3Lbl, &w->D4Lbl}), QStringList({"N.A.", "N.A.", "N.A.", "N.A."}));
    EXPECT_EQ(w->SLbl.caption(), "Rs. 735");
    EXPECT_EQ(w->C4Lbl.caption(), "Rs. 5,500");
    EXPECT_TRUE(msgBox().empty());
}

class AboutWindow : public testsupport::SessionTest {};

TEST_F(AboutWindow, TheLinkOpensTheAddressAndShowsNothing)
{
    app::About about;
    about.load();
    EXPECT_EQ(about.windowTitle(), "Telquist Financials");
    session().shellRequests.setSucceed(false);  // no browser
    about.weblink_Click();
    ASSERT_EQ(session().shellRequests.requests().size(), 1);
    EXPECT_EQ(session().shellRequests.requests().first().url, QUrl(app::About::kWebAddress));
    EXPECT_TRUE(msgBox().empty());
    EXPECT_TRUE(about.isLoaded());
}

// The "View ..." links open the customers' and vendors' balance lists (and the other reports)
// after the rights of their menu items; a denied right opens nothing.
TEST_F(WelcomeAsOperator, TheViewLinksOpenTheBalanceListsAfterTheirRights)
{
    QStringList opened;
    for (const char* name : {"CustomerBalances", "VendorBalances"})
        app::RegisterOpener(QString::fromLatin1(name), [&opened, name] { opened << QString::fromLatin1(name); });
    const auto link = [this](int index) {
        return w->findChild<forms::Label*>(QStringLiteral("ViewRep[%1]").arg(index));
    };
    ASSERT_NE(link(5), nullptr);
    ASSERT_NE(link(2), nullptr);
    EXPECT_EQ(link(5)->caption(), "Customers' Balances");
    EXPECT_EQ(link(2)->caption(), "Vendors' Balances");
    msgBox().clear();
    emit link(5)->Click();
    emit link(2)->Click();
    EXPECT_EQ(opened, (QStringList{"CustomerBalances", "VendorBalances"}));
    EXPECT_TRUE(msgBox().empty());
    session().denyRight(244);
    emit link(5)->Click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Not Allowed");
    EXPECT_EQ(opened.size(), 2);
    for (const char* name : {"CustomerBalances", "VendorBalances"})
        app::UnregisterWindow(QString::fromLatin1(name));
}

namespace {

// The windows a test's links open, recorded by name instead of opened.
class LinkTargets {
public:
    explicit LinkTargets(const QStringList& names) : names_(names)
    {
        for (const QString& n : names_)
            app::RegisterOpener(n, [this, n] { opened << n; });
    }
    ~LinkTargets()
    {
        for (const QString& n : names_)
            app::UnregisterWindow(n);
    }
    QStringList opened;

private:
    QStringList names_;
};

forms::Label* LinkOf(app::Navigation& w, const char* array, int index)
{
    return w.findChild<forms::Label*>(QStringLiteral("%1[%2]").arg(QLatin1String(array)).arg(index));
}

} // namespace

// Every "Record New ..." and "View ..." link: its caption, the right it checks and the window it
// opens; a denied right shows its name and opens nothing.
TEST_F(WelcomeAsOperator, EachLinkChecksItsRightThenOpensItsWindow)
{
    struct Case {
        const char* array;
        int index;
        const char* caption;
        int right;
        const char* window;
    };
    const Case cases[] = {
        {"RecordNew", 0, "Purchase (Non Tax)", 57, "PurchaseBillsSimple"},
        {"RecordNew", 1, "Purchase (Sales Tax)", 56, "PurchaseBills"},
        {"RecordNew", 2, "Cash Payment", 68, "CashPayments"},
        {"RecordNew", 3, "Outwards Gate Pass", 156, "GatePassesOut"},
        {"RecordNew", 4, "Inwards Gate Pass", 152, "GatePassesIn"},
        {"RecordNew", 5, "Delivery Challan", 90, "DeliveryChallans"},
        {"RecordNew", 6, "Sales Tax Invoice", 94, "SaleInvoices"},
        {"RecordNew", 7, "Cash Receipt", 106, "CashReceipts"},
        {"RecordNew", 8, "Bank Payment", 64, "BankPayments"},
        {"RecordNew", 9, "Bank Receipt", 102, "BankReceipts"},
        {"RecordNew", 10, "Sale Invoice (Non Tax)", 95, "SaleInvoicesSimple"},
        {"ViewRep", 0, "Purchase Report", 192, "PurchaseReport"},
        {"ViewRep", 2, "Vendors' Balances", 246, "VendorBalances"},
        {"ViewRep", 3, "Sale Report", 212, "SaleReport"},
        {"ViewRep", 5, "Customers' Balances", 244, "CustomerBalances"},
        {"ViewRep", 6, "Inventory Ledgers", 232, "InventoryLedgers"},
        {"ViewRep", 7, "Inventory Balances", 236, "InventoryBalances"},
        {"ViewRep", 8, "Accounts' Ledgers", 240, "AccLedgers"},
        {"ViewRep", 10, "Trial Balance", 248, "AccBalances"},
    };
    QStringList windows;
    for (const Case& c : cases)
        windows << QString::fromLatin1(c.window);
    LinkTargets recorder(windows);
    const auto& d = session().database();
    msgBox().clear();
    for (const Case& c : cases) {
        forms::Label* link = LinkOf(*w, c.array, c.index);
        ASSERT_NE(link, nullptr) << c.array << c.index;
        EXPECT_EQ(link->caption(), c.caption);
        recorder.opened.clear();
        emit link->Click();
        EXPECT_EQ(recorder.opened, QStringList{QString::fromLatin1(c.window)}) << c.caption;
        session().denyRight(c.right);
        emit link->Click();
        EXPECT_EQ(recorder.opened.size(), 1) << c.caption;
        ASSERT_EQ(msgBox().count(), 1) << c.caption;
        const QString name = Scalar(d, db::Sql("SELECT RightType FROM userrights WHERE rightid = ?", {c.right})).toString();
        EXPECT_EQ(msgBox().last().text, "You do not have access to " + name);
        EXPECT_EQ(msgBox().last().title, "Not Allowed");
        msgBox().clear();
    }
    // A right without its row refuses too, naming the link.
    session().execute(db::Sql("DELETE FROM userrights WHERE rightid = 94"));
    recorder.opened.clear();
    emit LinkOf(*w, "RecordNew", 6)->Click();
    EXPECT_TRUE(recorder.opened.isEmpty());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text, "You do not have access to Sales Tax Invoice");
}

TEST_F(Welcome, TheAdministratorIsNeverChecked)
{
    LinkTargets recorder({"SaleInvoices", "InvBelowReorder"});
    session().execute(db::Sql("DELETE FROM userrights WHERE rightid IN (94, 188)"));
    msgBox().clear();
    emit LinkOf(*w, "RecordNew", 6)->Click();
    w->ReorderBttn.click();
    EXPECT_EQ(recorder.opened, (QStringList{"SaleInvoices", "InvBelowReorder"}));
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(Welcome, TheReorderButtonSaysItsListIsNotThereUntilRegistered)
{
    app::UnregisterWindow(QStringLiteral("InvBelowReorder"));
    msgBox().clear();
    w->ReorderBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Not Available");
    EXPECT_TRUE(msgBox().last().text.contains("InvBelowReorder"));
}

// Each question shows the help text of its index plus one; a later question loads its own.
TEST_F(Welcome, TroubleshootingShowsTheHelpTextOfItsId)
{
    const auto& d = session().database();
    session().execute(db::Sql("UPDATE helpindex SET Matter = ? WHERE id = 4",
                              {QStringLiteral("{\\rtf1\\ansi {\\b Fit} the page.}")}));
    struct Shown {
        QString heading;
        QString text;
        bool bold = false;
    };
    std::vector<Shown> shown;
    forms::ModalScript modal;
    const auto read = [&shown](app::HelpForm& f) {
        QTextCursor c(f.RichTextBox1.document());
        c.movePosition(QTextCursor::NextCharacter);
        shown.push_back({f.Label1.caption(), f.RichTextBox1.text(), c.charFormat().fontWeight() == QFont::Bold});
    };
    modal.next<app::HelpForm>(read);
    modal.next<app::HelpForm>(read);
    emit LinkOf(*w, "Trouble", 3)->Click();
    emit LinkOf(*w, "Trouble", 1)->Click();
    EXPECT_EQ(modal.shown(), (QStringList{"HelpForm", "HelpForm"}));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].heading, Scalar(d, db::Sql("SELECT Heading FROM helpindex WHERE id = 4")).toString());
    EXPECT_EQ(shown[0].text, "Fit the page.");
    EXPECT_TRUE(shown[0].bold);
    EXPECT_EQ(shown[1].heading, Scalar(d, db::Sql("SELECT Heading FROM helpindex WHERE id = 2")).toString());
    EXPECT_EQ(shown[1].text, Scalar(d, db::Sql("SELECT Matter FROM helpindex WHERE id = 2")).toString());
    EXPECT_FALSE(shown[1].bold);
    EXPECT_EQ(Parent->HelpID, 2);

    // An id without a row shows empty boxes and says nothing.
    Parent->HelpID = 40;
    modal.next<app::HelpForm>(read);
    forms::showModal<app::HelpForm>();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[2].heading.isEmpty());
    EXPECT_TRUE(shown[2].text.isEmpty());
    EXPECT_TRUE(msgBox().empty());
}

// The search lists the items of the catalogue's category and brand.
class ItemSearchWindow : public Welcome {
protected:
    void catalogue()
    {
        const auto& d = session().database();
        Insert(d, "StockLevel1", {"CatID", "CatName"}, {"C1", "Goods"});
        Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "All", "C1"});
        session().execute(db::Sql("UPDATE StockLevel3 SET BrandID = 1"));
    }
    static QStringList codes(app::SearchItem& f)
    {
        QStringList listed;
        db::Recordset& rs = f.InvRst.recordset();
        for (int i = 0; i < rs.RecordCount(); ++i)
            listed << rs.ValueAt(i, rs.FieldIndex(QStringLiteral("ItemCode"))).toString();
        return listed;
    }
};

// Enter in the search box shows the item search for the text as typed; an empty box opens
// nothing, and the box keeps its text.
TEST_F(ItemSearchWindow, EnterInTheSearchBoxSearchesTheItems)
{
    catalogue();
    forms::ModalScript modal;
    QStringList listed;
    modal.next<app::SearchItem>([&listed](app::SearchItem& f) {
        EXPECT_EQ(f.windowTitle(), " ");
        forms::waitForWorkers();
        listed = codes(f);
        EXPECT_EQ(f.ItemGrid.column(7).def().caption, "      Balance");
    });
    int enter = 13;
    w->SearchBox_KeyDown(enter, 0);
    EXPECT_TRUE(modal.shown().isEmpty());
    w->SearchBox.setText(QStringLiteral("Item R"));
    int other = 'A';
    w->SearchBox_KeyDown(other, 0);
    EXPECT_TRUE(modal.shown().isEmpty());
    w->SearchBox_KeyDown(enter, 0);
    EXPECT_EQ(modal.shown(), QStringList{"SearchItem"});
    EXPECT_EQ(listed, QStringList{"R"});
    EXPECT_EQ(w->SearchBox.text(), "Item R");
}

// The search runs on the worker behind the window's busy bar; a search started while one is
// pending drops it, and only the latest text's rows reach the grid.
TEST_F(ItemSearchWindow, ANewItemSearchSupersedesThePendingOne)
{
    const forms::ScopedBusyBarDelay atOnce(0);
    catalogue();
    forms::ModalScript modal;
    QStringList listed;
    modal.next<app::SearchItem>([&listed](app::SearchItem& f) {
        const auto* bar = f.findChild<QProgressBar*>(QStringLiteral("WorkerProgress"));
        ASSERT_TRUE(f.searching());
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->isHidden());
        EXPECT_FALSE(f.InvRst.recordset().IsOpen());
        f.search(QStringLiteral("Item R"));
        forms::waitForWorkers();
        EXPECT_FALSE(f.searching());
        EXPECT_TRUE(bar->isHidden());
        listed = codes(f);
    });
    w->SearchBox.setText(QStringLiteral("no such item"));
    int enter = 13;
    w->SearchBox_KeyDown(enter, 0);
    EXPECT_EQ(modal.shown(), QStringList{"SearchItem"});
    EXPECT_EQ(listed, QStringList{"R"});
}
