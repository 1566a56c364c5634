// The weighted-average cost run over a small fixture, and the period texts it accepts.
#include "app/ItemCosting.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include "app/SessionRules.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <map>

using namespace testrows;

TEST(CostPeriod, OnlyTheSessionFormIsAccepted)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {" AND ((Transactions.TranDate)>=#07-01-2023#)", true},
        {" AND ((Transactions.TranDate)<=#06-30-2024#)", true},
        {" AND ((Transactions.TranDate)>=#13-01-2023#)", false},  // no 13th month
        {" AND ((Transactions.TranDate)>=#02-30-2024#)", false},
        {" AND ((Transactions.TranDate)>=#07-01-2023#) OR 1=1", false},
        {" AND ((Transactions.TranDate)>=#07-01-2023#) ", false},
        {"AND ((Transactions.TranDate)>=#07-01-2023#)", false},
        {" AND ((Transactions.TranDate)=#07-01-2023#)", false},
        {" AND ((Transactions.TranDate)>=#7-1-2023#)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::ParseCostCondition(QString::fromLatin1(c.text)).has_value(), c.accepted) << c.text;
    const auto b = app::ParseCostCondition(app::CostStartDateText(QDate(2024, 1, 5)));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->op, ">=");
    EXPECT_EQ(b->date, QDate(2024, 1, 5));
}

class Costing : public testsupport::RulesTest {
protected:
    double cost(const char* item)
    {
        return Scalar(session().database(), db::Sql("SELECT ValuationCost2 FROM StockLevel3 WHERE ItemCode = ?", {item}))
            .toDouble();
    }
};

TEST_F(Costing, WritesTheWeightedAverageOfTheCountedReceipts)
{
    const auto& dbase = session().database();
    const QDate d = session().FYStart.addDays(3);
    InsertItem(dbase, "A", 50);
    InsertItem(dbase, "B", 77, false);  // cost entered by hand
    InsertItem(dbase, "C", 12);         // its counted lines have no value
    InsertItem(dbase, "D", 9);          // its counted quantities sum to 0
    InsertItem(dbase, "E", 5);          // no counted lines
    InsertItem(dbase, "S", 3, true, "Service");

    int no = 1000;
    auto receipt = [&](int type, const char* item, db::Value qty, db::Value value, Doc doc = Doc{0, 0, {}}) {
        doc.tranNo = ++no;
        doc.type = type;
        if (!doc.date.isValid())
            doc.date = d;
        InsertDoc(dbase, doc);
        InsertStockLine(dbase, doc.tranNo, item, qty, nullptr, value);
    };
    receipt(21, "A", 10, 1000);
    receipt(45, "A", 30, 3600);
    // None of these moves A's cost.
    receipt(21, "A", 100, 1, Doc{0, 0, d, 0, 1, 1, true, true});          // cancelled
    receipt(21, "A", 100, 1, Doc{0, 0, d, 0, 1, 1, false});               // not posted
    receipt(21, "A", 100, 1, Doc{0, 0, d, 0, 1, 1, true, false, true});   // kept out of stock
    receipt(21, "A", 100, 1, Doc{0, 0, d, 0, 2});                         // another company
    receipt(21, "A", 100, 1, Doc{0, 0, d, 0, 1, 2});                      // another year
    receipt(35, "A", 100, 1);                                             // a sale return
    receipt(20, "A", 100, 1);                                             // an inward gate pass
    receipt(22, "A", 100, 1, Doc{0, 0, session().FYEnd.addDays(1)});        // after the period
    InsertDoc(dbase, Doc{++no, 25, d});                                   // an outgoing line
    InsertStockLine(dbase, no, "A", nullptr, 5, 999);

    receipt(22, "B", 10, 500);
    receipt(11, "C", 10, nullptr);
    receipt(42, "D", 0, 0);
    receipt(21, "S", 10, 100);

    int written = -1;
    ASSERT_TRUE(app::RunWeightedAverageCosting(session().Krovconn, session().CompanyID, session().FYID,
                                               session().CostStartDate, session().CostEndDate, &written));
    EXPECT_EQ(written, 2);
    EXPECT_DOUBLE_EQ(cost("A"), 115.0);  // 4600 / 40
    EXPECT_DOUBLE_EQ(cost("B"), 77.0);
    EXPECT_DOUBLE_EQ(cost("C"), 12.0);
    EXPECT_DOUBLE_EQ(cost("D"), 0.0);
    EXPECT_DOUBLE_EQ(cost("E"), 5.0);
    EXPECT_DOUBLE_EQ(cost("S"), 3.0);

    // A period that ends before A's receipts leaves it as the last run wrote it.
    session().execute(db::Sql("UPDATE StockLevel3 SET ValuationCost2 = 1 WHERE ItemCode = 'A'"));
    session().CostEndDate = app::CostEndDateText(d.addDays(-1));
    app::WeightedAverageCosting(session());
    EXPECT_DOUBLE_EQ(cost("A"), 1.0);

    // A period in any other form is refused and nothing is written.
    session().CostEndDate = app::CostEndDateText(session().FYEnd);
    const db::Status refused = app::RunWeightedAverageCosting(
        session().Krovconn, session().CompanyID, session().FYID, session().CostStartDate + " OR 1=1", session().CostEndDate);
    EXPECT_FALSE(refused.ok());
    EXPECT_DOUBLE_EQ(cost("A"), 1.0);
}

// The costs the run writes are those of the grouped query over the lines themselves, for
// receipts of every kind, flag and date, values of up to four decimals and some without.
TEST_F(Costing, GivesTheCostsOfTheQueryOverTheLines)
{
    const auto& dbase = session().database();
    const char* const items[] = {"A", "b", "C", "D", "E"};
    for (const char* item : items)
        InsertItem(dbase, item, -1);
    const int types[] = {11, 21, 22, 42, 45, 31, 35};
    for (int n = 0; n < 140; ++n) {
        Doc doc{2000 + n, types[n % 7], session().FYStart.addDays(n * 5 % 400)};
        doc.posted = n % 11 != 3;
        doc.cancelled = n % 13 == 4;
        doc.invLedger = n % 17 == 5;
        InsertDoc(dbase, doc);
        const char* item = n % 9 == 0 ? "B" : items[n % 5];  // the item in either case
        const db::Value value = n % 10 == 7 || items[n % 5][0] == 'E' ? db::Value() : db::Value((n * 37 % 1000) * 0.0125);
        InsertStockLine(dbase, doc.tranNo, item, n % 8 == 6 ? db::Value() : db::Value(1 + n % 6 * 0.25), nullptr, value);
    }
    const QString start = app::CostStartDateText(session().FYStart.addDays(30));
    const QString end = app::CostEndDateText(session().FYEnd.addDays(-30));
    ASSERT_TRUE(app::RunWeightedAverageCosting(session().Krovconn, session().CompanyID, session().FYID, start, end));

    db::Sql lines(
        "SELECT StockCosts.ItemCode, Sum(StockCosts.StockIn) AS Quantity, Sum(StockCosts.ItemValue) AS ItemValues, "
        "IIF([Quantity]>0, [ItemValues]/[Quantity], 0) AS WeightedCosts FROM (SELECT StockFlow.ItemCode, "
        "StockFlow.StockIn, StockFlow.ItemValue FROM Transactions INNER JOIN (Stocklevel3 INNER JOIN StockFlow ON "
        "Stocklevel3.ItemCode = StockFlow.ItemCode) ON Transactions.TranNo = StockFlow.TranNo WHERE "
        "(((StockFlow.StockIn) Is Not Null) AND ((Stocklevel3.CatID) Not like 'Service') AND "
        "((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) AND "
        "((Transactions.Cancel)=No) AND ((Transactions.InvLedger)=No) AND ((Transactions.TranType)=11 Or "
        "(Transactions.TranType)=21 Or (Transactions.TranType)=22 Or (Transactions.TranType)=42 Or "
        "(Transactions.TranType)=45)",
        {session().FYID, session().CompanyID});
    lines += app::CostConditionSql(*app::ParseCostCondition(start));
    lines += app::CostConditionSql(*app::ParseCostCondition(end));
    lines += ")) as StockCosts GROUP BY StockCosts.ItemCode";
    db::Recordset expected;
    ASSERT_TRUE(expected.TryOpen(lines, session().Krovconn, db::adOpenStatic, db::adLockReadOnly));
    std::map<QString, double> costs{{"E", -1}};  // E's lines have no value: it keeps its cost
    for (int i = 0; i < expected.RecordCount(); ++i)
        if (!expected.ValueAt(i, 2).isNull())
            costs[expected.ValueAt(i, 0).toString().toUpper()] = expected.ValueAt(i, 3).toDouble();
    ASSERT_EQ(costs.size(), 5u);
    for (const auto& [item, expectedCost] : costs)
        EXPECT_EQ(cost(item.toLatin1().constData()), db::money::Round(expectedCost)) << item.toStdString();  // stored at 4 decimals
}
