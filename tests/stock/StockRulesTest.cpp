// The store documents' rules on a fresh database: the checks, an adjustment's header, lines and
// two ledger lines, a transfer's out and mirrored in lines across edits, loading and deleting.
#include "stock/StockRules.h"

#include "documents/AmountInWords.h"

#include "platform/db/Recordset.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

#include <functional>

using namespace stock;
using documents::SaveResult;
using documents::StockLine;

namespace {

std::string rulesText(const QString& s) { return s.toStdString(); }

StockLine rulesLine(const char* item, double quantity, double rate, bool outgoing, std::int64_t flowId = 0)
{
    StockLine l;
    l.FlowId = flowId;
    l.ItemCode = QString::fromLatin1(item);
    l.ItemName = QStringLiteral("Item %1").arg(QLatin1String(item));
    (outgoing ? l.StockOut : l.StockIn) = quantity;
    l.Rate = rate;
    l.GrossAmt = quantity * rate;
    l.ItemValue = quantity * rate;
    l.TotalInclTax = quantity * rate;
    return l;
}

class StockRulesDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Status s;
        db_ = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows(), &s);
        ASSERT_TRUE(db_) << rulesText(s.message());
        db::Database::SetCurrent(db_);
        db::Recordset fy;
        fy.Open(db::Sql("SELECT FinancialYearStart, FinancialYearEnd FROM FinancialYear WHERE FYID = 1"), db_);
        session_.CompanyID = 1;
        session_.FYID = 1;
        session_.FYStart = fy.ValueAt(0, 0).toDate();
        session_.FYEnd = fy.ValueAt(0, 1).toDate();
        session_.KrovUser = 1;
        session_.AutoPost = 1;
    }
    void TearDown() override { db::Database::SetCurrent(nullptr); }

    StockEntry entry(StockDocKind kind, std::vector<StockLine> lines = {}) const
    {
        StockEntry e = NewStockEntry(kind, 1, session_.FYStart.addDays(5), 1, 1);
        e.LocationFrom.matchesEntry = true;
        e.LocationTo = {QStringLiteral("To"), true, 2};
        e.lines = std::move(lines);
        double total = 0;
        for (const StockLine& l : e.lines)
            total += l.GrossAmt.toDouble();
        e.TInc = QString::number(total, 'f', 2);
        return e;
    }
    std::int32_t save(const StockEntry& e)
    {
        const SaveResult r = SaveStock(e, session_, db_);
        EXPECT_TRUE(r.saved()) << (r.refusal ? rulesText(r.refusal->text) : rulesText(r.status.message()));
        return r.TranNo;
    }
    StockEntry stored(const StockEntry& e, std::int32_t tranNo) const
    {
        StockEntry s = e;
        s.Adding = false;
        s.TranNo = tranNo;
        s.LoadedDocNo = e.DocNo;
        return s;
    }
    // The stored lines of a document: FlowId, Serial, StockIn, StockOut, LocationID, JobID.
    db::Recordset lines(std::int32_t tranNo, const char* where = "1 = 1")
    {
        db::Recordset rs;
        rs.Open(db::Sql(QStringLiteral("SELECT FlowId, Serial, StockIn, StockOut, LocationID, JobID FROM StockFlow "
                                       "WHERE TranNo = ? AND %1 ORDER BY StockIn IS NULL DESC, Serial")
                            .arg(QLatin1String(where)),
                        {tranNo}),
                db_);
        return rs;
    }
    db::Value scalar(const db::Sql& sql) { return testrows::Scalar(db_, sql); }

    std::shared_ptr<db::Database> db_;
    documents::DocumentSession session_;
};

TEST_F(StockRulesDb, ChecksRefuseInTheirOrder)
{
    struct Case {
        const char* what;
        StockDocKind kind;
        std::function<void(StockEntry&)> change;
        const char* message;
    };
    const QDate start = session_.FYStart;
    const QDate end = session_.FYEnd;
    const std::vector<Case> cases = {
        {"serial not numeric", StockDocKind::Add, [](StockEntry& e) { e.DocNo = QStringLiteral("1a"); },
         kStockSerialNotNumeric},
        {"empty serial", StockDocKind::Transfer, [](StockEntry& e) { e.DocNo.clear(); }, kStockSerialNotNumeric},
        {"day before the year", StockDocKind::Add, [start](StockEntry& e) { e.TrDate = start.addDays(-1); },
         kStockDateBeforeYear},
        {"day after the year", StockDocKind::Reduce, [end](StockEntry& e) { e.TrDate = end.addDays(1); },
         kStockDateAfterYear},
        {"blank location", StockDocKind::Add, [](StockEntry& e) { e.LocationFrom = {}; }, kStockBadLocation},
        {"blank From location", StockDocKind::Transfer, [](StockEntry& e) { e.LocationFrom = {}; },
         kTransferBadFromLocation},
        {"unknown To location", StockDocKind::Transfer,
         [](StockEntry& e) { e.LocationTo = {QStringLiteral("Nowhere"), false, 0}; }, kTransferBadToLocation},
        {"unknown job", StockDocKind::Reduce, [](StockEntry& e) { e.JobFrom = {QStringLiteral("J?"), false, 0}; },
         kStockBadJob},
        {"unknown To job", StockDocKind::Transfer, [](StockEntry& e) { e.JobTo = {QStringLiteral("J?"), false, 0}; },
         kTransferBadToJob},
        {"unknown employee", StockDocKind::Transfer,
         [](StockEntry& e) { e.EmpList = {QStringLiteral("E?"), false, 0}; }, kStockBadEmployee},
    };
    for (const Case& c : cases) {
        StockEntry e = entry(c.kind);
        c.change(e);
        const auto refusal = ValidateStock(e, session_, db_);
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(rulesText(refusal->text), c.message) << c.what;
        EXPECT_EQ(rulesText(refusal->title), "Cannot Save") << c.what;
    }
    // The bounds of the year, no job and no employee pass; the same From and To pass too.
    for (const QDate& d : {start, end}) {
        StockEntry e = entry(StockDocKind::Transfer);
        e.TrDate = d;
        e.LocationTo = e.LocationFrom;
        EXPECT_FALSE(ValidateStock(e, session_, db_));
    }
}

TEST_F(StockRulesDb, ASerialIsTakenOnlyByAnotherDocumentOfTheType)
{
    const std::int32_t first = save(entry(StockDocKind::Add));
    EXPECT_EQ(NextStockSerial(StockDocKind::Add, session_, db_), 2);
    EXPECT_EQ(NextStockSerial(StockDocKind::Reduce, session_, db_), 1);
    const auto taken = ValidateStock(entry(StockDocKind::Add), session_, db_);
    ASSERT_TRUE(taken);
    EXPECT_EQ(rulesText(taken->text), kStockDuplicateSerial);
    EXPECT_FALSE(ValidateStock(entry(StockDocKind::Reduce), session_, db_));  // another type
    EXPECT_FALSE(ValidateStock(stored(entry(StockDocKind::Add), first), session_, db_));  // its own
}

TEST_F(StockRulesDb, AnEmptyAdjustmentSavesAZeroHeaderAndTwoZeroLedgerLines)
{
    const std::int32_t tranNo = save(entry(StockDocKind::Add));
    EXPECT_EQ(scalar(db::Sql("SELECT TrAmount FROM Transactions WHERE TranNo = ?", {tranNo})).toDouble(), 0.0);
    EXPECT_EQ(rulesText(scalar(db::Sql("SELECT WordsAmt FROM Transactions WHERE TranNo = ?", {tranNo})).toString()),
              rulesText(documents::AmountInWords(0) + QStringLiteral(" only.")));
    EXPECT_EQ(scalar(db::Sql("SELECT InvLedger FROM Transactions WHERE TranNo = ?", {tranNo})).toLongLong(), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {tranNo})).toLongLong(), 0);
    db::Recordset ledger;
    ledger.Open(db::Sql("SELECT AccCode, AccName, Debit, Credit FROM SubTransactions WHERE TranNo = ? ORDER BY Serial",
                        {tranNo}),
                db_);
    ASSERT_EQ(ledger.RecordCount(), 2);
    EXPECT_EQ(ledger.ValueAt(0, 0).toLongLong(), kPurchasesAccount);
    EXPECT_EQ(ledger.ValueAt(0, 2).toDouble(), 0.0);
    EXPECT_TRUE(ledger.ValueAt(0, 3).isNull());
    EXPECT_EQ(ledger.ValueAt(1, 0).toLongLong(), kAdjustedCostAccount);
    EXPECT_TRUE(ledger.ValueAt(1, 2).isNull());
    EXPECT_EQ(ledger.ValueAt(1, 3).toDouble(), 0.0);
}

TEST_F(StockRulesDb, LedgerSidesPerKindAndANegativeTotalStoredNegative)
{
    struct Case {
        StockDocKind kind;
        const char* total;
        int debitAccount;
        double amount;
    };
    for (const Case& c : {Case{StockDocKind::Add, "150.00", kPurchasesAccount, 150},
                          Case{StockDocKind::Reduce, "150.00", kAdjustedCostAccount, 150},
                          Case{StockDocKind::Add, " (20.00)", kPurchasesAccount, -20}}) {
        StockEntry e = entry(c.kind);
        e.TInc = QString::fromLatin1(c.total);
        const auto ledger = ComputeAdjustmentLedger(e);
        ASSERT_EQ(ledger.size(), 2u);
        EXPECT_EQ(ledger[0].AccCode.toLongLong(), c.debitAccount);
        EXPECT_EQ(ledger[0].Debit.toDouble(), c.amount);
        EXPECT_EQ(ledger[1].Credit.toDouble(), c.amount);
        EXPECT_EQ(documents::HeaderValue(ComputeStockHeader(e), QStringLiteral("TrAmount")).toDouble(), c.amount);
    }
    EXPECT_TRUE(ComputeAdjustmentLedger(entry(StockDocKind::Transfer)).empty());
}

TEST_F(StockRulesDb, AnEditKeepsTheFlowIdsAndRewritesTheTwoLedgerLines)
{
    StockEntry e = entry(StockDocKind::Reduce, {rulesLine("A", 2, 10, true), rulesLine("B", 1, 5, true)});
    const std::int32_t tranNo = save(e);
    db::Recordset before = lines(tranNo);
    ASSERT_EQ(before.RecordCount(), 2);
    const std::int64_t flowA = before.ValueAt(0, 0).toLongLong();
    const std::int64_t flowB = before.ValueAt(1, 0).toLongLong();

    StockEntry edit = stored(e, tranNo);
    edit.lines = {rulesLine("A", 3, 10, true, flowA), rulesLine("B", 1, 5, true, flowB)};
    edit.TInc = QStringLiteral("35.00");
    save(edit);
    db::Recordset after = lines(tranNo);
    ASSERT_EQ(after.RecordCount(), 2);
    EXPECT_EQ(after.ValueAt(0, 0).toLongLong(), flowA);
    EXPECT_EQ(after.ValueAt(0, 3).toDouble(), 3.0);
    EXPECT_EQ(after.ValueAt(1, 0).toLongLong(), flowB);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toLongLong(), 2);
    EXPECT_EQ(scalar(db::Sql("SELECT Sum(Debit) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toDouble(), 35.0);
}

TEST_F(StockRulesDb, ATransferStoresEachLineOutAtFromAndInAtToWithOneSerial)
{
    StockEntry e = entry(StockDocKind::Transfer, {rulesLine("A", 4, 10, true), StockLine{}, rulesLine("B", 2, 3, true)});
    e.JobTo = {QStringLiteral("J"), true, 7};
    const std::int32_t tranNo = save(e);
    db::Recordset out = lines(tranNo, "StockOut IS NOT NULL");
    db::Recordset in = lines(tranNo, "StockIn IS NOT NULL");
    ASSERT_EQ(out.RecordCount(), 2);
    ASSERT_EQ(in.RecordCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(out.ValueAt(i, 1).toLongLong(), i + 1);
        EXPECT_EQ(in.ValueAt(i, 1).toLongLong(), i + 1);
        EXPECT_EQ(in.ValueAt(i, 2).toDouble(), out.ValueAt(i, 3).toDouble());
        EXPECT_TRUE(in.ValueAt(i, 3).isNull());
        EXPECT_EQ(out.ValueAt(i, 4).toLongLong(), 1);
        EXPECT_EQ(in.ValueAt(i, 4).toLongLong(), 2);
        EXPECT_EQ(out.ValueAt(i, 5).toLongLong(), 0);
        EXPECT_EQ(in.ValueAt(i, 5).toLongLong(), 7);
    }
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", {tranNo})).toLongLong(), 0);
}

TEST_F(StockRulesDb, ThreeTransferLinesCutToTwoAndANewToLocationMoveTheInLines)
{
    StockEntry e = entry(StockDocKind::Transfer,
                         {rulesLine("A", 1, 1, true), rulesLine("B", 2, 1, true), rulesLine("C", 3, 1, true)});
    const std::int32_t tranNo = save(e);
    db::Recordset out = lines(tranNo, "StockOut IS NOT NULL");
    ASSERT_EQ(out.RecordCount(), 3);

    StockEntry edit = stored(e, tranNo);
    // The first line cleared: the other two close up to 1 and 2.
    edit.lines = {StockLine{}, rulesLine("B", 2, 1, true, out.ValueAt(1, 0).toLongLong()),
                  rulesLine("C", 3, 1, true, out.ValueAt(2, 0).toLongLong())};
    edit.LocationTo = {QStringLiteral("Third"), true, 3};
    save(edit);
    db::Recordset in = lines(tranNo, "StockIn IS NOT NULL");
    ASSERT_EQ(in.RecordCount(), 2);
    EXPECT_EQ(in.ValueAt(0, 1).toLongLong(), 1);
    EXPECT_EQ(in.ValueAt(1, 1).toLongLong(), 2);
    EXPECT_EQ(in.ValueAt(0, 2).toDouble(), 2.0);
    EXPECT_EQ(in.ValueAt(1, 2).toDouble(), 3.0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(in.ValueAt(i, 4).toLongLong(), 3);
    EXPECT_EQ(lines(tranNo, "StockOut IS NOT NULL").RecordCount(), 2);
}

TEST_F(StockRulesDb, LoadReadsTheHeaderByKindAndDeleteTakesTheLines)
{
    StockEntry t = entry(StockDocKind::Transfer, {rulesLine("A", 1, 1, true)});
    t.Desc = QStringLiteral("moved");
    t.CancelOption = true;
    const std::int32_t tranNo = save(t);
    StockEntry loaded;
    ASSERT_TRUE(LoadStock(tranNo, StockDocKind::Transfer, session_, &loaded, db_).loaded());
    EXPECT_EQ(loaded.LocationFrom.boundId, 1);
    EXPECT_EQ(loaded.LocationTo.boundId, 2);
    EXPECT_EQ(loaded.JobFrom.boundId, 0);
    EXPECT_TRUE(loaded.CancelOption);
    EXPECT_TRUE(loaded.PostOpt);
    EXPECT_EQ(rulesText(loaded.Desc), "moved");
    EXPECT_EQ(LoadStock(tranNo, StockDocKind::Add, session_, &loaded, db_).outcome,
              documents::LoadResult::Outcome::NotFound);

    ASSERT_TRUE(DeleteStock(tranNo, StockDocKind::Transfer, session_, db_));
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", {tranNo})).toLongLong(), 0);
    EXPECT_EQ(scalar(db::Sql("SELECT Count(*) FROM Transactions WHERE TranNo = ?", {tranNo})).toLongLong(), 0);
}

TEST_F(StockRulesDb, ADeleteOfAnotherTypeYearOrCompanyRemovesNothing)
{
    const std::int32_t tranNo = save(entry(StockDocKind::Add, {rulesLine("A", 2, 10, false)}));
    documents::DocumentSession otherYear = session_;
    otherYear.FYID = 2;
    documents::DocumentSession otherCompany = session_;
    otherCompany.CompanyID = 2;
    struct Case {
        const char* what;
        StockDocKind kind;
        documents::DocumentSession session;
    };
    for (const Case& c : {Case{"another type", StockDocKind::Reduce, session_},
                          Case{"another year", StockDocKind::Add, otherYear},
                          Case{"another company", StockDocKind::Add, otherCompany}}) {
        // The header is looked for by type, company and year first: none, so no line goes.
        EXPECT_FALSE(DeleteStock(tranNo, c.kind, c.session, db_)) << c.what;
        const auto rows = [&](const char* table) {
            const QString sql = QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table));
            return scalar(db::Sql(sql, {tranNo})).toLongLong();
        };
        EXPECT_EQ(rows("Transactions"), 1) << c.what;
        EXPECT_EQ(rows("StockFlow"), 1) << c.what;
        EXPECT_EQ(rows("SubTransactions"), 2) << c.what;
    }
}

} // namespace
