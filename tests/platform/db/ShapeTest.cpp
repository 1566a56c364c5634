// SHAPE commands: parent rows with chapter fields of related child rows, up to three levels.

#include "Fixture.h"

#include "platform/db/Shape.h"

using namespace dbtest;

namespace {

class ShapeTest : public DbTest {};

TEST_F(ShapeTest, ThreeLevelsOfTheCatalogue)
{
    db::Recordset rs;
    rs.Open("SHAPE {select * from stocklevel1 where catid not like 'Service' order by catid} AS Level1 APPEND ((SHAPE "
            "{select * from stocklevel2 order by subcatid} AS Level2 APPEND ({select * from stocklevel3 order by itemcode} AS Level3 "
            "RELATE 'subcatID' TO 'subcatID') AS level3) AS level2 RELATE 'catID' TO 'catID') AS level2",
            db::ShapeConnectionString(), db::adOpenStatic, db::adLockReadOnly);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_TRUE(rs["level2"].IsChapter());
    QStringList lines;
    for (; !rs.EOF(); rs.MoveNext()) {
        db::Recordset l2 = rs["Level2"].Chapter();
        for (; !l2.EOF(); l2.MoveNext()) {
            db::Recordset l3 = l2.Chapter("level3");
            QStringList items;
            for (; !l3.EOF(); l3.MoveNext())
                items << l3["ItemName"].toString();
            lines << rs["CatName"].toString() + QLatin1Char('/') + l2["SubCatName"].toString() + QLatin1Char(':') + items.join(QLatin1Char(','));
        }
    }
    // Child rows keep their query's order; a parent without children has an empty chapter.
    EXPECT_EQ(lines.join(QLatin1Char(';')), QStringLiteral("Food/Fruit:Apple,Pear;Food/Bread:;Tools/Hammers:Claw hammer"));
}

TEST_F(ShapeTest, VoucherLinesRelatedByTranNoWithValues)
{
    db::Recordset rs;
    rs.Open(db::Sql("Shape {SELECT TranNo, DocNo, TranDate FROM Transactions WHERE TranType = ? ORDER BY TranNo} as ParentCmd append "
                    "({SELECT Serial, AccCode, TranNo, Desc, Debit, Credit from SubTransactions WHERE ((SubTransactions.Debit)<>0) OR "
                    "((SubTransactions.Credit)<>0) order by debit desc, credit desc}  as ChildCmd relate tranno to tranno) as ChildCmd",
                    {31}),
            db::ShapeConnectionString());
    ASSERT_EQ(rs.RecordCount(), 3);
    QStringList got;
    for (; !rs.EOF(); rs.MoveNext()) {
        db::Recordset lines = rs.Chapter("childcmd");
        QStringList serials;
        for (; !lines.EOF(); lines.MoveNext())
            serials << lines["Serial"].toString();
        got << rs["TranNo"].toString() + QLatin1Char(':') + serials.join(QLatin1Char(','));
    }
    EXPECT_EQ(got.join(QLatin1Char(' ')), QStringLiteral("1:1,2 2:5,6 3:7,8"));
    // A plain select through the data-shape string is just a select.
    rs.Open("SELECT * FROM TranType", db::ShapeConnectionString());
    EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_F(ShapeTest, ManyParentKeysRelateTheRowsAsFewDo)
{
    // Beyond a few parent keys the child's rows are tested rather than sought: the same rows.
    QString rows;
    for (int i = 0; i < 100; ++i)
        rows += QStringLiteral("INSERT INTO AccLevel3 (AccCode, AccName) VALUES (%1, 'A%2');"
                               "INSERT INTO SubTransactions (TranNo, AccCode, Debit) VALUES (1, %1, %2), (2, %1, 1);")
                    .arg(90000000 + i)
                    .arg(i);
    ASSERT_TRUE(db->TryExecuteScript(rows));
    for (const int first : {90000000, 90000097}) {
        db::Recordset rs;
        rs.Open(db::Sql("SHAPE {SELECT AccCode FROM AccLevel3 WHERE AccCode >= ? ORDER BY AccCode} AS P APPEND "
                        "({SELECT AccCode, Debit FROM SubTransactions ORDER BY Serial} AS C RELATE AccCode TO AccCode) AS C",
                        {first}),
                db::ShapeConnectionString());
        ASSERT_EQ(rs.RecordCount(), 90000100 - first);
        for (; !rs.EOF(); rs.MoveNext()) {
            db::Recordset c = rs.Chapter("C");
            QStringList debits;
            for (; !c.EOF(); c.MoveNext())
                debits << c["Debit"].toString();
            EXPECT_EQ(debits, (QStringList{QString::number(rs["AccCode"].toLongLong() - 90000000), "1"}));
        }
    }
}

TEST_F(ShapeTest, ChildRowsInKeyOrderOrNotRelateByTheValueWhateverItsType)
{
    // The parent's key as text, the child's as a number; the child read by key, then in another order.
    for (const char* order : {"TranNo, Serial DESC", "Serial DESC"}) {
        SCOPED_TRACE(order);
        db::Recordset rs;
        rs.Open(db::Sql(QStringLiteral("SHAPE {SELECT TranNo & '' AS K FROM Transactions WHERE TranType = ? ORDER BY "
                                       "TranNo} AS P APPEND ({SELECT Serial, TranNo FROM SubTransactions ORDER BY %1} AS C "
                                       "RELATE K TO TranNo) AS C")
                            .arg(QLatin1String(order)),
                        {31}),
                db::ShapeConnectionString());
        QStringList got;
        for (; !rs.EOF(); rs.MoveNext()) {
            EXPECT_TRUE(db::Value(rs["K"]).isText());
            db::Recordset c = rs.Chapter("C");
            QStringList serials;
            for (; !c.EOF(); c.MoveNext())
                serials << c["Serial"].toString();
            got << rs["K"].toString() + QLatin1Char(':') + serials.join(QLatin1Char(','));
        }
        EXPECT_EQ(got.join(QLatin1Char(' ')), QStringLiteral("1:2,1 2:6,5 3:8,7"));
    }
}

// The translations of a command's selects are kept for its next open: one child select related
// by another field, or opened again, still takes the rows of its own relation.
TEST_F(ShapeTest, TheSameChildSelectRelatedByAnotherFieldTakesItsOwnRows)
{
    struct Case {
        const char* childField;
        const char* serials;
    };
    const Case cases[] = {{"Serial", "4"}, {"TranNo", "3,4"}, {"Serial", "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.childField);
        db::Recordset rs;
        rs.Open(db::Sql(QStringLiteral("SHAPE {SELECT TranNo AS K FROM Transactions WHERE TranNo = ?} AS P APPEND "
                                       "({SELECT Serial, TranNo FROM SubTransactions ORDER BY Serial} AS C RELATE K TO %1) AS C")
                            .arg(QLatin1String(c.childField)),
                        {4}),
                db::ShapeConnectionString());
        ASSERT_EQ(rs.RecordCount(), 1);
        db::Recordset lines = rs.Chapter("C");
        QStringList serials;
        for (; !lines.EOF(); lines.MoveNext())
            serials << lines["Serial"].toString();
        EXPECT_EQ(serials.join(QLatin1Char(',')), QLatin1String(c.serials));
    }
}

// A worker hands a SHAPE result to the window thread detached: neither the parent rows nor the
// child rows of its chapters keep the worker's handle open.
TEST_F(ShapeTest, ADetachedCommandAndItsChaptersHoldNoHandle)
{
    db::Recordset rs;
    std::weak_ptr<db::Database> handle;
    {
        db::Status s;
        const std::shared_ptr<db::Database> own =
            db::Database::OpenMemory(QString::fromUtf8(kSchema), QString::fromUtf8(kRows), &s);
        ASSERT_TRUE(own) << s.message().toStdString();
        handle = own;
        ASSERT_TRUE(rs.TryOpen(db::Sql("SHAPE {select * from stocklevel1 order by catid} AS Level1 APPEND ({select * from "
                                       "stocklevel2 order by subcatid} AS Level2 RELATE 'catID' TO 'catID') AS level2"),
                               own, db::adOpenStatic, db::adLockReadOnly));
        rs.Detach();
    }
    EXPECT_TRUE(handle.expired());
    // The rows and their chapters still read.
    ASSERT_EQ(rs.RecordCount(), 3);
    rs.MoveFirst();
    db::Recordset food = rs.Chapter(QStringLiteral("level2"));
    QStringList names;
    for (; !food.EOF(); food.MoveNext())
        names << food["SubCatName"].toString();
    EXPECT_EQ(names, (QStringList{"Fruit", "Bread"}));
}

TEST_F(ShapeTest, BadCommandsAreErrors)
{
    const char* bad[] = {
        "SHAPE {select * from stocklevel1} AS L1 APPEND ({select * from stocklevel2} AS L2 RELATE catid) AS l2",
        "SHAPE {select * from stocklevel1} AS L1 APPEND ({select * from stocklevel2} AS L2 RELATE nofield TO catid) AS l2",
        "SHAPE {select * from stocklevel1 AS L1",
        "SHAPE {select * from stocklevel1} AS L1 COMPUTE x",
    };
    for (const char* text : bad) {
        db::Recordset rs;
        EXPECT_FALSE(rs.TryOpen(text, conn)) << text;
        EXPECT_FALSE(rs.IsOpen());
    }
    db::ShapeCommand cmd;
    ASSERT_TRUE(db::ParseShape(QStringLiteral("shape {a} as A append ({b} as B relate 'x' to 'y') as Ch"), &cmd));
    EXPECT_EQ(cmd.chapterName, QStringLiteral("Ch"));
    EXPECT_EQ(cmd.parentColumn, QStringLiteral("x"));
    EXPECT_EQ(cmd.child->sql, QStringLiteral("b"));
}

} // namespace
