// The item history beside the pick list: the latest posted, not cancelled lines of the item on
// the window's document types in the company and year, to the document's party or to all
// parties, the first five by date and number with every line tied with the fifth; the balance
// counts only documents that count in stock.
#include "documents/DocumentTypes.h"
#include "documents/ItemHistory.h"
#include "documents/StockLines.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using documents::ItemHistorySetupOf;

class ItemHistoryTest : public testsupport::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        start = session().FYStart;
    }
    // A document with one line of the item per quantity given.
    void doc(int tranNo, int type, int docNo, int day, int party, std::vector<double> quantities, bool posted = true,
             bool cancelled = false, bool invLedger = false, int fy = 1)
    {
        const auto& d = session().database();
        tranNo += 1000;  // clear of the first rows' documents
        testrows::Insert(d, "Transactions",
                         {"TranNo", "DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel",
                          "InvLedger", "PartyCode2", "Text1"},
                         {tranNo, docNo, start.addDays(day), type, 1, fy, posted, cancelled, invLedger, party,
                          QStringLiteral("Party %1").arg(party)});
        const bool in = type == documents::kPurchaseBillType;
        for (double q : quantities)
            testrows::Insert(d, "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "Rate", "GrossAmt"},
                             {tranNo, "I-1", in ? db::Value(q) : db::Value(), in ? db::Value() : db::Value(q), 10.0,
                              q * 10});
    }
    // The serials of the history rows, in order.
    std::vector<int> history(int windowType, const QString& party, const QString& item = QStringLiteral("I-1"))
    {
        db::Recordset rs;
        rs.Open(documents::ItemHistorySql(*ItemHistorySetupOf(windowType), item, party, 1, 1), session().database());
        std::vector<int> serials;
        for (; !rs.EOF(); rs.MoveNext())
            serials.push_back(rs.Fields(QStringLiteral("docno")).toInt());
        return serials;
    }
    QDate start;
};

TEST_F(ItemHistoryTest, OnlyPostedDocumentsOfTheWindowsTypesAndTheParty)
{
    doc(1, 31, 1, 1, 500, {2});
    doc(2, 32, 2, 2, 500, {1});
    doc(3, 31, 3, 3, 600, {1});
    doc(4, 31, 4, 4, 500, {1}, false);               // not posted
    doc(5, 31, 5, 5, 500, {1}, true, true);          // cancelled
    doc(6, 31, 6, 6, 500, {1}, true, false, true);   // posted, out of stock: listed
    doc(7, 31, 7, 7, 500, {1}, true, false, false, 2);  // another year
    doc(8, 91, 8, 8, 500, {1}, true, false, true);   // a quotation
    doc(9, 21, 9, 9, 500, {1});                      // a purchase bill

    struct Case {
        int window;
        const char* party;
        std::vector<int> serials;
    };
    const Case cases[] = {
        {31, "", {6, 3, 1}},       {31, "500", {6, 1}},   {32, "", {2}},
        {91, "", {6, 3, 2, 1}},    {91, "600", {3}},      {21, "", {9}},
        {31, "1,000", {}},         {31, "abc", {}},       {31, "500 or 1=1", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history(c.window, QString::fromLatin1(c.party)), c.serials) << c.window << " " << c.party;
    // The code is a value: a pattern or a quote finds nothing.
    for (const char* item : {"I-%", "I_1", "I-1'", ""})
        EXPECT_TRUE(history(31, QString(), QString::fromLatin1(item)).empty()) << item;
    EXPECT_EQ(history(31, QString(), QStringLiteral("i-1")), (std::vector<int>{6, 3, 1}));

    // The balance counts the posted documents in stock only: 2 + 1 + 1 issued, the bill's 1 received.
    const std::optional<documents::ItemStock> stock = documents::ItemStockInHand(QStringLiteral("I-1"), 1, 1,
                                                                                 session().database());
    ASSERT_TRUE(stock);
    EXPECT_DOUBLE_EQ(stock->balance, -3);
    EXPECT_EQ(documents::ItemBalanceText(stock->balance, QStringLiteral("Pcs")).toStdString(), "-3 Pcs");
}

TEST_F(ItemHistoryTest, LinesTiedWithTheFifthAreAllShown)
{
    // Newest first, by serial within a day: 6 (two lines of the item), 5, 4, 3 (two lines), 2, 1.
    doc(1, 31, 1, 1, 500, {1});
    doc(2, 31, 2, 2, 500, {1});
    doc(3, 31, 3, 3, 500, {1, 2});
    doc(4, 31, 4, 4, 500, {1});
    doc(5, 31, 5, 4, 500, {1});
    doc(6, 31, 6, 5, 500, {1, 2});
    EXPECT_EQ(history(31, QString()), (std::vector<int>{6, 6, 4, 5, 3, 3}));
}

TEST(ItemHistoryTexts, BalanceAndParty)
{
    EXPECT_EQ(documents::ItemBalanceText(std::nullopt, QStringLiteral("Pcs")).toStdString(), "0 Pcs");
    EXPECT_EQ(documents::ItemBalanceText(std::nullopt, QString()).toStdString(), "0 ");
    EXPECT_EQ(documents::ItemBalanceText(2.5, QStringLiteral("Kg")).toStdString(), "2.5 Kg");
    EXPECT_EQ(documents::ItemBalanceText(12000, QStringLiteral("Kg")).toStdString(), "12000 Kg");
    EXPECT_EQ(documents::HistoryPartyCaption(QString(), QStringLiteral("x")).toStdString(), "All Parties");
    EXPECT_EQ(documents::HistoryPartyCaption(QStringLiteral("12001005"), QStringLiteral("Gamma")).toStdString(), "Gamma");
    EXPECT_FALSE(ItemHistorySetupOf(35));
    EXPECT_EQ(ItemHistorySetupOf(22)->quantityField.toStdString(), "StockIn");
}

} // namespace

namespace {

// The purchase bills' history: their own type only, five newest (a date's lower serial first),
// and a return that lowers the balance without being listed.
TEST_F(ItemHistoryTest, PurchaseBillsListTheirOwnFiveNewestAndReturnsOnlyLowerTheBalance)
{
    doc(1, 21, 1, 1, 700, {2});
    doc(2, 21, 2, 2, 700, {2});
    doc(3, 21, 4, 3, 700, {2});
    doc(4, 21, 3, 3, 800, {2});                 // the same date, a lower serial: listed first
    doc(5, 21, 5, 4, 700, {2});
    doc(6, 21, 6, 5, 700, {2.5});
    doc(7, 22, 7, 6, 700, {});                  // the other kind of bill
    doc(8, documents::kPurchaseReturnType, 8, 7, 700, {});
    testrows::Insert(session().database(), "StockFlow", {"TranNo", "ItemCode", "StockIn"}, {1007, "I-1", 2.0});
    testrows::Insert(session().database(), "StockFlow", {"TranNo", "ItemCode", "StockOut"}, {1008, "I-1", 2.0});
    EXPECT_EQ(history(21, QString()), (std::vector<int>{6, 5, 3, 4, 2}));
    EXPECT_EQ(history(21, QStringLiteral("800")), (std::vector<int>{3}));
    EXPECT_EQ(history(22, QString()), (std::vector<int>{7}));
    const std::optional<documents::ItemStock> stock =
        documents::ItemStockInHand(QStringLiteral("I-1"), 1, 1, session().database());
    ASSERT_TRUE(stock);
    // 2 x 5 + 2.5 + 2 in, 2 returned.
    EXPECT_EQ(documents::ItemBalanceText(stock->balance, QStringLiteral("Pcs")).toStdString(), "12.5 Pcs");
}

} // namespace
