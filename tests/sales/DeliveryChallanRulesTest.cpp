// The delivery challan's rules: line arithmetic, checks, serials, save, load and the order
// look-up, on a new database.
#include "sales/DeliveryChallanRules.h"

#include "documents/BoxReadings.h"
#include "documents/DocumentSerials.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include "support/Rows.h"

#include <gtest/gtest.h>

namespace {

using namespace sales;
using documents::LineCells;
using documents::StockLine;

class ChallanDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status s;
        db_ = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &s);
        ASSERT_TRUE(db_) << s.message().toStdString();
        db::Database::SetCurrent(db_);
        db::Recordset fy;
        fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), db_);
        session_.CompanyID = 1;
        session_.FYID = 1;
        session_.FYStart = fy.ValueAt(0, 0).toDate();
        session_.FYEnd = fy.ValueAt(0, 1).toDate();
        session_.KrovUser = 1;
        session_.now = QDateTime(QDate(2024, 1, 2), QTime(10, 0, 0));
        session_.CurrencySymbol = QStringLiteral("Rs.");
        session_.InvDC = 1;
    }
    void TearDown() override { db::Database::SetCurrent(nullptr); }

    static StockLine challanLine(const char* item, double quantity, double rate)
    {
        StockLine l;
        l.ItemCode = QString::fromLatin1(item);
        l.ItemName = QStringLiteral("Item %1").arg(QLatin1String(item));
        l.StockOut = quantity;
        l.Unit = QStringLiteral("Pcs");
        l.Rate = rate;
        l.GrossAmt = quantity * rate;
        l.ItemValue = quantity * rate;
        l.Tax1Amt = 0.0;
        l.Tax2Amt = 0.0;
        l.TotalInclTax = quantity * rate;
        return l;
    }

    ChallanEntry challan(const QString& serial = QStringLiteral("1")) const
    {
        ChallanEntry e = NewChallanEntry(serial.toLongLong(), session_.FYStart.addDays(3), QStringLiteral("10:00"), 1);
        e.DocNo = serial;
        e.PartyCodeTxt = QStringLiteral("12001002");
        e.PartyNameTxt = QStringLiteral("Alpha Traders");
        e.LocationList = {QStringLiteral("Main Store"), true, 1};
        e.Vehicle = QStringLiteral("LHR-1");
        e.lines[0] = challanLine("A1", 2, 10);
        e.lines[1] = challanLine("B2", 1, 5);
        e.lines[4] = challanLine("C3", 3, 1);
        e.TExc = 28;
        return e;
    }

    std::int32_t save(const ChallanEntry& e)
    {
        const documents::SaveResult r = SaveChallan(e, session_, db_);
        EXPECT_TRUE(r.saved()) << (r.refusal ? r.refusal->text.toStdString() : r.status.message().toStdString());
        return r.TranNo;
    }
    db::Value scalar(const db::Sql& sql)
    {
        db::Recordset rs;
        rs.Open(sql, db_);
        return rs.EOF() ? db::Value() : rs.ValueAt(0, 0);
    }
    db::Value header(std::int32_t tranNo, const char* column)
    {
        return scalar(db::Sql(QStringLiteral("SELECT [%1] FROM Transactions WHERE TranNo = ?").arg(QLatin1String(column)),
                              {tranNo}));
    }
    long long count(const char* table, std::int32_t tranNo)
    {
        return scalar(db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)),
                              {tranNo}))
            .toLongLong();
    }
    // The stored lines as (Serial, ItemCode), in serial order.
    std::vector<std::pair<int, std::string>> storedLines(std::int32_t tranNo)
    {
        db::Recordset rs;
        rs.Open(db::Sql("SELECT Serial, ItemCode FROM StockFlow WHERE TranNo = ? ORDER BY Serial", {tranNo}), db_);
        std::vector<std::pair<int, std::string>> out;
        for (int i = 0; i < rs.RecordCount(); ++i)
            out.emplace_back(rs.ValueAt(i, 0).toInt(), rs.ValueAt(i, 1).toString().toStdString());
        return out;
    }

    std::shared_ptr<db::Database> db_;
    ChallanSession session_;
};

// ---- Line arithmetic ----------------------------------------------------------------------------

TEST(ChallanLineArithmetic, Table)
{
    struct Case {
        LineCells cells;
        const char* gross;
        const char* disc;
        const char* value;
        const char* tax1;
        const char* total;
    };
    const auto cells = [](const char* q, const char* r, const char* discRate, const char* discAmt, const char* type,
                          const char* rate, const char* tax1 = "") {
        LineCells c;
        c.Quantity = QLatin1String(q);
        c.Rate = QLatin1String(r);
        c.DiscRate = QLatin1String(discRate);
        c.DiscAmt = QLatin1String(discAmt);
        c.Tax1RateType = QLatin1String(type);
        c.Tax1Rate = QLatin1String(rate);
        c.Tax1Amt = QLatin1String(tax1);
        c.Tax2RateType = QStringLiteral("True");
        c.Tax2Rate = QStringLiteral("0");
        return c;
    };
    const Case cases[] = {
        {cells("3", "12.5", "10", "", "", ""), "37.50", "3.75", "33.75", nullptr, "33.75"},
        {cells("3", "12.5", "10", "", "True", "17"), "37.50", "3.75", "33.75", "6.00", "39.75"},  // 5.7375 -> 6
        {cells("1", "25", "", "0", "True", "50"), "25.00", nullptr, "25", "12.00", "37.00"},       // 12.5 -> 12
        {cells("5", "10", "", "0", "False", "2.5"), "50.00", nullptr, "50", "12.00", "62.00"},     // 12.5 -> 12
        {cells("3", "10", "", "0", "False", "4.5"), "30.00", nullptr, "30", "14.00", "44.00"},     // 13.5 -> 14
    };
    for (const Case& c : cases) {
        const documents::LineResult r = ChallanComputeLine(c.cells);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.GrossAmt.value_or(QString()).toStdString(), c.gross);
        if (c.disc) {
            EXPECT_EQ(r.DiscAmt.value_or(QString()).toStdString(), c.disc);
        }
        EXPECT_EQ(r.ItemValue.value_or(QString()).toStdString(), c.value);
        if (c.tax1) {
            EXPECT_EQ(r.Tax1Amt.value_or(QString()).toStdString(), c.tax1);
        } else {
            EXPECT_FALSE(r.Tax1Amt.has_value());
        }
        EXPECT_EQ(r.TotalInclTax.value_or(QString()).toStdString(), c.total);
    }
}

TEST(ChallanLineArithmetic, TypedTaxStaysUntilTheQuantityChanges)
{
    LineCells c;
    c.Quantity = QStringLiteral("2");
    c.Rate = QStringLiteral("50");
    c.DiscAmt = QStringLiteral("0");
    c.Tax1RateType = QStringLiteral("True");
    c.Tax1Rate = QStringLiteral("17");
    c.Tax1Amt = QStringLiteral("10");
    c.Tax2Amt = QStringLiteral("0");
    const documents::LineResult kept = ChallanComputeLineKeepTax(c);
    EXPECT_FALSE(kept.Tax1Amt.has_value());
    EXPECT_EQ(kept.TotalInclTax.value_or(QString()).toStdString(), "110.00");
    c.Quantity = QStringLiteral("3");
    EXPECT_EQ(ChallanComputeLine(c).Tax1Amt.value_or(QString()).toStdString(), "26.00");  // 25.5 -> 26
}

TEST(ChallanLineArithmetic, ATaxBeyondThirtyTwoBitsCannotBeComputed)
{
    LineCells c;
    c.Quantity = QStringLiteral("99999999");
    c.Rate = QStringLiteral("99999999");
    c.DiscAmt = QStringLiteral("0");
    c.Tax1RateType = QStringLiteral("True");
    c.Tax1Rate = QStringLiteral("17");
    EXPECT_FALSE(ChallanComputeLine(c).ok);
    c.Quantity = QStringLiteral("1");
    EXPECT_TRUE(ChallanComputeLine(c).ok);
}

TEST(ChallanLineArithmetic, DiscountedLineTotals)
{
    LineCells c;
    c.Quantity = QStringLiteral("1");
    c.Rate = QStringLiteral("100");
    c.DiscAmt = QStringLiteral("10");
    c.Tax1RateType = QStringLiteral("False");
    c.Tax1Rate = QStringLiteral("9");
    c.Tax2RateType = QStringLiteral("True");
    c.Tax2Rate = QStringLiteral("0");
    const documents::LineCells done = ChallanComputeLine(c).applied(c);
    StockLine l;
    l.ItemCode = QStringLiteral("A1");
    l.GrossAmt = done.GrossAmt.toDouble();
    l.Tax1Amt = done.Tax1Amt.toDouble();
    l.Tax2Amt = done.Tax2Amt.toDouble();
    l.TotalInclTax = done.TotalInclTax.toDouble();
    const ChallanTotals t = ComputeChallanTotals({l, StockLine()});
    EXPECT_EQ(t.TExc.toStdString(), "100.00");
    EXPECT_EQ(t.GST.toStdString(), "9.00");
    EXPECT_EQ(t.TInc.toStdString(), "99.00");
}

// ---- Checks and serials -------------------------------------------------------------------------

TEST_F(ChallanDb, ChecksInOrder)
{
    const ChallanEntry good = challan(QStringLiteral("7"));
    save(good);
    struct Case {
        std::function<void(ChallanEntry&)> spoil;
        const char* text;
    };
    const Case cases[] = {
        {[](ChallanEntry&) {}, kChallanDuplicateSerial},
        {[this](ChallanEntry& e) { e.DocNo = "8"; e.TrDate = session_.FYStart.addDays(-1); }, kChallanDateBeforeYear},
        {[this](ChallanEntry& e) { e.DocNo = "8"; e.TrDate = session_.FYEnd.addDays(1); }, kChallanDateAfterYear},
        {[](ChallanEntry& e) { e.DocNo = "x"; e.PartyNameTxt.clear(); }, documents::kSerialNotNumericText},
        {[](ChallanEntry& e) { e.DocNo = "8"; e.PartyNameTxt.clear(); e.JobList = {"nope", false, 0}; },
         kChallanCustomerMissing},
        {[](ChallanEntry& e) { e.DocNo = "8"; e.JobList = {"nope", false, 0}; e.LocationList.matchesEntry = false; },
         kChallanBadJob},
        {[](ChallanEntry& e) { e.DocNo = "8"; e.LocationList.matchesEntry = false; }, kChallanBadLocation},
    };
    for (const Case& c : cases) {
        ChallanEntry e = good;
        c.spoil(e);
        const std::optional<documents::Refusal> r = ValidateChallan(e, session_, db_);
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->text.toStdString(), c.text);
        EXPECT_EQ(r->title.toStdString(), kChallanCannotSave);
    }
    ChallanEntry last = good;
    last.DocNo = QStringLiteral("8");
    last.TrDate = session_.FYEnd;  // the year's last day passes
    EXPECT_FALSE(ValidateChallan(last, session_, db_));
}

TEST_F(ChallanDb, NextSerialCountsOnlyChallans)
{
    for (int n = 1; n <= 5; ++n)
        save(challan(QString::number(n)));
    testrows::Insert(db_, "Transactions", {"TranType", "DocNo", "FYID", "CompanyID", "TranDate"},
                     {93, 40, 1, 1, session_.FYStart});
    EXPECT_EQ(NextChallanSerial(session_, kDeliveryChallanType, db_), 6);
}

// ---- Save and load ----------------------------------------------------------------------------------

TEST_F(ChallanDb, SaveNumbersKeptRowsAndWritesNoLedger)
{
    const std::int32_t tranNo = save(challan());
    EXPECT_EQ(storedLines(tranNo), (std::vector<std::pair<int, std::string>>{{1, "A1"}, {2, "B2"}, {3, "C3"}}));
    EXPECT_EQ(count("SubTransactions", tranNo), 0);
    EXPECT_EQ(count("AgingDr", tranNo), 0);
    EXPECT_EQ(header(tranNo, "InvLedger").toInt(), 1);
    EXPECT_EQ(header(tranNo, "Posted").toInt(), 1);
    EXPECT_DOUBLE_EQ(header(tranNo, "TrAmount").toDouble(), 28);
    EXPECT_EQ(header(tranNo, "WordsAmt").toString().toStdString(), "twenty-eight and 00/100 only.");
    EXPECT_EQ(header(tranNo, "Text7").toString().toStdString(), "LHR-1");
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ? AND LocationID = 1 AND JobID = 0 "
                             "AND Packs = 1 AND StockIn IS NULL", {tranNo})).toInt(), 3);
}

TEST_F(ChallanDb, UpdateRemovesDeletedRowAndKeepsMarksAndUser)
{
    const std::int32_t tranNo = save(challan());
    db_->Execute(db::Sql("UPDATE Transactions SET Text9 = 'OGP 4', Text10 = 'INV 9' WHERE TranNo = ?", {tranNo}));
    ChallanEntry loaded;
    ASSERT_TRUE(LoadChallan(tranNo, session_, &loaded, kDeliveryChallanType, db_).loaded());
    EXPECT_EQ(loaded.ConvLbl1.toStdString(), "OGP 4");
    db::Recordset lines;
    lines.Open(documents::StoredLinesSql(tranNo), db_);
    loaded.lines = documents::ReadStockLines(lines);
    loaded.lines.erase(loaded.lines.begin() + 1);  // B2's row deleted in the grid
    loaded.lines.resize(documents::kDocumentLineRows);
    loaded.LocationList.matchesEntry = true;
    session_.KrovUser = 2;
    session_.InvDC = 0;
    EXPECT_EQ(save(loaded), tranNo);
    EXPECT_EQ(storedLines(tranNo), (std::vector<std::pair<int, std::string>>{{1, "A1"}, {2, "C3"}}));
    EXPECT_EQ(header(tranNo, "Text9").toString().toStdString(), "OGP 4");
    EXPECT_EQ(header(tranNo, "Text10").toString().toStdString(), "INV 9");
    EXPECT_EQ(header(tranNo, "UserAdded").toInt(), 1);
    EXPECT_EQ(header(tranNo, "UserEdited").toInt(), 2);
    EXPECT_EQ(header(tranNo, "InvLedger").toInt(), 0);
}

TEST_F(ChallanDb, AStoredChallanWithoutItsKeyIsRefusedAndNothingWritten)
{
    ChallanEntry gone = challan();
    gone.Adding = false;
    gone.TranNo = 0;
    const documents::SaveResult r = SaveChallan(gone, session_, db_);
    EXPECT_EQ(r.outcome, documents::SaveOutcome::Refused);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->title.toStdString(), documents::kRecordNotFoundTitle);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranType = ?", {kDeliveryChallanType})).toInt(), 0);
}

TEST_F(ChallanDb, DeleteRemovesHeaderAndLines)
{
    const std::int32_t tranNo = save(challan());
    ASSERT_TRUE(DeleteChallan(tranNo, session_, kDeliveryChallanType, db_));
    EXPECT_EQ(count("Transactions", tranNo), 0);
    EXPECT_EQ(count("StockFlow", tranNo), 0);
}

TEST(ChallanLinesText, SummaryOfKeptRows)
{
    StockLine l;
    l.ItemCode = QStringLiteral("A1");
    l.ItemName = QStringLiteral("Bolt");
    l.StockOut = 2.0;
    l.Unit = QStringLiteral("Pcs");
    l.Rate = 10.0;
    l.ItemValue = 20.0;
    l.Tax1Amt = 3.0;
    l.Tax2Amt = 1.0;
    l.TotalInclTax = 24.0;
    EXPECT_EQ(ChallanLinesText({l, StockLine()}, QStringLiteral("Rs.")).toStdString(),
              "(Bolt - 2Pcs @Rs.10 =Rs.20 +S.Tax Rs.4 =Rs.24) ");
}

// ---- Look-ups -------------------------------------------------------------------------------------------

TEST_F(ChallanDb, OrderLookupTakesAPostedOrdersDateOnly)
{
    const auto order = [this](const char* d1, int posted, int cancel, int fy, const QDate& date) {
        testrows::Insert(db_, "Transactions", {"TranType", "DocNo", "D1", "Posted", "Cancel", "FYID", "CompanyID", "TranDate"},
                         {93, 1, QString::fromLatin1(d1), posted, cancel, fy, 1, date});
    };
    const QDate day = session_.FYStart.addDays(5);
    order("PO-1", 1, 0, 1, day);
    order("PO-2", 0, 0, 1, day);
    order("PO-3", 1, 1, 1, day);
    order("PO-4", 1, 0, 2, day);
    EXPECT_EQ(SaleOrderDate(QStringLiteral("PO-1"), session_, db_), text::Format(day, QStringLiteral("Short Date")));
    for (const char* other : {"PO-2", "PO-3", "PO-4", "PO-9", "PO'1", ""})
        EXPECT_FALSE(SaleOrderDate(QString::fromLatin1(other), session_, db_)) << other;
}

TEST(ChallanCustomer, NameLock)
{
    EXPECT_EQ(ChallanNameLocked(QStringLiteral("12001001"), true), false);
    EXPECT_EQ(ChallanNameLocked(QStringLiteral("12001002"), true), true);
    EXPECT_EQ(ChallanNameLocked(QStringLiteral("abc"), false), true);
    EXPECT_EQ(ChallanNameLocked(QString(), false), true);
    EXPECT_EQ(ChallanNameLocked(QStringLiteral("99"), false), std::nullopt);
}

} // namespace
