// The double-click on a balance row: the trial balance, the three balance lists and the stock
// balances open the ledger of the row's code afresh, after their right, in their order of the
// empty-row and rights steps.
#include "ReportsFixture.h"

#include "reports/accounts/AccBalances.h"
#include "reports/accounts/AccLedgers.h"
#include "reports/accounts/BalanceWindows.h"
#include "reports/stock/InventoryBalanceWindow.h"
#include "reports/stock/InventoryLedgerWindow.h"

#include "platform/forms/Form.h"
#include "support/WindowDriving.h"

#include <functional>

namespace {

using reports::AccBalances;
using reports::AccLedgers;
using reports::InventoryBalances;
using reports::InventoryLedgers;

class BalanceDrillTest : public reportstest::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        testsupport::showMain();
        testrows::InsertItem(database(), "A1", 1);
        testrows::InsertItem(database(), "B2", 1);
    }
    // A ledger window shown on a code, with its period (and the stock ledger's location) ticked.
    AccLedgers& accountLedgerOn(const char* code)
    {
        AccLedgers& l = forms::showChild<AccLedgers>();
        l.ACodeTxt.setText(QString::fromLatin1(code));
        l.DateOpt.setValue(forms::CheckBox::vbChecked);
        return l;
    }
    InventoryLedgers& stockLedgerOn(const char* code)
    {
        InventoryLedgers& l = forms::showChild<InventoryLedgers>();
        l.ICode.setText(QString::fromLatin1(code));
        l.DateOpt.setValue(forms::CheckBox::vbChecked);
        l.LocationOpt.setValue(forms::CheckBox::vbChecked);
        return l;
    }
};

TEST_F(BalanceDrillTest, TheLedgerStartsAfreshOnTheRowsCodeForTheWholeYear)
{
    accountLedgerOn("10001001");
    AccBalances& tb = forms::showChild<AccBalances>();
    tb.BalCode.setText(QStringLiteral("12001001"));
    tb.BalCode2.setText(QStringLiteral("21001001"));
    emit tb.DetailGrid2.DblClick();
    AccLedgers* ledger = forms::loadedChild<AccLedgers>();
    ASSERT_NE(ledger, nullptr);
    testsupport::waitForRun(*ledger);
    EXPECT_EQ(ledger->ACodeTxt.text(), QStringLiteral("21001001"));  // BalCode2, not BalCode
    EXPECT_EQ(ledger->DateOpt.value(), forms::CheckBox::vbUnchecked);
    EXPECT_FALSE(Parent->BOpen);
    // A second row: the ledger shows its code.
    emit tb.DetailGrid.DblClick();
    ledger = forms::loadedChild<AccLedgers>();
    ASSERT_NE(ledger, nullptr);
    testsupport::waitForRun(*ledger);
    EXPECT_EQ(ledger->ACodeTxt.text(), QStringLiteral("12001001"));
    EXPECT_EQ(Parent->AccCodeRef, QStringLiteral("12001001"));

    stockLedgerOn("B2");
    InventoryBalances& stock = forms::showChild<InventoryBalances>();
    stock.BalCode.setText(QStringLiteral("A1"));
    emit stock.DetailGrid.DblClick();
    InventoryLedgers* bin = forms::loadedChild<InventoryLedgers>();
    ASSERT_NE(bin, nullptr);
    testsupport::waitForRun(*bin);
    EXPECT_EQ(bin->ICode.text(), QStringLiteral("A1"));
    EXPECT_EQ(bin->DateOpt.value(), forms::CheckBox::vbUnchecked);
    EXPECT_EQ(bin->LocationOpt.value(), forms::CheckBox::vbUnchecked);  // every location
    EXPECT_EQ(Parent->BalCodeRef, QStringLiteral("A1"));
    EXPECT_FALSE(Parent->BOpen);
    EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join('|').toStdString();
}

class BalanceDrillOperatorTest : public BalanceDrillTest {
protected:
    int sessionUser() const override { return 3; }
};

TEST_F(BalanceDrillOperatorTest, AnEmptyRowDoesNothingWhereTheRowComesFirst)
{
    using Click = std::function<void()>;
    const struct {
        const char* name;
        int denied;
        Click click;
        bool refused;
    } cases[] = {
        {"trial balance", 240, [] { emit forms::showChild<AccBalances>().DetailGrid.DblClick(); }, false},
        {"trial balance, debits and credits", 240, [] { emit forms::showChild<AccBalances>().DetailGrid2.DblClick(); },
         false},
        {"stock balances", 232, [] { emit forms::showChild<InventoryBalances>().DetailGrid.DblClick(); }, false},
        {"customers, allowed", 0, [] { emit forms::showChild<reports::CustomerBalances>().DetailGrid.DblClick(); },
         false},
        {"customers", 240, [] { emit forms::showChild<reports::CustomerBalances>().DetailGrid.DblClick(); }, true},
        {"vendors", 240, [] { emit forms::showChild<reports::VendorBalances>().DetailGrid.DblClick(); }, true},
        {"cash and banks", 240, [] { emit forms::showChild<reports::CashBalances>().DetailGrid.DblClick(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.denied)
            session().denyRight(c.denied);
        msgBox().clear();
        c.click();
        forms::waitForWorkers();
        QApplication::processEvents();
        if (c.denied)
            session().denyRight(c.denied, false);
        EXPECT_EQ(msgBox().titles(), c.refused ? QStringList{"Not Allowed"} : QStringList{});
        EXPECT_EQ(forms::loadedChild<AccLedgers>(), nullptr);
        EXPECT_EQ(forms::loadedChild<InventoryLedgers>(), nullptr);
    }
}

TEST_F(BalanceDrillOperatorTest, ADeniedStockLedgerStaysAsItWasWhileTheAccountLedgerOpens)
{
    session().denyRight(232);
    InventoryLedgers& before = stockLedgerOn("B2");
    InventoryBalances& stock = forms::showChild<InventoryBalances>();
    stock.BalCode.setText(QStringLiteral("A1"));
    emit stock.DetailGrid.DblClick();
    EXPECT_EQ(msgBox().titles(), QStringList{"Not Allowed"});
    EXPECT_EQ(forms::loadedChild<InventoryLedgers>(), &before);
    EXPECT_EQ(before.ICode.text(), QStringLiteral("B2"));
    EXPECT_EQ(before.LocationOpt.value(), forms::CheckBox::vbChecked);
    EXPECT_FALSE(Parent->BOpen);

    AccBalances& tb = forms::showChild<AccBalances>();
    tb.BalCode.setText(QStringLiteral("12001001"));
    emit tb.DetailGrid.DblClick();
    AccLedgers* ledger = forms::loadedChild<AccLedgers>();
    ASSERT_NE(ledger, nullptr);
    testsupport::waitForRun(*ledger);
    EXPECT_EQ(ledger->ACodeTxt.text(), QStringLiteral("12001001"));
    EXPECT_EQ(msgBox().count(), 1);
}

TEST_F(BalanceDrillOperatorTest, OnlyTheAdministratorSkipsTheRightAndARightWithoutItsRowRefuses)
{
    const struct {
        const char* name;
        int user;       // the session's KrovUser while the row is double-clicked
        int right;
        bool dropRow;   // the right's userrights row is missing, else it is denied
        bool stock;     // the stock balances, else the trial balance
        const char* named;  // what a refusal without the row names: the right's menu item
    } cases[] = {
        {"no user chosen is no administrator", 0, 240, false, false, ""},
        {"no row for the account ledgers", 3, 240, true, false, "View Accounts Ledgers"},
        {"no row for the stock ledgers", 3, 232, true, true, "View Inventory Ledgers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dropRow)
            session().execute(db::Sql("DELETE FROM userrights WHERE rightid = ?", {c.right}));
        else
            session().denyRight(c.right);
        Parent->KrovUser = c.user;
        msgBox().clear();
        if (c.stock) {
            InventoryBalances& stock = forms::showChild<InventoryBalances>();
            stock.BalCode.setText(QStringLiteral("A1"));
            emit stock.DetailGrid.DblClick();
        } else {
            AccBalances& tb = forms::showChild<AccBalances>();
            tb.BalCode.setText(QStringLiteral("12001001"));
            emit tb.DetailGrid.DblClick();
        }
        Parent->KrovUser = 3;
        EXPECT_EQ(msgBox().titles(), QStringList{"Not Allowed"});
        if (c.dropRow) {
            EXPECT_EQ(msgBox().texts(), QStringList{QStringLiteral("You do not have access to ") + QLatin1String(c.named)});
        }
        EXPECT_EQ(forms::loadedChild<AccLedgers>(), nullptr);
        EXPECT_EQ(forms::loadedChild<InventoryLedgers>(), nullptr);
        EXPECT_FALSE(Parent->BOpen);
    }
}

} // namespace
