// The rules of the item sales and purchases summaries on a fresh database: the check order of
// each button, the rows of the view under the filters, the three levels of the print command,
// and the total with its text.
#include "ItemReportRows.h"

#include "reports/rules/ItemReportRules.h"

#include "support/Rows.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using reports::ItemReportButton;
using reports::ItemReportFilter;

constexpr long long kItemCustomer = 12001002;
constexpr long long kItemOtherCustomer = 12001003;
constexpr long long kItemGoneCustomer = 12001099;  // no account
constexpr long long kItemVendor = 21001003;
constexpr long long kItemOtherVendor = 21002001;
constexpr long long kItemGoneVendor = 29009001;  // no account

class ItemReportRules : public reportstest::ReportRulesTest {
protected:
    void SetUp() override
    {
        ReportRulesTest::SetUp();
        reportstest::InsertItemCatalogue(database(), {{"A1", "C1", "C1-01"}, {"A2", "C1", "C1-02"},
                                                      {"R1", "C1", "C1-01"}, {"SV1", "Service", "Service01"}});
        const long long e1 = testrows::Insert(database(), "Employees", {"EmpName", "Department"}, {"Asad", "O'Brien's"});
        employee = e1;
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Region1ID", "SectorID"},
                         {kItemCustomer, "Customer Two", 120, 12001, 1, 1});
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "Region1ID", "SectorID"},
                         {kItemOtherCustomer, "Customer Three", 120, 12002, 2, 2});
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {kItemVendor, "Vendor Three", 210, 21001});
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {kItemOtherVendor, "Vendor Other", 210, 21002});

        line(31, 1, kItemCustomer, "A1", 100, 10, e1);
        line(32, 2, kItemCustomer, "A1", 1, 20);
        line(35, 3, kItemCustomer, "R1", 2, 5);  // a return of a non-tax invoice, nothing sold
        line(31, 4, kItemOtherCustomer, "SV1", 1, 100);
        line(31, 5, kItemGoneCustomer, "A2", 3, 7);
        line(21, 6, kItemVendor, "A2", 4, 6);
        line(22, 7, kItemGoneVendor, "A2", 1, 8);
        line(22, 8, kItemOtherVendor, "A1", 2, 9);
        line(25, 9, kItemOtherVendor, "A1", 1, 9);
        // Never counted: not posted, cancelled, another company or year.
        line(31, 1, kItemCustomer, "A1", 1, 1, {}, DocFlags{.posted = false});
        line(31, 1, kItemCustomer, "A1", 1, 1, {}, DocFlags{.cancelled = true});
        line(21, 1, kItemVendor, "A2", 1, 1, {}, DocFlags{.company = 2});
        line(21, 1, kItemVendor, "A2", 1, 1, {}, DocFlags{.fy = 2});
    }
    using DocFlags = reportstest::DocFlags;

    // A document of one stock line on day d, numbered d.
    void line(int type, int d, long long party, const char* item, double quantity, double rate, db::Value emp = {},
              DocFlags f = {})
    {
        reportstest::InsertItemLine(database(), day(d), type, d, party, item, quantity, rate, emp, f);
    }
    // Each row: its code, quantity, amount and the three rates.
    QStringList rows(const ItemReportFilter& f)
    {
        const db::Recordset rs = open(reports::ItemReportSql(f));
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList cells{rs.ValueAt(r, rs.FieldIndex(QStringLiteral("ItemCode"))).toString()};
            for (const char* field : {"Quantity", "ItemValues", "MinRate", "MaxRate", "AvgRate"})
                cells << QString::number(rs.ValueAt(r, rs.FieldIndex(QString::fromLatin1(field))).toDouble());
            out << cells.join(' ');
        }
        return out;
    }
    ItemReportFilter base(bool sale) const { return {.sale = sale, .companyId = 1, .fyId = 1}; }

    long long employee = 0;
};

TEST(ItemReportChecks, EachButtonChecksItsBoxesInOrder)
{
    struct Case {
        bool sale;
        ItemReportButton button;
        QList<int> order;
    };
    const Case cases[] = {
        {true, ItemReportButton::Display, {8, 9, 2, 0, 6, 7, 4, 5, 1}},
        {true, ItemReportButton::Print, {8, 9, 2, 0, 6, 7, 4, 5, 1}},
        {true, ItemReportButton::Excel, {2, 0, 6, 7, 4, 5, 1}},
        {false, ItemReportButton::Display, {2, 0, 1}},
        {false, ItemReportButton::Print, {2, 0, 1}},
        {false, ItemReportButton::Excel, {2, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reports::ItemReportCheckOrder(c.sale, c.button), c.order) << c.sale << int(c.button);
}

TEST_F(ItemReportRules, TheViewSumsEachItemUnderTheFilters)
{
    struct Case {
        const char* name;
        bool sale;
        std::function<void(ItemReportFilter&)> set;
        QStringList expected;
    };
    const QString a1 = QStringLiteral("A1 101 1020 10 20 15");  // 100 at 10 and 1 at 20
    const QString r1 = QStringLiteral("R1 -2 -10 5 5 5");       // returns only
    const QString sv1 = QStringLiteral("SV1 1 100 100 100 100");
    const QList<Case> cases = {
        // The sale to a customer that is no account is left out; services count.
        {"sales, no filter", true, [](ItemReportFilter&) {}, {a1, r1, sv1}},
        {"sales tax invoices keep the returns of non-tax invoices", true, [](ItemReportFilter& f) { f.typeOption = 1; },
         {QStringLiteral("A1 100 1000 10 10 10"), r1, sv1}},
        {"non-tax invoices", true, [](ItemReportFilter& f) { f.typeOption = 2; }, {QStringLiteral("A1 1 20 20 20 20"), r1}},
        {"category", true, [](ItemReportFilter& f) { f.category = db::Value(QStringLiteral("C1")); }, {a1, r1}},
        {"a category pattern", true, [](ItemReportFilter& f) { f.category = db::Value(QStringLiteral("S%")); }, {sv1}},
        {"a ticked list without an entry selects nothing", true, [](ItemReportFilter& f) { f.category = db::Value(); },
         {}},
        {"sub category", true, [](ItemReportFilter& f) { f.subCategory = db::Value(QStringLiteral("C1-01")); }, {a1, r1}},
        {"customer type", true, [](ItemReportFilter& f) { f.partyType = db::Value(12002); }, {sv1}},
        {"customer", true, [](ItemReportFilter& f) { f.party = db::Value(kItemCustomer); }, {a1, r1}},
        {"main region", true, [](ItemReportFilter& f) { f.mainRegion = db::Value(2); }, {sv1}},
        {"sector", true, [](ItemReportFilter& f) { f.sector = db::Value(1); }, {a1, r1}},
        {"department, a quote is a character", true,
         [](ItemReportFilter& f) { f.department = db::Value(QStringLiteral("O'Brien's")); },
         {QStringLiteral("A1 100 1000 10 10 10")}},
        {"employee", true, [this](ItemReportFilter& f) { f.employee = db::Value(employee); },
         {QStringLiteral("A1 100 1000 10 10 10")}},
        {"period, both days", true,
         [this](ItemReportFilter& f) {
             f.period = true;
             f.from = day(2);
             f.to = day(3);
         },
         {QStringLiteral("A1 1 20 20 20 20"), r1}},
        // A purchase of a vendor that is no account is kept; a return lowers the item.
        {"purchases, no filter", false, [](ItemReportFilter&) {},
         {QStringLiteral("A1 1 9 9 9 9"), QStringLiteral("A2 5 32 6 8 7")}},
        {"vendor type: the first five digits of the code", false,
         [](ItemReportFilter& f) { f.partyType = db::Value(21001); }, {QStringLiteral("A2 4 24 6 6 6")}},
        {"non sales tax purchases keep the returns", false, [](ItemReportFilter& f) { f.typeOption = 2; },
         {QStringLiteral("A1 1 9 9 9 9"), QStringLiteral("A2 1 8 8 8 8")}},
        {"vendor", false, [](ItemReportFilter& f) { f.party = db::Value(kItemVendor); }, {QStringLiteral("A2 4 24 6 6 6")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemReportFilter f = base(c.sale);
        c.set(f);
        EXPECT_EQ(rows(f), c.expected);
    }
}

// The view and the print's items as the catalogue joined to every line and grouped on its
// columns, over many lines of both sides (an item typed in another case among them): summing
// each item's lines before the catalogue is joined gives the same rows under every filter.
TEST_F(ItemReportRules, TheItemsSummedBeforeTheCatalogueMatchTheJoinedLines)
{
    unsigned seed = 11;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    const char* items[] = {"A1", "a2", "R1", "SV1", "A2"};
    const long long parties[] = {kItemCustomer, kItemOtherCustomer, kItemGoneCustomer, kItemVendor, kItemOtherVendor};
    const int types[] = {31, 32, 35, 21, 22, 25};
    for (int i = 0; i < 150; ++i)
        line(types[next(6)], int(next(30)) + 10, parties[next(5)], items[next(5)], double(next(9) + 1),
             double(next(40)) + 0.25 * next(4), next(3) == 0 ? db::Value(employee) : db::Value());
    // The query before: every line joined to the catalogue and grouped on its columns.
    const auto reference = [](const ItemReportFilter& f, const db::Sql& conditions, bool subCategory) {
        const int returns = f.sale ? 35 : 25;
        const QString kinds = f.typeOption == 1   ? QString::number(f.sale ? 31 : 21)
                              : f.typeOption == 2 ? QString::number(f.sale ? 32 : 22)
                                                  : QStringLiteral("%1, %2").arg(f.sale ? 31 : 21).arg(f.sale ? 32 : 22);
        const QString sub = subCategory ? QStringLiteral("StockLevel3.SubCatid, ") : QString();
        db::Sql sql(QStringLiteral(
            "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.Catid, %1Sum(IIf(Transactions.Trantype=%2,-[%3],"
            "[%4])) AS Quantity, StockLevel3.Unit, Min(StockFlow.Rate) AS MinRate, Max(StockFlow.Rate) AS MaxRate, "
            "Avg(StockFlow.Rate) AS AvgRate, Sum(IIf([Transactions].[Trantype]=%2,-[ItemValue],[ItemValue])) AS ItemValues "
            "FROM %5 INNER JOIN (StockLevel3 INNER JOIN StockFlow ON StockLevel3.ItemCode = StockFlow.ItemCode) ON "
            "Transactions.TranNo = StockFlow.TranNo Where (Transactions.TranType In (%6, %2) And Transactions.Posted = Yes "
            "And Transactions.Cancel = No And Transactions.FYID = 1 And Transactions.CompanyID = 1")
                    .arg(sub)
                    .arg(returns)
                    .arg(f.sale ? QStringLiteral("StockIn") : QStringLiteral("Stockout"),
                         f.sale ? QStringLiteral("StockOut") : QStringLiteral("Stockin"),
                         f.sale ? QStringLiteral("((Transactions LEFT JOIN Employees ON Transactions.EmpID = "
                                                 "Employees.EmpID) INNER JOIN AccLevel3 ON Transactions.PartyCode2 = "
                                                 "AccLevel3.AccCode)")
                                : QStringLiteral("Transactions"),
                         kinds));
        sql += conditions;
        sql += db::Sql(QStringLiteral(") GROUP BY StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.Catid, "
                                      "%1StockLevel3.Unit ORDER BY StockLevel3.ItemCode")
                           .arg(sub));
        return sql;
    };
    struct Case {
        const char* name;
        bool sale;
        std::function<void(ItemReportFilter&)> set;
        db::Sql conditions;  // of the reference, for the view (the print's items take the boxes after the categories)
        db::Sql printConditions;
    };
    const QList<Case> cases = {
        {"sales", true, [](ItemReportFilter&) {}, {}, {}},
        {"sales tax invoices", true, [](ItemReportFilter& f) { f.typeOption = 1; }, {}, {}},
        {"non-tax invoices", true, [](ItemReportFilter& f) { f.typeOption = 2; }, {}, {}},
        {"category and sub category", true,
         [](ItemReportFilter& f) {
             f.category = db::Value(QStringLiteral("C%"));
             f.subCategory = db::Value(QStringLiteral("C1-01"));
         },
         db::Sql(" And StockLevel3.CatID Like 'C%' And StockLevel3.SubCatID Like 'C1-01'"), {}},
        {"a sub category alone", true, [](ItemReportFilter& f) { f.subCategory = db::Value(QStringLiteral("C1-02")); },
         db::Sql(" And StockLevel3.SubCatID Like 'C1-02'"), {}},
        {"customer type, region and sector", true,
         [](ItemReportFilter& f) {
             f.partyType = db::Value(12001);
             f.mainRegion = db::Value(1);
             f.sector = db::Value(1);
         },
         db::Sql(" And AccLevel3.Level2ID = 12001 And AccLevel3.Region1ID = 1 And AccLevel3.SectorID = 1"),
         db::Sql(" And AccLevel3.Level2ID = 12001 And AccLevel3.Region1ID = 1 And AccLevel3.SectorID = 1")},
        {"department", true, [](ItemReportFilter& f) { f.department = db::Value(QStringLiteral("O'B%")); },
         db::Sql(" And Employees.Department Like ?", {QStringLiteral("O'B%")}),
         db::Sql(" And Employees.Department Like ?", {QStringLiteral("O'B%")})},
        {"customer, employee and period", true,
         [this](ItemReportFilter& f) {
             f.party = db::Value(kItemCustomer);
             f.employee = db::Value(employee);
             f.period = true;
             f.from = day(12);
             f.to = day(30);
         },
         db::Sql(" And Transactions.PartyCode2 = ? And Transactions.EmpID = ? And Transactions.TranDate Between ? And ?",
                 {kItemCustomer, employee, day(12), day(30)}),
         db::Sql(" And Transactions.PartyCode2 = ? And Transactions.EmpID = ? And Transactions.TranDate Between ? And ?",
                 {kItemCustomer, employee, day(12), day(30)})},
        {"purchases", false, [](ItemReportFilter&) {}, {}, {}},
        {"purchases with tax, a vendor type", false,
         [](ItemReportFilter& f) {
             f.typeOption = 1;
             f.partyType = db::Value(21001);
         },
         db::Sql(" And Left(Transactions.PartyCode2, 5) = '21001'"), db::Sql(" And Left(Transactions.PartyCode2, 5) = '21001'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemReportFilter f = base(c.sale);
        c.set(f);
        const db::Recordset view = open(reports::ItemReportSql(f));
        EXPECT_GT(view.RecordCount(), 0);
        EXPECT_EQ(reportstest::DifferenceOf(view, open(reference(f, c.conditions, false))), "");
        db::Recordset print = open(reports::ItemReportShapeSql(f));
        db::Recordset printed;  // the print's items, every sub category's chapter one after another
        QStringList shown;
        for (print.MoveFirst(); !print.EOF(); print.MoveNext())
            for (db::Recordset subs = print.Chapter(QStringLiteral("level2")); !subs.EOF(); subs.MoveNext())
                for (db::Recordset lines = subs.Chapter(QStringLiteral("level3")); !lines.EOF(); lines.MoveNext())
                    shown << lines["ItemCode"].toString() + QLatin1Char(' ') + lines["Quantity"].toString() +
                                 QLatin1Char(' ') + lines["ItemValues"].toString() + QLatin1Char(' ') +
                                 lines["AvgRate"].toString();
        const db::Recordset all = open(reference(f, c.printConditions, true));
        QStringList expected;
        for (int r = 0; r < all.RecordCount(); ++r)
            if (all.ValueAt(r, 2).toString() != QLatin1String("Service") &&
                (!f.category || all.ValueAt(r, 2).toString().startsWith(QLatin1Char('C'))) &&
                (!f.subCategory || all.ValueAt(r, 3).toString() == f.subCategory->toString()))
                expected << QStringList{all.ValueAt(r, 0).toString(), all.ValueAt(r, 4).toString(),
                                        all.ValueAt(r, 9).toString(), all.ValueAt(r, 8).toString()}
                                .join(QLatin1Char(' '));
        expected.sort();
        shown.sort();
        EXPECT_EQ(shown, expected);
    }
}

// The view read in two selects, the first items through their own lines' index and the rest
// after them: together, in their order, the rows of the one select, under the filters.
TEST_F(ItemReportRules, TheFirstItemsAndTheRestAreTheViewInItsOrder)
{
    std::optional<reports::ItemReportSplit> split;
    ASSERT_TRUE(reports::SplitItemReport(base(true), 1, 100000, session().Krovconn, &split));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->firstItems.through, QStringLiteral("A1"));
    EXPECT_EQ(split->rest.after, QStringLiteral("A1"));
    // The lines the per-day totals count end the first items too.
    session().execute(db::Sql("UPDATE Transactions SET InvLedger = No"));
    ASSERT_TRUE(reports::SplitItemReport(base(true), 40, 2, session().Krovconn, &split));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->firstItems.through, QStringLiteral("A1"));
    // An item whose lines would take the first ones past the lines given starts the rest: A1
    // counts four lines, A2 three.
    for (const auto& [lines, through] : std::vector<std::pair<int, const char*>>{{6, "A1"}, {7, "A2"}}) {
        ASSERT_TRUE(reports::SplitItemReport(base(true), 40, lines, session().Krovconn, &split));
        ASSERT_TRUE(split) << lines;
        EXPECT_EQ(split->firstItems.through, QString::fromLatin1(through)) << lines;
    }
    ASSERT_TRUE(reports::SplitItemReport(base(true), 40, 100000, session().Krovconn, &split));
    EXPECT_FALSE(split);  // every item among the first ones
    for (const int items : {1, 2, 3}) {
        for (const bool sale : {true, false}) {
            for (const bool narrowed : {false, true}) {
                ItemReportFilter f = base(sale);
                if (narrowed) {
                    f.period = true;
                    f.from = day(2);
                    f.to = day(8);
                    f.category = db::Value(QStringLiteral("C1"));
                }
                ASSERT_TRUE(reports::SplitItemReport(f, items, 100000, session().Krovconn, &split));
                ASSERT_TRUE(split);
                SCOPED_TRACE(QStringLiteral("%1 items, %2 %3").arg(items).arg(sale).arg(narrowed).toStdString());
                db::Recordset first = open(reports::ItemReportSql(split->firstItems));
                db::Recordset rest = open(reports::ItemReportSql(split->rest));
                ASSERT_TRUE(first.TryAppendRows(rest));
                EXPECT_EQ(reportstest::DifferenceOf(first, open(reports::ItemReportSql(f))), "");
                EXPECT_NE(reportstest::PlanOf(database(), reports::ItemReportSql(split->firstItems))
                              .find("SEARCH StockFlow USING COVERING INDEX StockFlow_ItemLines (ItemCode>? AND ItemCode<?)"),
                          std::string::npos);
                EXPECT_EQ(reportstest::PlanOf(database(), reports::ItemReportSql(split->rest)).find("StockFlow_ItemLines"),
                          std::string::npos);
            }
        }
    }
}

// The first items read their own lines from the items' index alone, each document looked up by
// its number, and the rest the year's documents, whatever the planner's statistics say: none; a
// busy year's documents and lines with the chart counted as a new file has it (24 accounts), at
// 500,000 and at 5,000,000 ledger lines; a wide chart of few documents a party.
TEST_F(ItemReportRules, TheFirstItemsReadTheirOwnLinesWhateverTheStatistics)
{
    const auto stats = [](const char* accounts, const char* lines, const char* documents, const char* parties) {
        return QStringLiteral("ANALYZE; DELETE FROM sqlite_stat1; INSERT INTO sqlite_stat1 VALUES "
                              "('AccLevel3', 'AccLevel3_Level1ID', '%1 3'), ('AccLevel3', 'AccLevel3_Level2ID', '%1 2'), "
                              "('StockLevel3', 'sqlite_autoindex_StockLevel3_1', '2020 1'), "
                              "('StockFlow', 'StockFlow_ItemLines', '%2'), ('StockFlow', 'StockFlow_TranNo', '%3'), "
                              "('Transactions', 'Transactions_Type', '%4'), ('Transactions', 'Transactions_Date', '%5'), "
                              "('Transactions', 'Transactions_PartyCode2', '%6'), "
                              "('Transactions', 'Transactions_EmpID', '%7'); ANALYZE sqlite_master;")
            .arg(QLatin1String(accounts), QLatin1String(lines))
            .arg(QString::fromLatin1(lines).section(QLatin1Char(' '), 0, 0) + QStringLiteral(" 6 1"))
            .arg(QLatin1String(documents) + QStringLiteral(" 501 501 167 1"),
                 QLatin1String(documents) + QStringLiteral(" 1001 1001 7"), QLatin1String(parties),
                 QLatin1String(documents) + QStringLiteral(" 505"));
    };
    const QString cases[] = {
        QStringLiteral("ANALYZE; DELETE FROM sqlite_stat1; ANALYZE sqlite_master;"),
        stats("24", "218648 101 1 1 1 1 1", "39900", "90346 223"),
        stats("24", "2235840 1001 1 1 1 1 1", "1012800", "1250832 667"),
        stats("5000", "218648 101 1 1 1 1 1", "39900", "90346 4"),
    };
    for (const QString& statistics : cases) {
        ASSERT_TRUE(database()->TryExecuteScript(statistics));
        for (const bool sale : {true, false}) {
            for (const bool narrowed : {false, true}) {
                ItemReportFilter f = base(sale);
                if (narrowed) {
                    f.party = db::Value(sale ? kItemCustomer : kItemVendor);
                    f.period = true;
                    f.from = day(2);
                    f.to = day(8);
                }
                std::optional<reports::ItemReportSplit> split;
                ASSERT_TRUE(reports::SplitItemReport(f, 1, 100000, session().Krovconn, &split));
                ASSERT_TRUE(split);
                const std::string first = reportstest::PlanOf(database(), reports::ItemReportSql(split->firstItems));
                const std::string rest = reportstest::PlanOf(database(), reports::ItemReportSql(split->rest));
                SCOPED_TRACE(statistics.toStdString() + (sale ? " sale" : " purchase") + (narrowed ? " narrowed" : ""));
                EXPECT_NE(first.find("SEARCH StockFlow USING COVERING INDEX StockFlow_ItemLines (ItemCode>? AND ItemCode<?)"),
                          std::string::npos)
                    << first;
                // Each line's document by its number, and nothing else of the documents.
                EXPECT_NE(first.find("SEARCH Transactions USING INTEGER PRIMARY KEY (rowid=?)"), std::string::npos)
                    << first;
                for (const char* other : {"Transactions_", "SCAN Transactions", "StockFlow_TranNo", "BLOOM FILTER"})
                    EXPECT_EQ(first.find(other), std::string::npos) << first;
                EXPECT_EQ(rest.find("StockFlow_ItemLines"), std::string::npos) << rest;
            }
        }
    }
}

TEST_F(ItemReportRules, ThePrintHoldsCategoriesSubCategoriesAndTheirItems)
{
    // Each category: its code, then per sub category its code and items ("-" when none).
    const auto levels = [this](const ItemReportFilter& f) {
        db::Recordset top = open(reports::ItemReportShapeSql(f));
        QStringList out;
        for (top.MoveFirst(); !top.EOF(); top.MoveNext()) {
            QStringList cat{top["CatID"].toString()};
            db::Recordset subs = top.Chapter(QStringLiteral("level2"));
            for (; !subs.EOF(); subs.MoveNext()) {
                QStringList items;
                db::Recordset lines = subs.Chapter(QStringLiteral("level3"));
                for (; !lines.EOF(); lines.MoveNext())
                    items << lines["ItemCode"].toString() + QLatin1Char('=') + lines["ItemValues"].toString();
                cat << subs["SubCatID"].toString() + QLatin1Char(':') + (items.isEmpty() ? QStringLiteral("-") : items.join(','));
            }
            out << cat.join(' ');
        }
        return out;
    };
    // No 'Service' without the category box; a sub category or category without lines has an
    // empty chapter.
    EXPECT_EQ(levels(base(true)), (QStringList{"C1 C1-01:A1=1020,R1=-10 C1-02:-", "C2 C2-01:-"}));
    ItemReportFilter f = base(true);
    f.category = db::Value(QStringLiteral("C2"));
    EXPECT_EQ(levels(f), (QStringList{"C2 C2-01:-"}));
    f = base(true);
    f.subCategory = db::Value(QStringLiteral("C1-01"));
    f.typeOption = 2;
    EXPECT_EQ(levels(f), (QStringList{"C1 C1-01:A1=20,R1=-10", "C2"}));
    EXPECT_EQ(levels(base(false)), (QStringList{"C1 C1-01:A1=9 C1-02:A2=32", "C2 C2-01:-"}));
}

TEST_F(ItemReportRules, TheTotalAddsTheAmountsAndShowsANegativeInParentheses)
{
    db::Recordset view = open(reports::ItemReportSql(base(true)));
    view.MoveNext();
    EXPECT_DOUBLE_EQ(reports::ItemReportTotal(view), 1020 - 10 + 100);
    EXPECT_EQ(view.CurrentIndex(), 1);
    EXPECT_EQ(reports::ItemReportTotal(db::Recordset()), 0);
    const struct {
        double total;
        const char* text;
    } texts[] = {{-1250, " (1,250.00)"}, {1110, "1,110.00"}, {0, "0.00"}, {1234567.891, "1,234,567.89"}};
    for (const auto& t : texts)
        EXPECT_EQ(reports::ItemReportTotalText(t.total), QString::fromLatin1(t.text));
}

TEST(ItemReportLayoutTexts, EachModeHasItsCaptionAndTitle)
{
    const struct {
        int mode;
        bool known;
        const char* caption;
        const char* title;
    } cases[] = {{1, true, "Purchase Report", "Purchase Report - Item Details"},
                 {3, true, "Sale Report", "Sale Report - Item Details"},
                 {5, false, "Sale Report", "Report"}};
    for (const auto& c : cases) {
        const reports::ItemReportLayoutTexts t = reports::ItemReportLayoutFor(c.mode);
        EXPECT_EQ(t.known, c.known);
        EXPECT_EQ(t.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(t.title, QString::fromLatin1(c.title));
    }
}

} // namespace
