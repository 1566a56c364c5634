// The drill-down from the rows of the stock ledger, the sale and purchase reports, the
// registers, the item sale analysis and the receipt and payment lists: each host's map of
// document types, rights and windows, and the double-click driven on the windows.
#include "reports/frame/DrillDown.h"

#include "ReportsFixture.h"

#include "reports/frame/ReportHooks.h"
#include "reports/trade/RegisterReports.h"
#include "reports/trade/TradeRegisters.h"

#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "support/WindowDriving.h"

#include <map>
#include <memory>

namespace {

using reportstest::ReportsTest;
using testsupport::showMain;
using testsupport::waitForRun;

// The entries of the drill-down maps of the register and analysis rows: right and window.
const std::map<int, std::pair<int, const char*>>& expectedEntries()
{
    static const std::map<int, std::pair<int, const char*>> entries = {
        {11, {24, "OpeningBalancesInv"}},  {20, {154, "GatePassesIn"}},      {21, {58, "PurchaseBills"}},
        {22, {59, "PurchaseBillsSimple"}}, {25, {62, "PurchaseReturns"}},    {28, {66, "BankPayments"}},
        {29, {70, "CashPayments"}},        {30, {158, "GatePassesOut"}},     {31, {96, "SaleInvoices"}},
        {32, {97, "SaleInvoicesSimple"}},  {35, {100, "SaleReturns"}},       {38, {104, "BankReceipts"}},
        {39, {108, "CashReceipts"}},       {42, {134, "Production"}},        {98, {131, "MaterialIssues"}},
        {99, {134, "ProductionNotes"}},    {43, {128, "InventoryTransfers"}}, {45, {144, "AddInventory"}},
        {47, {144, "ReduceInventory"}},    {94, {92, "DeliveryChallans"}},
    };
    return entries;
}

class RegisterDrillDownTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        for (const int type : kTypes)
            app::RegisterDocumentOpener(type, [this, type](std::int32_t tranNo) {
                opened.append({type, tranNo});
                Parent->LOpen = false;  // as EditingRecord does
                return true;
            });
        app::RegisterOpener(QStringLiteral("OpeningBalancesInv"), [this] { ++openingBalancesShown; });
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {12001002LL, "Buyer One", 120, 12001});
    }
    void TearDown() override
    {
        for (const int type : kTypes)
            app::UnregisterDocumentOpener(type);
        app::UnregisterWindow(QStringLiteral("OpeningBalancesInv"));
        ReportsTest::TearDown();
    }

    long long add(int type, long long party, int lines = 0)
    {
        const long long t = trade({.type = type, .docNo = ++docNo, .day = 1, .party = party});
        for (int n = 0; n < lines; ++n)
            testrows::Insert(database(), "StockFlow", {"TranNo", "Serial", "ItemCode", "StockOut", "ItemValue"},
                             {t, n + 1, "A1", 1.0, 10.0});
        return t;
    }

    // Double-clicks each row of the window's grid in turn.
    static void clickEveryRow(reports::RegisterWindow& w)
    {
        for (int r = 0; r < w.ReportRst.RecordCount(); ++r) {
            ASSERT_TRUE(w.ReportRst.TryMoveTo(r));
            emit w.DetailGrid.DblClick();
        }
    }

    static constexpr int kTypes[] = {21, 22, 25, 28, 29, 31, 32, 35, 38, 39};
    QList<QPair<int, std::int32_t>> opened;
    int openingBalancesShown = 0;
    long long docNo = 0;
};

TEST_F(RegisterDrillDownTest, EachHostMapsItsTypesToTheirWindowsAndRights)
{
    const auto types = [](const QList<reports::DrillEntry>& map) {
        QList<int> out;
        for (const reports::DrillEntry& e : map)
            out.append(e.tranType);
        return out;
    };
    const QList<int> sale{31, 32, 35}, purchase{21, 22, 25};
    const struct {
        const char* host;
        QList<reports::DrillEntry> map;
        QList<int> types;
    } hosts[] = {
        {"InventoryLedgers", reports::StockLedgerDrillMap(),
         {11, 20, 21, 22, 25, 30, 31, 32, 35, 42, 98, 99, 43, 45, 47, 94}},
        {"SaleReport", reports::SaleReport().drillMap(), sale},
        {"PurchaseReport", reports::PurchaseReport().drillMap(), purchase},
        {"SaleReportRegister", reports::SaleReportRegister().drillMap(), sale},
        {"PurchaseReportRegister", reports::PurchaseReportRegister().drillMap(), purchase},
        {"InventorySaleAnalysis", reports::DrillMapOf(sale), sale},
        {"ReceiptReport", reports::ReceiptReport().drillMap(), {38, 39}},
        {"PaymentReport", reports::PaymentReport().drillMap(), {28, 29}},
        {"SaleReportParty", reports::SaleReportParty().drillMap(), {}},
    };
    for (const auto& h : hosts) {
        SCOPED_TRACE(h.host);
        QList<int> got = types(h.map);
        QList<int> want = h.types;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        for (const reports::DrillEntry& e : h.map) {
            const auto& [right, window] = expectedEntries().at(e.tranType);
            EXPECT_EQ(e.right, right) << e.tranType;
            EXPECT_EQ(e.window, QString::fromLatin1(window)) << e.tranType;
            EXPECT_EQ(e.kind == reports::DrillKind::OpeningBalances, e.tranType == 11);
        }
    }
}

TEST_F(RegisterDrillDownTest, RegisterRowsOpenTheirDocumentReturnsIncluded)
{
    const long long invoice = add(31, 12001002, 2);
    const long long ret = add(35, 12001002, 1);
    showMain();
    auto& w = forms::showChild<reports::SaleReportRegister>();
    waitForRun(w);
    ASSERT_EQ(w.ReportRst.RecordCount(), 3);
    clickEveryRow(w);
    // Both lines of the invoice open the invoice; the return's line opens the return.
    EXPECT_EQ(opened, (QList<QPair<int, std::int32_t>>{{31, invoice}, {31, invoice}, {35, ret}}));
    EXPECT_TRUE(msgBox().empty());
}

TEST_F(RegisterDrillDownTest, ReceiptAndPaymentRowsOpenTheirVouchers)
{
    showMain();
    // An empty list opens nothing.
    auto& payments = forms::showChild<reports::PaymentReport>();
    waitForRun(payments);
    emit payments.DetailGrid.DblClick();
    EXPECT_TRUE(opened.isEmpty());

    const long long bank = add(38, 12001002);
    const long long cash = add(29, 21001001);
    auto& receipts = forms::showChild<reports::ReceiptReport>();
    waitForRun(receipts);
    clickEveryRow(receipts);
    payments.ViewBttn.click();
    waitForRun(payments);
    clickEveryRow(payments);
    EXPECT_EQ(opened, (QList<QPair<int, std::int32_t>>{{38, bank}, {29, cash}}));
}

TEST_F(RegisterDrillDownTest, TheStockLedgersOpeningRowShowsTheStockOpeningBalances)
{
    Parent->LedgerRef = 7;
    Parent->LOpen = true;
    ASSERT_TRUE(reports::Hooks().openStockLedgerLine);
    reports::Hooks().openStockLedgerLine(11, 99);
    EXPECT_EQ(openingBalancesShown, 1);
    EXPECT_EQ(Parent->LedgerRef, 0);
    EXPECT_FALSE(Parent->LOpen);
    EXPECT_TRUE(opened.isEmpty());  // no EditingRecord
}

class RegisterDrillDownOperatorTest : public RegisterDrillDownTest {
protected:
    int sessionUser() const override { return 2; }
};

TEST_F(RegisterDrillDownOperatorTest, EmptyReportsDoNothingAndADeniedRightOpensNothing)
{
    for (const int right : {96, 97, 100, 58, 104, 70})
        session().denyRight(right);
    showMain();
    // No rows: nothing, not even the message of a denied right.
    auto& sales = forms::showChild<reports::SaleReport>();
    auto& register_ = forms::showChild<reports::SaleReportRegister>();
    auto& purchases = forms::showChild<reports::PurchaseReport>();
    auto& receipts = forms::showChild<reports::ReceiptReport>();
    for (reports::RegisterWindow* w :
         std::initializer_list<reports::RegisterWindow*>{&sales, &register_, &purchases, &receipts}) {
        waitForRun(*w);
        EXPECT_EQ(w->ReportRst.RecordCount(), 0);
        emit w->DetailGrid.DblClick();
    }
    EXPECT_TRUE(msgBox().empty());
    EXPECT_TRUE(opened.isEmpty());

    add(31, 12001002);
    add(32, 12001002);
    session().denyRight(97, false);
    Parent->LedgerRef = 5;
    Parent->LOpen = false;
    sales.ViewBttn.click();
    waitForRun(sales);
    ASSERT_EQ(sales.ReportRst.RecordCount(), 2);
    ASSERT_TRUE(sales.ReportRst.TryMoveTo(0));
    emit sales.DetailGrid.DblClick();
    ASSERT_EQ(msgBox().count(), 1);
    const QString name =
        testrows::Scalar(database(), db::Sql("SELECT righttype FROM userrights WHERE rightid = ?", {96})).toString();
    EXPECT_EQ(msgBox().last().text, QStringLiteral("You do not have access to ") + name);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Not Allowed"));
    EXPECT_EQ(Parent->LedgerRef, 5);
    EXPECT_FALSE(Parent->LOpen);
    EXPECT_TRUE(opened.isEmpty());
    // The non-tax invoice's right is not denied: it opens.
    ASSERT_TRUE(sales.ReportRst.TryMoveTo(1));
    emit sales.DetailGrid.DblClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, 32);
}

// The stock ledger's opening row is guarded by the stock opening balances' right 24, not by the
// accounts' 14: denied, it says so and leaves the hand-over and the window alone.
TEST_F(RegisterDrillDownOperatorTest, TheStockLedgersOpeningRowIsCheckedAgainstRight24)
{
    session().denyRight(14);
    reports::Hooks().openStockLedgerLine(11, 99);
    EXPECT_EQ(openingBalancesShown, 1);
    EXPECT_TRUE(msgBox().empty());

    session().denyRight(24);
    Parent->LedgerRef = 7;
    Parent->LOpen = true;
    reports::Hooks().openStockLedgerLine(11, 99);
    EXPECT_EQ(openingBalancesShown, 1);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Not Allowed"));
    EXPECT_EQ(Parent->LedgerRef, 7);
    EXPECT_TRUE(Parent->LOpen);
}

} // namespace
