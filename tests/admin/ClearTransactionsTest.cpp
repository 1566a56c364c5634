// "Clear &Transactions" from the Administration menu, as the administrator uses it: the
// question, No, Yes, the welcome window's refresh, a failure told, and the opening-balance
// windows left open across a clearing, whose next save writes nothing and says so.
#include "admin/AdminWindows.h"
#include "admin/ClearTransactions.h"
#include "admin/OpeningBalancesAcc.h"

#include "stock/OpeningBalancesInv.h"
#include "stock/StockWindows.h"
#include "vouchers/VoucherWindowFixture.h"

#include "app/Navigation.h"
#include "platform/forms/Worker.h"
#include "support/WindowDriving.h"
#include "support/Welcome.h"

#include <gtest/gtest.h>

namespace {

using admin::ClearTransactions;
using vwindows::kCustomer;
using vwindows::str;

class ClearTransactionsTest : public vwindows::VoucherWindowTest {
protected:
    void SetUp() override
    {
        VoucherWindowTest::SetUp();
        admin::registerAdminWindows();
        stock::registerStockWindows();
        app::registerWelcomeAndAboutWindows();
    }

    db::Value scalar(const char* sql) { return testrows::Scalar(session().database(), db::Sql(sql)); }
    long long opening()
    {
        return scalar("SELECT TranNo FROM Transactions WHERE TranType = 11 AND FYID = 1 AND CompanyID = 1").toLongLong();
    }
    int count(const char* sql) { return scalar(sql).toInt(); }

    // Chooses "Clear &Transactions" and answers the question; `inWindow` looks at the window
    // once the answer's work is done.
    void clearFromTheMenu(int answer, const std::function<void(ClearTransactions&)>& inWindow = {})
    {
        forms::ModalScript modal;
        modal.next<ClearTransactions>([&](ClearTransactions& w) {
            msgBox().answer(answer);
            w.ClearBttn.click();
            forms::waitForWorkers();
            if (inWindow)
                inWindow(w);
        });
        Parent->Gen_Click(95);
        EXPECT_EQ(modal.shown(), QStringList{"ClearTransactions"});
        EXPECT_TRUE(modal.failures().isEmpty());
    }
};

} // namespace

TEST_F(ClearTransactionsTest, NoChangesNothingAndYesClearsTheYearAndRefreshesTheWelcomeWindow)
{
    const long long before = opening();
    voucher(31, 5, "", kCustomer, 100);
    app::Navigation* welcome = testsupport::SettledWelcomeWindow();
    ASSERT_NE(welcome, nullptr);
    ASSERT_FALSE(welcome->TodayTimer.enabled());

    clearFromTheMenu(forms::vbNo, [](ClearTransactions& w) {
        EXPECT_TRUE(w.isLoaded());
        EXPECT_TRUE(w.ClearBttn.isEnabled());
    });
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().text),
              "Are you sure, you want to clear your transactions? This is an irreversible process and you would not "
              "be able to recover your transactions once cleared.");
    EXPECT_EQ(str(msgBox().last().title), "Confirmation");
    EXPECT_EQ(msgBox().last().buttons, forms::vbYesNo);
    EXPECT_EQ(opening(), before);
    EXPECT_EQ(count("SELECT count(*) FROM Transactions WHERE FYID = 1 AND CompanyID = 1"), 3);
    EXPECT_FALSE(welcome->TodayTimer.enabled());

    msgBox().clear();
    clearFromTheMenu(forms::vbYes, [](ClearTransactions& w) { EXPECT_FALSE(w.isLoaded()); });
    EXPECT_EQ(msgBox().count(), 1);  // the question alone
    EXPECT_NE(opening(), before);
    EXPECT_EQ(count("SELECT count(*) FROM Transactions WHERE FYID = 1 AND CompanyID = 1 AND TranType <> 51"), 1);
    EXPECT_EQ(scalar("SELECT TranDate FROM Transactions WHERE TranType = 11 AND FYID = 1 AND CompanyID = 1").toDate(),
              Parent->FYStart.addDays(-1));
    EXPECT_TRUE(welcome->TodayTimer.enabled());
}

TEST_F(ClearTransactionsTest, AFailedClearingIsToldAndTheWindowStaysOpen)
{
    voucher(31, 5, "", kCustomer, 100);
    ASSERT_TRUE(session().database()->TryExecuteScript(
        "CREATE TRIGGER ClearingRefused BEFORE INSERT ON Transactions BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    clearFromTheMenu(forms::vbYes, [](ClearTransactions& w) {
        EXPECT_TRUE(w.isLoaded());
        EXPECT_TRUE(w.ClearBttn.isEnabled());
    });
    ASSERT_EQ(msgBox().count(), 2);
    EXPECT_EQ(str(msgBox().last().title), "Cannot Clear");
    EXPECT_TRUE(msgBox().last().text.startsWith(
        QLatin1String("The transactions could not be cleared, and nothing has been changed.")));
    EXPECT_EQ(count("SELECT count(*) FROM Transactions WHERE FYID = 1 AND CompanyID = 1"), 3);
}

TEST_F(ClearTransactionsTest, OpeningBalanceWindowsLeftOpenAcrossAClearingWriteNothing)
{
    testrows::InsertItem(session().database(), "HW-01", 2.0);
    app::LoadItemList(*Parent);
    testsupport::showMain();
    admin::OpeningBalancesAcc& acc = forms::showChild<admin::OpeningBalancesAcc>();
    ASSERT_TRUE(testsupport::enterCellAt(acc.Grid, 0, 0, QString::number(vwindows::kBank)));
    ASSERT_TRUE(testsupport::enterCell(acc.Grid, 3, QStringLiteral("100")));
    acc.SaveBttn.click();
    ASSERT_EQ(count("SELECT count(*) FROM SubTransactions WHERE AccCode = 11001001"), 1);
    ASSERT_TRUE(Parent->OpenWindow(QStringLiteral("OpeningBalancesInv")));
    stock::OpeningBalancesInv* inv = forms::loadedChild<stock::OpeningBalancesInv>();
    ASSERT_NE(inv, nullptr);
    msgBox().clear();

    clearFromTheMenu(forms::vbYes);
    ASSERT_EQ(count("SELECT count(*) FROM SubTransactions WHERE AccCode = 11001001"), 0);

    // Each window still holds the deleted document: a change saved is refused and told.
    ASSERT_TRUE(testsupport::enterCellAt(acc.Grid, 1, 0, QString::number(vwindows::kCustomer)));
    ASSERT_TRUE(testsupport::enterCell(acc.Grid, 3, QStringLiteral("40")));
    msgBox().clear();
    acc.SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().title), "Cannot Save");
    EXPECT_TRUE(msgBox().last().text.contains(QStringLiteral("\n\n")))  // the cause follows
        << str(msgBox().last().text);
    EXPECT_TRUE(acc.SaveBttn.isEnabled());

    ASSERT_TRUE(testsupport::enterCellAt(inv->Grid, 0, documents::kLineItemCode, QStringLiteral("HW-01")));
    ASSERT_TRUE(testsupport::enterCell(inv->Grid, documents::kLineQuantity, QStringLiteral("2")));
    msgBox().clear();
    inv->SaveBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(str(msgBox().last().title), "Record Not Found");
    EXPECT_TRUE(inv->SaveBttn.isEnabled());

    EXPECT_EQ(count("SELECT count(*) FROM SubTransactions s INNER JOIN Transactions t ON t.TranNo = s.TranNo WHERE "
                    "t.FYID = 1 AND t.CompanyID = 1 AND t.TranType = 11"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM SubTransactions WHERE TranNo NOT IN (SELECT TranNo FROM Transactions)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM StockFlow"), 0);
}
