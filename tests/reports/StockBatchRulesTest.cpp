// The rules of the batch stock ledgers, the item-wise profit and the order tracking on a fresh
// database: the stored running quantities, the bin cards' command, the profit rows and checks,
// and the order lines with their supplies.
#include "ReportRows.h"

#include "reports/rules/ItemProfitRules.h"
#include "reports/rules/MultiBins.h"
#include "reports/rules/OrderTracking.h"
#include "reports/rules/StoredBalances.h"

#include "support/Rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using reportstest::DocFlags;

class StockBatchRules : public reportstest::ReportRulesTest {
protected:
    void SetUp() override
    {
        ReportRulesTest::SetUp();
        testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Hardware"});
        testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Tools", "C1"});
        testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-02", "Paint", "C1"});
        testrows::Insert(database(), "StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        for (const char* code : {"A", "B", "C"})
            testrows::InsertItem(database(), code, 15.0);
        testrows::Insert(database(), "StockLevel3", {"ItemCode", "ItemName", "CatID", "SubCatID", "ValuationType"},
                         {"S", "Fitting", "Service", "Service01", true});
    }
    // A document of one stock line at a location; returns its TranNo.
    long long line(int d, const char* item, db::Value in, db::Value out, DocFlags f = {}, db::Value location = 1)
    {
        const long long t = stock(day(d), item, in, out, {}, f);
        session().execute(db::Sql("UPDATE StockFlow SET LocationID = ? WHERE TranNo = ?", {location, t}));
        return t;
    }
    QStringList stored(const char* item)
    {
        return rows(open(db::Sql("SELECT Balance FROM StockFlow WHERE ItemCode = ? ORDER BY FlowId", {item})),
                    {"Balance"});
    }
    db::Status persist()
    {
        return reports::PersistRunningBalance(session().Krovconn, reports::RunningBalanceFor("PrintBins"), 1, 1);
    }
};

// ---- Stored running quantities ----------------------------------------------------------------

TEST_F(StockBatchRules, ThePassStoresEachItemsRunningQuantityOverEveryLocation)
{
    line(3, "A", 10.0, {});
    line(1, "B", {}, 4.0);
    line(5, "A", {}, 3.0, {}, 2);
    line(2, "A", 5.0, {});  // an earlier date walks first, whatever its FlowId
    line(4, "B", 1.0, {});
    const long long unposted = line(4, "A", 100.0, {}, DocFlags{.posted = false});
    const long long cancelled = line(4, "A", 100.0, {}, DocFlags{.cancelled = true});
    const long long exempt = line(4, "A", 100.0, {}, DocFlags{.invLedger = true});
    session().execute(db::Sql("UPDATE StockFlow SET Balance = 7 WHERE TranNo IN (?, ?, ?)", {unposted, cancelled, exempt}));
    ASSERT_TRUE(persist());
    // In FlowId order: 10 (2nd by date), 7 (3rd), 5 (1st), then the three left as they were.
    EXPECT_EQ(stored("A"), (QStringList{"15", "12", "5", "7", "7", "7"}));
    EXPECT_EQ(stored("B"), (QStringList{"-4", "-3"}));
    ASSERT_TRUE(persist());
    EXPECT_EQ(stored("A"), (QStringList{"15", "12", "5", "7", "7", "7"}));
}

TEST_F(StockBatchRules, ThePassIsWalkedAgainOnlyOnceAStockLineMayHaveChanged)
{
    const long long first = line(1, "A", 10.0, {});
    const long long second = line(3, "A", {}, 4.0);
    ASSERT_TRUE(persist());
    // A stored quantity the counts do not see: while it stays, no pass has walked.
    const auto mark = [&] { session().execute(db::Sql("UPDATE StockFlow SET Balance = 99 WHERE TranNo = ?", {first})); };
    const auto walked = [&] { return stored("A").value(0) != QLatin1String("99"); };
    const struct {
        const char* change;
        std::function<void()> make;
        bool walks;
    } cases[] = {
        {"nothing", [] {}, false},
        {"a line of another year", [&] { line(2, "A", 1.0, {}, DocFlags{.fy = 2}); }, false},
        {"a quantity changed",
         [&] { session().execute(db::Sql("UPDATE StockFlow SET StockOut = 5 WHERE TranNo = ?", {second})); }, true},
        {"a document no longer counted in stock",
         [&] { session().execute(db::Sql("UPDATE Transactions SET InvLedger = 1 WHERE TranNo = ?", {second})); }, true},
        {"a line added", [&] { line(2, "B", 1.0, {}); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        mark();
        c.make();
        ASSERT_TRUE(persist());
        EXPECT_EQ(walked(), c.walks);
    }
}

// ---- The bin cards' command -------------------------------------------------------------------

class BinRules : public StockBatchRules {
protected:
    db::Recordset command(const reports::BinChoice& c, const QDate& openingBefore,
                          const std::optional<reports::TrialPeriod>& printed)
    {
        db::Recordset rs;
        const db::Status s = reports::OpenMultiBins(session().Krovconn, c, openingBefore, printed, 1, 1, &rs);
        EXPECT_TRUE(s) << s.message().toStdString();
        return rs;
    }
    static QStringList lines(const db::Recordset& parents, const char* item)
    {
        db::Recordset p = parents.Clone();
        EXPECT_TRUE(p.TryFind(QStringLiteral("ItemCode = ?"), {item}));
        return rows(p.Chapter(QStringLiteral("ChildCmd")), {"StockIn", "StockOut", "Balance"});
    }
    // What the print hands its layout: each item's opening and closing and its lines.
    static QStringList printed(const db::Recordset& parents)
    {
        QStringList out = rows(parents, {"ItemCode", "OpBalance", "ClBalance"});
        for (int r = 0; r < parents.RecordCount(); ++r)
            out << lines(parents, parents.ValueAt(r, parents.FieldIndex(QStringLiteral("ItemCode"))).toString().toUtf8());
        return out;
    }
};

TEST_F(BinRules, EveryStockItemPrintsWithItsClosingAndServicesNever)
{
    line(1, "A", 10.0, {});
    line(2, "A", {}, 12.0);
    line(3, "S", 1.0, {});
    ASSERT_TRUE(persist());
    const db::Recordset year = command({}, day(0), std::nullopt);
    EXPECT_EQ(rows(year, {"ItemCode", "InvName", "OpBalance", "ClBalance"}),
              (QStringList{"A A   Item A 0 -2", "B B   Item B 0 0", "C C   Item C 0 0"}));
    EXPECT_EQ(lines(year, "A"), (QStringList{"10  10", " 12 -2"}));
    EXPECT_EQ(lines(year, "B"), QStringList{});
}

TEST_F(BinRules, APeriodOpensWithTheQuantityBeforeItAndClosesAtItsLastLine)
{
    line(1, "A", 10.0, {});
    line(5, "A", {}, 4.0);
    line(6, "A", {}, 1.0, {}, 99);  // no StockLocation row: not printed, but it counts
    line(1, "B", 3.0, {});
    ASSERT_TRUE(persist());
    const db::Recordset p = command({}, day(4), reports::TrialPeriod{day(4), day(9)});
    EXPECT_EQ(rows(p, {"ItemCode", "OpBalance", "ClBalance"}), (QStringList{"A 10 5", "B 3 3", "C 0 0"}));
    EXPECT_EQ(lines(p, "A"), QStringList{" 4 6"});
    EXPECT_EQ(lines(p, "B"), QStringList{});
}

TEST_F(BinRules, AnItemClosesAtItsLastCountedLineWhyeverThatLineDoesNotPrint)
{
    line(1, "B", 3.0, {});
    const struct {
        const char* why;
        std::function<long long()> add;  // the line that does not print; its document
        const char* closes;
    } cases[] = {
        {"no location row", [&] { return line(6, "B", {}, 1.0, {}, 99); }, "B 0 2"},
        {"no document type row", [&] { return line(6, "B", {}, 1.0, DocFlags{.type = 999}); }, "B 0 2"},
        {"a document without a date, the item's only line",
         [&] {
             const long long t = line(6, "C", 4.0, {}, {}, 99);
             session().execute(db::Sql("UPDATE Transactions SET TranDate = NULL WHERE TranNo = ?", {t}));
             return t;
         },
         "C 0 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const long long t = c.add();
        ASSERT_TRUE(persist());
        const QStringList closed = rows(command({}, day(0), std::nullopt), {"ItemCode", "OpBalance", "ClBalance"});
        EXPECT_TRUE(closed.contains(QString::fromLatin1(c.closes))) << closed.join(QLatin1Char('|')).toStdString();
        session().execute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {t}));
    }
}

TEST_F(BinRules, TheChoiceNarrowsTheItems)
{
    testrows::InsertItem(database(), "D", 1.0, true, "C1");
    session().execute(db::Sql("UPDATE StockLevel3 SET SubCatID = 'C1-02' WHERE ItemCode IN ('B', 'D')"));
    using Items = reports::BinChoice::Items;
    const struct {
        reports::BinChoice choice;
        QStringList items;
    } cases[] = {
        {{Items::Category, "C1"}, {"A", "B", "C", "D"}},
        {{Items::SubCategory, {}, "C1-02"}, {"B", "D"}},
        {{Items::Range, {}, {}, "B", "S"}, {"B", "C", "D"}},  // the service inside the range never
        {{Items::Range, {}, {}, "C", "A"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(command(c.choice, day(0), std::nullopt), {"ItemCode"}), c.items);
}

TEST_F(BinRules, AChoiceOfItemsReadsOnlyTheirLinesThroughTheItemsIndex)
{
    using Items = reports::BinChoice::Items;
    const std::optional<reports::TrialPeriod> period = reports::TrialPeriod{day(1), day(9)};
    for (const reports::BinChoice& c : {reports::BinChoice{Items::Range, {}, {}, "A", "B"},
                                        reports::BinChoice{Items::Category, "C1"},
                                        reports::BinChoice{Items::SubCategory, {}, "C1-02"}}) {
        for (const std::optional<reports::TrialPeriod>& printed : {std::optional<reports::TrialPeriod>(), period}) {
            for (const db::Sql& sql : {reports::MultiBinLinesSql(c, printed, 1, 1),
                                       reports::UnprintedBinLinesSql(c, printed, 1, 1),
                                       reports::StockRunningLinesSql(1, 1, reports::MultiBinChosenLines(c))}) {
                const std::string plan = reportstest::PlanOf(database(), sql);
                SCOPED_TRACE(plan);
                EXPECT_NE(plan.find("SEARCH StockFlow USING INDEX StockFlow_ItemLines (ItemCode=?"), std::string::npos);
                EXPECT_EQ(plan.find("Transactions_Date"), std::string::npos);
            }
        }
    }
}

TEST_F(BinRules, TheChosenItemsKeepTheirOpeningAndClosingWhateverTheOthersHold)
{
    line(1, "A", 10.0, {});
    line(5, "A", {}, 4.0);
    line(6, "A", {}, 1.0, {}, 99);  // not printed, but it closes the item
    line(1, "B", 3.0, {});
    line(7, "C", 2.0, {}, {}, 99);
    line(2, "C", 5.0, {});
    ASSERT_TRUE(persist());
    using Items = reports::BinChoice::Items;
    const db::Recordset p = command({Items::Range, {}, {}, "A", "A"}, day(4), reports::TrialPeriod{day(4), day(9)});
    EXPECT_EQ(rows(p, {"ItemCode", "OpBalance", "ClBalance"}), (QStringList{"A 10 5"}));
    EXPECT_EQ(lines(p, "A"), QStringList{" 4 6"});
    const db::Recordset year = command({Items::Range, {}, {}, "B", "C"}, day(0), std::nullopt);
    EXPECT_EQ(rows(year, {"ItemCode", "OpBalance", "ClBalance"}), (QStringList{"B 0 3", "C 0 7"}));
    EXPECT_EQ(lines(year, "C"), QStringList{"5  5"});
}

TEST_F(BinRules, AWalkOfTheChosenLinesPrintsWhatTheirStoredQuantitiesPrintTheLinesThatDoNotPrintClosingToo)
{
    line(1, "A", 10.0, {});
    line(5, "A", {}, 4.0);
    line(6, "A", {}, 1.0, {}, 99);                  // no location row: it closes A
    line(8, "B", 3.0, {}, DocFlags{.type = 999});   // no document type row: it closes B
    line(2, "B", 2.0, {});
    line(3, "C", {}, 6.0);
    // Quantities that are no walk's: the print's walk stands in for every one it reads.
    session().execute(db::Sql("UPDATE StockFlow SET Balance = 999"));
    using Items = reports::BinChoice::Items;
    const reports::BinChoice choices[] = {
        {}, {Items::Range, {}, {}, "A", "B"}, {Items::Category, "C1"}, {Items::Range, {}, {}, "C", "C"}};
    const reports::RunningBalanceInstance instance = reports::RunningBalanceFor("PrintBins");
    for (const std::optional<reports::TrialPeriod>& printedRange :
         {std::optional<reports::TrialPeriod>(), std::optional<reports::TrialPeriod>({day(4), day(9)})}) {
        for (const reports::BinChoice& c : choices) {
            SCOPED_TRACE(static_cast<int>(c.items));
            // Item C's lines all print: its card walks them on from its opening; A's and B's do not,
            // and their lines are walked.
            bool walked = false;
            reports::PassPace pace;
            pace.step = [&](reports::PassStep, int) { return walked = true; };
            reports::StaleBalances stale(session().Krovconn, instance, 1, 1, reports::MultiBinChosenLines(c), pace);
            db::Recordset fromWalk;
            ASSERT_TRUE(reports::OpenMultiBins(session().Krovconn, c, day(4), printedRange, 1, 1, &fromWalk, &stale));
            EXPECT_EQ(walked, c.codeFrom != QLatin1String("C"));
            const QStringList walkedPrint = printed(fromWalk);
            ASSERT_TRUE(persist());
            EXPECT_EQ(walkedPrint, printed(command(c, day(4), printedRange)));
            session().execute(db::Sql("UPDATE StockFlow SET Balance = 999"));
            session().execute(db::Sql("DELETE FROM BalanceRuns"));  // the next pass walks again
        }
    }
}

// ---- Item-wise profit -------------------------------------------------------------------------

class ProfitRules : public StockBatchRules {
public:
    void execute(const db::Sql& statement) { session().execute(statement); }
    // A sale document (31, 32 or 35) of one line for a customer.
    long long sale(int type, const char* item, db::Value quantity, db::Value value, long long party = 12001001,
                   DocFlags f = {})
    {
        f.type = type;
        const long long t = doc(day(2), {}, f);
        session().execute(db::Sql("UPDATE Transactions SET PartyCode2 = ?, EmpID = 3 WHERE TranNo = ?", {party, t}));
        testrows::InsertStockLine(database(), static_cast<int>(t), item, type == 35 ? quantity : db::Value(),
                                  type == 35 ? db::Value() : quantity, value);
        return t;
    }
    reports::ItemProfitFilter filter() const
    {
        reports::ItemProfitFilter f;
        f.companyId = 1;
        f.fyId = 1;
        return f;
    }
};

TEST_F(ProfitRules, TheRowsOfEachCase)
{
    const struct {
        const char* what;
        std::function<void(ProfitRules&)> lines;
        std::function<void(reports::ItemProfitFilter&)> narrow;
        QStringList rows;  // code, quantity, value, cost, profit
    } cases[] = {
        {"sold less returned at the unit cost",
         [](ProfitRules& t) {
             t.sale(31, "A", 10.0, 250.0);
             t.sale(35, "A", 2.0, 50.0);
         },
         {}, {"A 8 200 120 80"}},
        {"sold and returned alike", [](ProfitRules& t) {
             t.sale(32, "A", 2.0, 40.0);
             t.sale(35, "A", 2.0, 50.0);
         }, {}, {}},
        {"more returned than sold", [](ProfitRules& t) {
             t.sale(31, "A", 1.0, 20.0);
             t.sale(35, "A", 3.0, 60.0);
         }, {}, {"A -2 -40 -30 -10"}},
        {"unposted and cancelled nowhere, InvLedger Yes counted",
         [](ProfitRules& t) {
             t.sale(31, "A", 5.0, 100.0, 12001001, DocFlags{.posted = false});
             t.sale(31, "A", 5.0, 100.0, 12001001, DocFlags{.cancelled = true});
             t.sale(31, "A", 1.0, 30.0, 12001001, DocFlags{.invLedger = true});
             t.sale(31, "A", 1.0, 30.0, 12001001, DocFlags{.fy = 2});
         },
         {}, {"A 1 30 15 15"}},
        {"a manual cost of 0 and an empty cost make the value profit",
         [](ProfitRules& t) {
             t.execute(db::Sql("UPDATE StockLevel3 SET ValuationCost2 = 0 WHERE ItemCode = 'B'"));
             t.execute(db::Sql("UPDATE StockLevel3 SET ValuationCost2 = NULL WHERE ItemCode = 'C'"));
             t.sale(31, "B", 4.0, 100.0);
             t.sale(31, "C", 1.0, 9.0);
         },
         {}, {"B 4 100 0 100", "C 1 9 0 9"}},
        {"the customer filter on PartyCode2",
         [](ProfitRules& t) {
             t.sale(31, "A", 1.0, 20.0, 12001001);
             t.sale(31, "A", 7.0, 70.0, 12001002);
         },
         [](reports::ItemProfitFilter& f) { f.customer = 12001002; }, {"A 7 70 105 -35"}},
        {"services never", [](ProfitRules& t) { t.sale(31, "S", 1.0, 50.0); }, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session().execute(db::Sql("DELETE FROM Transactions WHERE TranType IN (31, 32, 35)"));
        session().execute(db::Sql("UPDATE StockLevel3 SET ValuationCost2 = 15"));
        c.lines(*this);
        reports::ItemProfitFilter f = filter();
        if (c.narrow)
            c.narrow(f);
        const db::Recordset view = open(reports::ItemProfitSql(f));
        EXPECT_EQ(rows(view, {"ItemCode", "QtySold", "SaleValue", "TtlCost", "Profit"}), c.rows);
    }
}

TEST_F(ProfitRules, ThePrintListsEverySubCategoryWithTheItemsSoldAndTheTotalsAddUp)
{
    sale(31, "A", 10.0, 250.0);
    sale(31, "B", 1.0, 20.0);
    db::Recordset print = open(reports::ItemProfitsShapeSql(filter()));
    EXPECT_EQ(rows(print, {"SubCatID", "SCat"}), (QStringList{"C1-02 Hardware - Paint", "C1-01 Hardware - Tools"}));
    ASSERT_TRUE(print.TryMoveFirst());
    EXPECT_EQ(print.Chapter(QStringLiteral("level3")).RecordCount(), 0);
    ASSERT_TRUE(print.TryMoveNext());
    EXPECT_EQ(rows(print.Chapter(QStringLiteral("level3")), {"ItemCode"}), (QStringList{"A", "B"}));
    const reports::ItemProfitTotals t = reports::SumItemProfits(open(reports::ItemProfitSql(filter())));
    EXPECT_DOUBLE_EQ(t.cost, 165);
    EXPECT_DOUBLE_EQ(t.sales, 270);
    EXPECT_DOUBLE_EQ(t.profit, 105);
}

// The view read in two selects, the first items through their own lines' index and the rest
// after them: together, in their order, the rows of the one select, under the filters.
TEST_F(ProfitRules, TheFirstItemsAndTheRestAreTheViewInItsOrder)
{
    sale(31, "A", 10.0, 250.0);
    sale(35, "A", 1.0, 25.0, 12001002);
    sale(32, "B", 2.0, 40.0, 12001002);
    sale(31, "C", 3.0, 30.0);
    sale(31, "S", 1.0, 50.0);
    std::optional<reports::ItemProfitSplit> split;
    ASSERT_TRUE(reports::SplitItemProfit(filter(), 40, 100000, session().Krovconn, &split));
    EXPECT_FALSE(split);  // every item among the first ones
    const std::vector<std::pair<const char*, std::function<void(reports::ItemProfitFilter&)>>> narrowed{
        {"every item", {}},
        {"a customer", [](reports::ItemProfitFilter& f) { f.customer = 12001002; }},
        {"an employee and a period",
         [this](reports::ItemProfitFilter& f) {
             f.employee = 3;
             f.period = true;
             f.from = day(1);
             f.to = day(3);
         }},
    };
    for (const int items : {1, 2}) {
        for (const auto& [what, narrow] : narrowed) {
            SCOPED_TRACE(std::to_string(items) + " items, " + what);
            reports::ItemProfitFilter f = filter();
            if (narrow)
                narrow(f);
            ASSERT_TRUE(reports::SplitItemProfit(f, items, 100000, session().Krovconn, &split));
            ASSERT_TRUE(split);
            EXPECT_EQ(split->firstItems.through, QString::fromLatin1(items == 1 ? "A" : "B"));
            EXPECT_EQ(split->rest.after, split->firstItems.through);
            db::Recordset first = open(reports::ItemProfitSql(split->firstItems));
            db::Recordset rest = open(reports::ItemProfitSql(split->rest));
            ASSERT_TRUE(first.TryAppendRows(rest));
            const db::Recordset whole = open(reports::ItemProfitSql(f));
            EXPECT_GT(whole.RecordCount(), 0);
            EXPECT_EQ(reportstest::DifferenceOf(first, whole), "");
            EXPECT_NE(reportstest::PlanOf(database(), reports::ItemProfitSql(split->firstItems))
                          .find("SEARCH StockFlow USING COVERING INDEX StockFlow_ItemLines (ItemCode<?)"),
                      std::string::npos);
            EXPECT_EQ(reportstest::PlanOf(database(), reports::ItemProfitSql(split->rest)).find("StockFlow_ItemLines"),
                      std::string::npos);
        }
    }
}

TEST(ItemProfitChecks, FiveChecksInOrderWithTheirPrintWording)
{
    reports::ItemProfitChoices all;
    all.itemBoxes.selectCategory = all.itemBoxes.subTicked = all.brandTicked = all.customerTicked = all.employeeTicked = true;
    const auto texts = [](const reports::ItemProfitChoices& c, bool print) {
        QStringList out;
        for (const reports::ProfitCheck& k : reports::ItemProfitChecks(c, print))
            if (k.failing)
                out << k.title + QStringLiteral(": ") + k.text;
        return out;
    };
    EXPECT_EQ(texts(all, false),
              (QStringList{"Select Sub Inventory Category: Select sub inventory category to view analysis.",
                           "Select Brand Name: Select brand name to view analysis.",
                           "Invalid Party: Select a valid party to view analysis",
                           "Invalid Employee: Select a valid employee to view analysis"}));
    all.itemBoxes.subTicked = false;
    EXPECT_EQ(texts(all, true),
              (QStringList{"Select Category: Select an inventory category to view analysis.",
                           "Select Brand Name: Select brand name to print analysis.",
                           "Invalid Party: Select a valid party to print analysis",
                           "Invalid Employee: Select a valid employee to print analysis"}));
    reports::ItemProfitChoices none;
    none.itemBoxes.subTicked = true;  // ignored with "All Inventory Items"
    EXPECT_EQ(texts(none, true), QStringList{});
}

// ---- Order tracking ---------------------------------------------------------------------------

class TrackingRules : public StockBatchRules {
public:
    // A document of the type with its reference (D1 or D2), party and lines (item, quantity).
    long long order(int type, const char* ref, long long party, std::initializer_list<std::pair<const char*, double>> lines,
                    DocFlags f = {}, const char* refColumn = "D1")
    {
        f.type = type;
        const long long t = doc(day(3), {}, f);
        session().execute(db::Sql(QStringLiteral("UPDATE Transactions SET %1 = ?, PartyCode2 = ?, Text1 = ? WHERE "
                                                 "TranNo = ?")
                                      .arg(QLatin1String(refColumn)),
                                  {ref, party, QStringLiteral("Party %1").arg(party), t}));
        int serial = 0;
        const bool in = type == 92 || (type >= 20 && type <= 22);
        for (const auto& [item, q] : lines)
            testrows::Insert(database(), "StockFlow", {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "StockOut"},
                             {t, ++serial, item, item, in ? db::Value(q) : db::Value(), in ? db::Value() : db::Value(q)});
        return t;
    }
    QStringList lines(const reports::TrackingSide& side, const reports::TrackingFilter& f = {})
    {
        reports::TrackingFilter g = f;
        g.companyId = 1;
        g.fyId = 1;
        return rows(open(reports::OrderLinesSql(side, g)),
                    {side.reference, "Serial", "ItemCode", "Text1", "QtyOrder", "QtyOut", "Bal"});
    }
};

TEST_F(TrackingRules, SaleOrderLinesWithWhatSuppliedThem)
{
    const auto& sale = reports::SaleTrackingSide();
    const struct {
        const char* what;
        std::function<void(TrackingRules&)> docs;
        QStringList lines;
    } cases[] = {
        {"nothing supplied, party names order the lines, party 0 never",
         [](TrackingRules& t) {
             t.order(93, "PO-9", 12001002, {{"A", 5}});
             t.order(93, "PO-1", 12001001, {{"B", 3}, {"A", 2}});
             t.order(93, "PO-0", 0, {{"A", 1}});
             t.order(93, "PO-U", 12001001, {{"A", 1}}, DocFlags{.posted = false});
         },
         {"PO-1 1 B Party 12001001 3 0 3", "PO-1 2 A Party 12001001 2 0 2", "PO-9 1 A Party 12001002 5 0 5"}},
        {"over-supplied; of a challan and its invoice only the one counted in stock",
         [](TrackingRules& t) {
             t.order(93, "PO-1", 12001001, {{"A", 5}});
             t.order(94, "PO-1", 12001001, {{"A", 7}});
             t.order(31, "PO-1", 12001001, {{"A", 7}}, DocFlags{.invLedger = true});
         },
         {"PO-1 1 A Party 12001001 5 7 -2"}},
        {"another party, year, reference, unposted or cancelled supply never",
         [](TrackingRules& t) {
             t.order(93, "PO-1", 12001001, {{"A", 5}});
             t.order(31, "PO-1", 12001002, {{"A", 1}});
             t.order(31, "PO-1", 12001001, {{"A", 1}}, DocFlags{.fy = 2});
             t.order(31, "PO-2", 12001001, {{"A", 1}});
             t.order(32, "PO-1", 12001001, {{"A", 1}}, DocFlags{.posted = false});
             t.order(30, "PO-1", 12001001, {{"A", 1}}, DocFlags{.cancelled = true});
             t.order(35, "PO-1", 12001001, {{"A", 1}});
             t.order(31, "PO-1", 12001001, {{"B", 1}});
         },
         {"PO-1 1 A Party 12001001 5 0 5"}},
        {"an item on two lines shows the whole supplied quantity on both; a quote in the reference",
         [](TrackingRules& t) {
             t.order(93, "O'Neil 4", 12001001, {{"A", 2}, {"A", 3}});
             t.order(30, "O'Neil 4", 12001001, {{"A", 1}});
             t.order(32, "O'Neil 4", 12001001, {{"A", 2}});
         },
         {"O'Neil 4 1 A Party 12001001 2 3 -1", "O'Neil 4 2 A Party 12001001 3 3 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session().execute(db::Sql("DELETE FROM Transactions WHERE TranType IN (30, 31, 32, 35, 93, 94)"));
        c.docs(*this);
        EXPECT_EQ(lines(sale), c.lines);
    }
}

TEST_F(TrackingRules, TheFiltersNarrowBothTheLinesAndTheSupplies)
{
    const auto& sale = reports::SaleTrackingSide();
    order(93, "O'Neil 4", 12001001, {{"A", 5}, {"B", 1}});
    order(93, "PO-2", 12001002, {{"A", 5}});
    order(31, "O'Neil 4", 12001001, {{"A", 4}});
    order(30, "O'Neil 4", 12001001, {{"A", 1}});
    EXPECT_EQ(lines(sale, {.party = 12001001, .order = QStringLiteral("O'Neil 4"), .item = QStringLiteral("A")}),
              QStringList{"O'Neil 4 1 A Party 12001001 5 5 0"});
    EXPECT_EQ(lines(sale, {.item = QStringLiteral("%")}), QStringList{});
    EXPECT_EQ(rows(open(reports::SupplyLinesSql(sale, QStringLiteral("O'Neil 4"), 12001001, QStringLiteral("A"), 1, 1)),
                   {"TranType", "StockOut"}),
              (QStringList{"31 4", "30 1"}));
}

TEST_F(TrackingRules, APurchaseBillCountsForTheOrderItsD2Names)
{
    const auto& purchase = reports::PurchaseTrackingSide();
    const long long po = order(92, "", 21001001, {{"A", 10}});
    session().execute(db::Sql("UPDATE Transactions SET DocNo = 12 WHERE TranNo = ?", {po}));
    order(21, "12", 21001001, {{"A", 4}}, {}, "D2");
    order(22, "12", 21001001, {{"A", 1}}, {}, "D1");   // its D1 names nothing here
    order(20, "120", 21001001, {{"A", 1}}, {}, "D2");
    EXPECT_EQ(lines(purchase), QStringList{"12 1 A Party 21001001 10 4 6"});
    EXPECT_EQ(rows(open(reports::OrderListSql(purchase, 1, 1)), {"docno", "PODesc"}),
              QStringList{QStringLiteral("12 12  (Dated %1) Party 21001001").arg(day(3).toString(QStringLiteral("dd-MM-yyyy")))});
}

TEST_F(TrackingRules, ASplitListGivesTheLinesOfTheOneSelectInItsOrder)
{
    // Three parties' orders, one name typed in two cases, an order ticked off by its state, and
    // supplies of orders on both sides of every split.
    for (const auto* side : {&reports::SaleTrackingSide(), &reports::PurchaseTrackingSide()}) {
        SCOPED_TRACE(side->window);
        session().execute(db::Sql("DELETE FROM Transactions"));
        const bool purchase = side->purchase;
        const int supply = purchase ? 21 : 31;
        const char* supplyRef = purchase ? "D2" : "D1";
        const struct {
            const char* ref;
            long long party;
            const char* name;
        } orders[] = {{"7", 12001003, "Carter"}, {"3", 12001001, "abbot"}, {"10", 12001001, "Abbot"},
                      {"2", 12001002, "Baker"},  {"5", 12001003, "Carter"}, {"8", 12001002, "Baker"}};
        for (const auto& o : orders) {
            const long long t = order(side->orderType, o.ref, o.party, {{"A", 5}, {"B", 2}});
            session().execute(db::Sql("UPDATE Transactions SET DocNo = ?, Text1 = ? WHERE TranNo = ?",
                                      {QString::fromLatin1(o.ref).toLongLong(), o.name, t}));
            order(supply, o.ref, o.party, {{"A", 1}}, {}, supplyRef);
        }
        order(side->orderType, "9", 12001002, {{"A", 1}}, DocFlags{.cancelled = true});
        for (const reports::TrackingFilter& f :
             {reports::TrackingFilter{}, reports::TrackingFilter{.party = 12001002},
              reports::TrackingFilter{.item = QStringLiteral("A")}}) {
            for (const int first : {1, 2, 4}) {
                reports::TrackingFilter g = f;
                g.companyId = 1;
                g.fyId = 1;
                std::optional<reports::TrackingSplit> split;
                ASSERT_TRUE(reports::SplitOrderLines(*side, g, first, 1000, session().Krovconn, &split));
                ASSERT_TRUE(split || (f.party && first >= 2));  // two orders of that party
                if (!split)
                    continue;
                db::Recordset lines = open(reports::OrderLinesSql(*side, split->firstOrders));
                EXPECT_LE(lines.RecordCount(), 2 * first + 2);
                db::Recordset rest = open(reports::OrderLinesSql(*side, split->rest));
                ASSERT_TRUE(lines.TryAppendRows(rest));
                EXPECT_EQ(reportstest::DifferenceOf(lines, open(reports::OrderLinesSql(*side, g))), "");
            }
        }
    }
}

TEST_F(TrackingRules, NoSplitForOneOrderOrAnOrderWithoutPartyName)
{
    const auto& sale = reports::SaleTrackingSide();
    order(93, "PO-1", 12001001, {{"A", 5}});
    order(93, "PO-2", 12001002, {{"A", 5}});
    std::optional<reports::TrackingSplit> split;
    ASSERT_TRUE(reports::SplitOrderLines(sale, {.companyId = 1, .fyId = 1}, 1, 1000, session().Krovconn, &split));
    EXPECT_TRUE(split);
    ASSERT_TRUE(reports::SplitOrderLines(sale, {.order = QStringLiteral("PO-1"), .companyId = 1, .fyId = 1}, 1, 1000,
                                         session().Krovconn, &split));
    EXPECT_FALSE(split);
    session().execute(db::Sql("UPDATE Transactions SET Text1 = NULL WHERE D1 = 'PO-2'"));
    ASSERT_TRUE(reports::SplitOrderLines(sale, {.companyId = 1, .fyId = 1}, 1, 1000, session().Krovconn, &split));
    EXPECT_FALSE(split);
}

TEST_F(TrackingRules, TheSuppliesAreFoundThroughTheirReference)
{
    for (const auto* side : {&reports::SaleTrackingSide(), &reports::PurchaseTrackingSide()}) {
        const std::string index = side->purchase ? "Transactions_D2" : "Transactions_D1";
        for (const db::Sql& sql : {reports::OrderLinesSql(*side, {.companyId = 1, .fyId = 1}),
                                   reports::SupplyLinesSql(*side, QStringLiteral("12"), 12001001, QStringLiteral("A"), 1, 1)}) {
            const std::string plan = reportstest::PlanOf(database(), sql);
            EXPECT_NE(plan.find("USING INDEX " + index), std::string::npos) << plan;
        }
    }
}

TEST(TrackingChecks, PartyOrderItemInThatOrder)
{
    const reports::TrackingChoices all{true, false, true, false, true, false};
    QStringList texts;
    for (const reports::TrackingCheck& c : reports::TrackingChecks(reports::PurchaseTrackingSide(), all))
        if (c.failing)
            texts << c.title + QStringLiteral(": ") + c.text;
    EXPECT_EQ(texts, (QStringList{"Invalid Party: Select a valid party to view report",
                                  "Select Purchase Order: Select correct Purchase Order No.",
                                  "Invalid Item: Select a valid item to view report"}));
}

} // namespace
