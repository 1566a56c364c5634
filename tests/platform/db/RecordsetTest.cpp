// The client-cursor semantics the windows rely on.

#include "Fixture.h"

#include <set>

using namespace dbtest;

namespace {

class RecordsetTest : public DbTest {};

TEST_F(RecordsetTest, AStaticCopyWithBofEofAndMoves)
{
    db::Recordset rs;
    EXPECT_EQ(rs.RecordCount(), 0);  // never opened: 0, not a failure
    EXPECT_TRUE(rs.BOF() && rs.EOF());
    EXPECT_FALSE(rs.TryMoveFirst());  // fails while closed

    rs.Open("SELECT * from AccLevel3 order by acccode", conn);
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_FALSE(rs.BOF());
    EXPECT_EQ(rs["acccode"].toInt(), 10001001);  // first row current; names without regard to case
    rs.MoveLast();
    EXPECT_EQ(rs["AccCode"].toInt(), 40001001);
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF());
    EXPECT_FALSE(rs.TryMoveNext());               // beyond EOF: a failure, not a throw
    EXPECT_THROW(rs.MoveNext(), db::Error);       // ... and the throwing form throws
    EXPECT_THROW(rs["AccName"].value(), db::Error);  // no current row
    rs.MovePrevious();
    EXPECT_EQ(rs["AccName"].toString(), QStringLiteral("Sales"));
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());

    // A row written after the open is not in the copy until a requery.
    db->Execute("UPDATE AccLevel3 SET AccName = 'Changed' WHERE AccCode = 10001001");
    rs.MoveFirst();
    EXPECT_EQ(rs["AccName"].toString(), QStringLiteral("Cash in Hand"));
    rs.Requery();
    EXPECT_EQ(rs["AccName"].toString(), QStringLiteral("Changed"));

    rs.Open(db::Sql("SELECT * FROM AccLevel3 WHERE AccCode = ?", {0}), conn);
    EXPECT_TRUE(rs.BOF() && rs.EOF());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.TryMoveFirst().code(), db::ErrorCode::NoCurrentRow);
    EXPECT_THROW(rs.Fields("NoSuchField"), db::Error);
}

TEST_F(RecordsetTest, BookmarksFindAndFilter)
{
    db::Recordset rs;
    rs.Open("SELECT AccCode, AccName, (AccCode & '  ' & AccName) as AccL3 from AccLevel3 order by acccode", conn);
    rs.MoveLast();
    const db::Bookmark last = rs.GetBookmark();
    rs.MoveFirst();
    rs.SetBookmark(last);
    EXPECT_EQ(rs["AccCode"].toInt(), 40001001);

    // Find: forward from the current row; not found leaves EOF.
    rs.MoveFirst();
    rs.Find("AccCode = ?", {12001002});
    EXPECT_EQ(rs["AccName"].toString(), QStringLiteral("customer b"));
    rs.Find("AccCode = ?", {12001001});  // behind the current row: not found
    EXPECT_TRUE(rs.EOF());
    rs.MoveFirst();
    rs.Find("AccCode = ?", {QStringLiteral("12001001")});  // a numeric text compares as a number
    EXPECT_EQ(rs["AccName"].toString(), QStringLiteral("Customer A"));
    rs.MoveFirst();
    rs.Find("AccCode = ?", {QStringLiteral("12x")});  // cannot be a number: nothing found, no failure
    EXPECT_TRUE(rs.EOF());
    rs.MoveFirst();
    rs.Find("accname like ?", {"CUST*"});
    EXPECT_EQ(rs["AccCode"].toInt(), 12001001);
    rs.Find("accname like ?", {"cust*"}, 1);  // skip the current row
    EXPECT_EQ(rs["AccCode"].toInt(), 12001002);
    rs.MoveLast();
    rs.Find("AccName like '*cash*'", {}, 0, db::adSearchBackward);
    EXPECT_EQ(rs["AccCode"].toInt(), 10001001);
    EXPECT_FALSE(rs.TryFind("Nope = 1"));
    EXPECT_FALSE(rs.TryFind("AccCode = ? or AccCode = ?", {1, 2}));

    // Filter over a computed field, OR'ed like terms with bound values.
    rs.Sort("AccCode desc");
    rs.Filter("AccL3 like ? or AccName like ?", {"%Customer%", "%sales%"});
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs["AccCode"].toInt(), 40001001);  // the sort is kept, the first row current
    rs.Filter("AccL3 like ?", {"%zzz%"});          // replaces the filter
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.EOF());
    rs.Filter("(AccCode >= ? AND AccCode < ?) OR AccName = 'SALES'", {12001001, 12001002});
    EXPECT_EQ(rs.RecordCount(), 2);
    // alike: '_' is any one character, '*' itself; like: '_' itself, '*' a run.
    struct Pattern {
        const char* criterion;
        const char* pattern;
        int rows;
    };
    for (const Pattern& p : {Pattern{"AccName alike ?", "%customer _", 2}, Pattern{"AccName like ?", "%customer _", 0},
                             Pattern{"AccName alike ?", "customer*", 0}, Pattern{"AccName like ?", "customer*", 2},
                             Pattern{"AccName alike ?", "_ales", 1}}) {
        rs.Filter(QString::fromLatin1(p.criterion), {QString::fromLatin1(p.pattern)});
        EXPECT_EQ(rs.RecordCount(), p.rows) << p.criterion << " " << p.pattern;
    }
    rs.Filter("");
    EXPECT_EQ(rs.RecordCount(), 4);
    rs.Requery();  // drops sort and filter
    EXPECT_EQ(rs["AccCode"].toInt(), 10001001);
    EXPECT_TRUE(rs.SortText().isEmpty());
}

TEST_F(RecordsetTest, SortIncludesMemoryWritesAndNewRowsAndCloneOutlivesTheOriginal)
{
    db::Recordset rs;
    rs.Open("SELECT Serial, AccCode, Debit, Balance FROM SubTransactions WHERE TranNo <= 2 ORDER BY Serial", conn, db::adOpenStatic,
            db::adLockBatchOptimistic);
    // Running balances written in memory.
    double run = 0;
    for (; !rs.EOF(); rs.MoveNext()) {
        run += rs["Debit"].toDouble();
        rs["Balance"] = -run;
    }
    rs.AddNew();
    rs["Serial"] = 0;
    rs["Balance"] = -1000;
    rs.Sort("Balance asc");
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_EQ(rs["Balance"].toDouble(), -1000);  // the pending new row is sorted too
    rs.MoveLast();
    EXPECT_EQ(rs["Serial"].toInt(), 2);  // stable: 1 and 2 both hold -100

    db::Recordset copy = rs.Clone();
    copy.Sort("Serial asc");
    copy.MoveLast();
    EXPECT_EQ(copy["Serial"].toInt(), 6);
    EXPECT_EQ(rs["Serial"].toInt(), 2);  // the original keeps its position and order
    rs.Close();
    rs.Open("SELECT * FROM AccLevel1", conn);  // the window opens its next source
    EXPECT_EQ(copy.RecordCount(), 5);
    copy.MoveFirst();
    EXPECT_EQ(copy["Serial"].toInt(), 0);
    EXPECT_EQ(copy["balance"].toDouble(), -1000);
    // Nothing of this reached the database.
    EXPECT_EQ(scalar("SELECT Count(Serial) FROM SubTransactions WHERE Balance < 0").toInt(), 0);
}

// A clone shares the rows of its original, also once a move has handed them to another
// recordset, until either opens other rows (a requery too) or closes.
TEST_F(RecordsetTest, AClonesRowsAreSharedUntilOtherRowsAreOpened)
{
    db::Recordset read;
    read.Open("SELECT * FROM AccLevel3", conn);
    db::Recordset clone = read.Clone();
    db::Recordset view = std::move(read);
    EXPECT_TRUE(view.SharesRowsWith(clone));
    EXPECT_TRUE(clone.SharesRowsWith(view));
    EXPECT_FALSE(read.SharesRowsWith(clone));
    db::Recordset same;
    same.Open("SELECT * FROM AccLevel3", conn);
    EXPECT_FALSE(same.SharesRowsWith(view));  // the same rows read again are other rows
    view.Requery();
    EXPECT_FALSE(view.SharesRowsWith(clone));
    db::Recordset again = view.Clone();
    view.Close();
    EXPECT_FALSE(view.SharesRowsWith(again));
    EXPECT_FALSE(again.SharesRowsWith(view));
}

// A cell read as the rows hold it is the value ValueAt gives, for every type a cell holds.
TEST_F(RecordsetTest, ACellReadAsHeldIsItsValue)
{
    conn.Execute("UPDATE Transactions SET TimeAdded = '2023-07-05 10:30:15' WHERE TranNo = 1");
    db::Recordset rs;
    rs.Open("SELECT TranNo, TranDate, Text1, TrAmount, TimeAdded, 'caf\xC3\xA9' AS Word "
            "FROM Transactions ORDER BY TranNo",
            conn);
    ASSERT_GT(rs.RecordCount(), 1);
    std::set<db::Type> seen;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        for (int f = 0; f < rs.FieldCount(); ++f) {
            SCOPED_TRACE(rs.FieldAt(f).name.toStdString() + " " + std::to_string(r));
            const db::Value v = rs.ValueAt(r, f);
            const db::Recordset::CellView c = rs.CellAt(r, f);
            seen.insert(c.type);
            ASSERT_EQ(c.type, v.type());
            switch (c.type) {
            case db::Type::Null: break;
            case db::Type::Bool: EXPECT_EQ(c.whole != 0, v.asBool()); break;
            case db::Type::Int: EXPECT_EQ(c.whole, v.asInt()); break;
            case db::Type::Double: EXPECT_EQ(c.number, v.asDouble()); break;
            case db::Type::Text: EXPECT_EQ(QString::fromUtf8(c.text.data(), qsizetype(c.text.size())), v.asText()); break;
            case db::Type::Date: EXPECT_EQ(c.whole, v.asDate().toJulianDay()); break;
            case db::Type::DateTime:
                EXPECT_EQ(c.whole, (v.asDateTime().date().toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400000LL
                                       + v.asDateTime().time().msecsSinceStartOfDay());
                break;
            }
        }
    }
    EXPECT_EQ(rs.CellAt(rs.RecordCount(), 0).type, db::Type::Null);
    EXPECT_EQ(rs.CellAt(0, rs.FieldCount()).type, db::Type::Null);
    EXPECT_EQ(seen.size(), 6u);  // all but Yes/No, which the fixture has no column of
}

TEST_F(RecordsetTest, OptimisticWritesAtOnceAndReadsBackTheNewKey)
{
    db::Recordset rs;
    rs.Open("SELECT * FROM Transactions WHERE TranNo = 0", conn, db::adOpenStatic, db::adLockOptimistic);
    rs.AddNew({"DocNo", "TranDate", "TranType", "TrAmount", "Posted", "TimeAdded"},
              {10, QDate(2023, 9, 1), 31, QStringLiteral("(12.50)"), true, QDateTime(QDate(2023, 9, 1), QTime(10, 30, 0))});
    const int tranNo = rs["TranNo"].toInt();
    EXPECT_GT(tranNo, 4);
    EXPECT_EQ(rs["TrAmount"].toDouble(), -12.5);       // "(12.50)" is -12.5, converted by the column
    EXPECT_EQ(rs["TranDate"].toDate(), QDate(2023, 9, 1));
    EXPECT_EQ(scalar(db::Sql("SELECT TranDate & ' ' & TimeAdded & ' ' & Posted FROM Transactions WHERE TranNo = ?", {tranNo})).toString(),
              QStringLiteral("2023-09-01 2023-09-01 10:30:00 1"));

    // Field writes + Update.
    rs["Text1"] = "Walk-in";
    EXPECT_TRUE(rs.IsDirty());
    rs.Update();
    EXPECT_FALSE(rs.IsDirty());
    EXPECT_EQ(scalar(db::Sql("SELECT Text1 FROM Transactions WHERE TranNo = ?", {tranNo})).toString(), QStringLiteral("Walk-in"));

    // A text that is not a number is refused for a number column; the row keeps its value.
    db::Status s = rs["TrAmount"].TrySet("abc");
    EXPECT_EQ(s.code(), db::ErrorCode::TypeMismatch);
    EXPECT_THROW(rs["DocNo"] = "twelve", db::Error);
    EXPECT_EQ(rs["TrAmount"].toDouble(), -12.5);
    EXPECT_EQ(rs["TranDate"].TrySet("32-13-2023").code(), db::ErrorCode::TypeMismatch);

    // Delete at once; a deleted key is never given out again.
    rs.Delete();
    EXPECT_EQ(scalar(db::Sql("SELECT Count(TranNo) FROM Transactions WHERE TranNo = ?", {tranNo})).toInt(), 0);
    rs.AddNew({"DocNo"}, {11});
    EXPECT_GT(rs["TranNo"].toInt(), tranNo);

    // The reserved column name Default is written through the field list.
    db::Recordset acc;
    acc.Open("SELECT * FROM AccLevel3 WHERE AccCode = 0", conn, db::adOpenStatic, db::adLockOptimistic);
    acc.AddNew({"AccCode", "AccName", "Default"}, {12001003, "New", 1});
    EXPECT_EQ(scalar("SELECT [Default] FROM AccLevel3 WHERE AccCode = 12001003").toInt(), 1);
}

TEST_F(RecordsetTest, BatchChangesWaitForUpdateBatch)
{
    db::Recordset lines;
    lines.Open(db::Sql("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {1}), conn, db::adOpenStatic,
               db::adLockBatchOptimistic);
    ASSERT_EQ(lines.RecordCount(), 2);
    lines["Desc"] = "changed";
    lines.MoveNext();
    lines.Delete();
    lines.AddNew();
    lines["TranNo"] = 1;
    lines["AccCode"] = 40001001;
    lines["Credit"] = 0.1 + 0.2;  // 0.30000000000000004
    for (int i = 0; i < 3; ++i)
        lines.AddNew();  // blank padding rows: nothing written into them
    EXPECT_EQ(lines.RecordCount(), 5);
    EXPECT_EQ(scalar("SELECT Count(Serial) FROM SubTransactions WHERE TranNo = 1").toInt(), 2);  // nothing sent yet

    lines.UpdateBatch();
    db::Recordset check;
    check.Open("SELECT Serial, Desc, Credit FROM SubTransactions WHERE TranNo = 1 ORDER BY Serial", conn);
    ASSERT_EQ(check.RecordCount(), 2);
    EXPECT_EQ(check["Desc"].toString(), QStringLiteral("changed"));
    check.MoveNext();
    EXPECT_EQ(check["Credit"].toDouble(), 0.3);  // rounded to 4 decimals when written
    EXPECT_GT(check["Serial"].toInt(), 8);
    // The new row holds its assigned key.
    lines.MoveFirst();
    lines.MoveNext();
    EXPECT_EQ(lines["Serial"].toInt(), check["Serial"].toInt());

    // Requery drops pending changes.
    lines["Desc"] = "dropped";
    lines.Requery();
    EXPECT_EQ(lines["Desc"].toString(), QStringLiteral("changed"));
    EXPECT_TRUE(lines.TryUpdateBatch());  // nothing pending: fine
}

TEST_F(RecordsetTest, FilledRecordCountLeavesOutTheBlankRowsAtTheEnd)
{
    db::Recordset lines;
    EXPECT_EQ(lines.FilledRecordCount(), 0);  // closed
    lines.Open(db::Sql("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial", {1}), conn, db::adOpenStatic,
               db::adLockBatchOptimistic);
    ASSERT_EQ(lines.RecordCount(), 2);
    int rowsChanged = 0;
    lines.Subscribe([&](const db::RecordsetEvent& e) { rowsChanged += e.kind == db::RecordsetEvent::RowsChanged; });
    ASSERT_TRUE(db::AppendBlankRows(lines, 10));
    EXPECT_EQ(lines.RecordCount(), 10);
    EXPECT_EQ(lines.CurrentIndex(), 0);  // the first row current again
    EXPECT_EQ(rowsChanged, 1);
    EXPECT_TRUE(lines.ValueAt(9, lines.FieldIndex("AccCode")).isNull());
    EXPECT_EQ(lines.FilledRecordCount(), 2);  // the loaded rows, not the padding
    ASSERT_TRUE(lines.TrySetValueAt(5, lines.FieldIndex("Desc"), db::Value()));
    EXPECT_EQ(lines.FilledRecordCount(), 6);  // a row written into counts, even with Null
    ASSERT_TRUE(lines.TryMoveTo(7));
    lines["Debit"] = 5;
    EXPECT_EQ(lines.FilledRecordCount(), 8);
    lines.CancelUpdate();  // the new row goes
    EXPECT_EQ(lines.RecordCount(), 9);
    EXPECT_EQ(lines.FilledRecordCount(), 6);
    ASSERT_TRUE(lines.TrySort("Serial"));  // blank rows first: every row up to the last loaded one
    EXPECT_EQ(lines.FilledRecordCount(), 9);
    ASSERT_TRUE(lines.TrySort(""));
    lines.Close();
    EXPECT_EQ(lines.FilledRecordCount(), 0);
}

TEST_F(RecordsetTest, AComputedColumnStandsAsLoadedAndIsNeverSent)
{
    db::Recordset lines;
    lines.Open(db::Sql("SELECT * FROM SubTransactions WHERE TranNo = ? ORDER BY Serial DESC", {1}), conn,
               db::adOpenStatic, db::adLockBatchOptimistic);
    ASSERT_EQ(lines.RecordCount(), 2);
    const int balance = lines.FieldIndex("Balance");
    const int desc = lines.FieldIndex("Desc");
    lines["Desc"] = "edited";  // the first row in the current order (Serial 2) has its original kept
    int rowsChanged = 0;
    lines.Subscribe([&](const db::RecordsetEvent& e) { rowsChanged += e.kind == db::RecordsetEvent::RowsChanged; });

    // A value that does not suit the field, or a count that is not the rows', writes nothing.
    EXPECT_EQ(lines.TrySetComputedColumn(balance, {db::Value("x"), db::Value(1)}).code(), db::ErrorCode::TypeMismatch);
    EXPECT_FALSE(lines.TrySetComputedColumn(balance, {db::Value(1)}));
    EXPECT_FALSE(lines.TrySetComputedColumn(-1, {db::Value(1), db::Value(2)}));
    EXPECT_EQ(lines.ValueAt(1, balance).toDouble(), 100.0);
    EXPECT_EQ(rowsChanged, 0);

    ASSERT_TRUE(lines.TrySetComputedColumn(balance, {db::Value("2.5"), db::Value(7)}));  // in the current order
    EXPECT_EQ(rowsChanged, 1);
    EXPECT_EQ(lines.ValueAt(0, balance), db::Value(2.5));
    EXPECT_EQ(lines.ValueAt(1, balance), db::Value(7.0));
    db::Value original;
    ASSERT_TRUE(lines.TryGetOriginal("Balance", &original));
    EXPECT_EQ(original, db::Value(2.5));  // the edited row: as if loaded
    lines.CancelUpdate();
    EXPECT_EQ(lines.ValueAt(0, desc).toString(), QStringLiteral("Invoice 1"));
    EXPECT_EQ(lines.ValueAt(0, balance), db::Value(2.5));  // not undone with the edit
    EXPECT_FALSE(lines.HasPendingChanges());  // the untouched row is not pending

    lines["Desc"] = "sent";
    lines.UpdateBatch();
    EXPECT_EQ(scalar("SELECT Desc & ' ' & Balance FROM SubTransactions WHERE Serial = 2").toString(),
              QStringLiteral("sent 100"));
    EXPECT_EQ(scalar("SELECT Balance FROM SubTransactions WHERE Serial = 1").toDouble(), 100.0);
}

TEST_F(RecordsetTest, BlankRowsAreNullWhateverTheRecordsetsBeforeLeftInTheirMemory)
{
    // Recordsets of the same width reuse each other's memory once closed: one loaded, one with
    // every cell of its padding written, then a padded one that must read Null everywhere.
    const db::Sql none("SELECT * FROM SubTransactions WHERE TranNo = 0");
    {
        db::Recordset loaded;
        loaded.Open("SELECT * FROM SubTransactions", conn);
        ASSERT_GT(loaded.RecordCount(), 0);
        db::Recordset written;
        written.Open(none, conn, db::adOpenStatic, db::adLockBatchOptimistic);
        ASSERT_TRUE(db::AppendBlankRows(written, 1500));
        const int text = written.FieldIndex("Desc");
        for (int r = 0; r < written.RecordCount(); ++r)
            for (int f = 1; f < written.FieldCount(); ++f)
                ASSERT_TRUE(written.TrySetValueAt(r, f, f == text ? db::Value(QStringLiteral("x")) : db::Value(r + f)));
    }
    db::Recordset lines;
    lines.Open(none, conn, db::adOpenStatic, db::adLockBatchOptimistic);
    ASSERT_TRUE(db::AppendBlankRows(lines, 1500));
    int notNull = 0;
    for (int r = 0; r < lines.RecordCount(); ++r)
        for (int f = 0; f < lines.FieldCount(); ++f)
            notNull += lines.ValueAt(r, f).isNull() ? 0 : 1;
    EXPECT_EQ(notNull, 0);
    EXPECT_EQ(lines.FilledRecordCount(), 0);
}

TEST_F(RecordsetTest, ASelectOpenedAgainAfterItsTableChangedReadsTheNewColumns)
{
    const db::Sql users("SELECT * FROM Users ORDER BY UserID");
    db::Recordset before;
    before.Open(users, conn);
    EXPECT_EQ(before.FieldIndex("Phone"), -1);
    ASSERT_TRUE(db->TryExecuteScript(QStringLiteral("ALTER TABLE Users ADD COLUMN Phone TEXT COLLATE NOCASE;"
                                                    "UPDATE Users SET Phone = '555-2' WHERE UserID = 2;")));
    // The statement kept from before reads the table anew once it has run again.
    db::Recordset again;
    again.Open(users, conn);
    again.Close();
    db::Recordset after;
    after.Open(users, conn);
    ASSERT_GE(after.FieldIndex("Phone"), 0);
    EXPECT_EQ(after.Fields("phone").Info().type, db::Type::Text);
    after.MoveLast();
    EXPECT_EQ(after["Phone"].toString(), QStringLiteral("555-2"));
    EXPECT_EQ(before.FieldCount(), 2);  // the copy opened before keeps its own fields
}

TEST_F(RecordsetTest, CancelUpdateAndDeletingWhileWalking)
{
    db::Recordset rs;
    rs.Open("SELECT * FROM AccLevel3 ORDER BY AccCode", conn, db::adOpenStatic, db::adLockBatchOptimistic);
    rs["AccName"] = "typo";
    rs.CancelUpdate();
    EXPECT_EQ(rs["AccName"].toString(), QStringLiteral("Cash in Hand"));
    EXPECT_FALSE(rs.HasPendingChanges());
    rs.MoveNext();
    rs.AddNew();
    EXPECT_EQ(rs.RecordCount(), 5);
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs["AccCode"].toInt(), 12001001);  // back on the row current before AddNew

    // Move to the first row and delete it, as many times as there were rows.
    const int n = rs.RecordCount();
    for (int i = 0; i < n; ++i) {
        rs.MoveFirst();
        rs.Delete();
    }
    EXPECT_EQ(rs.RecordCount(), 0);
    // Delete then MoveNext walks on without skipping.
    rs.Requery();
    int visited = 0;
    while (!rs.EOF()) {
        ++visited;
        if (rs["Level1ID"].toInt() == 120)
            rs.Delete();
        rs.MoveNext();
    }
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.UpdateBatch();
    EXPECT_EQ(scalar("SELECT Count(AccCode) FROM AccLevel3").toInt(), 2);
}

TEST_F(RecordsetTest, TheOriginalValueIsWhatTheDatabaseHolds)
{
    db::Recordset rs;
    rs.Open("SELECT * FROM StockLevel1 ORDER BY CatID", conn, db::adOpenStatic, db::adLockOptimistic);
    rs.AddNew({"CatID", "CatName"}, {"AB", "Alpha"});
    db::Value original;
    ASSERT_TRUE(rs.TryGetOriginal("catid", &original));
    EXPECT_EQ(original.toString(), QStringLiteral("AB"));  // read back after the insert

    // The key typed over in memory: the original is still the stored key, until the write.
    rs["CatID"] = "CD";
    rs["CatID"] = "EF";
    ASSERT_TRUE(rs.TryGetOriginal("CatID", &original));
    EXPECT_EQ(original.toString(), QStringLiteral("AB"));
    EXPECT_EQ(rs["CatID"].toString(), QStringLiteral("EF"));
    rs.Update();
    ASSERT_TRUE(rs.TryGetOriginal("CatID", &original));
    EXPECT_EQ(original.toString(), QStringLiteral("EF"));

    rs.AddNew();
    rs["CatID"] = "GH";
    ASSERT_TRUE(rs.TryGetOriginal("CatID", &original));
    EXPECT_TRUE(original.isNull());  // a pending new row holds nothing stored
    EXPECT_FALSE(rs.TryGetOriginal("NoSuchField", &original));
    rs.CancelUpdate();
    rs.Close();
    EXPECT_FALSE(rs.TryGetOriginal("CatID", &original));
}

TEST_F(RecordsetTest, AJoinIsWrittenBackToOneTableByItsKey)
{
    db::Recordset rs;
    rs.Open("SELECT Transactions.TranDate, SubTransactions.AccCode, SubTransactions.Debit, SubTransactions.Credit, SubTransactions.Balance, "
            "SubTransactions.Status, SubTransactions.Serial, (Transactions.DocNo & '') AS Ref FROM Transactions INNER JOIN SubTransactions ON "
            "Transactions.TranNo = SubTransactions.TranNo WHERE SubTransactions.AccCode = 12001001 ORDER BY Transactions.TranDate, SubTransactions.Serial",
            conn, db::adOpenStatic, db::adLockBatchOptimistic);
    ASSERT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.FieldAt(rs.FieldIndex("Balance")).baseTable, QStringLiteral("SubTransactions"));
    double bal = 0;
    for (; !rs.EOF(); rs.MoveNext()) {
        bal += rs["Debit"].toDouble() - rs["Credit"].toDouble();
        rs["Balance"] = bal;
        rs["Status"] = bal < 0 ? "Credit" : "Debit";
        rs["Ref"] = "memory only";  // an expression: never sent
    }
    rs.UpdateBatch();
    EXPECT_EQ(scalar("SELECT Balance FROM SubTransactions WHERE Serial = 3").toDouble(), 160.0);  // 100 + 50 + 70 - 60
    EXPECT_EQ(scalar("SELECT Count(Serial) FROM SubTransactions WHERE Serial IN (1, 5, 7, 3) AND Status = 'Debit'").toInt(), 4);
    EXPECT_EQ(scalar("SELECT TranDate FROM Transactions WHERE TranNo = 4").toDate(), QDate(2023, 8, 1));  // the other table untouched

    // A table without a key column in the recordset cannot be written back.
    db::Recordset noKey;
    noKey.Open("SELECT AccName FROM AccLevel3", conn, db::adOpenStatic, db::adLockBatchOptimistic);
    noKey["AccName"] = "x";
    EXPECT_EQ(noKey.TryUpdateBatch().code(), db::ErrorCode::NotUpdatable);
    // A table without any key, all of whose columns are in the recordset, is.
    db::Recordset info;
    info.Open("SELECT * FROM businessinfo", conn, db::adOpenStatic, db::adLockOptimistic);
    info.Update({"userid"}, {2});
    EXPECT_EQ(scalar("SELECT userid FROM businessinfo").toInt(), 2);
}

TEST_F(RecordsetTest, FieldsByNameIndexAndDottedName)
{
    db::Recordset rs;
    rs.Open("SELECT Transactions.TranNo, Users.UserName, Users_1.UserName FROM (Transactions INNER JOIN Users ON Transactions.UserAdded = "
            "Users.UserID) INNER JOIN Users AS Users_1 ON Transactions.UserEdited = Users_1.UserID WHERE TranNo = 1",
            conn);
    EXPECT_EQ(rs["users_1.username"].toString(), QStringLiteral("Clerk"));
    EXPECT_EQ(rs["Users.UserName"].toString(), QStringLiteral("Admin"));
    EXPECT_EQ(rs["UserName"].toString(), QStringLiteral("Admin"));  // the first of them
    EXPECT_EQ(rs["Transactions.TranNo"].toInt(), 1);              // a dotted name of a plain field
    EXPECT_EQ(rs.Fields(0).Name(), QStringLiteral("TranNo"));
    EXPECT_EQ(rs.FieldIndex("nothing"), -1);
}

TEST_F(RecordsetTest, ObserversHearMovesAndWrites)
{
    db::Recordset rs;
    std::vector<db::RecordsetEvent::Kind> kinds;
    const int id = rs.Subscribe([&](const db::RecordsetEvent& e) { kinds.push_back(e.kind); });
    rs.Open("SELECT * FROM AccLevel1", conn, db::adOpenStatic, db::adLockBatchOptimistic);
    rs.MoveNext();
    rs["Type"] = "x";
    rs.Close();
    using K = db::RecordsetEvent;
    EXPECT_EQ(kinds, (std::vector<db::RecordsetEvent::Kind>{K::Opened, K::CurrentChanged, K::CurrentChanged, K::FieldChanged, K::Closed}));
    rs.Unsubscribe(id);
    rs.Open("SELECT * FROM AccLevel1", conn);
    EXPECT_EQ(kinds.size(), 5u);
}

TEST_F(RecordsetTest, AFailedActionLeavesNothingWritten)
{
    // A document: header, then its lines, then a step that fails.
    const db::Status s = db::RunAtomic([&] {
        db::Recordset tran;
        tran.Open("SELECT * FROM Transactions WHERE TranNo = 0", conn, db::adOpenStatic, db::adLockOptimistic);
        tran.AddNew({"DocNo", "TranType"}, {50, 31});
        db::Recordset lines;
        lines.Open("SELECT * FROM SubTransactions WHERE TranNo = 0", conn, db::adOpenStatic, db::adLockBatchOptimistic);
        lines.AddNew({"TranNo", "AccCode", "Debit"}, {tran["TranNo"].value(), 12001001, 10});
        lines.UpdateBatch();
        // A failure the handler skips still spoils the action.
        db::Recordset aging;
        aging.Open("SELECT * FROM AgingDr WHERE TranNo = 0", conn, db::adOpenStatic, db::adLockOptimistic);
        aging.AddNew();
        (void)aging["TrAmount"].TrySet("not a number");
        aging.Update();
        return true;
    });
    EXPECT_FALSE(s);
    EXPECT_EQ(scalar("SELECT Count(TranNo) FROM Transactions WHERE DocNo = 50").toInt(), 0);
    EXPECT_EQ(scalar("SELECT Count(Serial) FROM SubTransactions WHERE Debit = 10").toInt(), 0);
    EXPECT_EQ(scalar("SELECT Count(Serial) FROM AgingDr").toInt(), 0);
    EXPECT_FALSE(db->InTransaction());

    // An exception rolls back too; a successful action is kept.
    EXPECT_FALSE(db::RunAtomic([&] {
        conn.Execute("DELETE * FROM Transactions WHERE TranNo = 1");
        throw std::runtime_error("boom");
    }));
    EXPECT_EQ(scalar("SELECT Count(TranNo) FROM Transactions WHERE TranNo = 1").toInt(), 1);
    {
        db::Transaction t;
        conn.Execute("DELETE * FROM Transactions WHERE TranNo = 1");
        {
            db::Transaction inner;  // joins the outer action
            conn.Execute("DELETE * FROM Transactions WHERE TranNo = 2");
            inner.Commit();
        }
        EXPECT_EQ(scalar("SELECT Count(TranNo) FROM Transactions WHERE TranNo <= 2").toInt(), 0);
        // Destroyed without Commit: rolled back.
    }
    EXPECT_EQ(scalar("SELECT Count(TranNo) FROM Transactions WHERE TranNo <= 2").toInt(), 2);
    EXPECT_TRUE(db::RunAtomic([&] { return conn.TryExecute("DELETE * FROM Transactions WHERE TranNo = 2"); }));
    EXPECT_EQ(scalar("SELECT Count(TranNo) FROM Transactions WHERE TranNo <= 2").toInt(), 1);
}

TEST_F(RecordsetTest, HasCurrentRowOnlyOnARowThatCanBeRead)
{
    db::Recordset rs;
    EXPECT_FALSE(rs.HasCurrentRow());  // closed
    rs.Open("SELECT * FROM AccLevel1 WHERE TypeID = 0", conn);
    EXPECT_FALSE(rs.HasCurrentRow());  // empty
    rs.Open("SELECT * FROM AccLevel1 ORDER BY TypeID", conn, db::adOpenStatic, db::adLockBatchOptimistic);
    EXPECT_TRUE(rs.HasCurrentRow());
    rs.MovePrevious();
    EXPECT_FALSE(rs.HasCurrentRow());  // BOF
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_FALSE(rs.HasCurrentRow());  // EOF
    rs.MoveFirst();
    rs.Delete();
    EXPECT_FALSE(rs.HasCurrentRow());  // on the deleted row
    rs.MoveNext();
    EXPECT_TRUE(rs.HasCurrentRow());
    EXPECT_EQ(rs["TypeID"].toInt(), 120);
    rs.AddNew();
    EXPECT_TRUE(rs.HasCurrentRow());  // a pending new row can be read
    rs.Close();
    EXPECT_FALSE(rs.HasCurrentRow());
}

// Stored date-time texts read as date-times, print as stored and sort in time order (either
// side of 1970, whatever the machine's zone makes of the hour); a name looked up again after a
// reopen finds the new field.
TEST_F(RecordsetTest, DateTimesReadPrintAndSortAsStored)
{
    const char* const stored[] = {"2023-07-05 09:30:00", "1969-12-31 23:59:59", "2023-07-05 09:29:59", "2024-03-10 02:30:00"};
    for (int n = 1; n <= 4; ++n)
        db->Execute(db::Sql("UPDATE Transactions SET TimeAdded = ? WHERE TranNo = ?", {stored[n - 1], n}));
    db::Recordset rs;
    rs.Open("SELECT TranNo, TimeAdded FROM Transactions ORDER BY TranNo", conn);
    for (const char* text : stored) {
        EXPECT_EQ(rs["TimeAdded"].value().type(), db::Type::DateTime);
        EXPECT_EQ(rs["TimeAdded"].toString().toStdString(), text);
        rs.MoveNext();
    }
    rs.MoveFirst();
    EXPECT_EQ(rs["TimeAdded"].toDateTime(), QDateTime(QDate(2023, 7, 5), QTime(9, 30)));
    rs.Sort("TimeAdded desc");
    std::vector<int> order;
    for (rs.MoveFirst(); !rs.EOF(); rs.MoveNext())
        order.push_back(rs["tranno"].toInt());
    EXPECT_EQ(order, (std::vector<int>{4, 1, 3, 2}));

    rs.Open("SELECT Text1 AS TimeAdded, TranNo FROM Transactions WHERE TranNo = 1", conn);
    EXPECT_EQ(rs["TimeAdded"].toString(), QStringLiteral("Customer A"));
    EXPECT_EQ(rs["TRANNO"].toInt(), 1);
}

// Rows are held a block of rows at a time, each field of a block in the smallest form that
// holds its cells (all one value, 32-bit whole numbers, or a cell each): every kind of value
// reads back as read and as written, whatever the form of its block, a write the form cannot
// hold changes no other cell, and CancelUpdate puts back what was there.
TEST_F(RecordsetTest, EveryKindOfValueReadsBackAsReadAndAsWrittenInRowsHeldCompactly)
{
    ASSERT_TRUE(db->TryExecuteScript(QStringLiteral(
        "CREATE TABLE Kinds (N INTEGER PRIMARY KEY, I INTEGER, D REAL, T TEXT, Same TEXT, "
        "Day TEXT CHECK (Day IS NULL OR Day GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'), Any);"
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 2100) "
        "INSERT INTO Kinds SELECT i, i * 3, i, 'text ' || (i / 3), 'same', date('2024-07-01', '+' || (i % 365) || ' days'), "
        "CASE i % 4 WHEN 0 THEN i WHEN 1 THEN i + 0.5 WHEN 2 THEN 'any ' || i ELSE NULL END FROM k;")));
    db::Recordset rs, read;
    rs.Open("SELECT * FROM Kinds ORDER BY N", conn, db::adOpenStatic, db::adLockBatchOptimistic);
    read.Open("SELECT * FROM Kinds ORDER BY N", conn);
    ASSERT_EQ(rs.RecordCount(), 2100);
    const int I = rs.FieldIndex("I"), D = rs.FieldIndex("D"), T = rs.FieldIndex("T"), Same = rs.FieldIndex("Same"),
              Day = rs.FieldIndex("Day"), Any = rs.FieldIndex("Any");
    for (const int r : {0, 1, 1023, 1024, 1500, 2099}) {
        const int n = r + 1;
        EXPECT_EQ(rs.ValueAt(r, I).type(), db::Type::Int);
        EXPECT_EQ(rs.ValueAt(r, I).asInt(), n * 3);
        EXPECT_EQ(rs.ValueAt(r, D).type(), db::Type::Double);  // a whole number in a number field
        EXPECT_EQ(rs.ValueAt(r, D).asDouble(), n);
        EXPECT_EQ(rs.ValueAt(r, T).toString(), QStringLiteral("text %1").arg(n / 3));
        EXPECT_EQ(rs.ValueAt(r, Same).toString(), QStringLiteral("same"));
        EXPECT_EQ(rs.ValueAt(r, Day).toDate(), QDate(2024, 7, 1).addDays(n % 365));
        const db::Value any = rs.ValueAt(r, Any);
        EXPECT_EQ(any, n % 4 == 0 ? db::Value(n) : n % 4 == 1 ? db::Value(n + 0.5)
                       : n % 4 == 2 ? db::Value(QStringLiteral("any %1").arg(n)) : db::Value()) << r;
    }

    struct Case {
        const char* name;
        int field;
        db::Value value;
    };
    const QString longText(70000, QLatin1Char('x'));
    const Case cases[] = {
        {"whole number beyond 48 bits", I, db::Value(std::int64_t(1) << 62)},
        {"negative whole number", I, db::Value(-(std::int64_t(1) << 47) - 1)},
        {"Null whole number", I, db::Value()},
        {"fraction", D, db::Value(1.5)},
        {"negative zero", D, db::Value(-0.0)},
        {"large number", D, db::Value(1e300)},
        {"long text", T, db::Value(longText)},
        {"empty text", T, db::Value(QString())},
        {"text beyond ASCII", Same, db::Value(QStringLiteral("caf\u00e9"))},
        {"far date", Day, db::Value(QDate(9999, 12, 31))},
        {"date and time", Any, db::Value(QDateTime(QDate(2024, 7, 5), QTime(9, 30)))},
        {"Yes/No", Any, db::Value(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int r : {5, 1500}) {
            const db::Value before = rs.ValueAt(r, c.field);
            ASSERT_TRUE(rs.TryMoveTo(r));
            ASSERT_TRUE(rs.TrySetValueAt(r, c.field, c.value));
            const db::Value after = rs.ValueAt(r, c.field);
            EXPECT_EQ(after.type(), c.value.type());
            EXPECT_EQ(after, c.value);
            if (c.value.isDouble()) {
                EXPECT_EQ(std::signbit(after.asDouble()), std::signbit(c.value.asDouble()));
            }
            for (const int other : {r - 1, r + 1})
                for (int f = 0; f < rs.FieldCount(); ++f)
                    EXPECT_EQ(rs.ValueAt(other, f), read.ValueAt(other, f)) << other;
            rs.CancelUpdate();
            EXPECT_EQ(rs.ValueAt(r, c.field), before);
            EXPECT_EQ(rs.ValueAt(r, c.field).type(), before.type());
        }
    }
    // A text written into one row of a run of rows showing the same text leaves the others.
    ASSERT_TRUE(rs.TrySetValueAt(1501, Same, db::Value(QStringLiteral("other"))));
    EXPECT_EQ(rs.ValueAt(1500, Same).toString(), QStringLiteral("same"));
    EXPECT_EQ(rs.ValueAt(1502, Same).toString(), QStringLiteral("same"));
    // Sorted by a field whose blocks hold whole numbers, with one written beyond them.
    ASSERT_TRUE(rs.TrySetValueAt(2000, I, db::Value(std::int64_t(1) << 40)));
    rs.Sort("I desc");
    EXPECT_EQ(rs["N"].toInt(), 2001);
    rs.MoveNext();
    EXPECT_EQ(rs["N"].toInt(), 2100);
}

// A field's cells read as numbers a run of rows at a time hold what their values read as
// numbers hold, whatever form the rows keep them in (one value throughout a block, narrow
// whole numbers, full cells, a whole number kept apart), in the current order (sorted,
// filtered, written in memory); a text or a date is left to the caller, out of range is Null.
TEST_F(RecordsetTest, NumbersReadARunOfCellsAsTheirValuesRead)
{
    ASSERT_TRUE(db->TryExecuteScript(QStringLiteral(
        "CREATE TABLE Figures (N INTEGER PRIMARY KEY, I INTEGER, D REAL, Flag YESNO, Same REAL, Sparse REAL, T TEXT, "
        "Day TEXT CHECK (Day IS NULL OR Day GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'), Any);"
        "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 2500) "
        "INSERT INTO Figures SELECT i, i * 3 - 4000, iif(i < 1100, i, i + 0.25), i % 3 = 0, 7.5, "
        "iif(i % 5 = 0, i, NULL), 'text ' || i, date('2024-07-01', '+' || (i % 365) || ' days'), "
        "CASE i % 5 WHEN 0 THEN i WHEN 1 THEN i + 0.5 WHEN 2 THEN '12.5' WHEN 3 THEN NULL ELSE -(1 << 60) END FROM k;")));
    db::Recordset rs;
    rs.Open("SELECT * FROM Figures ORDER BY N", conn, db::adOpenStatic, db::adLockBatchOptimistic);
    ASSERT_EQ(rs.RecordCount(), 2500);
    ASSERT_TRUE(rs.TrySetValueAt(1500, rs.FieldIndex("I"), db::Value(std::int64_t(1) << 50)));
    ASSERT_TRUE(rs.TrySetValueAt(1501, rs.FieldIndex("Same"), db::Value()));
    using Kind = db::Recordset::NumberKind;
    const auto expect = [&](const char* order, int first, int count) {
        SCOPED_TRACE(order);
        std::vector<double> numbers(static_cast<size_t>(count));
        std::vector<Kind> kinds(static_cast<size_t>(count));
        for (int f = -1; f <= rs.FieldCount(); ++f) {
            rs.NumbersAt(f, first, count, numbers.data(), kinds.data());
            for (int i = 0; i < count; ++i) {
                const db::Value v = rs.ValueAt(first + i, f);
                const bool number = v.isNull() ? false : v.type() != db::Type::Text && v.number().has_value();
                const Kind kind = v.isNull() ? Kind::Null : number ? Kind::Number : Kind::Other;
                ASSERT_EQ(kinds[static_cast<size_t>(i)], kind) << f << " at " << first + i;
                if (number)
                    ASSERT_EQ(numbers[static_cast<size_t>(i)], *v.number()) << f << " at " << first + i;
            }
        }
    };
    expect("as read", 0, 2500);
    expect("past the end", 2400, 200);
    expect("before the first", -3, 10);
    rs.Sort("D desc");
    expect("sorted", 0, 2500);
    rs.Filter("Sparse > 0");
    ASSERT_EQ(rs.RecordCount(), 500);
    expect("filtered", 100, 450);
    db::Recordset closed;
    double number = 1;
    Kind kind = Kind::Number;
    closed.NumbersAt(0, 0, 1, &number, &kind);
    EXPECT_EQ(kind, Kind::Null);
}

// After an insert every field of the new row holds what the file holds: the assigned key,
// the declared defaults of the columns not given, amounts rounded, and the stored forms of
// untyped columns; whether it was written at once or by UpdateBatch.
TEST_F(RecordsetTest, ANewRowReadsBackItsKeyAndDefaults)
{
    ASSERT_TRUE(db->TryExecuteScript(QStringLiteral(
        "CREATE TABLE Notes (Id INTEGER PRIMARY KEY AUTOINCREMENT, Body TEXT COLLATE NOCASE, Kind INTEGER DEFAULT 7, "
        "Opened TEXT DEFAULT '2023-01-01' CHECK (Opened IS NULL OR Opened GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]'), "
        "Amount REAL, Stamp TEXT CHECK (Stamp IS NULL OR Stamp GLOB '[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'), "
        "Extra)")));
    const QDateTime withMs(QDate(2023, 9, 1), QTime(10, 30, 5, 250));
    const auto sameAsStored = [&](db::Recordset& rs) {
        db::Recordset stored;
        stored.Open(db::Sql("SELECT * FROM Notes WHERE Id = ?", {rs["Id"].value()}), conn);
        ASSERT_EQ(stored.RecordCount(), 1);
        for (int f = 0; f < rs.FieldCount(); ++f) {
            const db::Value mine = rs.Fields(f).value(), theirs = stored.Fields(f).value();
            EXPECT_EQ(mine.type(), theirs.type()) << rs.FieldAt(f).name.toStdString();
            EXPECT_EQ(mine.toString(), theirs.toString()) << rs.FieldAt(f).name.toStdString();
        }
    };

    db::Recordset rs;
    rs.Open("SELECT * FROM Notes WHERE Id = 0", conn, db::adOpenStatic, db::adLockOptimistic);
    rs.AddNew({"Body", "Amount", "Stamp", "Extra"}, {"first", 0.1 + 0.2 + 0.123456, withMs, true});
    EXPECT_GT(rs["Id"].toInt(), 0);
    EXPECT_EQ(rs["Kind"].toInt(), 7);                          // defaults of the columns not given
    EXPECT_EQ(rs["Opened"].toDate(), QDate(2023, 1, 1));
    EXPECT_EQ(rs["Amount"].toDouble(), 0.4235);                 // rounded as stored
    EXPECT_EQ(rs["Stamp"].toDateTime(), withMs.addMSecs(-250));  // stored to the second
    sameAsStored(rs);
    const int first = rs["Id"].toInt();
    rs.AddNew({"Kind", "Opened", "Extra"}, {3, db::Value(), QDate(2023, 2, 3)});  // given values win, Null too
    EXPECT_EQ(rs["Id"].toInt(), first + 1);
    EXPECT_EQ(rs["Kind"].toInt(), 3);
    EXPECT_TRUE(rs["Opened"].isNull());
    sameAsStored(rs);
    rs.AddNew();
    rs["Id"] = db::Value();  // a Null key is assigned by the database as well
    rs["Extra"] = 2.5;
    rs.Update();
    EXPECT_EQ(rs["Id"].toInt(), first + 2);
    sameAsStored(rs);

    db::Recordset batch;
    batch.Open("SELECT Body, Kind, Id FROM Notes WHERE Id = 0", conn, db::adOpenStatic, db::adLockBatchOptimistic);
    for (const char* body : {"a", "b", "c"}) {
        batch.AddNew();
        batch["Body"] = body;
    }
    batch.UpdateBatch();
    batch.MoveFirst();
    for (int i = 0; i < 3; ++i, batch.MoveNext()) {
        EXPECT_EQ(batch["Id"].toInt(), first + 3 + i);
        EXPECT_EQ(batch["Kind"].toInt(), 7);
    }
    // A key the row gives (a text key) stays as given.
    db::Recordset cat;
    cat.Open("SELECT * FROM StockLevel1 WHERE CatID = ''", conn, db::adOpenStatic, db::adLockOptimistic);
    cat.AddNew({"catid", "CatName"}, {"03", "Paint"});
    EXPECT_EQ(cat["CatID"].toString(), QStringLiteral("03"));
    EXPECT_EQ(scalar("SELECT CatName FROM StockLevel1 WHERE CatID = '03'").toString(), QStringLiteral("Paint"));
}

} // namespace

namespace {

class RecordsetReplacing : public DbTest {};

TEST_F(RecordsetReplacing, AFailedReadKeepsTheRowsAndTheirPendingEdits)
{
    db::Recordset rs;
    rs.Open("SELECT * from AccLevel3 order by acccode", conn, db::adOpenStatic, db::adLockBatchOptimistic);
    rs["AccName"] = db::Value(QStringLiteral("Typed, not saved"));
    ASSERT_TRUE(rs.TryAddNew().ok());

    // A read that fails (no such table) leaves everything as it was.
    EXPECT_FALSE(rs.TryOpenReplacing(db::Sql("SELECT * from NoSuchTable"), db, db::adOpenStatic, db::adLockBatchOptimistic));
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.RecordCount(), 5);
    rs.MoveFirst();
    EXPECT_EQ(rs["AccName"].toString(), QStringLiteral("Typed, not saved"));

    // A read that succeeds replaces the rows, pending ones included.
    ASSERT_TRUE(rs.TryOpenReplacing(db::Sql("SELECT * from AccLevel3 where acccode = ?", {40001001}), db,
                                    db::adOpenStatic, db::adLockBatchOptimistic));
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["AccName"].toString(), QStringLiteral("Sales"));
}

} // namespace
