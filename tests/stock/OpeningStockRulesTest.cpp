// The opening stock's rules: the line arithmetic and the window total, and on a fresh database
// the save of one location's lines (numbered, stamped, other locations untouched, all or
// nothing) and the delete of a location's opening stock.
#include "stock/OpeningStockRules.h"

#include "platform/db/Recordset.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

#include <optional>

using namespace stock;
using documents::LineCells;
using documents::LineResult;
using documents::StockLine;

namespace {

std::string obText(const QString& s) { return s.toStdString(); }
std::string obText(const std::optional<QString>& s) { return s ? s->toStdString() : std::string("(kept)"); }

struct ArithmeticCase {
    const char* quantity;
    const char* rate;
    const char* discRate;
    const char* discAmt;
    const char* gross;
    const char* discount;  // nullptr: the cell keeps what it holds
    const char* value;
    const char* inclTax;
};

TEST(OpeningStockArithmetic, LinesAndTheWindowTotal)
{
    const ArithmeticCase cases[] = {
        {"2.5", "4", "10", "", "10.00", "1.00", "9", "9.00"},
        {"abc", "4", "", "", "0.00", nullptr, "0", "0.00"},
        {"2.5", "4", "", "3", "10.00", nullptr, "7", "7.00"},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.quantity);
        LineCells cells;
        cells.Quantity = QString::fromLatin1(c.quantity);
        cells.Rate = QString::fromLatin1(c.rate);
        cells.DiscRate = QString::fromLatin1(c.discRate);
        cells.DiscAmt = QString::fromLatin1(c.discAmt);
        const LineResult r = opening::ComputeLine(cells);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(obText(r.GrossAmt), c.gross);
        EXPECT_EQ(obText(r.DiscAmt), c.discount ? c.discount : "(kept)");
        EXPECT_EQ(obText(r.ItemValue), c.value);
        EXPECT_EQ(obText(r.Tax1Amt), "0");
        EXPECT_EQ(obText(r.Tax2Amt), "0");
        EXPECT_EQ(obText(r.TotalInclTax), c.inclTax);
    }
    // The total counts the amount before discount, blank rows and all.
    StockLine line;
    line.ItemCode = QStringLiteral("A");
    line.GrossAmt = 10.0;
    line.DiscAmt = 1.0;
    line.ItemValue = 9.0;
    StockLine other = line;
    other.GrossAmt = 2.5;
    EXPECT_EQ(obText(opening::TotalValue({line, StockLine{}, other})), "12.50");
    EXPECT_EQ(obText(opening::TotalValue({})), "0.00");
}

class OpeningStockDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status s;
        db_ = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &s);
        ASSERT_TRUE(db_) << obText(s.message());
        db::Database::SetCurrent(db_);
        session_.CompanyID = 1;
        session_.FYID = 1;
        session_.KrovUser = 1;
        db::Recordset doc;
        doc.Open(OpeningDocumentSql(1, 1), db_);
        ASSERT_FALSE(doc.EOF());
        tranNo_ = static_cast<std::int32_t>(doc.Fields(QStringLiteral("TranNo")).toLongLong());
        testrows::Insert(db_, "StockLocation", {"LocationID", "LocationName"}, {2, "Yard"});
    }
    void TearDown() override { db::Database::SetCurrent(nullptr); }

    static StockLine line(const char* item, double quantity, std::int64_t flowId = 0)
    {
        StockLine l;
        l.FlowId = flowId;
        l.ItemCode = QString::fromLatin1(item);
        l.ItemName = QStringLiteral("Item %1").arg(QLatin1String(item));
        l.StockIn = quantity;
        l.Rate = 2.0;
        l.GrossAmt = quantity * 2.0;
        l.ItemValue = quantity * 2.0;
        return l;
    }
    long long storeLine(int location, const char* item, int serial, std::int32_t tranNo = 0)
    {
        return testrows::Insert(db_, "StockFlow", {"TranNo", "Serial", "ItemCode", "StockIn", "LocationID"},
                                {tranNo ? tranNo : tranNo_, serial, item, 1.0, location});
    }
    // "serial item location jobid packs" of every line of a document, in serial order.
    QStringList stored(std::int32_t tranNo = 0)
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT Serial, ItemCode, LocationID, JobID, Packs, PackPcs, StockIn FROM StockFlow WHERE "
                        "TranNo = ? ORDER BY LocationID, Serial",
                        {tranNo ? tranNo : tranNo_}),
                db_);
        QStringList out;
        for (int i = 0; i < rs.RecordCount(); ++i) {
            QStringList row;
            for (int f = 0; f < 7; ++f)
                row << rs.ValueAt(i, f).toString();
            out << row.join(QLatin1Char(' '));
        }
        return out;
    }

    std::shared_ptr<db::Database> db_;
    documents::DocumentSession session_;
    std::int32_t tranNo_ = 0;
};

TEST_F(OpeningStockDb, ASaveNumbersTheLinesOfItsLocationAndLeavesTheOthers)
{
    storeLine(2, "Y1", 1);
    const long long kept = storeLine(1, "OLD", 1);
    storeLine(1, "GONE", 2);
    // The stored OLD line moves behind a new one; GONE was cleared; a blank row lies between.
    const std::vector<StockLine> grid = {line("NEW", 3), StockLine{}, line("OLD", 5, kept), StockLine{}};
    const documents::SaveResult r = SaveOpeningStockLines(tranNo_, OpeningStockRows(grid, 1), session_, db_);
    ASSERT_TRUE(r.saved()) << obText(r.status.message());
    EXPECT_EQ(stored(), (QStringList{"1 NEW 1 0 1 1 3", "2 OLD 1 0 1 1 5", "1 Y1 2    1"}));
    EXPECT_EQ(testrows::Scalar(db_, db::Sql("SELECT Serial FROM StockFlow WHERE FlowId = ?", {kept})).toInt(), 2);
}

TEST_F(OpeningStockDb, ASaveThatFailsWritesNothingAndOneOutsideTheYearIsRefused)
{
    storeLine(1, "A", 1);
    storeLine(1, "B", 2);
    StockLine bad = line("C", 1);
    bad.StockIn = QStringLiteral("abc");  // no number: the column refuses it half-way through
    const documents::SaveResult failed =
        SaveOpeningStockLines(tranNo_, OpeningStockRows({line("D", 1), bad}, 1), session_, db_);
    EXPECT_FALSE(failed.saved());
    ASSERT_TRUE(failed.refusal);
    EXPECT_EQ(obText(failed.refusal->title), "Cannot Save");
    EXPECT_EQ(stored(), (QStringList{"1 A 1    1", "2 B 1    1"}));

    // Another year's opening document is not this session's to write.
    documents::DocumentSession other = session_;
    other.FYID = 2;
    const documents::SaveResult refused = SaveOpeningStockLines(tranNo_, OpeningStockRows({line("D", 1)}, 1), other, db_);
    EXPECT_FALSE(refused.saved());
    ASSERT_TRUE(refused.refusal);
    EXPECT_EQ(obText(refused.refusal->title), "Record Not Found");
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(OpeningStockDb, DeleteTakesOnlyTheLocationsLinesOfTheDocument)
{
    const std::int32_t otherDoc = static_cast<std::int32_t>(
        testrows::Scalar(db_, db::Sql("SELECT TranNo FROM Transactions WHERE TranType = 11 AND CompanyID = 2"))
            .toLongLong());
    storeLine(1, "A", 1);
    storeLine(2, "Y1", 1);
    storeLine(1, "Z", 1, otherDoc);
    ASSERT_TRUE(DeleteOpeningStock(tranNo_, 1, db_));
    EXPECT_EQ(stored(), QStringList{"1 Y1 2    1"});
    EXPECT_EQ(stored(otherDoc).size(), 1);
    // A location that is none deletes nothing.
    ASSERT_TRUE(DeleteOpeningStock(tranNo_, db::Value(), db_));
    EXPECT_EQ(stored().size(), 1);
}

} // namespace
