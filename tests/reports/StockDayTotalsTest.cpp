// The per-day item totals by location that the triggers keep of the counted stock lines:
// after every kind of write (lines added, edited, deleted; documents posted, cancelled,
// exempted, moved, deleted) they equal the totals of the lines, and the quick balances and
// opening quantity read from them equal the queries over the lines; the same for the per-day
// item receipts of the costing. The start-up repair rebuilds them on a file that lacks them.
#include "ReportRows.h"

#include "reports/rules/StockBalances.h"
#include "reports/rules/StockLedger.h"

#include "app/StartupRepair.h"

#include <functional>

namespace {

using reportstest::DifferenceOf;
using reportstest::DocFlags;

// The rows the table must hold, straight from the lines.
const char* const kStockTotalsFromLines =
    "SELECT t.CompanyID, t.FYID, s.ItemCode, IIf(IsNull(s.LocationID), -1, s.LocationID) AS LocationID, t.TranDate, "
    "Sum(IIf(IsNull(s.StockIn), 0, s.StockIn)) AS StockIn, Sum(IIf(IsNull(s.StockOut), 0, s.StockOut)) AS StockOut, "
    "Count(*) AS Lines FROM Transactions AS t INNER JOIN StockFlow AS s ON s.TranNo = t.TranNo WHERE t.Posted = Yes "
    "AND t.Cancel = No AND t.InvLedger = No AND Not IsNull(t.CompanyID) AND Not IsNull(t.FYID) AND "
    "Not IsNull(t.TranDate) AND Not IsNull(s.ItemCode) GROUP BY t.CompanyID, t.FYID, s.ItemCode, "
    "IIf(IsNull(s.LocationID), -1, s.LocationID), t.TranDate";
const char* const kStockTotalsKept =
    "SELECT CompanyID, FYID, ItemCode, LocationID, TranDate, StockIn, StockOut, Lines FROM StockDayTotals";

// The costing's receipt totals straight from the lines.
const char* const kReceiptTotalsFromLines =
    "SELECT t.CompanyID, t.FYID, s.ItemCode, t.TranDate, Sum(s.StockIn) AS Quantity, "
    "Sum(IIf(IsNull(s.ItemValue), 0, s.ItemValue)) AS ItemValue, Sum(IIf(IsNull(s.ItemValue), 0, 1)) AS ValuedLines, "
    "Count(*) AS Lines FROM Transactions AS t INNER JOIN StockFlow AS s ON s.TranNo = t.TranNo WHERE t.Posted = Yes "
    "AND t.Cancel = No AND t.InvLedger = No AND (t.TranType = 11 Or t.TranType = 21 Or t.TranType = 22 Or "
    "t.TranType = 42 Or t.TranType = 45) AND Not IsNull(t.CompanyID) AND Not IsNull(t.FYID) AND Not "
    "IsNull(t.TranDate) AND Not IsNull(s.ItemCode) AND Not IsNull(s.StockIn) GROUP BY t.CompanyID, t.FYID, "
    "s.ItemCode, t.TranDate";
const char* const kReceiptTotalsKept =
    "SELECT CompanyID, FYID, ItemCode, TranDate, Quantity, ItemValue, ValuedLines, Lines FROM ItemReceiptDayTotals";

class StockDayTotalsTest : public reportstest::ReportRulesTest {
public:
    void SetUp() override
    {
        ReportRulesTest::SetUp();
        testrows::Insert(database(), "StockLocation", {"LocationID", "LocationName"}, {2, "Shop"});
        for (const char* item : {"A1", "B2"})
            testrows::InsertItem(database(), item, 2);
    }
    long long doc(int d, DocFlags f = {}) { return ReportRulesTest::doc(day(d), {}, f); }
    long long line(long long tranNo, const char* item, db::Value in, db::Value out, db::Value location = 1)
    {
        return testrows::Insert(database(), "StockFlow", {"TranNo", "ItemCode", "StockIn", "StockOut", "LocationID"},
                                {tranNo, item, in, out, location});
    }
    long long receipt(long long tranNo, const char* item, db::Value in, db::Value value)
    {
        return testrows::Insert(database(), "StockFlow", {"TranNo", "ItemCode", "StockIn", "ItemValue", "LocationID"},
                                {tranNo, item, in, value, 1});
    }
    void exec(const char* sql, db::Params params = {})
    {
        ASSERT_TRUE(database()->TryExecute(db::Sql(sql, params)));
    }
    db::Recordset open(const db::Sql& sql)
    {
        db::Recordset rs;
        const db::Status s = rs.TryOpen(sql, session().Krovconn, db::adOpenStatic, db::adLockReadOnly);
        EXPECT_TRUE(s) << s.message().toStdString() << " in " << sql.text().left(60).toStdString();
        return rs;
    }
    // The rows as texts, the item codes in capitals (one item may be spelt in two cases).
    static std::string texts(const db::Recordset& rs, const QStringList& fields)
    {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            QStringList row;
            for (const QString& f : fields) {
                const db::Value v = rs.ValueAt(r, rs.FieldIndex(f));
                row << (f == QLatin1String("ItemCode")   ? v.toString().toUpper()
                        : f == QLatin1String("TranDate") ? v.toString()
                                                         : QString::number(v.toDouble(), 'f', 4));
            }
            out << row.join(' ');
        }
        out.sort();
        return out.join('|').toStdString();
    }
    void expectReceiptsSameAsLines(const std::string& step)
    {
        SCOPED_TRACE(step);
        const QStringList keys{"CompanyID", "FYID",      "ItemCode",    "TranDate",
                               "Quantity",  "ItemValue", "ValuedLines", "Lines"};
        EXPECT_EQ(texts(open(db::Sql(kReceiptTotalsFromLines)), keys), texts(open(db::Sql(kReceiptTotalsKept)), keys));
    }
    // The table against the lines, and every quick query against its line query.
    void expectSameAsLines(const std::string& step)
    {
        SCOPED_TRACE(step);
        const QStringList keys{"CompanyID", "FYID", "ItemCode", "LocationID", "TranDate", "StockIn", "StockOut", "Lines"};
        EXPECT_EQ(texts(open(db::Sql(kStockTotalsFromLines)), keys), texts(open(db::Sql(kStockTotalsKept)), keys));
        for (const std::optional<std::int64_t>& location : {std::optional<std::int64_t>{}, std::optional<std::int64_t>{2}})
            for (int from : {0, 5, 12}) {
                reports::StockBalanceFilter b;
                b.companyId = 1;
                b.fyid = 1;
                b.from = day(from);
                b.to = day(from + 6);
                b.locationId = location;
                EXPECT_EQ(DifferenceOf(open(reports::StockBalancesSql(b)), open(reports::StockBalancesQuickSql(b))), "");
                reports::StockLedgerFilter l;
                l.itemCode = QStringLiteral("A1");
                l.companyId = 1;
                l.fyid = 1;
                l.from = day(from);
                l.oneLocation = location.has_value();
                l.locationId = location.value_or(0);
                const QStringList opening{"ItemCode", "SumIn", "SumOut", "OBalance"};
                EXPECT_EQ(texts(open(reports::StockLedgerOpeningSql(l)), opening),
                          texts(open(reports::StockLedgerOpeningQuickSql(l)), opening));
            }
    }
};

TEST_F(StockDayTotalsTest, EveryWriteKeepsTheTotalsOfTheCountedLines)
{
    const long long a = doc(1);
    const long long b = doc(1);
    const long long c = doc(6, DocFlags{.posted = false});
    line(a, "A1", 5.0, {});
    const long long edited = line(a, "A1", {}, 2.0, 2);
    line(b, "a1", 1.25, {});  // the same item in another case
    line(b, "B2", {}, {});     // no quantities: a line all the same
    line(b, "A1", 3.0, {}, db::Value());
    line(b, "A1", 4.0, {}, 0);
    line(c, "A1", 7.0, {});
    line(doc(3, DocFlags{.company = 2}), "A1", 9.0, {});
    const long long unposted = line(c, "B2", 1.0, {});
    expectSameAsLines("inserted");

    const std::pair<std::string, std::function<void()>> steps[] = {
        {"quantity", [&] { exec("UPDATE StockFlow SET StockOut = 2.5 WHERE FlowId = ?", {edited}); }},
        {"location", [&] { exec("UPDATE StockFlow SET LocationID = 1 WHERE FlowId = ?", {edited}); }},
        {"item", [&] { exec("UPDATE StockFlow SET ItemCode = 'B2' WHERE FlowId = ?", {edited}); }},
        {"document", [&] { exec("UPDATE StockFlow SET TranNo = ? WHERE FlowId = ?", {b, unposted}); }},
        {"posted", [&] { exec("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?", {c}); }},
        {"cancelled", [&] { exec("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?", {a}); }},
        {"restored", [&] { exec("UPDATE Transactions SET Cancel = 0 WHERE TranNo = ?", {a}); }},
        {"exempt", [&] { exec("UPDATE Transactions SET InvLedger = 1 WHERE TranNo = ?", {b}); }},
        {"counted", [&] { exec("UPDATE Transactions SET InvLedger = 0 WHERE TranNo = ?", {b}); }},
        {"moved", [&] { exec("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?", {day(13), b}); }},
        {"line deleted", [&] { exec("DELETE FROM StockFlow WHERE FlowId = ?", {edited}); }},
        {"document deleted", [&] { exec("DELETE FROM Transactions WHERE TranNo = ?", {a}); }},
        {"all lines of a document", [&] { exec("DELETE FROM StockFlow WHERE TranNo = ?", {c}); }},
    };
    for (const auto& [name, write] : steps) {
        write();
        expectSameAsLines(name);
    }
}

TEST_F(StockDayTotalsTest, EveryWriteKeepsTheReceiptTotalsOfTheCostedLines)
{
    const long long a = doc(1, DocFlags{.type = 21});
    const long long b = doc(1, DocFlags{.type = 45});
    const long long c = doc(6, DocFlags{.posted = false, .type = 22});
    const long long sale = doc(2);
    receipt(a, "A1", 5.0, 50.25);
    const long long edited = receipt(a, "A1", 2.0, db::Value());
    receipt(b, "a1", 1.25, 10.0);  // the same item in another case
    receipt(b, "B2", 0.0, 0.0);
    receipt(b, "A1", db::Value(), 7.0);  // an issue line of a receipt
    receipt(c, "A1", 7.0, 70.0);
    receipt(doc(3, DocFlags{.company = 2, .type = 11}), "A1", 9.0, 90.0);
    receipt(sale, "A1", 3.0, 30.0);
    expectReceiptsSameAsLines("inserted");

    const std::pair<std::string, std::function<void()>> steps[] = {
        {"value", [&] { exec("UPDATE StockFlow SET ItemValue = 20.5 WHERE FlowId = ?", {edited}); }},
        {"value taken away", [&] { exec("UPDATE StockFlow SET ItemValue = Null WHERE FlowId = ?", {edited}); }},
        {"quantity taken away", [&] { exec("UPDATE StockFlow SET StockIn = Null WHERE FlowId = ?", {edited}); }},
        {"quantity", [&] { exec("UPDATE StockFlow SET StockIn = 4 WHERE FlowId = ?", {edited}); }},
        {"item", [&] { exec("UPDATE StockFlow SET ItemCode = 'B2' WHERE FlowId = ?", {edited}); }},
        {"document", [&] { exec("UPDATE StockFlow SET TranNo = ? WHERE FlowId = ?", {sale, edited}); }},
        {"type", [&] { exec("UPDATE Transactions SET TranType = 42 WHERE TranNo = ?", {sale}); }},
        {"type of a receipt", [&] { exec("UPDATE Transactions SET TranType = 31 WHERE TranNo = ?", {b}); }},
        {"type back", [&] { exec("UPDATE Transactions SET TranType = 45 WHERE TranNo = ?", {b}); }},
        {"posted", [&] { exec("UPDATE Transactions SET Posted = 1 WHERE TranNo = ?", {c}); }},
        {"cancelled", [&] { exec("UPDATE Transactions SET Cancel = 1 WHERE TranNo = ?", {a}); }},
        {"restored", [&] { exec("UPDATE Transactions SET Cancel = 0 WHERE TranNo = ?", {a}); }},
        {"exempt", [&] { exec("UPDATE Transactions SET InvLedger = 1 WHERE TranNo = ?", {b}); }},
        {"counted", [&] { exec("UPDATE Transactions SET InvLedger = 0 WHERE TranNo = ?", {b}); }},
        {"moved", [&] { exec("UPDATE Transactions SET TranDate = ? WHERE TranNo = ?", {day(13), b}); }},
        {"other company", [&] { exec("UPDATE Transactions SET CompanyID = 2 WHERE TranNo = ?", {a}); }},
        {"line deleted", [&] { exec("DELETE FROM StockFlow WHERE FlowId = ?", {edited}); }},
        {"document deleted", [&] { exec("DELETE FROM Transactions WHERE TranNo = ?", {a}); }},
        {"all lines of a document", [&] { exec("DELETE FROM StockFlow WHERE TranNo = ?", {c}); }},
    };
    for (const auto& [name, write] : steps) {
        write();
        expectReceiptsSameAsLines(name);
    }
}

TEST_F(StockDayTotalsTest, TheStartUpRepairMakesTheReceiptTotalsOfAFileWithoutThem)
{
    const long long a = doc(2, DocFlags{.type = 21});
    receipt(a, "A1", 5.0, 12.5);
    receipt(a, "B2", 2.0, db::Value());
    ASSERT_TRUE(database()->TryExecuteScript(QStringLiteral(
        "DROP TABLE ItemReceiptDayTotals; DROP TRIGGER StockFlow_ReceiptTotals_Insert; DROP TRIGGER "
        "StockFlow_ReceiptTotals_Delete; DROP TRIGGER StockFlow_ReceiptTotals_Update; DROP TRIGGER "
        "Transactions_ReceiptTotals_Update; DROP TRIGGER Transactions_ReceiptTotals_Delete;")));
    app::RepairCounts counts;
    const db::Status repaired = app::RepairAndUpgrade(session().Krovconn, &counts);
    ASSERT_TRUE(repaired) << repaired.message().toStdString();
    EXPECT_TRUE(counts.receiptTotalsRebuilt);
    EXPECT_FALSE(counts.stockDayTotalsRebuilt);
    expectReceiptsSameAsLines("rebuilt");
    receipt(a, "A1", 1.0, 3.0);  // the triggers are back
    expectReceiptsSameAsLines("after the repair");
    // The planner's statistics are made at the end of the repair.
    EXPECT_EQ(open(db::Sql("SELECT name FROM sqlite_master WHERE name = 'sqlite_stat1'")).RecordCount(), 1);
}

TEST_F(StockDayTotalsTest, TheStartUpRepairRebuildsMissingTotals)
{
    const long long a = doc(2);
    line(a, "A1", 5.0, 1.0);
    line(a, "B2", {}, 3.0, 2);
    app::RepairCounts counts;
    ASSERT_TRUE(app::RepairAndUpgrade(session().Krovconn, &counts));
    EXPECT_FALSE(counts.stockDayTotalsRebuilt);
    ASSERT_TRUE(database()->TryExecuteScript(
        QStringLiteral("DROP TRIGGER StockFlow_DayTotals_Insert; DELETE FROM StockDayTotals;")));
    const db::Status repaired = app::RepairAndUpgrade(session().Krovconn, &counts);
    ASSERT_TRUE(repaired) << repaired.message().toStdString();
    EXPECT_TRUE(counts.stockDayTotalsRebuilt);
    expectSameAsLines("rebuilt");
    line(a, "A1", 1.0, {});  // the trigger is back
    expectSameAsLines("after the repair");
}

} // namespace
