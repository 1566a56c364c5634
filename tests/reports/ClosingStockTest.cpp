// The closing-stock document: the stock value written into its two lines, by company and year.
#include "ReportRows.h"

#include "reports/rules/ClosingStock.h"

#include "platform/text/Text.h"

#include <functional>

namespace {

using reportstest::DocFlags;

class ClosingStockTest : public reportstest::ReportRulesTest {
public:
    void SetUp() override
    {
        ReportRulesTest::SetUp();
        testrows::InsertItem(database(), "A1", 10);
        testrows::InsertItem(database(), "B1", 2.5);
        testrows::InsertItem(database(), "SV1", 99, true, "Service");
    }
    // The day and the two amounts of a company's closing-stock document.
    QString document(int company = 1)
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT Transactions.TranDate, SubTransactions.AccCode, SubTransactions.Debit, "
                        "SubTransactions.Credit FROM Transactions INNER JOIN SubTransactions ON Transactions.TranNo = "
                        "SubTransactions.TranNo WHERE Transactions.TranType = 51 AND Transactions.CompanyID = ? AND "
                        "Transactions.FYID = 1 ORDER BY SubTransactions.AccCode",
                        {company}),
                database());
        QStringList parts;
        if (!rs.EOF())
            parts << rs["TranDate"].toString();
        for (; !rs.EOF(); rs.MoveNext())
            parts << rs["AccCode"].toString() + ":" + rs["Debit"].toString() + "/" + rs["Credit"].toString();
        return parts.join(' ');
    }
    db::Status rewrite(int dayNo, int company = 1)
    {
        return reports::UpdateClosingStock(session().Krovconn, day(dayNo), company, 1);
    }
};

struct StockCase {
    const char* name;
    std::function<void(ClosingStockTest&)> documents;
    int reportDay;
    const char* value;  // both lines
};
void PrintTo(const StockCase& c, std::ostream* os) { *os << c.name; }

class StockCases : public ClosingStockTest, public ::testing::WithParamInterface<StockCase> {};

const StockCase kStockCases[] = {
    {"ADayBeforeAnyStockLineGivesNothing",
     [](ClosingStockTest& t) { t.stock(t.day(5), "A1", 4.0, {}, 40.0); }, 4, "0"},
    {"InHandTimesTheStoredCost",
     [](ClosingStockTest& t) {
         t.stock(t.day(5), "A1", 4.0, {}, 40.0);
         t.stock(t.day(6), "A1", {}, 1.0, {});
         t.stock(t.day(6), "B1", 2.0, {}, 5.0);
     },
     6, "35"},
    {"InvLedgerLinesAndServicesAddNothing",
     [](ClosingStockTest& t) {
         t.stock(t.day(5), "A1", 4.0, {}, 40.0);
         t.stock(t.day(5), "A1", 9.0, {}, 90.0, DocFlags{.invLedger = true});
         t.stock(t.day(5), "SV1", 3.0, {}, 30.0);
     },
     5, "40"},
    {"NegativeStockLowersTheValue",
     [](ClosingStockTest& t) {
         t.stock(t.day(5), "A1", 1.0, {}, 10.0);
         t.stock(t.day(6), "A1", {}, 3.0, {});
         t.stock(t.day(6), "B1", 2.0, {}, 5.0);
     },
     7, "-15"},
    {"UnpostedCancelledAndOtherCompaniesMoveNothing",
     [](ClosingStockTest& t) {
         t.stock(t.day(5), "A1", 4.0, {}, 40.0, DocFlags{.posted = false});
         t.stock(t.day(5), "A1", 4.0, {}, 40.0, DocFlags{.cancelled = true});
         t.stock(t.day(5), "A1", 4.0, {}, 40.0, DocFlags{.company = 2});
         t.stock(t.day(5), "A1", 4.0, {}, 40.0, DocFlags{.fy = 2});
         t.stock(t.day(5), "B1", 1.0, {}, 2.5);
     },
     5, "2.5"},
};

TEST_P(StockCases, WritesTheValueOfTheStockInHandIntoBothLines)
{
    const StockCase& c = GetParam();
    c.documents(*this);
    ASSERT_TRUE(rewrite(c.reportDay));
    const QString day = text::IsoDate(this->day(c.reportDay));
    EXPECT_EQ(document(), QStringLiteral("%1 13001001:%2/ 50001006:/%2").arg(day, QLatin1String(c.value)));
    // A second run without changes leaves the document as it was.
    ASSERT_TRUE(rewrite(c.reportDay));
    EXPECT_EQ(document(), QStringLiteral("%1 13001001:%2/ 50001006:/%2").arg(day, QLatin1String(c.value)));
}

INSTANTIATE_TEST_SUITE_P(ClosingStock, StockCases, ::testing::ValuesIn(kStockCases),
                         [](const ::testing::TestParamInfo<StockCase>& i) { return std::string(i.param.name); });

// A value asked for again while no stock line of the year and no item changed is the one worked
// out last (here marked, so that a reading shows); any such change has it worked out again.
TEST_F(ClosingStockTest, AValueIsWorkedOutAgainOnlyAfterALineOrAnItemChanged)
{
    const long long purchase = stock(day(5), "A1", 4.0, {}, 40.0);
    stock(day(6), "B1", 2.0, {}, 5.0);
    const auto value = [&](int dayNo, reports::StockCost cost = reports::StockCost::Closing) {
        double v = -1;
        EXPECT_TRUE(reports::StockValue(session().Krovconn, cost, day(dayNo), 1, 1, &v));
        return v;
    };
    const auto mark = [&] { session().execute(db::Sql("UPDATE StockValues SET Value = 1234.5")); };
    const struct {
        const char* name;
        std::function<void()> change;
        double value;  // worked out again
    } changes[] = {
        {"nothing", [] {}, 1234.5},
        {"another company's line", [&] { stock(day(5), "A1", 9.0, {}, 1.0, DocFlags{.company = 2}); }, 1234.5},
        {"an item's opening cost",
         [&] { session().execute(db::Sql("UPDATE StockLevel3 SET ValuationCost1 = 3 WHERE ItemCode = 'A1'")); }, 1234.5},
        {"a line's quantity",
         [&] { session().execute(db::Sql("UPDATE StockFlow SET StockIn = 3 WHERE TranNo = ?", {purchase})); }, 35},
        {"a document cancelled",
         [&] { session().execute(db::Sql("UPDATE Transactions SET Cancel = Yes WHERE TranNo = ?", {purchase})); }, 5},
        {"an item's cost", [&] { session().execute(db::Sql("UPDATE StockLevel3 SET ValuationCost2 = 3 WHERE ItemCode = 'B1'")); }, 6},
        {"an item made a service",
         [&] { session().execute(db::Sql("UPDATE StockLevel3 SET CatID = 'Service' WHERE ItemCode = 'B1'")); }, 0},
    };
    EXPECT_EQ(value(6), 45);
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        mark();
        c.change();
        EXPECT_EQ(value(6), c.value);
    }
    // Another day or the other cost is worked out for itself.
    mark();
    EXPECT_EQ(value(7), 0);
    EXPECT_EQ(value(6, reports::StockCost::Opening), 0);
    EXPECT_EQ(value(6), 1234.5);
}

TEST_F(ClosingStockTest, AnItemWithoutACostCountsNothing)
{
    testrows::Insert(database(), "StockLevel3", {"ItemCode", "ItemName", "CatID", "ValuationType"},
                     {"N1", "No cost", "C1", true});
    stock(day(5), "N1", 4.0, {}, {});
    stock(day(5), "A1", 1.0, {}, 10.0);
    ASSERT_TRUE(rewrite(5));
    EXPECT_EQ(document(), QStringLiteral("%1 13001001:10/ 50001006:/10").arg(text::IsoDate(day(5))));
}

// A company without its document (a file of an earlier version kept company 1's alone) gets it
// made by the rewrite, worth its stock: the statements never read a closing stock not written.
TEST_F(ClosingStockTest, AnotherCompanysDocumentStaysAndACompanyWithoutOneGetsItMade)
{
    // Only company 1 keeps the closing-stock document the new file gave it.
    session().execute(db::Sql("DELETE FROM Transactions WHERE TranType = 51 AND CompanyID <> 1"));
    const long long other = doc(session().FYEnd, {{13001001, 777.0, {}}, {50001006, {}, 777.0}},
                                DocFlags{.company = 2, .type = 51});
    ASSERT_GT(other, 0);
    stock(day(5), "A1", 4.0, {}, 40.0, DocFlags{.company = 2});
    stock(day(5), "B1", 2.0, {}, 5.0, DocFlags{.company = 3});
    const QString before = document(1);
    reports::ClosingStockRewrite made;
    ASSERT_TRUE(reports::UpdateClosingStock(session().Krovconn, day(5), 3, 1, &made));  // company 3 keeps none
    EXPECT_TRUE(made.created);
    EXPECT_FALSE(made.found);
    EXPECT_EQ(document(3), QStringLiteral("%1 13001001:5/ 50001006:/5").arg(text::IsoDate(day(5))));
    EXPECT_EQ(document(1), before);
    ASSERT_TRUE(rewrite(6, 3));  // made once: the next rewrite finds it
    EXPECT_EQ(document(3), QStringLiteral("%1 13001001:5/ 50001006:/5").arg(text::IsoDate(day(6))));
    EXPECT_EQ(testrows::Scalar(database(), db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = 51 AND "
                                                   "CompanyID = 3 AND FYID = 1"))
                  .toLongLong(),
              1);
    ASSERT_TRUE(rewrite(5, 1));
    EXPECT_EQ(document(2), QStringLiteral("%1 13001001:777/ 50001006:/777").arg(text::IsoDate(session().FYEnd)));
    ASSERT_TRUE(rewrite(5, 2));
    EXPECT_EQ(document(2), QStringLiteral("%1 13001001:40/ 50001006:/40").arg(text::IsoDate(day(5))));
    EXPECT_EQ(document(1), QStringLiteral("%1 13001001:0/ 50001006:/0").arg(text::IsoDate(day(5))));
}

} // namespace
