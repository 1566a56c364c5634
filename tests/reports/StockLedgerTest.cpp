// The stock ledger of one item on a fresh database: which lines count, the opening quantity
// of a period, the location filter and the running quantity.
#include "reports/rules/StockLedger.h"
#include "reports/rules/LedgerRows.h"

#include "ReportRows.h"

#include "platform/db/RowReader.h"
#include "support/Rows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace reports;

namespace {

struct LedgerFlags {
    bool posted = true;
    bool cancelled = false;
    bool invLedger = false;
    int company = 1;
    int fy = 1;
    int type = 45;
};

class StockLedgerDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status s;
        db_ = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &s);
        ASSERT_TRUE(db_) << s.message().toStdString();
        testrows::Insert(db_, "StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        start_ = QDate(2024, 7, 1);
    }
    // One document of one line; returns its TranNo.
    long long line(int day, db::Value in, db::Value out, int location = 1, const char* item = "A", LedgerFlags f = {})
    {
        const long long t = testrows::Insert(
            db_, "Transactions", {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger"},
            {day + 1, start_.addDays(day), f.type, f.company, f.fy, f.posted, f.cancelled, f.invLedger});
        testrows::Insert(db_, "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "LocationID"},
                         {t, item, in, out, location});
        return t;
    }
    StockLedgerFilter filter() const
    {
        StockLedgerFilter f;
        f.itemCode = QStringLiteral("A");
        f.companyId = 1;
        f.fyid = 1;
        return f;
    }
    StockLedger run(const StockLedgerFilter& f)
    {
        db::Status s;
        std::optional<StockLedger> l = LoadStockLedger(f, db_, &s);
        EXPECT_TRUE(l) << s.message().toStdString();
        return l ? std::move(*l) : StockLedger{};
    }

    std::shared_ptr<db::Database> db_;
    QDate start_;
};

TEST(StockLedgerRun, RunningQuantityNullsAndNegatives)
{
    const StockLedgerTotals t = RunStockLedger(2, {{db::Value(), 5.0}, {3.0, db::Value()}, {db::Value(), db::Value()}});
    EXPECT_EQ(t.running, (std::vector<double>{-3, 0, 0}));
    EXPECT_EQ(t.totalIn, 3);
    EXPECT_EQ(t.totalOut, 5);
    EXPECT_EQ(t.closing, 0);
    EXPECT_EQ(RunStockLedger(0, {}).closing, 0);
}

TEST_F(StockLedgerDb, NoLinesGiveAnEmptyLedgerWithoutOpening)
{
    StockLedgerFilter f = filter();
    f.period = true;
    f.from = start_.addDays(10);
    f.to = start_.addDays(20);
    const StockLedger l = run(f);
    EXPECT_EQ(l.bin.RecordCount(), 0);
    EXPECT_FALSE(l.opening);
    EXPECT_EQ(l.totals.closing, 0);
}

TEST_F(StockLedgerDb, OnlyCountedLinesOfTheCompanyYearAndLocationsAboveZero)
{
    line(1, 10.0, db::Value());
    line(2, db::Value(), 4.0, 2);
    line(3, 100.0, db::Value(), 0);                                  // location 0
    line(3, 100.0, db::Value(), 1, "A", LedgerFlags{.posted = false});
    line(3, 100.0, db::Value(), 1, "A", LedgerFlags{.cancelled = true});
    line(3, 100.0, db::Value(), 1, "A", LedgerFlags{.invLedger = true});
    line(3, 100.0, db::Value(), 1, "A", LedgerFlags{.company = 2});
    line(3, 100.0, db::Value(), 1, "A", LedgerFlags{.fy = 2});
    line(3, 100.0, db::Value(), 1, "B");
    line(3, 100.0, db::Value(), 9);                                  // no StockLocation row
    const StockLedger all = run(filter());
    ASSERT_EQ(all.bin.RecordCount(), 2);
    EXPECT_EQ(all.totals.running, (std::vector<double>{10, 6}));
    EXPECT_EQ(all.bin.ValueAt(1, all.bin.FieldIndex(QStringLiteral("Balance"))).toDouble(), 6);
    EXPECT_EQ(all.bin.ValueAt(0, all.bin.FieldIndex(QStringLiteral("TranRefShort"))).toString().toStdString(),
              "AI 2");

    StockLedgerFilter shop = filter();
    shop.oneLocation = true;
    shop.locationId = 2;
    const StockLedger one = run(shop);
    ASSERT_EQ(one.bin.RecordCount(), 1);
    EXPECT_EQ(one.totals.closing, -4);
}

TEST_F(StockLedgerDb, APeriodOpensWithTheEarlierLines)
{
    line(1, 10.0, db::Value());
    line(2, db::Value(), 10.0, 9);  // before the period, unlisted location: counts in the opening
    line(5, 3.0, db::Value());
    line(30, 1.0, db::Value());      // after the period
    StockLedgerFilter f = filter();
    f.period = true;
    f.from = start_.addDays(5);
    f.to = start_.addDays(10);
    const StockLedger l = run(f);
    ASSERT_TRUE(l.opening);
    EXPECT_EQ(*l.opening, 0);
    ASSERT_EQ(l.bin.RecordCount(), 1);
    EXPECT_EQ(l.totals.totalIn, 3);
    EXPECT_EQ(l.totals.closing, 3);

    f.from = start_.addDays(1);  // nothing earlier: no opening line
    EXPECT_FALSE(run(f).opening);
}

TEST_F(StockLedgerDb, BothLedgersReadTheirOwnLinesBeforeTheDocuments)
{
    // A busy year holds far more documents than one account's or item's lines: the lines are
    // found through their code's index, the documents by their number, with or without a period.
    for (const bool period : {false, true}) {
        StockLedgerFilter f;
        f.itemCode = QStringLiteral("A");
        f.companyId = 1;
        f.fyid = 1;
        f.period = period;
        f.from = start_;
        f.to = start_.addDays(30);
        const std::string stock = reportstest::PlanOf(db_, StockLedgerLinesSql(f));
        EXPECT_EQ(stock.find("SEARCH StockFlow USING INDEX"), 0u) << stock;
        EXPECT_NE(stock.find("SEARCH Transactions USING INTEGER PRIMARY KEY"), std::string::npos) << stock;

        const std::optional<LedgerPeriod> days =
            period ? std::optional<LedgerPeriod>(LedgerPeriod{start_, start_.addDays(30)}) : std::nullopt;
        const std::string account = reportstest::PlanOf(db_, LedgerLinesSql(db::Value(10001001), days, 1, 1));
        EXPECT_EQ(account.find("SEARCH SubTransactions USING INDEX SubTransactions_AccCode"), 0u) << account;
        EXPECT_NE(account.find("SEARCH Transactions USING INTEGER PRIMARY KEY"), std::string::npos) << account;
        // The rest of a ledger read apart from its first days goes the same way; the first days
        // walk the year's documents by date, the lines by their document.
        const std::string rest = reportstest::PlanOf(db_, LedgerLinesAfterSql(db::Value(10001001), start_, std::nullopt, 1, 1));
        EXPECT_EQ(rest.find("SEARCH SubTransactions USING INDEX SubTransactions_AccCode"), 0u) << rest;
        const std::string firstDays = reportstest::PlanOf(db_, LedgerLinesOnDaysSql(db::Value(10001001), std::nullopt, start_, 1, 1));
        EXPECT_EQ(firstDays.find("SEARCH Transactions USING INDEX Transactions_Date"), 0u) << firstDays;
        EXPECT_NE(firstDays.find("SEARCH SubTransactions USING INDEX SubTransactions_TranNo"), std::string::npos)
            << firstDays;
    }
}

TEST_F(StockLedgerDb, TheFirstDaysAndTheRestAreTheLinesOfTheOneSelectAndRunOnFromPartToPart)
{
    for (int d = 0; d < 20; ++d) {
        line(d, double(d + 1), db::Value(), 1 + d % 2);
        line(d, db::Value(), 0.5, 2);
        line(d, 4.0, db::Value(), 1, "B");
    }
    line(3, 50.0, db::Value(), 1, "A", LedgerFlags{.posted = false});
    db::Connection connection(db_);
    for (const bool period : {false, true})
        for (const bool oneLocation : {false, true}) {
            SCOPED_TRACE(std::to_string(period) + " " + std::to_string(oneLocation));
            StockLedgerFilter f = filter();
            f.period = period;
            f.from = start_.addDays(4);
            f.to = start_.addDays(16);
            f.oneLocation = oneLocation;
            f.locationId = 2;
            std::optional<StockLedgerSplit> split;
            ASSERT_TRUE(StockLedgerSplitSelects(f, connection, &split));
            ASSERT_TRUE(split);
            // The first days walk the documents by date, the rest the item's own lines.
            const std::string firstPlan = reportstest::PlanOf(db_, split->firstDays);
            const std::string restPlan = reportstest::PlanOf(db_, split->rest);
            EXPECT_NE(firstPlan.find("SEARCH Transactions USING INDEX Transactions_Date"), std::string::npos) << firstPlan;
            EXPECT_EQ(firstPlan.find("StockFlow_ItemLines"), std::string::npos) << firstPlan;
            EXPECT_NE(restPlan.find("SEARCH StockFlow USING INDEX StockFlow_ItemLines"), std::string::npos) << restPlan;
            EXPECT_EQ(restPlan.find("Transactions_Date"), std::string::npos) << restPlan;
            const StockLedger whole = run(f);
            std::optional<double> opening;
            ASSERT_TRUE(StockLedgerOpening(f, connection, &opening));
            EXPECT_EQ(opening, whole.opening);
            StockLedgerRunning running(opening.value_or(0));
            db::Recordset view;
            for (const db::Sql& select : {split->firstDays, split->rest}) {
                db::RowReader rows;
                ASSERT_TRUE(rows.TryOpen(select, connection));
                while (!rows.AtEnd()) {
                    db::Recordset part;
                    ASSERT_TRUE(rows.TryReadPart(4, &part));
                    ASSERT_TRUE(running.walk(part));
                    if (!view.IsOpen())
                        view = std::move(part);
                    else
                        ASSERT_TRUE(view.TryAppendRows(part));
                }
            }
            EXPECT_EQ(reportstest::DifferenceOf(view, whole.bin), "");
            EXPECT_EQ(running.totals().totalIn, whole.totals.totalIn);
            EXPECT_EQ(running.totals().totalOut, whole.totals.totalOut);
            EXPECT_EQ(running.totals().closing, whole.totals.closing);
        }
}

} // namespace
