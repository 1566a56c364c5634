// Where the first part of a list read in two selects ends.
#include "ReportRows.h"

#include "reports/rules/ReportQueries.h"

#include <sqlite3.h>

namespace {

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
        {"a rest as long as the part", {{"a", "1", 2}, {"b", "1", 2}, {"c", "1", 1}},
         {.keys = 1, .rows = 100, .restTimes = 1}, {"a", "1"}},
        {"a rest too short to split", {{"a", "1", 2}, {"b", "1", 2}, {"c", "1", 1}},
         {.keys = 1, .rows = 100, .restTimes = 2}, {}},
        {"a cheap part split whatever follows", {{"a", "1", 2}, {"b", "1", 2}, {"c", "1", 1}},
         {.keys = 1, .rows = 100, .restTimes = 2, .cheapPart = 2}, {"a", "1"}},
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
