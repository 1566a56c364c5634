#include "reports/frame/DrillDown.h"

#include "ReportsFixture.h"

#include "reports/accounts/AccLedgers.h"

#include "app/WindowRegistry.h"
#include "vouchers/GeneralJournal.h"
#include "vouchers/VoucherWindows.h"

#include "platform/forms/Form.h"
#include "support/WindowDriving.h"

namespace {

using reportstest::ReportsTest;
using testsupport::showMain;

TEST(DrillMapTest, EachTypeOpensItsWindowUnderItsRight)
{
    struct Case {
        const char* type;
        int right;        // 0: no entry
        const char* window;
    };
    const Case cases[] = {
        {"11", 14, "OpeningBalancesAcc"},  {"20", 154, "GatePassesIn"},     {"21", 58, "PurchaseBills"},
        {"22", 59, "PurchaseBillsSimple"}, {"25", 62, "PurchaseReturns"},   {"28", 66, "BankPayments"},
        {"29", 70, "CashPayments"},        {"30", 158, "GatePassesOut"},    {"31", 96, "SaleInvoices"},
        {"32", 97, "SaleInvoicesSimple"},  {"35", 100, "SaleReturns"},      {"38", 104, "BankReceipts"},
        {"39", 108, "CashReceipts"},       {"41", 124, "GeneralJournal"},   {"42", 134, "Production"},
        {"98", 131, "MaterialIssues"},     {"99", 134, "ProductionNotes"},  {"43", 128, "InventoryTransfers"},
        {"45", 144, "AddInventory"},       {"47", 144, "ReduceInventory"},  {"94", 92, "DeliveryChallans"},
        {"51", 0, ""}, {"91", 0, ""}, {"92", 0, ""}, {"93", 0, ""}, {"95", 0, ""}, {"100", 0, ""},
        {"031", 0, ""}, {" 31", 0, ""}, {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto entry = reports::FindDrillEntry(reports::DocumentDrillMap(), QString::fromLatin1(c.type));
        ASSERT_EQ(entry.has_value(), c.right != 0);
        if (!entry)
            continue;
        EXPECT_EQ(entry->right, c.right);
        EXPECT_EQ(entry->window, QString::fromLatin1(c.window));
        EXPECT_EQ(entry->kind == reports::DrillKind::OpeningBalances, entry->tranType == 11);
    }
    EXPECT_EQ(reports::DocumentDrillMap().size(), 21);
    EXPECT_FALSE(reports::FindDrillEntry(reports::DrillMapWithoutGatePasses(), QStringLiteral("20")));
    EXPECT_FALSE(reports::FindDrillEntry(reports::DrillMapWithoutGatePasses(), QStringLiteral("30")));
    EXPECT_EQ(reports::DrillMapWithoutGatePasses().size(), 19);
    const QList<reports::DrillEntry> payments = reports::DrillMapOf({29, 28, 77});
    ASSERT_EQ(payments.size(), 2);
    EXPECT_EQ(payments[0].window, QStringLiteral("BankPayments"));
    EXPECT_EQ(payments[1].right, 70);
    EXPECT_FALSE(reports::FindDrillEntry(payments, QStringLiteral("38")));
}

TEST(DrillMapTest, TheStockLedgerOpensTheStockOpeningBalancesAndOnlyTypesThatMoveStock)
{
    const QList<reports::DrillEntry> map = reports::StockLedgerDrillMap();
    EXPECT_EQ(map.size(), 16);
    const auto opening = reports::FindDrillEntry(map, QStringLiteral("11"));
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->right, 24);
    EXPECT_EQ(opening->window, QStringLiteral("OpeningBalancesInv"));
    EXPECT_EQ(opening->kind, reports::DrillKind::OpeningBalances);
    const auto transfer = reports::FindDrillEntry(map, QStringLiteral("43"));
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->right, 128);
    for (const char* other : {"28", "29", "38", "39", "41"})
        EXPECT_FALSE(reports::FindDrillEntry(map, QString::fromLatin1(other))) << other;
}

// Records each hand-over a registered type receives, as its window would get it.
class DrillDownTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        for (const int type : {31, 47, 99})
            app::RegisterDocumentOpener(type, [this, type](std::int32_t tranNo) {
                opened.append({type, tranNo});
                return true;
            });
        app::RegisterOpener(QStringLiteral("OpeningBalancesAcc"), [this] { ++openingBalancesShown; });
    }
    void TearDown() override
    {
        for (const int type : {31, 47, 99})
            app::UnregisterDocumentOpener(type);
        app::UnregisterWindow(QStringLiteral("OpeningBalancesAcc"));
        ReportsTest::TearDown();
    }

    QList<QPair<int, std::int32_t>> opened;
    int openingBalancesShown = 0;
};

TEST_F(DrillDownTest, AdministratorOpensWithoutAnyRightsRow)
{
    // Without a single rights row, any query would refuse: the administrator makes none.
    session().execute(db::Sql("Delete * from userrights"));
    EXPECT_TRUE(reports::DrillDown(QStringLiteral("7"), QStringLiteral("31")));
    EXPECT_TRUE(reports::DrillDown(QStringLiteral("8"), QStringLiteral("99")));
    EXPECT_EQ(opened, (QList<QPair<int, std::int32_t>>{{31, 7}, {99, 8}}));
    EXPECT_TRUE(msgBox().empty());
}

// Only user 1 passes without a lookup: a session without a user (0) is refused like an
// operator without the right, and nothing is handed over.
TEST_F(DrillDownTest, OnlyUserOneSkipsTheRightsLookup)
{
    Parent->KrovUser = 0;
    Parent->LedgerRef = 5;
    Parent->LOpen = false;
    const bool drilled = reports::DrillDown(QStringLiteral("7"), QStringLiteral("31"));
    Parent->KrovUser = 1;
    EXPECT_FALSE(drilled);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(Parent->LedgerRef, 5);
    EXPECT_FALSE(Parent->LOpen);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Not Allowed"));
}

TEST_F(DrillDownTest, RowsWithoutDocumentOrEntryDoNothing)
{
    Parent->LedgerRef = 5;
    EXPECT_FALSE(reports::DrillDown(QString(), QStringLiteral("31")));
    EXPECT_FALSE(reports::DrillDown(QStringLiteral("9"), QStringLiteral("51")));
    EXPECT_FALSE(reports::DrillDown(QStringLiteral("9"), QStringLiteral("91")));
    // A mapped type whose window is not registered: nothing opens, nothing is handed over.
    EXPECT_FALSE(reports::DrillDown(QStringLiteral("9"), QStringLiteral("42")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(Parent->LedgerRef, 5);
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(DrillDownTest, OpeningBalancesClearTheHandOverAndShowTheirWindow)
{
    Parent->LedgerRef = 5;
    Parent->LOpen = true;
    EXPECT_TRUE(reports::DrillDown(QStringLiteral("3"), QStringLiteral("11")));
    EXPECT_EQ(openingBalancesShown, 1);
    EXPECT_EQ(Parent->LedgerRef, 0);
    EXPECT_FALSE(Parent->LOpen);
    EXPECT_TRUE(opened.isEmpty());
}

class DrillDownOperatorTest : public DrillDownTest {
protected:
    int sessionUser() const override { return 3; }
};

TEST_F(DrillDownOperatorTest, EachTypeIsCheckedAgainstItsRight)
{
    struct Case {
        const char* type;
        int deniedRight;
        bool opens;
    };
    const Case cases[] = {
        {"31", 96, false}, {"31", 97, true},   // another right denied does not matter
        {"99", 134, false}, {"47", 144, false}, {"47", 134, true},
        {"11", 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + std::to_string(c.deniedRight));
        session().denyRight(c.deniedRight);
        Parent->LedgerRef = 5;
        Parent->LOpen = false;
        opened.clear();
        openingBalancesShown = 0;
        msgBox().clear();
        const bool drilled = reports::DrillDown(QStringLiteral("12"), QString::fromLatin1(c.type));
        session().denyRight(c.deniedRight, false);
        EXPECT_EQ(drilled, c.opens);
        EXPECT_EQ(!opened.isEmpty() || openingBalancesShown > 0, c.opens);
        if (!c.opens) {
            ASSERT_EQ(msgBox().count(), 1);
            const QString name =
                testrows::Scalar(database(), db::Sql("SELECT righttype FROM userrights WHERE rightid = ?",
                                                     {c.deniedRight}))
                    .toString();
            EXPECT_FALSE(name.isEmpty());
            EXPECT_EQ(msgBox().last().text, QStringLiteral("You do not have access to ") + name);
            EXPECT_EQ(msgBox().last().title, QStringLiteral("Not Allowed"));
            EXPECT_EQ(msgBox().last().icon, forms::vbInformation);
            EXPECT_EQ(Parent->LedgerRef, 5);
            EXPECT_FALSE(Parent->LOpen);
        }
    }
}

TEST_F(DrillDownOperatorTest, AMissingRightsRowRefuses)
{
    session().execute(db::Sql("Delete * from userrights where rightid = ?", {96}));
    EXPECT_FALSE(reports::DrillDown(QStringLiteral("12"), QStringLiteral("31")));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Not Allowed"));
}

// The account ledger's double-click opens the row's document in its own window.
TEST_F(ReportsTest, LedgerRowOpensItsDocumentAndADeletedOneIsNotFound)
{
    vouchers::registerVoucherWindows();
    showMain();
    const long long journal = doc(day(3), {{10001001, 100.0, db::Value()}, {32001001, db::Value(), 100.0}},
                                  {.type = 41});
    auto& ledger = forms::showChild<reports::AccLedgers>();
    ledger.ACodeTxt.setText(QStringLiteral("10001001"));
    ASSERT_TRUE(ledger.LoadLedger());
    testsupport::waitForRun(ledger);
    ASSERT_EQ(ledger.LTranNo.text(), QString::number(journal));

    emit ledger.LedgerGrid.DblClick();
    auto* window = forms::loadedChild<vouchers::GeneralJournal>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->shownTranNo(), journal);
    EXPECT_TRUE(msgBox().empty());

    session().execute(db::Sql("Delete * from SubTransactions where TranNo = ?", {journal}));
    session().execute(db::Sql("Delete * from Transactions where TranNo = ?", {journal}));
    emit ledger.LedgerGrid.DblClick();
    ASSERT_FALSE(msgBox().empty());
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Record Not Found"));
}

} // namespace
