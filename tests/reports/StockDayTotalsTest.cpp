// The per-day item totals by location that the triggers keep of the counted stock lines:
// after every kind of write (lines added, edited, deleted; documents posted, cancelled,
// exempted, moved, deleted) they equal the totals of the lines, and the quick balances and
// opening quantity read from them equal the queries over the lines. The start-up repair
// rebuilds them on a file that lacks them.
#include "ReportRows.h"

#include "reports/StockBalances.h"
#include "reports/StockLedger.h"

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
