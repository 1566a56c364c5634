#include "platform/db/RowReader.h"

#include "Fixture.h"

namespace {

class RowReaderTest : public dbtest::DbTest {};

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
