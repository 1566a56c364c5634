// The lookup of one code's lines: the rows of the like, sought by the code's index. Where the
// first part of a list read in two selects ends.
#include "ReportRows.h"

#include "reports/rules/ReportQueries.h"

#include <sqlite3.h>

namespace {

class CodeLinesLookupTest : public reportstest::ReportRulesTest {};

TEST_F(CodeLinesLookupTest, FindsTheLinesOfTheLikeThroughTheIndex)
{
    // Codes that fold alike only in the like (the long s, the Kelvin sign), in other cases, and
    // near misses.
    const QString stored[] = {QStringLiteral("SRV-01"), QStringLiteral("srv-01"), QStringLiteral("\u017Frv-01"),
                              QStringLiteral("SRV-011"), QStringLiteral("SRV-0"), QStringLiteral("TRV-01"),
                              QStringLiteral("KS"), QStringLiteral("\u212As"), QStringLiteral("k\u017F"),
                              QStringLiteral("KT"), QStringLiteral("A1"), QStringLiteral("\u00E9S")};
    for (const QString& code : stored)
        testrows::InsertStockLine(database(), static_cast<int>(doc(day(1), {})), code.toUtf8().constData(), 1,
                                  db::Value(), db::Value());
    struct Case {
        QString code;
        bool sought;  // by the code's index
    };
    const Case cases[] = {
        {QStringLiteral("SRV-01"), true},   {QStringLiteral("srv-01"), true},
        {QStringLiteral("\u017FRV-01"), true}, {QStringLiteral("ks"), true},
        {QStringLiteral("\u212AS"), true},  {QStringLiteral("a1"), true},
        {QStringLiteral("SRV%"), false},    {QStringLiteral("S_"), false},
        {QStringLiteral("\u00E9s"), false}, {QStringLiteral("sssss"), false},
    };
    const auto codes = [this](const db::Sql& where) {
        QStringList out;
        const db::Recordset rs = open(db::Sql("SELECT StockFlow.ItemCode FROM StockFlow WHERE ") + where);
        for (const QString& row : rows(rs, {QStringLiteral("ItemCode")}))
            out << row;
        out.sort();
        return out;
    };
    for (const Case& c : cases) {
        const db::Sql lookup = reports::CodeLinesLookup("StockFlow.ItemCode", c.code);
        const QStringList expected = codes(db::Sql("(StockFlow.ItemCode like ?)", {c.code}));
        EXPECT_EQ(codes(lookup), expected) << c.code.toStdString();
        if (c.sought) {
            EXPECT_FALSE(expected.isEmpty()) << c.code.toStdString();
            EXPECT_NE(reportstest::PlanOf(database(), db::Sql("SELECT StockFlow.TranNo FROM StockFlow WHERE ") + lookup)
                          .find("INDEX StockFlow_ItemCode (ItemCode=?)"),
                      std::string::npos)
                << c.code.toStdString();
        }
    }
}

class FirstPartTest : public reportstest::ReportRulesTest {};

TEST_F(FirstPartTest, EndsThePartAtTheLastKeyWithinItsLimits)
{
    ASSERT_EQ(sqlite3_exec(database()->handle(), "CREATE TABLE ListKeys (Seq INTEGER, Name TEXT, Ref TEXT, Rows INTEGER)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    struct Key {
        const char* name;  // nullptr: Null
        const char* ref;
        int rows;
    };
    struct Case {
        const char* what;
        std::vector<Key> keys;
        reports::FirstPartLimits limits;
        QStringList through;  // empty: unset
    };
    const Case cases[] = {
        {"keys", {{"a", "1", 1}, {"b", "1", 1}, {"c", "1", 1}}, {.keys = 2, .rows = 100}, {"b", "1"}},
        {"rows reached", {{"a", "1", 2}, {"b", "1", 2}, {"c", "1", 1}}, {.keys = 10, .rows = 3}, {"b", "1"}},
        {"rows within", {{"a", "1", 2}, {"b", "1", 2}, {"c", "1", 1}}, {.keys = 10, .rows = 3, .rowsWithin = true}, {"a", "1"}},
        {"a busy first key", {{"a", "1", 9}, {"b", "1", 1}}, {.keys = 10, .rows = 3, .rowsWithin = true}, {"a", "1"}},
        {"empty keys passed over", {{"a", "1", 0}, {"b", "1", 1}, {"c", "1", 1}}, {.keys = 1, .rows = 100, .passEmpty = true}, {"b", "1"}},
        {"empty keys counted", {{"a", "1", 0}, {"b", "1", 1}, {"c", "1", 1}}, {.keys = 1, .rows = 100}, {"a", "1"}},
        {"a like key stays", {{"a", "x", 1}, {"A", "X", 1}, {"b", "x", 1}}, {.keys = 1, .rows = 100}, {"A", "X"}},
        {"the second column differs", {{"a", "1", 1}, {"a", "2", 1}, {"b", "1", 1}}, {.keys = 1, .rows = 100}, {"a", "1"}},
        {"nothing follows", {{"a", "1", 1}, {"b", "1", 1}}, {.keys = 2, .rows = 100}, {}},
        {"only a like key follows", {{"a", "1", 1}, {"A", "1", 1}}, {.keys = 1, .rows = 100}, {}},
        {"an empty key", {{nullptr, "1", 1}, {"a", "1", 1}, {"b", "1", 1}}, {.keys = 1, .rows = 100, .emptyKeyWhole = true}, {}},
        {"an empty key without rows", {{nullptr, "1", 0}, {"a", "1", 1}, {"b", "1", 1}},
         {.keys = 1, .rows = 100, .passEmpty = true, .emptyKeyWhole = true}, {"a", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(sqlite3_exec(database()->handle(), "DELETE FROM ListKeys", nullptr, nullptr, nullptr), SQLITE_OK);
        int seq = 0;
        for (const Key& k : c.keys)
            testrows::Insert(database(), "ListKeys", {"Seq", "Name", "Ref", "Rows"},
                             {++seq, k.name ? db::Value(QString::fromLatin1(k.name)) : db::Value(),
                              QString::fromLatin1(k.ref), k.rows});
        db::Connection connection(database());
        std::optional<std::vector<db::Value>> through;
        ASSERT_TRUE(reports::FirstPartThrough(
            db::Sql("SELECT ListKeys.Name, ListKeys.Ref, ListKeys.Rows FROM ListKeys ORDER BY ListKeys.Seq"), c.limits,
            connection, &through));
        QStringList found;
        if (through)
            for (const db::Value& v : *through)
                found << v.toString();
        EXPECT_EQ(found, c.through);
    }
}

} // namespace
