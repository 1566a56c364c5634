// The weighted-average cost run over a small fixture, the period texts it accepts, and a run
// that is not made again while nothing it reads has changed.
#include "app/ItemCosting.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include "app/SessionRules.h"

#include "documents/DocumentSteps.h"
#include "documents/WriteDocument.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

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

// ---- A run not made again ---------------------------------------------------------------------

namespace {

documents::ChildRow CostLine(const char* item, db::Value in, db::Value out, db::Value value)
{
    return {0, {item, in, out, value}};
}

// Receipts of A and B saved through the posting writer, a sale of A, an item costed by hand and
// one without receipts; a document of another company and of another year.
class CostRuns : public testsupport::RulesTest {
public:
    void SetUp() override
    {
        RulesTest::SetUp();
        db = session().database();
        ds = documents::DocumentSessionOf(session());
        day = session().FYStart.addDays(5);
        InsertItem(db, "A", 50);
        InsertItem(db, "B", 40);
        InsertItem(db, "M", 77, false);
        InsertItem(db, "E", 5);
        purchase = save(0, 21, day, {CostLine("A", 10, {}, 1000), CostLine("B", 4, {}, 90.5), CostLine("M", 2, {}, 10)});
        save(0, 31, day, {CostLine("A", {}, 3, 600)});
        documents::DocumentSession other = ds;
        other.CompanyID = 2;
        otherCompany = save(0, 21, day, {CostLine("A", 10, {}, 9)}, other);
        other = ds;
        other.FYID = 2;
        otherYear = save(0, 21, day, {CostLine("A", 10, {}, 9)}, other);
    }

    std::int32_t save(std::int32_t tranNo, int type, const QDate& date, std::vector<documents::ChildRow> lines,
                      const documents::DocumentSession& as, bool cancelled = false)
    {
        documents::Document d;
        d.tranType = type;
        d.tranNo = tranNo;
        d.checkSerial = false;
        d.header = {{"TranType", type}, {"TranDate", date}, {"Posted", 1}, {"Cancel", cancelled ? 1 : 0},
                    {"InvLedger", 0}};
        documents::ChildRows stock = documents::StockLines({"ItemCode", "StockIn", "StockOut", "ItemValue"});
        stock.rows = std::move(lines);
        d.children.push_back(std::move(stock));
        const documents::SaveResult r = documents::WriteDocument(d, as, db);
        EXPECT_TRUE(r.saved()) << r.status.message().toStdString();
        return r.TranNo;
    }
    std::int32_t save(std::int32_t tranNo, int type, const QDate& date, std::vector<documents::ChildRow> lines,
                      bool cancelled = false)
    {
        return save(tranNo, type, date, std::move(lines), ds, cancelled);
    }
    void exec(const char* sql, db::Params values = {}) { session().execute(db::Sql(sql, std::move(values))); }

    // A run of the year's costs; whether it costed.
    bool cost()
    {
        bool costed = false;
        EXPECT_TRUE(app::RunWeightedAverageCosting(session().Krovconn, ds.CompanyID, ds.FYID, session().CostStartDate,
                                                   session().CostEndDate, nullptr, &costed));
        return costed;
    }
    // Every item's cost as the catalogue holds it.
    std::map<QString, double> costs()
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT ItemCode, ValuationCost2 FROM StockLevel3 ORDER BY ItemCode"), db);
        std::map<QString, double> out;
        for (int i = 0; i < rs.RecordCount(); ++i)
            out[rs.ValueAt(i, 0).toString()] = rs.ValueAt(i, 1).toDouble();
        return out;
    }
    // The costs a costing of the year made afresh writes over the catalogue as it stands.
    std::map<QString, double> freshCosts()
    {
        const QList<app::CostBound> bounds{*app::ParseCostCondition(session().CostStartDate),
                                           *app::ParseCostCondition(session().CostEndDate)};
        EXPECT_TRUE(app::WriteWeightedCosts(session().Krovconn, app::WeightedCostsSql(ds.CompanyID, ds.FYID, bounds),
                                            app::WeightedCostColumn::Closing));
        return costs();
    }

    std::shared_ptr<db::Database> db;
    documents::DocumentSession ds;
    QDate day;
    std::int32_t purchase = 0, otherCompany = 0, otherYear = 0;
};

struct CostChange {
    const char* name;
    bool costsAgain;
    void (*change)(CostRuns&);
};

void PrintTo(const CostChange& c, std::ostream* os) { *os << c.name; }

class CostChanges : public CostRuns, public ::testing::WithParamInterface<CostChange> {};

const CostChange kCostChanges[] = {
    {"LineInserted", true, [](CostRuns& t) { InsertStockLine(t.db, t.purchase, "A", 10, nullptr, 3000); }},
    {"LineQuantityChanged", true,
     [](CostRuns& t) { t.exec("UPDATE StockFlow SET StockIn = 20 WHERE TranNo = ? AND ItemCode = 'A'", {t.purchase}); }},
    {"LineValueChanged", true,
     [](CostRuns& t) { t.exec("UPDATE StockFlow SET ItemValue = 70 WHERE TranNo = ? AND ItemCode = 'B'", {t.purchase}); }},
    {"LineItemChanged", true,
     [](CostRuns& t) { t.exec("UPDATE StockFlow SET ItemCode = 'E' WHERE TranNo = ? AND ItemCode = 'B'", {t.purchase}); }},
    {"LineDeleted", true,
     [](CostRuns& t) { t.exec("Delete * from StockFlow where TranNo = ? AND ItemCode = 'A'", {t.purchase}); }},
    {"DocumentSaved", true, [](CostRuns& t) { t.save(0, 45, t.day, {CostLine("B", 6, {}, 30)}); }},
    {"DocumentRewritten", true,
     [](CostRuns& t) { t.save(t.purchase, 21, t.day, {CostLine("A", 5, {}, 250), CostLine("B", 4, {}, 90.5)}); }},
    {"DocumentCancelled", true,
     [](CostRuns& t) {
         t.save(t.purchase, 21, t.day, {CostLine("A", 10, {}, 1000), CostLine("B", 4, {}, 90.5)}, true);
     }},
    {"DocumentDeleted", true,
     [](CostRuns& t) {
         bool found = false;
         EXPECT_TRUE(documents::DeleteStoredDocument(t.purchase, 21, t.ds, &found, t.db));
         EXPECT_TRUE(found);
     }},
    {"DocumentUnposted", true,
     [](CostRuns& t) { t.exec("UPDATE Transactions SET Posted = No WHERE TranNo = ?", {t.purchase}); }},
    {"DocumentMovedOutOfThePeriod", true,
     [](CostRuns& t) { t.exec("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?", {t.ds.FYEnd.addDays(3), t.purchase}); }},
    {"DocumentMovedFromAnotherCompany", true,
     [](CostRuns& t) { t.exec("UPDATE Transactions SET CompanyID = 1 WHERE TranNo = ?", {t.otherCompany}); }},
    {"SaleSaved", true, [](CostRuns& t) { t.save(0, 31, t.day, {CostLine("B", {}, 1, 80)}); }},
    {"CostTypedOnAnItem", true, [](CostRuns& t) { t.exec("UPDATE StockLevel3 SET ValuationCost2 = 1 WHERE ItemCode = 'A'"); }},
    {"MethodChanged", true, [](CostRuns& t) { t.exec("UPDATE StockLevel3 SET ValuationType = Yes WHERE ItemCode = 'M'"); }},
    {"ItemMadeAService", true, [](CostRuns& t) { t.exec("UPDATE StockLevel3 SET CatID = 'Service' WHERE ItemCode = 'B'"); }},
    {"ItemAdded", true, [](CostRuns& t) { InsertItem(t.db, "F", 3); }},
    {"ItemDeletedAndAddedAgain", true,
     [](CostRuns& t) {
         t.exec("Delete * from StockLevel3 where ItemCode = 'A'");
         InsertItem(t.db, "A", 8);
     }},
    // Nothing the costing reads.
    {"AnotherCompanysLineChanged", false,
     [](CostRuns& t) { t.exec("UPDATE StockFlow SET ItemValue = 1 WHERE TranNo = ?", {t.otherCompany}); }},
    {"AnotherYearsDocumentDeleted", false,
     [](CostRuns& t) { t.exec("Delete * from Transactions where TranNo = ?", {t.otherYear}); }},
    {"LineNarrationChanged", false,
     [](CostRuns& t) { t.exec("UPDATE StockFlow SET ItemName = 'Another name' WHERE TranNo = ?", {t.purchase}); }},
    {"DocumentTextChanged", false,
     [](CostRuns& t) { t.exec("UPDATE Transactions SET Text1 = 'note' WHERE TranNo = ?", {t.purchase}); }},
    {"ItemRenamed", false, [](CostRuns& t) { t.exec("UPDATE StockLevel3 SET ItemName = 'x' WHERE ItemCode = 'A'"); }},
    {"CostWrittenUnchanged", false,
     [](CostRuns& t) { t.exec("UPDATE StockLevel3 SET ValuationCost2 = ValuationCost2, CatID = CatID"); }},
};

} // namespace

TEST_F(CostRuns, ASecondRunWithNothingChangedDoesNotCostAgain)
{
    EXPECT_TRUE(cost());
    const std::map<QString, double> first = costs();
    EXPECT_DOUBLE_EQ(first.at("A"), 100.0);
    EXPECT_DOUBLE_EQ(first.at("B"), 22.625);
    EXPECT_FALSE(cost());
    EXPECT_FALSE(cost());
    EXPECT_EQ(costs(), first);
    EXPECT_EQ(freshCosts(), first);
    EXPECT_EQ(Scalar(db, db::Sql("SELECT Count(*) FROM CostRuns WHERE CostColumn = 2 AND CompanyID = ? AND FYID = ?",
                                 {ds.CompanyID, ds.FYID}))
                  .toLongLong(),
              1);

    // Another period, company or year is another run, and the year's is then made again.
    session().CostEndDate = app::CostEndDateText(day.addDays(-1));
    EXPECT_TRUE(cost());
    EXPECT_FALSE(cost());
    session().CostEndDate = app::CostEndDateText(ds.FYEnd);
    EXPECT_TRUE(cost());
    EXPECT_EQ(costs(), first);
    for (const auto& [company, year] : {std::pair{2, 1}, std::pair{1, 2}}) {
        bool costed = false;
        ASSERT_TRUE(app::RunWeightedAverageCosting(session().Krovconn, company, year, session().CostStartDate,
                                                   session().CostEndDate, nullptr, &costed));
        EXPECT_TRUE(costed);
        EXPECT_DOUBLE_EQ(costs().at("A"), 0.9);
        EXPECT_TRUE(cost());
        EXPECT_EQ(costs(), first);
    }

    // The opening costs are a column of their own: its runs and the other column's leave each
    // other made, and a cost typed into one column makes only that one's run again.
    const QList<app::CostBound> opening{app::CostBound{QStringLiteral("<="), day}};
    const auto openingCosted = [&] {
        bool costed = false;
        EXPECT_TRUE(app::CostItems(session().Krovconn, ds.CompanyID, ds.FYID, opening,
                                   app::WeightedCostColumn::Opening, nullptr, &costed));
        return costed;
    };
    EXPECT_TRUE(openingCosted());
    EXPECT_FALSE(cost());
    EXPECT_FALSE(openingCosted());
    exec("UPDATE StockLevel3 SET ValuationCost1 = 7 WHERE ItemCode = 'A'");
    EXPECT_FALSE(cost());
    EXPECT_TRUE(openingCosted());
    exec("UPDATE StockLevel3 SET ValuationCost2 = 7 WHERE ItemCode = 'A'");
    EXPECT_FALSE(openingCosted());
    EXPECT_TRUE(cost());
    EXPECT_EQ(costs(), first);
}

TEST_P(CostChanges, MakeTheNextRunCostAgainToTheFiguresOfAFreshCosting)
{
    ASSERT_TRUE(cost());
    ASSERT_FALSE(cost());
    GetParam().change(*this);
    EXPECT_EQ(cost(), GetParam().costsAgain);
    const std::map<QString, double> after = costs();
    EXPECT_EQ(freshCosts(), after);
    EXPECT_FALSE(cost());
}

INSTANTIATE_TEST_SUITE_P(EveryWritePath, CostChanges, ::testing::ValuesIn(kCostChanges),
                         [](const ::testing::TestParamInfo<CostChange>& info) { return std::string(info.param.name); });
