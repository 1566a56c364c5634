// The find dialogs in a logged-in session: what they list, the searches, sorting, the open
// right and the hand-over into the owner window.
#include "finders/Finders.h"

#include "purchases/PurchaseRequisitions.h"
#include "purchases/PurchaseWindow.h"
#include "sales/SalesWindow.h"
#include "support/Rows.h"
#include "support/Finders.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace finders;
using testsupport::FindDoc;

namespace {


class FindDialogTest : public testsupport::FinderTest {
protected:
    // Sales tax invoices: serials 1, 2, 3 and 12 of the company and year, and others.
    void invoices()
    {
        doc({.tranNo = 11, .type = 31, .docNo = 3, .dayOfYear = 5, .party = "Beta", .terms = "Cash"});
        doc({.tranNo = 12, .type = 31, .docNo = 1, .dayOfYear = 20, .party = "Trade Links", .terms = "Cash",
             .posted = false});
        doc({.tranNo = 13, .type = 31, .docNo = 12, .dayOfYear = 8, .party = "Global TRADERS",
             .terms = "Cash on delivery"});
        doc({.tranNo = 14, .type = 31, .docNo = 2, .dayOfYear = 30, .party = "O'Brien & Sons", .terms = "credit",
             .amount = 1000, .cancelled = true});
        doc({.tranNo = 15, .type = 31, .docNo = 4, .location = 99});  // no such stock location
        doc({.tranNo = 16, .type = 31, .docNo = 5, .company = 2});
        doc({.tranNo = 17, .type = 31, .docNo = 6, .fy = 2});
        doc({.tranNo = 18, .type = 21, .docNo = 7});
    }
};

class FindDialogAsOperator : public FindDialogTest {
protected:
    int sessionUser() const override { return 3; }
};

} // namespace

TEST_F(FindDialogTest, ListsEveryInvoiceOfTheCompanyAndYearBySerialWithItsMarks)
{
    invoices();
    FindSales f;
    f.load();
    EXPECT_EQ(f.windowTitle(), "Find Sales Tax Invoices");
    EXPECT_EQ(f.FindBttn.caption(), "FInd");
    EXPECT_EQ(serials(f), (QStringList{"1", "2", "3", "12"}));
    EXPECT_EQ(f.ColList.listIndex(), 0);
    EXPECT_FALSE(f.ValueBox.isHidden());
    EXPECT_TRUE(f.TrDate.isHidden());
    // Row 1 (serial 2): cancelled; row 0 (serial 1): not posted.
    EXPECT_EQ(f.TranGrid.column(9).textAt(0), "");
    EXPECT_EQ(f.TranGrid.column(9).textAt(1), "Posted");
    EXPECT_EQ(f.TranGrid.column(10).textAt(1), "Cancelled");
    EXPECT_EQ(f.TranGrid.column(10).textAt(0), "");
    EXPECT_EQ(f.ChqBank.text(), "Administrator");
    EXPECT_EQ(f.TranNo.text(), "12");
    // The times under the grid as the grid shows a date and time.
    const QString day = Parent->FYStart.toString(QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(f.Text2.text(), day + QStringLiteral(" 9:30:00 AM"));
    EXPECT_EQ(f.Text3.text(), day + QStringLiteral(" 10:00:00 AM"));
}

TEST_F(FindDialogTest, EachSearchReplacesTheListOrIsRefused)
{
    invoices();
    FindSales f;
    f.load();
    struct Case {
        int choice;
        QString value;
        QStringList expected;  // serials listed
        QString refusal;       // or the message, the list staying as it was
    };
    const Case cases[] = {
        {0, "", {}, "Give serial no. to find."},
        {0, " ", {}, "Give serial no. to find."},
        {0, "abc", {}, "Give serial no. to find."},
        {0, "12", {"12"}, ""},
        {0, "1,000", {}, ""},  // numeric, but it names no serial
        {7, "trad", {"1", "12"}, ""},
        {7, "o'brien", {"2"}, ""},  // an apostrophe finds itself
        {7, "", {}, "Give customer name to find."},
        {2, "CASH", {"1", "3"}, ""},  // the whole terms, not "Cash on delivery"
        {2, "cash%", {"1", "3", "12"}, ""},
        {3, "", {}, "Give purchase order no. to find."},
        {8, "abc", {}, "Give amount to find."},
        {8, "1000", {"2"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const QStringList before = serials(f);
        msgBox().clear();
        search(f, c.choice, c.value);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(msgBox().empty());
            EXPECT_EQ(serials(f), c.expected);
        } else {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(msgBox().last().text, c.refusal);
            EXPECT_EQ(msgBox().last().title, "Cannot Find");
            EXPECT_EQ(serials(f), before);
        }
    }
    // Nothing found: Enter and double-click do nothing.
    search(f, 0, "99");
    ASSERT_TRUE(serials(f).isEmpty());
    f.TranGrid_DblClick();
    EXPECT_TRUE(msgBox().empty());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(Parent->LOpen);
}

// From the keyboard: Enter presses the focused FInd; after "Cannot Find" the value box has the
// focus with its text selected, so that what is typed next replaces it; Esc closes the dialog.
TEST_F(FindDialogTest, ARefusedValueIsTypedOverAndEscClosesTheDialog)
{
    using testsupport::focused;
    using testsupport::key;
    invoices();
    forms::ModalScript modal;
    bool closed = false;
    modal.next<FindSales>([&](FindSales& f) {
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        testsupport::focus(f.ValueBox);
        testsupport::type(QStringLiteral("abc"));
        testsupport::focus(f.FindBttn);
        key(Qt::Key_Return);
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_EQ(msgBox().last().title, "Cannot Find");
        EXPECT_EQ(focused(), &f.ValueBox);
        EXPECT_EQ(f.ValueBox.selectedText(), "abc");
        testsupport::type(QStringLiteral("12"));
        EXPECT_EQ(f.ValueBox.text(), "12");
        key(Qt::Key_Tab);  // to FInd
        key(Qt::Key_Return);
        EXPECT_EQ(serials(f), QStringList{"12"});
        QTest::keyClick(focused(), Qt::Key_Escape);
        QApplication::processEvents();
        closed = !f.isLoaded();
    });
    forms::showModal<FindSales>();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(modal.failures().isEmpty());
}

TEST_F(FindDialogTest, DateSwapsInThePickerRefreshKeepsTheChoiceAndHeadersSort)
{
    invoices();
    FindSales f;
    f.load();
    f.ValueBox.setText("kept");
    f.ColList.setListIndex(1);
    EXPECT_TRUE(f.ValueBox.isHidden());
    EXPECT_FALSE(f.TrDate.isHidden());
    f.TrDate.setValue(Parent->FYStart.addDays(8));
    f.FindBttn_Click();
    EXPECT_EQ(serials(f), QStringList{"12"});

    f.RefBttn_Click();
    EXPECT_EQ(serials(f), (QStringList{"1", "2", "3", "12"}));
    EXPECT_EQ(f.ColList.listIndex(), 1);

    f.TranGrid_HeadClick(1);
    EXPECT_EQ(serials(f), (QStringList{"3", "12", "1", "2"}));
    f.TranGrid_HeadClick(6);
    EXPECT_EQ(serials(f), (QStringList{"3", "12", "1", "2"}));
    f.ColList.setListIndex(7);
    EXPECT_EQ(f.ValueBox.text(), "kept");
    search(f, 7, "a");
    EXPECT_EQ(serials(f), (QStringList{"1", "3", "12"}));
}

TEST_F(FindDialogTest, TheOwnerShowsTheChosenInvoiceAndTheDialogIsGone)
{
    sales::registerSalesWindows();
    finders::registerFinderWindows();
    invoices();
    // The administrator is never checked: not even a right without its row stops him.
    session().execute(db::Sql("DELETE FROM userrights WHERE rightid = ?", {96}));
    auto& owner = forms::showChild<sales::SaleInvoices>();
    QStringList shown;
    EXPECT_TRUE(openThroughFinder<FindSales>(owner.EditBttn, [](FindSales& f) { search(f, 0, "12"); }, &shown));
    EXPECT_EQ(shown, QStringList{"FindSales"});
    EXPECT_EQ(owner.shownTranNo(), 13);
    EXPECT_EQ(owner.DocNo.text(), "12");
    EXPECT_FALSE(Parent->LOpen);

    // A document deleted meanwhile: the owner tells, and the dialog has gone all the same.
    forms::ModalScript modal;
    bool unloaded = false;
    modal.next<FindSales>([&](FindSales& f) {
        search(f, 0, "3");
        session().execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {11}));
        int enter = 13;
        f.TranGrid_KeyPress(enter);
        unloaded = !f.isLoaded();
    });
    owner.EditBttn.click();
    EXPECT_TRUE(unloaded);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, "Record Not Found");
    EXPECT_EQ(owner.shownTranNo(), 13);
    EXPECT_FALSE(Parent->LOpen);
}

TEST_F(FindDialogAsOperator, ARefusedOpenRightKeepsTheDialogAndChecksOnlyItsOwnRight)
{
    purchases::registerPurchaseWindows();
    invoices();
    doc({.tranNo = 30, .type = 22, .docNo = 1});
    session().denyRight(96);
    {
        FindSales f;
        f.load();
        f.TranGrid_DblClick();
        ASSERT_EQ(msgBox().count(), 1);
        EXPECT_TRUE(msgBox().last().text.startsWith("You do not have access to "));
        EXPECT_EQ(msgBox().last().title, "Not Allowed");
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(serials(f).size(), 4);
    }
    struct Case {
        bool deny58;
        bool deny59;
        bool opens;
    };
    for (const Case c : {Case{false, true, false}, Case{true, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(c.deny58 * 10 + c.deny59);
        session().denyRight(58, c.deny58);
        session().denyRight(59, c.deny59);
        msgBox().clear();
        FindPurchasesSimple f;
        f.load();
        f.TranGrid_DblClick();
        EXPECT_EQ(msgBox().texts().filter("You do not have access to ").size(), c.opens ? 0 : 1);
        EXPECT_EQ(f.isLoaded(), !c.opens);
        auto* owner = forms::loadedChild<purchases::PurchaseBillsSimple>();
        EXPECT_EQ(owner && owner->shownTranNo() == 30, c.opens);
    }
}

TEST_F(FindDialogTest, ThePurchaseFindersListTheirTypeAndSearchTheirOwnColumns)
{
    doc({.tranNo = 101, .type = 21, .docNo = 1, .party = "Tradewinds", .d1 = "A-15", .d2 = "P-1"});
    doc({.tranNo = 102, .type = 21, .docNo = 2, .party = "Omega", .d1 = "A-150", .d2 = "A-15"});
    doc({.tranNo = 103, .type = 22, .docNo = 1, .party = "Star TRADING"});
    doc({.tranNo = 104, .type = 22, .docNo = 2, .party = "Omega"});
    doc({.tranNo = 105, .type = 25, .docNo = 1, .party = "Omega", .d1 = "V-9", .d2 = "1"});
    doc({.tranNo = 106, .type = 25, .docNo = 2, .party = "Omega", .d1 = "1", .d2 = "V-9", .amount = 5});
    doc({.tranNo = 107, .type = 90, .docNo = 1, .remarks = "Cement bags"});
    doc({.tranNo = 108, .type = 90, .docNo = 2, .remarks = "Steel"});
    struct Case {
        const FindSetup& setup;
        int choice;
        QString value;
        QStringList expected;
        QString refusal;
    };
    const Case cases[] = {
        {FindPurchasesSetup(), 3, "a-15", {"1"}, ""},
        {FindPurchasesSetup(), 5, "A-15", {"2"}, ""},
        {FindPurchasesSetup(), 4, "", {}, "Give vendor invoice date to find."},
        {FindPurchasesSimpleSetup(), 7, "trad", {"1"}, ""},
        {FindPReturnsSetup(), 3, "V-9", {"1"}, ""},
        {FindPReturnsSetup(), 3, "1", {"2"}, ""},
        {FindPReturnsSetup(), 4, "", {}, "Give purchase date to find."},
        {FindPReturnsSetup(), 6, "abc", {}, "Give amount to find."},
        {FindPurchaseRequisitionsSetup(), 2, "", {}, "Give remarks to find."},
        {FindPurchaseRequisitionsSetup(), 2, "cement", {"1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setup.objectName) + " " + c.value.toStdString());
        msgBox().clear();
        FindDialog f(c.setup);
        f.load();
        EXPECT_EQ(serials(f), (QStringList{"1", "2"}));
        search(f, c.choice, c.value);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(msgBox().empty());
            EXPECT_EQ(serials(f), c.expected);
        } else {
            ASSERT_EQ(msgBox().count(), 1);
            EXPECT_EQ(msgBox().last().text, c.refusal);
        }
    }
}

TEST_F(FindDialogTest, ThePurchaseWindowsFindButtonsShowTheirOwnFinders)
{
    purchases::registerPurchaseWindows();
    finders::registerFinderWindows();
    const std::pair<std::function<forms::ChildWindow&()>, const char*> owners[] = {
        {[]() -> forms::ChildWindow& { return forms::showChild<purchases::PurchaseBills>(); }, "FindPurchases"},
        {[]() -> forms::ChildWindow& { return forms::showChild<purchases::PurchaseBillsSimple>(); },
         "FindPurchasesSimple"},
        {[]() -> forms::ChildWindow& { return forms::showChild<purchases::PurchaseReturns>(); }, "FindPReturns"},
        {[]() -> forms::ChildWindow& { return forms::showChild<purchases::PurchaseRequisitions>(); },
         "FindPurchaseRequisitions"},
    };
    for (const auto& [open, finder] : owners) {
        forms::ModalScript modal;
        auto& owner = static_cast<documents::DocumentFormShell&>(open());
        owner.EditBttn.click();
        EXPECT_EQ(modal.shown(), QStringList{QString::fromLatin1(finder)});
    }
}

TEST_F(FindDialogTest, TheRequisitionFinderOpensTheChosenRequisitionInItsWindow)
{
    purchases::registerPurchaseWindows();
    doc({.tranNo = 107, .type = 90, .docNo = 1, .remarks = "Cement bags"});
    doc({.tranNo = 108, .type = 90, .docNo = 2, .remarks = "Steel"});
    FindPurchaseRequisitions f;
    f.load();
    search(f, 2, "steel");
    ASSERT_EQ(serials(f), QStringList{"2"});
    f.TranGrid_DblClick();
    auto* owner = forms::loadedChild<purchases::PurchaseRequisitions>();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->shownTranNo(), 108);
    EXPECT_EQ(owner->Desc.text(), "Steel");
    EXPECT_FALSE(Parent->LOpen);
    EXPECT_TRUE(msgBox().empty());
}
