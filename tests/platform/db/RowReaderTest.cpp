#include "platform/db/RowReader.h"

#include "Fixture.h"

#include <chrono>
#include <optional>
#include <vector>

namespace {

class RowReaderTest : public dbtest::DbTest {};

TEST_F(RowReaderTest, TheFirstValueOfASelectOrNoneWithoutARow)
{
    std::optional<db::Value> v;
    ASSERT_TRUE(db::ReadFirstValue(db::Sql("SELECT TrAmount, TranNo FROM Transactions WHERE TranNo = ?", {2}), conn, &v));
    EXPECT_EQ(v, db::Value(50.0));
    ASSERT_TRUE(db::ReadFirstValue(db::Sql("SELECT Text1 FROM Transactions WHERE TranNo = 2"), conn, &v));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isNull());  // a Null field is a value, unlike no row
    ASSERT_TRUE(db::ReadFirstValue(db::Sql("SELECT TrAmount FROM Transactions WHERE TranNo = -1"), conn, &v));
    EXPECT_FALSE(v);
    EXPECT_FALSE(db::ReadFirstValue(db::Sql("SELECT Nothing FROM Transactions"), conn, &v));
    EXPECT_FALSE(v);
}

// Row by row, the same cells a recordset of the same select holds, and each field's type read
// from its column (an expression has none).
TEST_F(RowReaderTest, ReadsWhatARecordsetOfTheSameSelectHolds)
{
    const db::Sql select("SELECT TranNo, TranDate, [Text1] & '' AS Party, TrAmount, IIf(TranType = 31, -TrAmount, 0) AS Signed "
                         "FROM Transactions WHERE CompanyID = ? ORDER BY TranDate DESC, TranNo",
                         {1});
    db::Recordset rs;
    ASSERT_TRUE(rs.TryOpen(select, conn));
    db::RowReader rows;
    ASSERT_TRUE(rows.TryOpen(select, conn));
    ASSERT_EQ(rows.FieldCount(), rs.FieldCount());
    EXPECT_EQ(rows.FieldAt(1).type, db::Type::Date);
    EXPECT_EQ(rows.FieldAt(3).type, db::Type::Double);
    EXPECT_EQ(rows.FieldAt(4).type, db::Type::Null);
    EXPECT_EQ(rows.FieldIndex(QStringLiteral("party")), 2);
    EXPECT_EQ(rows.FieldIndex(QStringLiteral("Nothing")), -1);

    int n = 0;
    while (rows.Next()) {
        ASSERT_LT(n, rs.RecordCount());
        for (int c = 0; c < rows.FieldCount(); ++c)
            EXPECT_EQ(rows.ValueAt(c), rs.ValueAt(n, c)) << n << "," << c;
        ++n;
    }
    EXPECT_TRUE(rows.status());
    EXPECT_EQ(n, rs.RecordCount());
    EXPECT_FALSE(rows.Next());

    // The raw cells: storage, number, text.
    ASSERT_TRUE(rows.TryOpen(db::Sql("SELECT Text1, TrAmount, TranDate FROM Transactions WHERE TranNo = 2"), conn));
    ASSERT_TRUE(rows.Next());
    EXPECT_EQ(rows.StorageAt(0), db::RowReader::Storage::Null);
    EXPECT_EQ(rows.StorageAt(1), db::RowReader::Storage::Real);
    EXPECT_EQ(rows.NumberAt(1), 50.0);
    EXPECT_EQ(rows.StorageAt(2), db::RowReader::Storage::Text);
    EXPECT_EQ(rows.TextAt(2), "2023-07-10");
}

// A view shown as it is read: the parts of a select joined at the end of the first hold what a
// recordset opened on the whole select holds, in its order; the current row stays where it was,
// the observers hear of the rows added (not of new rows), and a filtered view takes in only its rows.
TEST_F(RowReaderTest, PartsJoinedMakeTheWholeSelectAsItsRecordsetHoldsIt)
{
    const db::Sql select("SELECT SubTransactions.Serial, Transactions.TranDate, SubTransactions.Desc, "
                         "SubTransactions.Debit, SubTransactions.Credit, [SubTransactions].[Desc] & '!' AS Shown FROM Transactions "
                         "INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo "
                         "ORDER BY Transactions.TranDate, SubTransactions.Serial");
    db::Recordset whole;
    ASSERT_TRUE(whole.TryOpen(select, conn));
    ASSERT_GE(whole.RecordCount(), 4);

    for (const int partRows : {1, 2, 3, 100}) {
        db::RowReader rows;
        ASSERT_TRUE(rows.TryOpen(select, conn));
        db::Recordset view;
        ASSERT_TRUE(rows.TryReadPart(1, &view));
        EXPECT_EQ(view.RecordCount(), 1);
        EXPECT_EQ(view.LockType(), db::adLockReadOnly);
        std::vector<db::RecordsetEvent> heard;
        view.Subscribe([&](const db::RecordsetEvent& e) { heard.push_back(e); });
        int expectedAt = 1;
        while (!rows.AtEnd()) {
            db::Recordset part;
            ASSERT_TRUE(rows.TryReadPart(partRows, &part));
            EXPECT_LE(part.RecordCount(), partRows);
            const int n = part.RecordCount();
            ASSERT_TRUE(view.TryAppendRows(part));
            EXPECT_FALSE(part.IsOpen());
            if (n > 0) {
                ASSERT_FALSE(heard.empty());
                EXPECT_EQ(heard.back().kind, db::RecordsetEvent::RowsAppended);
                EXPECT_EQ(heard.back().first, expectedAt);
                EXPECT_EQ(heard.back().count, n);
            }
            expectedAt += n;
        }
        EXPECT_TRUE(rows.status());
        ASSERT_EQ(view.RecordCount(), whole.RecordCount()) << partRows;
        for (int r = 0; r < whole.RecordCount(); ++r)
            for (int c = 0; c < whole.FieldCount(); ++c)
                EXPECT_EQ(view.ValueAt(r, c), whole.ValueAt(r, c)) << partRows << ": " << r << "," << c;
        EXPECT_EQ(view.CurrentIndex(), 0);
        EXPECT_FALSE(view.HasPendingChanges());
        for (const db::RecordsetEvent& e : heard)
            EXPECT_NE(e.kind, db::RecordsetEvent::CurrentChanged);
        // Once at the end, a part is open and empty.
        db::Recordset none;
        EXPECT_TRUE(rows.TryReadPart(5, &none));
        EXPECT_TRUE(none.IsOpen());
        EXPECT_EQ(none.RecordCount(), 0);
    }

    // An empty view takes its first row as current; a filtered one keeps its filter; other
    // fields are refused and change nothing.
    db::RowReader rows;
    ASSERT_TRUE(rows.TryOpen(select, conn));
    db::Recordset view, part;
    ASSERT_TRUE(rows.TryReadPart(0, &view));
    EXPECT_TRUE(view.EOF());
    ASSERT_TRUE(rows.TryReadPart(2, &part));
    ASSERT_TRUE(view.TryAppendRows(part));
    EXPECT_EQ(view.CurrentIndex(), 0);
    ASSERT_TRUE(view.TryFilter(QStringLiteral("Credit > 0")));
    const int credits = view.RecordCount();
    ASSERT_TRUE(rows.TryReadPart(-1, &part));
    ASSERT_TRUE(view.TryAppendRows(part));
    int expected = 0;
    for (int r = 0; r < whole.RecordCount(); ++r)
        expected += whole.ValueAt(r, whole.FieldIndex(QStringLiteral("Credit"))).toDouble() > 0;
    EXPECT_GE(view.RecordCount(), credits);
    EXPECT_EQ(view.RecordCount(), expected);
    db::Recordset other;
    ASSERT_TRUE(other.TryOpen(db::Sql("SELECT TranNo, TranDate FROM Transactions"), conn));
    const int before = view.RecordCount();
    EXPECT_FALSE(view.TryAppendRows(other));
    EXPECT_EQ(view.RecordCount(), before);
    EXPECT_TRUE(other.IsOpen());
}

// Parts read to follow the view that takes them (a long list read on the worker): the view
// takes their rows as they are, across blocks of rows and stores of texts, and holds what the
// whole select holds; a part read for another end (the view changed meanwhile) joins it too.
TEST_F(RowReaderTest, PartsReadToFollowTheViewJoinItAsTheWholeSelectHoldsIt)
{
    ASSERT_TRUE(db->TryExecuteScript(QStringLiteral(
        "CREATE TABLE Lines (N INTEGER, Said TEXT, Amount REAL);"
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 5000) "
        "INSERT INTO Lines SELECT i, printf('line %05d of a long view, said at some length', i), i * 1.25 FROM k;")));
    const db::Sql select("SELECT N, Said, Amount, Said & '!' AS Shown FROM Lines ORDER BY N");
    db::Recordset whole;
    ASSERT_TRUE(whole.TryOpen(select, conn));
    ASSERT_EQ(whole.RecordCount(), 5000);

    struct Case {
        int first, part;
        bool astray;  // a part is read for a view end the view is not at
    };
    for (const Case& c : {Case{200, 2048, false}, Case{1024, 1024, false}, Case{1, 700, false}, Case{300, 1500, true}}) {
        db::RowReader rows;
        ASSERT_TRUE(rows.TryOpen(select, conn));
        db::Recordset view;
        db::ViewEnd end;
        ASSERT_TRUE(rows.TryReadPart(c.first, &view, end));
        end = db::RowReader::EndAfter(view, end);
        int parts = 0;
        while (!rows.AtEnd()) {
            db::Recordset part;
            const db::ViewEnd readFor = c.astray && parts == 1 ? db::ViewEnd{end.rows + 1, end.texts} : end;
            ASSERT_TRUE(rows.TryReadPart(c.part, &part, readFor));
            EXPECT_EQ(part.CurrentIndex(), 0);
            EXPECT_EQ(part.RecordCount() > 0 ? part.ValueAt(0, 0).toInt() : 0, part.RecordCount() > 0 ? end.rows + 1 : 0);
            end = db::RowReader::EndAfter(part, end);
            ASSERT_TRUE(view.TryAppendRows(part));
            ++parts;
        }
        ASSERT_EQ(view.RecordCount(), whole.RecordCount()) << c.first << "/" << c.part;
        EXPECT_EQ(end.rows, whole.RecordCount());
        for (int r = 0; r < whole.RecordCount(); ++r)
            for (int f = 0; f < whole.FieldCount(); ++f)
                ASSERT_EQ(view.ValueAt(r, f), whole.ValueAt(r, f)) << c.first << "/" << c.part << ": " << r << "," << f;
        // The view stays a recordset of its own: a text written into it reads back, the rest
        // unchanged.
        ASSERT_TRUE(view.TrySetValueAt(4999, 1, db::Value(QStringLiteral("the last line"))));
        EXPECT_EQ(view.ValueAt(4999, 1).toString(), QStringLiteral("the last line"));
        EXPECT_EQ(view.ValueAt(4998, 1), whole.ValueAt(4998, 1));
    }
}

// A part read to end by a time ends with the first row read once it has come: one row a part
// when it has passed, as many as asked while it is far; joined, the parts are the whole select.
TEST_F(RowReaderTest, APartReadUntilATimeEndsOnceItHasCome)
{
    ASSERT_TRUE(db->TryExecuteScript(QStringLiteral(
        "CREATE TABLE Lines (N INTEGER, Said TEXT);"
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 1500) "
        "INSERT INTO Lines SELECT i, printf('line %05d', i) FROM k;")));
    const db::Sql select("SELECT N, Said FROM Lines ORDER BY N");
    const auto passed = std::chrono::steady_clock::now();
    const auto far = passed + std::chrono::hours(1);
    db::RowReader rows;
    ASSERT_TRUE(rows.TryOpen(select, conn));
    db::Recordset view;
    db::ViewEnd end;
    ASSERT_TRUE(rows.TryReadPart(2, &view, end));
    end = db::RowReader::EndAfter(view, end);
    std::vector<int> sizes;
    while (!rows.AtEnd()) {
        db::Recordset part;
        ASSERT_TRUE(rows.TryReadPart(1000, &part, end, sizes.size() < 3 ? passed : far));
        sizes.push_back(part.RecordCount());
        end = db::RowReader::EndAfter(part, end);
        ASSERT_TRUE(view.TryAppendRows(part));
    }
    EXPECT_EQ(sizes, (std::vector<int>{1, 1, 1, 1000, 495}));
    ASSERT_EQ(view.RecordCount(), 1500);
    for (int r = 0; r < 1500; ++r)
        ASSERT_EQ(view.ValueAt(r, 0).toInt(), r + 1) << r;
}

TEST_F(RowReaderTest, RefusesWhatIsNotOneSelect)
{
    const db::Sql refused[] = {
        db::Sql("SELECT TranNo FROM Transactions WHERE TranNo = ?"),  // a value missing
        db::Sql("DELETE FROM Transactions WHERE TranNo = 99"),
        db::Sql("SHAPE {SELECT TranNo FROM Transactions} AS T APPEND ({SELECT TranNo, AccCode FROM SubTransactions} "
                "AS L RELATE 'TranNo' TO 'TranNo') AS L"),
        db::Sql("SELECT NoSuchColumn FROM Transactions"),
    };
    for (const db::Sql& sql : refused) {
        db::RowReader rows;
        const db::Status s = rows.TryOpen(sql, conn);
        EXPECT_FALSE(s) << sql.text().toStdString();
        EXPECT_FALSE(rows.status());
        EXPECT_FALSE(rows.Next());
    }
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions")).toInt(), 4);
}

} // namespace
