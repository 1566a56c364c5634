// The stock balances on a fresh database: the period's sides, the lines left out, the item
// filters and the unit costs of the costing run that comes first.
#include "reports/rules/StockBalances.h"

#include "support/Rows.h"

#include <gtest/gtest.h>

#include <map>

using namespace reports;

namespace {

struct BalanceRow {
    double op, in, out, cl, cost, value;
};

class StockBalancesDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status s;
        db_ = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &s);
        ASSERT_TRUE(db_) << s.message().toStdString();
        ASSERT_TRUE(connection_.TryOpen(db_));
        start_ = QDate(2024, 7, 1);
        testrows::InsertItem(db_, "A", 1);
        testrows::InsertItem(db_, "B", 7, /*weighted=*/false);
        testrows::InsertItem(db_, "S", 1, true, "Service");
    }
    void move(int type, int day, const char* item, db::Value in, db::Value out, double value = 0, bool posted = true)
    {
        const long long t = testrows::Insert(
            db_, "Transactions", {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger"},
            {day + 1, start_.addDays(day), type, 1, 1, posted, false, false});
        testrows::Insert(db_, "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "ItemValue", "LocationID"},
                         {t, item, in, out, value, 1});
    }
    StockBalanceFilter filter(int fromDay, int toDay) const
    {
        StockBalanceFilter f;
        f.from = start_.addDays(fromDay);
        f.to = start_.addDays(toDay);
        f.companyId = 1;
        f.fyid = 1;
        return f;
    }
    std::map<std::string, BalanceRow> run(const StockBalanceFilter& f)
    {
        db::Recordset rs;
        const db::Status s = RunStockBalances(connection_, f, &rs);
        EXPECT_TRUE(s) << s.message().toStdString();
        std::map<std::string, BalanceRow> rows;
        for (int i = 0; i < rs.RecordCount(); ++i) {
            const auto v = [&](const char* name) { return rs.ValueAt(i, rs.FieldIndex(QLatin1String(name))).toDouble(); };
            rows[rs.ValueAt(i, 0).toString().toStdString()] =
                {v("OpBal"), v("QtyIn"), v("QtyOut"), v("ClBal"), v("ValuationCost2"), v("ItemValues")};
        }
        total_ = StockBalancesValue(rs);
        return rows;
    }

    std::shared_ptr<db::Database> db_;
    db::Connection connection_;
    QDate start_;
    double total_ = 0;
};

TEST_F(StockBalancesDb, TheFromDateCountsInThePeriodAndCostsAreThePeriodsReceipts)
{
    move(45, 0, "A", 10.0, db::Value(), 100);   // before the period: cost 10
    move(45, 5, "A", 10.0, db::Value(), 300);   // on the from-date: in the period, cost 30
    move(47, 8, "A", db::Value(), 4.0);
    move(45, 9, "A", 90.0, db::Value(), 90, false);  // unposted: never
    move(45, 20, "A", 5.0, db::Value(), 5);     // after the to-date
    move(45, 5, "B", 2.0, db::Value(), 50);     // costed by hand: keeps 7
    const auto rows = run(filter(5, 10));
    ASSERT_EQ(rows.count("A"), 1u);
    const BalanceRow a = rows.at("A");
    EXPECT_EQ(a.op, 10);
    EXPECT_EQ(a.in, 10);
    EXPECT_EQ(a.out, 4);
    EXPECT_EQ(a.cl, 16);
    EXPECT_EQ(a.cost, 30);
    EXPECT_EQ(a.value, 480);
    EXPECT_EQ(rows.at("B").cost, 7);
    EXPECT_EQ(rows.at("B").op, 0);
    EXPECT_EQ(total_, 480 + 14);
}

TEST_F(StockBalancesDb, ZeroClosingLeftOutAndServicesOnlyInARange)
{
    move(45, 1, "A", 3.0, db::Value(), 3);
    move(47, 2, "A", db::Value(), 3.0);
    move(45, 1, "S", 1.0, db::Value(), 1);
    move(45, 1, "B", 1.0, db::Value(), 1);
    EXPECT_EQ(run(filter(0, 30)).size(), 1u);  // B only: A is at 0, S is a service
    StockBalanceFilter range = filter(0, 30);
    range.items = StockBalanceFilter::Items::Range;
    range.codeFrom = QStringLiteral("B");
    range.codeTo = QStringLiteral("S");
    const auto rows = run(range);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.count("S"), 1u);
    StockBalanceFilter elsewhere = filter(0, 30);
    elsewhere.locationId = 2;
    EXPECT_TRUE(run(elsewhere).empty());
}

// The balances as two grouped sides joined on the item code (the movements before the
// from-date, and up to the to-date), on the same lines: the one-pass query gives the same rows.
TEST_F(StockBalancesDb, TheOnePassQueryMatchesTheTwoSidedQuery)
{
    unsigned seed = 7;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const char* items[] = {"A", "B", "S"};
    for (int i = 0; i < 120; ++i) {
        const bool in = next(2) == 0;
        const db::Value q = next(7) == 0 ? db::Value() : db::Value(double(next(9) + 1));
        move(in ? 45 : 47, int(next(40)), items[next(3)], in ? q : db::Value(), in ? db::Value() : q, double(next(50)),
             next(9) != 0);
    }
    const StockBalanceFilter f = filter(10, 30);
    db::Recordset mine;
    ASSERT_TRUE(RunStockBalances(connection_, f, &mine));
    const QString details = QStringLiteral(
        "(SELECT StockFlow.ItemCode, IIf(IsNull(StockFlow.StockIn),0,StockFlow.StockIn) AS StocksIn, "
        "IIf(IsNull(StockFlow.StockOut),0,StockFlow.StockOut) AS StocksOut, "
        "IIf(IsNull(StockFlow.StockIn),0,StockFlow.StockIn) - IIf(IsNull(StockFlow.StockOut),0,StockFlow.StockOut) AS Bal "
        "FROM StockFlow INNER JOIN Transactions ON StockFlow.TranNo = Transactions.TranNo WHERE Transactions.FYID = 1 "
        "AND Transactions.CompanyID = 1 AND Transactions.Posted = Yes AND Transactions.Cancel = No AND "
        "Transactions.InvLedger = No AND Transactions.TranDate %1 ?) AS InvDetails");
    const QString sideSql = QStringLiteral(
        "(SELECT StockLevel3.ItemCode, Sum(InvDetails.StocksIn) AS %1In, Sum(InvDetails.StocksOut) AS %1Out, "
        "Sum(InvDetails.Bal) AS %1Bal, StockLevel3.ValuationCost2 FROM StockLevel3 LEFT JOIN %2 ON "
        "StockLevel3.ItemCode = InvDetails.ItemCode WHERE StockLevel3.CatID Not Like 'Service' GROUP BY "
        "StockLevel3.ItemCode, StockLevel3.ValuationCost2) AS %1Side");
    db::Recordset reference;
    ASSERT_TRUE(reference.TryOpen(
        db::Sql(QStringLiteral("SELECT OpSide.ItemCode, OpSide.OpBal, ClSide.ClIn - OpSide.OpIn AS QtyIn, "
                               "ClSide.ClOut - OpSide.OpOut AS QtyOut, ClSide.ClBal, ClSide.ClBal * OpSide.ValuationCost2 "
                               "AS ItemValues FROM %1 INNER JOIN %2 ON OpSide.ItemCode = ClSide.ItemCode WHERE "
                               "ClSide.ClBal <> 0 ORDER BY OpSide.ItemCode")
                    .arg(sideSql.arg(QStringLiteral("Op"), details.arg(QStringLiteral("<"))),
                         sideSql.arg(QStringLiteral("Cl"), details.arg(QStringLiteral("<=")))),
                {f.from, f.to}),
        db_));
    ASSERT_EQ(mine.RecordCount(), reference.RecordCount());
    ASSERT_GT(mine.RecordCount(), 0);
    const auto num = [](const db::Value& v) { return v.isNull() ? 0.0 : v.toDouble(); };  // no earlier line: 0
    for (int i = 0; i < mine.RecordCount(); ++i) {
        EXPECT_EQ(mine.ValueAt(i, 0).toString().toStdString(), reference.ValueAt(i, 0).toString().toStdString());
        for (const char* col : {"OpBal", "QtyIn", "QtyOut", "ClBal", "ItemValues"})
            EXPECT_DOUBLE_EQ(num(mine.ValueAt(i, mine.FieldIndex(QLatin1String(col)))),
                             num(reference.ValueAt(i, reference.FieldIndex(QLatin1String(col)))))
                << col << " of row " << i;
    }
}

} // namespace
