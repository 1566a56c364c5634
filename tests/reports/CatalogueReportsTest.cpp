// The queries of the below re-order list and the product serial search on a fresh database.
#include "ReportRows.h"

#include "reports/rules/CatalogueReports.h"

#include "support/Rows.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

class CatalogueReportsDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status s;
        db_ = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &s);
        ASSERT_TRUE(db_) << s.message().toStdString();
    }
    // One document of one line; returns its TranNo.
    long long line(const char* item, db::Value in, db::Value out, testrows::Doc d = {0, 31, QDate(2024, 8, 1)},
                   const QString& serials = QString())
    {
        const long long t = testrows::Insert(
            db_, "Transactions", {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger"},
            {++docNo_, d.date, d.type, d.company, d.fy, d.posted, d.cancelled, d.invLedger});
        testrows::Insert(db_, "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "ProductSerials"},
                         {t, item, in, out, serials.isNull() ? db::Value() : db::Value(serials)});
        return t;
    }
    QStringList column(const db::Sql& query, const char* field)
    {
        db::Recordset rs;
        const db::Status s = rs.TryOpen(query, db_);
        EXPECT_TRUE(s) << s.message().toStdString();
        QStringList out;
        for (; s && !rs.EOF(); rs.MoveNext())
            out << rs.Fields(field).value().toString();
        out.sort();
        return out;
    }

    // Items around their levels, with lines that count and lines that do not.
    void belowReorderItems()
    {
        struct Case {
            const char* item;
            double level;
            bool inactive = false;
            const char* category = "C1";
        };
        const Case items[] = {
            {"EXACT", 5},          // balance 5: at the level
            {"ZERO", 0},           // balance 0, level 0
            {"NEG", 0},            // balance -2, level 0
            {"POS", 0},            // balance 3, level 0
            {"NOLINE", 10},        // no counted line: no balance
            {"UNCOUNTED", 5},      // 3 counted; uncounted lines would lift it above 5
            {"INACTIVE", 5, true},
            {"SERVICE", 5, false, "Service"},
        };
        for (const Case& c : items)
            testrows::InsertItem(db_, c.item, 1, true, c.category, c.level, c.inactive);
        line("EXACT", 5, db::Value());
        line("ZERO", 2, 2);
        line("NEG", db::Value(), 2);
        line("POS", 3, 0);
        line("UNCOUNTED", 3, 0);
        for (testrows::Doc d : {testrows::Doc{0, 31, QDate(2024, 8, 1), 0, 1, 1, true, false, true},
                                testrows::Doc{0, 31, QDate(2024, 8, 1), 0, 1, 1, false},
                                testrows::Doc{0, 31, QDate(2024, 8, 1), 0, 1, 1, true, true},
                                testrows::Doc{0, 31, QDate(2024, 8, 1), 0, 2}, testrows::Doc{0, 31, QDate(2024, 8, 1), 0, 1, 2}})
            line("UNCOUNTED", 10, 0, d);
        line("INACTIVE", 1, 0);
        line("SERVICE", 1, 0);
        line("NOLINE", 10, 0, {0, 31, QDate(2024, 8, 1), 0, 2});
        // Balances summed over days, locations and spellings of the code, with fractions.
        testrows::InsertItem(db_, "FRAC", 1, true, "C2", 0.3);
        line("FRAC", 0.1, db::Value(), {0, 31, QDate(2024, 8, 2)});
        line("frac", 0.2, db::Value(), {0, 31, QDate(2024, 8, 3)});
        line("FRAC", 0.7, 0.1, {0, 31, QDate(2024, 8, 3)});
        line("FRAC", db::Value(), 0.6, {0, 31, QDate(2024, 8, 4)});
        testrows::Insert(db_, "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "LocationID"},
                         {line("EXACT", 1, 0, {0, 31, QDate(2024, 8, 5)}), "exact", db::Value(), 1, 2});
    }

    std::shared_ptr<db::Database> db_;
    int docNo_ = 0;
};

TEST_F(CatalogueReportsDb, BelowReorderListsTheCountedBalancesAtOrUnderTheirLevel)
{
    belowReorderItems();
    EXPECT_EQ(column(BelowReorderSql(1, 1, true), "ItemCode"),
              (QStringList{"EXACT", "FRAC", "NEG", "UNCOUNTED", "ZERO"}));
    EXPECT_EQ(column(BelowReorderSql(1, 1, false), "ItemCode"), (QStringList{"EXACT", "FRAC", "UNCOUNTED"}));
    EXPECT_EQ(column(BelowReorderSql(1, 1, false), "TBal"), (QStringList{"0.3", "3", "5"}));
}

TEST_F(CatalogueReportsDb, BelowReorderReadsTheSameRowsAsTheStockLinesGive)
{
    // Each item's balance summed over its counted lines and their documents.
    const char* const overLines =
        "SELECT StockLevel3.ItemCode, Sum(Q1.Bal) AS TBal, StockLevel3.ReorderLevel, StockLevel3.Unit, "
        "StockLevel3.ItemName%1 FROM (SELECT StockFlow.ItemCode, IIf(IsNull([StockIn]),0,[StockIn]) AS StocksIn, "
        "IIf(IsNull([Stockout]),0,[Stockout]) AS Stocksout, [Stocksin]-[Stocksout] AS Bal FROM Transactions INNER "
        "JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo WHERE (((Transactions.FYID)=?) AND "
        "((Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No) AND "
        "((Transactions.invledger)=No))) AS Q1 RIGHT JOIN StockLevel3 ON Q1.ItemCode = StockLevel3.ItemCode Where "
        "(((stocklevel3.CatID) Not like 'Service') And ((stocklevel3.Status) = No)) GROUP BY StockLevel3.ItemCode, "
        "StockLevel3.ReorderLevel, StockLevel3.Unit, StockLevel3.ItemName%1 Having (((Sum(Q1.Bal)) <= "
        "[stocklevel3].[reorderlevel])%2)";
    belowReorderItems();
    const auto rows = [this](const db::Sql& query) {
        db::Recordset rs;
        const db::Status s = rs.TryOpen(query, db_);
        EXPECT_TRUE(s) << s.message().toStdString();
        QStringList out;
        for (; s && !rs.EOF(); rs.MoveNext()) {
            QStringList row;
            for (const char* f : {"ItemCode", "TBal", "ReorderLevel", "Unit", "ItemName", "catid"})
                if (rs.FieldIndex(QLatin1String(f)) >= 0)
                    row << rs.Fields(f).value().toString();
            out << row.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    };
    for (const bool showAll : {true, false})
        for (const bool byCategory : {false, true}) {
            const QString old = QString::fromLatin1(overLines)
                                    .arg(byCategory ? QStringLiteral(", StockLevel3.catid") : QString(),
                                         showAll ? QString() : QStringLiteral(" AND ((StockLevel3.ReorderLevel)>0)"));
            const db::Sql now = byCategory ? BelowReorderByCategorySql(1, 1, showAll) : BelowReorderSql(1, 1, showAll);
            const QStringList expected = rows(db::Sql(old, {1, 1}));
            EXPECT_EQ(rows(now), expected) << showAll << byCategory;
            EXPECT_GE(expected.size(), 3);
        }
}

// The catalogue's first items and the rest are the rows of the one select in its order, in both
// modes and wherever the first items end; each select reads the day totals of its own codes.
TEST_F(CatalogueReportsDb, BelowReordersFirstItemsAndTheRestAreItsOneSelectInOrder)
{
    belowReorderItems();
    db::Connection connection(db_);
    const auto read = [this](const std::vector<db::Sql>& selects) {
        QStringList out;
        for (const db::Sql& select : selects) {
            db::Recordset rs;
            const db::Status s = rs.TryOpen(select, db_);
            EXPECT_TRUE(s) << s.message().toStdString();
            for (; s && !rs.EOF(); rs.MoveNext())
                out << rs.Fields("ItemCode").value().toString() + QLatin1Char('|') + rs.Fields("TBal").value().toString();
        }
        return out;
    };
    for (const bool showAll : {true, false})
        for (const int items : {1, 2, 4, 6}) {
            SCOPED_TRACE(std::to_string(items) + (showAll ? " all" : " non-zero"));
            std::vector<db::Sql> selects;
            ASSERT_TRUE(BelowReorderSelects(1, 1, showAll, items, connection, &selects));
            ASSERT_EQ(selects.size(), 2u);
            EXPECT_EQ(read(selects), read({BelowReorderSql(1, 1, showAll)}));
            for (const db::Sql& select : selects) {
                const std::string plan = reportstest::PlanOf(db_, select);
                EXPECT_NE(plan.find("SEARCH StockDayTotals USING PRIMARY KEY (CompanyID=? AND FYID=? AND ItemCode"),
                          std::string::npos)
                    << plan;
            }
        }
    // One select when the first items are the whole catalogue.
    std::vector<db::Sql> selects;
    ASSERT_TRUE(BelowReorderSelects(1, 1, true, 100, connection, &selects));
    EXPECT_EQ(selects.size(), 1u);
}

TEST_F(CatalogueReportsDb, TheSerialSearchFindsContainedTextOfEveryLineOfTheYear)
{
    line("A", 1, 0, {0, 31, QDate(2024, 8, 2)}, QStringLiteral("A120, B7"));
    line("A", 1, 0, {0, 31, QDate(2024, 8, 1), 0, 1, 1, true, true}, QStringLiteral("X12"));  // cancelled
    line("A", 1, 0, {0, 91, QDate(2024, 8, 3), 0, 1, 1, false}, QStringLiteral("12Y"));       // an unposted quotation
    line("A", 1, 0, {0, 31, QDate(2024, 8, 1), 0, 2}, QStringLiteral("Z12"));                 // another company
    line("A", 1, 0, {0, 31, QDate(2024, 8, 1), 0, 1, 2}, QStringLiteral("Y12"));              // another year
    line("A", 1, 0, {0, 31, QDate(2024, 8, 4)}, QStringLiteral("O'1, 9"));

    db::Recordset rs;
    ASSERT_TRUE(rs.TryOpen(SerialSearchSql(1, 1, QStringLiteral("12")), db_));
    QStringList found;
    for (; !rs.EOF(); rs.MoveNext())
        found << rs.Fields("ProductSerials").value().toString();
    EXPECT_EQ(found, (QStringList{"X12", "A120, B7", "12Y"}));  // by date
    EXPECT_EQ(column(SerialSearchSql(1, 1, QStringLiteral("O'1")), "ProductSerials"), QStringList{"O'1, 9"});
    EXPECT_EQ(column(SerialSearchSql(1, 1, QStringLiteral("1%9")), "ProductSerials"), QStringList{"O'1, 9"});
    EXPECT_EQ(RecordsFoundText(3), QStringLiteral("3 Records Found."));
    EXPECT_EQ(DaysPassedText(QDate(2024, 8, 1), QDate(2024, 8, 6)), QStringLiteral("No of days Passed 5"));
    EXPECT_EQ(DaysPassedText(QDate(2024, 8, 7), QDate(2024, 8, 6)), QStringLiteral("No of days Passed -1"));
}

TEST_F(CatalogueReportsDb, TheSerialSearchReadsOnlyTheLinesWithSerials)
{
    line("A", 1, 0, {0, 31, QDate(2024, 8, 2)}, QStringLiteral("SN-120"));
    for (int i = 0; i < 20; ++i)
        line("A", 1, 0, {0, 31, QDate(2024, 8, 2)});
    const std::string plan = reportstest::PlanOf(db_, SerialSearchSql(1, 1, QStringLiteral("SN-12")));
    EXPECT_NE(plan.find("SEARCH StockFlow USING INDEX StockFlow_ProductSerials"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("Transactions_Date"), std::string::npos) << plan;
    // The same on a busy year's statistics (its lines with serials a few of many), which would
    // rather lead with the documents of each type.
    ASSERT_TRUE(db_->TryExecuteScript(
        "ANALYZE; DELETE FROM sqlite_stat1; INSERT INTO sqlite_stat1 VALUES "
        "('Transactions', 'Transactions_Date', '830844 1001 1001 501'), "
        "('Transactions', 'Transactions_Type', '833856 501 501 167 1'), ('TranType', NULL, '28'), "
        "('StockFlow', 'StockFlow_ItemLines', '2340990 1001 1'), ('StockFlow', 'StockFlow_TranNo', '2909280 5 1'), "
        "('StockFlow', 'StockFlow_ProductSerials', '39096 1'); ANALYZE sqlite_master;"));
    const std::string busy = reportstest::PlanOf(db_, SerialSearchSql(1, 1, QStringLiteral("SN-12")));
    EXPECT_EQ(busy.rfind("SEARCH StockFlow USING INDEX StockFlow_ProductSerials", 0), 0u) << busy;
    EXPECT_EQ(column(SerialSearchSql(1, 1, QStringLiteral("SN-12")), "ProductSerials"), QStringList{"SN-120"});
}

} // namespace
