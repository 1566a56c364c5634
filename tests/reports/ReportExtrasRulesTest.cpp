// The rules of the job ledger, the batch printing of vouchers and the production and
// consumption reports on a fresh database: which lines count, the running profit, the checks
// of the serial range, the shaped rows of a batch, and the rows, rates and totals per item.
#include "ReportRows.h"

#include "reports/rules/JobLedger.h"
#include "reports/rules/ProductionReports.h"
#include "reports/rules/ReportQueries.h"
#include "reports/rules/VoucherBatch.h"

#include "support/Rows.h"

#include <gtest/gtest.h>

namespace {

using reportstest::DocFlags;
using namespace reports;

constexpr long long kExCash = 10001001;
constexpr long long kExSales = 40001001;
constexpr long long kExPurchases = 50001002;

class ReportExtrasRules : public reportstest::ReportRulesTest {
protected:
    void set(long long tranNo, const char* column, const db::Value& v)
    {
        session().execute(db::Sql(QStringLiteral("UPDATE Transactions SET %1 = ? WHERE TranNo = ?").arg(QLatin1String(column)),
                                  {v, tranNo}));
    }
};

// ---- The job ledger -----------------------------------------------------------------------------

TEST_F(ReportExtrasRules, AJobsIncomeLessItsCostIsItsRunningProfit)
{
    const long long job = testrows::Insert(database(), "Jobs", {"JobNo", "JobDesc"}, {7, "Shop fit"});
    const long long other = testrows::Insert(database(), "Jobs", {"JobNo", "JobDesc"}, {8, "Other"});
    // Income of 1000.00, then cost of 1500.00; the cash lines (nature 10) are not the job's.
    const long long income = doc(day(2), {{kExCash, 1000.0, {}}, {kExSales, {}, 1000.0}});
    const long long cost = doc(day(3), {{kExPurchases, 1500.0, {}}, {kExCash, {}, 1500.0}});
    // Lines never listed: another job, a transfer into the job, another year, another company,
    // unposted, cancelled.
    const long long others[] = {doc(day(4), {{kExSales, {}, 1.0}}), doc(day(4), {{kExSales, {}, 2.0}}),
                                doc(day(4), {{kExSales, {}, 3.0}}, {.fy = 2}), doc(day(4), {{kExSales, {}, 4.0}}, {.company = 2}),
                                doc(day(4), {{kExSales, {}, 5.0}}, {.posted = false}),
                                doc(day(4), {{kExSales, {}, 6.0}}, {.cancelled = true})};
    for (const long long t : {income, cost})
        set(t, "JobIDFrom", job);
    set(others[0], "JobIDFrom", other);
    set(others[1], "JobIDFrom", other);
    set(others[1], "JobIDTo", job);
    for (int i = 2; i < 6; ++i)
        set(others[i], "JobIDFrom", job);

    db::Recordset lines = open(JobLedgerSql(job, 1, 1));
    const JobLedgerSums sums = RunningProfit(lines);
    EXPECT_EQ(rows(lines, {"AccCode", "Debit", "Credit", "Balance"}),
              (QStringList{"40001001  1000 1000", "50001002 1500  -500"}));
    EXPECT_EQ(sums.debit, 1500);
    EXPECT_EQ(sums.credit, 1000);
    EXPECT_EQ(JobLedgerAmountText(sums.profit), QStringLiteral("(500.00)"));
    // Nothing for a job that is not chosen.
    EXPECT_EQ(open(JobLedgerSql(db::Value(), 1, 1)).RecordCount(), 0);

    // Read in parts, the running profit goes on from one part to the next.
    db::Recordset firstPart = open(JobLedgerSql(job, 1, 1));
    db::Recordset secondPart = open(JobLedgerSql(job, 1, 1));
    ASSERT_TRUE(firstPart.TryFilter(QStringLiteral("AccCode = 40001001")));
    ASSERT_TRUE(secondPart.TryFilter(QStringLiteral("AccCode = 50001002")));
    JobLedgerRunning running;
    running.walk(firstPart);
    running.walk(secondPart);
    EXPECT_EQ(rows(secondPart, {"Balance"}), QStringList{"-500"});
    EXPECT_EQ(running.sums().debit, 1500);
    EXPECT_EQ(running.sums().credit, 1000);
    EXPECT_EQ(running.sums().profit, -500);
    // Only the job's documents are read, by date.
    const std::string plan = reportstest::PlanOf(database(), JobLedgerSql(job, 1, 1));
    EXPECT_NE(plan.find("USING INDEX Transactions_Job (JobIDFrom=? AND CompanyID=? AND FYID=?)"), std::string::npos)
        << plan;
}

TEST_F(ReportExtrasRules, TheJobListHoldsEveryJobWithItsPersonInCharge)
{
    const long long emp = testrows::Insert(database(), "Employees", {"EmpName"}, {"Rafiq"});
    testrows::Insert(database(), "Jobs", {"JobNo", "JobDesc", "InchargeID", "Status"}, {9, "Done", emp, 1});
    testrows::Insert(database(), "Jobs", {"JobNo", "JobDesc"}, {3, "Open"});
    EXPECT_EQ(rows(open(JobListSql()), {"Job", "EmpName"}), (QStringList{"3 (Open) ", "9 (Done) Rafiq"}));
    EXPECT_TRUE(JobChoiceCheck(false).failing);
    EXPECT_EQ(JobChoiceCheck(false).text, QStringLiteral("Select a valid job to view ledger."));
    EXPECT_EQ(JobChoiceCheck(false).title, QStringLiteral("Select Job"));
    EXPECT_FALSE(JobChoiceCheck(true).failing);
}

// ---- The batch printing of vouchers -------------------------------------------------------------

TEST(VoucherBatchRules, TheSerialRangeIsCheckedInItsOrder)
{
    struct Case {
        VoucherSelection selection;
        const char* from;
        const char* to;
        const char* refused;  // the text of the first failing check, or ""
    };
    const Case cases[] = {
        {VoucherSelection::All, "", "", ""},
        {VoucherSelection::Dates, "x", "", ""},
        {VoucherSelection::Serials, "5", "5", ""},
        {VoucherSelection::Serials, "", "5", "The document no. must be a numeric."},
        {VoucherSelection::Serials, "5", "", "The document no. must be a numeric."},
        {VoucherSelection::Serials, "9", "3", "The last document no. cannot be less than the first."},
        {VoucherSelection::Serials, "1", "99999999999", "The document no. cannot be more than 2147483647."},
        {VoucherSelection::Serials, "1", "2147483647", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        QString refused;
        for (const VoucherCheck& check : VoucherRangeChecks(c.selection, QString::fromLatin1(c.from),
                                                            QString::fromLatin1(c.to)))
            if (check.failing && refused.isEmpty()) {
                refused = check.text;
                EXPECT_EQ(check.title, QStringLiteral("Invalid Document No."));
            }
        EXPECT_EQ(refused, QString::fromLatin1(c.refused));
    }
}

TEST(VoucherBatchRules, EveryKindPrintsItsTypesThroughItsLayout)
{
    ASSERT_EQ(VoucherKinds().size(), 13);
    EXPECT_EQ(VoucherKindOf(21)->types, (QList<int>{21, 22}));
    EXPECT_EQ(VoucherKindOf(31)->types, (QList<int>{31, 32}));
    EXPECT_EQ(QString::fromLatin1(VoucherKindOf(38)->layout), QStringLiteral("Voucher1"));
    EXPECT_EQ(QString::fromLatin1(VoucherKindOf(99)->layout), QStringLiteral("Voucher2"));
    EXPECT_FALSE(VoucherKindOf(42));
}

TEST_F(ReportExtrasRules, ABatchHoldsEveryDocumentOfTheKindBySerialWithItsLinesDebitsFirst)
{
    const auto serial = [this](long long t, int docNo) { set(t, "DocNo", docNo); };
    const long long bill = doc(day(5), {{kExCash, {}, 10.0}, {kExPurchases, 4.0, {}}, {kExPurchases, 6.0, {}},
                                        {kExCash, 0.0, 0.0}},
                               {.type = 21});
    serial(bill, 3);
    serial(doc(day(1), {}, {.type = 22}), 1);
    serial(doc(day(2), {}, {.cancelled = true, .type = 21}), 2);
    serial(doc(day(9), {}, {.posted = false, .type = 21}), 4);
    serial(doc(day(1), {}, {.type = 25}), 5);
    serial(doc(day(1), {}, {.fy = 2, .type = 21}), 6);
    serial(doc(day(1), {}, {.company = 2, .type = 21}), 7);
    set(bill, "WordsAmt", "Ten only.");

    VoucherBatch b{.kind = *VoucherKindOf(21), .companyId = 1, .fyId = 1};
    db::Recordset all = open(VoucherBatchSql(b, QStringLiteral("Rupees")));
    EXPECT_EQ(rows(all, {"docno", "trantype", "CStatus"}), (QStringList{"1 22 ", "2 21 CANCELLED", "3 21 ", "4 21 "}));
    ASSERT_TRUE(all.TryMoveTo(2));
    EXPECT_EQ(all.ValueAt(2, all.FieldIndex(QStringLiteral("WordsAmt"))).toString(), QStringLiteral("Rupees Ten only."));
    db::Recordset lines;
    ASSERT_TRUE(all.TryChapter(QStringLiteral("ChildCmd"), &lines));
    EXPECT_EQ(rows(lines, {"Debit", "Credit"}), (QStringList{"6 ", "4 ", " 10"}));

    b.selection = VoucherSelection::Dates;
    b.dateFrom = day(2);
    b.dateTo = day(5);
    EXPECT_EQ(rows(open(VoucherBatchSql(b, {})), {"docno"}), (QStringList{"2", "3"}));
    b.selection = VoucherSelection::Serials;
    b.serialFrom = 2;
    b.serialTo = 2;
    EXPECT_EQ(rows(open(VoucherBatchSql(b, {})), {"docno"}), (QStringList{"2"}));
}

TEST_F(ReportExtrasRules, SaleVouchersFiveToFiveAreBothInvoicesNumberedFive)
{
    for (const int type : {31, 32, 35}) {
        set(doc(day(1), {}, {.type = type}), "DocNo", 5);
        set(doc(day(1), {}, {.type = type}), "DocNo", 6);
    }
    VoucherBatch b{.kind = *VoucherKindOf(31), .selection = VoucherSelection::Serials, .serialFrom = 5, .serialTo = 5,
                   .companyId = 1, .fyId = 1};
    QStringList types = rows(open(VoucherBatchSql(b, {})), {"docno", "trantype"});
    types.sort();
    EXPECT_EQ(types, (QStringList{"5 31", "5 32"}));
}

// ---- The production and consumption reports -----------------------------------------------------

class ProductionRules : public ReportExtrasRules {
protected:
    void SetUp() override
    {
        ReportExtrasRules::SetUp();
        testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Goods"});
        testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C2", "Parts"});
        testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Small", "C1"});
        testrows::Insert(database(), "StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        for (const char* code : {"A", "B"})
            testrows::InsertItem(database(), code, 1.0);
        testrows::InsertItem(database(), "P", 1.0, true, "C2");
    }
    // A stock line of a document: quantity in or out, rate and gross amount.
    void line(long long tranNo, const char* item, db::Value in, db::Value out, double rate, db::Value gross,
              int location = 1)
    {
        testrows::Insert(database(), "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "Rate", "GrossAmt",
                                                  "LocationID"},
                         {tranNo, item, in, out, rate, gross, location});
    }
    ProductionFilter all() const
    {
        ProductionFilter f;
        f.companyId = 1;
        f.fyId = 1;
        return f;
    }
    QStringList view(const ProductionSide& side, const ProductionFilter& f)
    {
        return rows(open(ProductionViewSql(side, f)), {"ItemCode", "Quantity", "AvgRate", "TotAmt"});
    }
};

TEST_F(ProductionRules, WithoutDocumentsTheViewIsEmptyAndThePrintHasEveryCategory)
{
    const db::Recordset v = open(ProductionViewSql(ProductionReportSide(), all()));
    EXPECT_EQ(v.RecordCount(), 0);
    EXPECT_EQ(ProductionTotalText(SumOfFields(v, {QStringLiteral("TotAmt")}).front()), QStringLiteral("0.00"));
    db::Recordset print = open(ProductionPrintSql(ConsumptionReportSide(), all()));
    EXPECT_EQ(rows(print, {"CatID"}), (QStringList{"C1", "C2"}));
    db::Recordset items;
    ASSERT_TRUE(print.TryChapter(QStringLiteral("level3"), &items));
    EXPECT_EQ(items.RecordCount(), 0);
}

TEST_F(ProductionRules, OneProductionRunFeedsBothReports)
{
    const long long run = doc(day(3), {}, {.type = 42});
    line(run, "A", 2.0, {}, 10, 20.0);
    line(run, "B", {}, 3.0, 5, 15.0);
    EXPECT_EQ(view(ProductionReportSide(), all()), QStringList{"A 2 10 20"});
    EXPECT_EQ(view(ConsumptionReportSide(), all()), QStringList{"B 3 5 15"});
}

TEST_F(ProductionRules, TheRatesAverageWhateverTheQuantitiesAndOnlyCountedDocumentsCount)
{
    line(doc(day(1), {}, {.type = 99}), "A", 1.0, {}, 10, 10.0);
    line(doc(day(2), {}, {.invLedger = true, .type = 99}), "A", 9.0, {}, 20, 180.0);
    line(doc(day(2), {}, {.posted = false, .type = 99}), "A", 100.0, {}, 99, 1.0);
    line(doc(day(2), {}, {.cancelled = true, .type = 42}), "A", 100.0, {}, 99, 1.0);
    line(doc(day(2), {}, {.type = 45}), "A", 100.0, {}, 99, 1.0);
    line(doc(day(2), {}, {.fy = 2, .type = 99}), "A", 100.0, {}, 99, 1.0);
    line(doc(day(3), {}, {.type = 99}), "B", 1.0, {}, 4, {});  // no amount: it counts 0
    const db::Recordset v = open(ProductionViewSql(ProductionReportSide(), all()));
    EXPECT_EQ(rows(v, {"ItemCode", "Quantity", "AvgRate", "TotAmt"}), (QStringList{"A 10 15 190", "B 1 4 "}));
    EXPECT_EQ(ProductionTotalText(SumOfFields(v, {QStringLiteral("TotAmt")}).front()), QStringLiteral("190.00"));
}

TEST_F(ProductionRules, ConsumptionTakesARunsStockInLinesIntoTheRateAndAmount)
{
    const long long run = doc(day(3), {}, {.type = 42});
    line(run, "A", 4.0, {}, 10, 40.0);
    line(run, "A", {}, 1.0, 20, 20.0);
    line(doc(day(4), {}, {.type = 98}), "B", 2.0, {}, 5, 10.0);  // no stock-out: not listed
    EXPECT_EQ(view(ConsumptionReportSide(), all()), QStringList{"A 1 15 60"});
    EXPECT_EQ(view(ProductionReportSide(), all()), QStringList{"A 4 10 40"});
}

// The catalogue's first items and the rest are the rows of the one select in their order, both
// sides, with and without a location and a period, wherever the first items end; the first
// items' lines are read through the items' index, told from their other lines by their
// documents among the side's, the rest through the type index. A year of few documents of the
// side is one select.
TEST_F(ProductionRules, TheFirstItemsAndTheRestAreTheOneSelectInOrder)
{
    testrows::InsertItem(database(), "C", 1.0);
    for (const char* item : {"A", "B", "C", "P"}) {
        const long long run = doc(day(2), {}, {.type = 42});
        line(run, item, 2.0, {}, 10, 20.0);
        line(run, item, {}, 1.0, 4, 4.0, 2);
        line(doc(day(3), {}, {.type = 99}), item, 1.0, {}, 6, 6.0);
        line(doc(day(4), {}, {.type = 98}), item, {}, 3.0, 5, 15.0);
        line(doc(day(4), {}, {.type = 31}), item, {}, 7.0, 8, 56.0);  // a sale: in neither report
    }
    db::Connection connection(database());
    ProductionFilter period = all();
    period.period = true;
    period.from = day(3);
    period.to = day(4);
    period.locationId = 1;
    for (const ProductionSide* side : {&ProductionReportSide(), &ConsumptionReportSide()})
        for (const ProductionFilter& f : {all(), period})
            for (const int items : {1, 2, 3}) {
                SCOPED_TRACE(std::string(side->window) + " " + std::to_string(items) + (f.period ? " period" : ""));
                std::optional<ProductionSplit> split;
                ASSERT_TRUE(SplitProductionReport(*side, f, 0, items, 100000, connection, &split));
                ASSERT_TRUE(split);
                EXPECT_EQ(view(*side, split->firstItems) + view(*side, split->rest), view(*side, f));
                EXPECT_FALSE(view(*side, split->firstItems).isEmpty());
                const std::string first = reportstest::PlanOf(database(), ProductionViewSql(*side, split->firstItems));
                EXPECT_NE(first.find("SEARCH StockFlow USING INDEX StockFlow_ItemLines (ItemCode<?)"), std::string::npos)
                    << first;
                EXPECT_NE(first.find("USING COVERING INDEX Transactions_Type"), std::string::npos) << first;
                const std::string rest = reportstest::PlanOf(database(), ProductionViewSql(*side, split->rest));
                EXPECT_NE(rest.find("SEARCH Transactions USING INDEX Transactions_Type"), std::string::npos) << rest;
            }
    std::optional<ProductionSplit> split;
    ASSERT_TRUE(SplitProductionReport(ProductionReportSide(), all(), 8, 1, 100000, connection, &split));
    EXPECT_FALSE(split);  // eight documents of the side
    ASSERT_TRUE(SplitProductionReport(ProductionReportSide(), all(), 7, 1, 100000, connection, &split));
    EXPECT_TRUE(split);
}

TEST_F(ProductionRules, TheItemsLocationAndPeriodNarrowTheRows)
{
    line(doc(day(1), {}, {.type = 99}), "A", 1.0, {}, 1, 1.0, 2);
    line(doc(day(5), {}, {.type = 99}), "B", 2.0, {}, 1, 2.0);
    line(doc(day(9), {}, {.type = 99}), "P", 3.0, {}, 1, 3.0);
    testrows::Insert(database(), "StockLevel3", {"ItemCode", "ItemName", "CatID", "SubCatID"},
                     {"S", "Fitting", "Service", "Service01"});
    line(doc(day(9), {}, {.type = 99}), "S", 4.0, {}, 1, 4.0);
    const ProductionSide& side = ProductionReportSide();
    struct Case {
        const char* name;
        ProductionFilter filter;
        QStringList items;
    };
    ProductionFilter f = all();
    std::vector<Case> cases{{"all but services", f, {"A 1 1 1", "B 2 1 2", "P 3 1 3"}}};
    f.items = ProductionFilter::Items::Category;
    f.category = QStringLiteral("C2");
    cases.push_back({"one category", f, {"P 3 1 3"}});
    f.category = QStringLiteral("C_");  // a pattern, as the code stands
    cases.push_back({"a category pattern", f, {"A 1 1 1", "B 2 1 2", "P 3 1 3"}});
    f.items = ProductionFilter::Items::SubCategory;
    f.subCategory = QStringLiteral("C1-01");
    cases.push_back({"one sub category", f, {"A 1 1 1", "B 2 1 2"}});
    f = all();
    f.locationId = 2;
    cases.push_back({"one location", f, {"A 1 1 1"}});
    f = all();
    f.period = true;
    f.from = day(5);
    f.to = day(9);
    cases.push_back({"a period, both days included", f, {"B 2 1 2", "P 3 1 3"}});
    f.from = day(9);
    f.to = day(5);
    cases.push_back({"a period ending before it starts", f, {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view(side, c.filter), c.items);
    }
    // The print's categories follow the choice: the sub category's own category.
    f = all();
    f.items = ProductionFilter::Items::SubCategory;
    f.subCategory = QStringLiteral("C1-01");
    EXPECT_EQ(rows(open(ProductionPrintSql(side, f)), {"CatID", "CatName"}), QStringList{"C1 Goods"});
}

// A year's production documents are few among its sales and purchases: the report reads them
// through the documents' type index, with the period ticked too, not the year's documents by
// date.
TEST_F(ProductionRules, TheDocumentsAreReadThroughTheirTypeWithOrWithoutAPeriod)
{
    for (const ProductionSide* side : {&ProductionReportSide(), &ConsumptionReportSide()}) {
        ProductionFilter f = all();
        for (const bool period : {false, true}) {
            f.period = period;
            f.from = day(5);
            f.to = day(9);
            const std::string plan = reportstest::PlanOf(database(), ProductionViewSql(*side, f));
            EXPECT_NE(plan.find("SEARCH Transactions USING INDEX Transactions_Type"), std::string::npos)
                << side->window << ' ' << period << ": " << plan;
        }
    }
}

// The lines are summed per item code before the catalogue is joined: over many lines of both
// sides (an item typed in another case among them) the rows are those of every line joined to
// the catalogue and grouped on its columns, under each choice, and the catalogue is looked up
// once an item, after the grouping.
TEST_F(ProductionRules, TheItemsSummedBeforeTheCatalogueMatchTheJoinedLines)
{
    unsigned seed = 7;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const char* items[] = {"A", "b", "B", "P", "X"};  // X is no catalogue item
    const int types[] = {99, 42, 98, 31};
    for (int i = 0; i < 120; ++i) {
        const long long t = doc(day(int(next(20)) + 1), {}, {.type = types[next(4)]});
        const bool in = next(2) == 0;
        line(t, items[next(5)], in ? db::Value(double(next(9) + 1)) : db::Value(),
             in ? db::Value() : db::Value(double(next(9) + 1)), double(next(40)) + 0.25 * next(4),
             next(5) == 0 ? db::Value() : db::Value(double(next(500))), int(next(2)) + 1);
    }
    // The query before: every line joined to the catalogue and grouped on its columns.
    const auto reference = [](const ProductionSide& side, const ProductionFilter& f) {
        db::Sql sql(QStringLiteral(
                        "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.CatID, StockLevel3.SubCatID, "
                        "Sum(StockFlow.%1) AS Quantity, StockLevel3.Unit, Avg(StockFlow.Rate) AS AvgRate, "
                        "Sum(StockFlow.GrossAmt) AS TotAmt FROM Transactions INNER JOIN (StockLevel3 INNER JOIN "
                        "StockFlow ON StockLevel3.ItemCode = StockFlow.ItemCode) ON Transactions.TranNo = "
                        "StockFlow.TranNo Where (Transactions.TranType In (%2, %3) And Transactions.Posted = Yes And "
                        "Transactions.Cancel = No And Transactions.FYID = 1 And Transactions.CompanyID = 1")
                        .arg(QLatin1String(side.consumption ? "StockOut" : "StockIn"))
                        .arg(side.types.value(0))
                        .arg(side.types.value(1)));
        if (!side.consumption)
            sql += " And StockFlow.StockIn Is Not Null";
        if (f.locationId)
            sql += db::Sql(" And StockFlow.LocationID = ?", {*f.locationId});
        if (f.period)
            sql += db::Sql(" And Transactions.TranDate Between ? And ?", {f.from, f.to});
        sql += " AND ";
        sql += ItemChoiceCondition(f, QStringLiteral("stocklevel3"));
        sql += ") GROUP BY StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.CatID, StockLevel3.SubCatID, "
               "StockLevel3.Unit";
        if (side.consumption)
            sql += " HAVING Sum(StockFlow.StockOut) Is Not Null";
        sql += " ORDER BY StockLevel3.ItemCode";
        return sql;
    };
    std::vector<std::pair<const char*, ProductionFilter>> choices{{"all but services", all()}};
    ProductionFilter f = all();
    f.items = ProductionFilter::Items::Category;
    f.category = QStringLiteral("C2");
    choices.emplace_back("one category", f);
    f.items = ProductionFilter::Items::SubCategory;
    f.subCategory = QStringLiteral("C1-0_");
    choices.emplace_back("a sub category pattern", f);
    f = all();
    f.locationId = 2;
    f.period = true;
    f.from = day(4);
    f.to = day(15);
    choices.emplace_back("a location and a period", f);
    for (const ProductionSide* side : {&ProductionReportSide(), &ConsumptionReportSide()}) {
        for (const auto& [name, filter] : choices) {
            SCOPED_TRACE(std::string(side->window) + ": " + name);
            const db::Recordset view = open(ProductionViewSql(*side, filter));
            EXPECT_GT(view.RecordCount(), 0);
            EXPECT_EQ(reportstest::DifferenceOf(view, open(reference(*side, filter))), "");
            const std::string plan = reportstest::PlanOf(database(), ProductionViewSql(*side, filter));
            const size_t grouped = plan.find("USE TEMP B-TREE FOR GROUP BY");
            ASSERT_NE(grouped, std::string::npos) << plan;
            EXPECT_GT(plan.find("SEARCH StockLevel3"), grouped) << plan;
        }
    }
}

TEST(ProductionChecksRules, TheSubCategoryCategoryAndLocationAreCheckedInOrder)
{
    struct Case {
        ProductionChoices choices;
        const char* title;
    };
    const Case cases[] = {
        {{}, ""},
        {{.itemBoxes = {.selectCategory = true, .subTicked = true, .subValid = false, .categoryValid = false}},
         "Select Sub Inventory Category"},
        {{.itemBoxes = {.selectCategory = true, .subTicked = false, .categoryValid = false}, .locationTicked = true},
         "Select Category"},
        {{.itemBoxes = {.selectCategory = true, .subTicked = true, .subValid = true}, .locationTicked = true},
         "Select Location"},
        {{.itemBoxes = {.selectCategory = false, .categoryValid = false}, .locationTicked = true, .locationValid = true},
         ""},
    };
    for (const Case& c : cases) {
        QString title;
        for (const ProductionCheck& check : ProductionChecks(c.choices))
            if (check.failing && title.isEmpty())
                title = check.title;
        EXPECT_EQ(title, QString::fromLatin1(c.title));
    }
}

} // namespace
