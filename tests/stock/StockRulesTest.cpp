// The store documents' rules on a fresh database: the checks, an adjustment's header, lines and
// two ledger lines, a transfer's out and mirrored in lines across edits, loading and deleting,
// and the two notes (material issue and production) with their chosen accounts.
#include "stock/StockRules.h"

#include "documents/AmountInWords.h"
#include "documents/DocumentSerials.h"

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
         documents::kSerialNotNumericText},
        {"empty serial", StockDocKind::Transfer, [](StockEntry& e) { e.DocNo.clear(); }, documents::kSerialNotNumericText},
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

// ---- The material issue and production notes -----------------------------------------------------

class StockNotesDb : public StockRulesDb {
protected:
    StockEntry note(StockDocKind kind, std::vector<StockLine> lines = {}) const
    {
        StockEntry e = entry(kind, std::move(lines));
        e.D1 = QStringLiteral("R-1");
        e.CodeFrom = QStringLiteral("50001008");
        e.AccFrom = QStringLiteral("Cost of Goods Manufactured");
        e.CodeTo = QStringLiteral("50001002");
        e.AccTo = QStringLiteral("Purchases");
        return e;
    }
    long long count(const char* sql, std::int32_t tranNo) { return scalar(db::Sql(sql, {tranNo})).toLongLong(); }
};

// One table of saves over both notes: what each stores, whatever its lines, jobs and accounts.
TEST_F(StockNotesDb, ASaveStoresTheHeaderTheKeptLinesAndTwoLedgerLines)
{
    struct Case {
        const char* what;
        StockDocKind kind;
        std::function<void(StockEntry&)> change;
        std::function<void(std::int32_t tranNo)> check;
    };
    const auto outgoing = [](StockDocKind k) { return k == StockDocKind::MaterialIssue; };
    const Case cases[] = {
        {"no lines", StockDocKind::MaterialIssue,
         [](StockEntry& e) {
             e.lines.clear();
             e.TInc = QStringLiteral("0.00");
         },
         [this](std::int32_t t) {
             EXPECT_EQ(scalar(db::Sql("SELECT TrAmount FROM Transactions WHERE TranNo = ?", {t})).toDouble(), 0.0);
             EXPECT_EQ(count("SELECT Count(*) FROM StockFlow WHERE TranNo = ?", t), 0);
             EXPECT_EQ(count("SELECT Count(*) FROM SubTransactions WHERE TranNo = ? AND (Debit = 0 OR Credit = 0)", t),
                       2);
         }},
        {"rows 1, 4 and 9", StockDocKind::ProductionNote,
         [&](StockEntry& e) {
             std::vector<StockLine> rows(9);
             for (int i : {0, 3, 8})
                 rows[i] = rulesLine("A", i + 1, 2, false);
             e.lines = rows;
             e.TInc = QStringLiteral("30.00");
         },
         [this](std::int32_t t) {
             EXPECT_EQ(count("SELECT Count(*) FROM StockFlow WHERE TranNo = ? AND StockOut IS NULL", t), 3);
             EXPECT_EQ(count("SELECT Sum(Serial) FROM StockFlow WHERE TranNo = ? AND StockIn IN (1, 4, 9)", t), 6);
             EXPECT_EQ(count("SELECT Serial FROM StockFlow WHERE TranNo = ? AND StockIn = 9", t), 3);
         }},
        {"blank job and employee", StockDocKind::ProductionNote, [](StockEntry&) {},
         [this](std::int32_t t) {
             EXPECT_EQ(count("SELECT JobIDFrom + JobIDTo + EmpID FROM Transactions WHERE TranNo = ?", t), 0);
         }},
        {"one account debited and credited", StockDocKind::MaterialIssue,
         [](StockEntry& e) {
             e.CodeTo = e.CodeFrom;
             e.AccTo = e.AccFrom;
             e.TInc = QStringLiteral("12.50");
         },
         [this](std::int32_t t) {
             EXPECT_EQ(count("SELECT Count(*) FROM SubTransactions WHERE TranNo = ? AND AccCode = 50001008", t), 2);
         }},
        {"a total in parentheses", StockDocKind::MaterialIssue, [](StockEntry& e) { e.TInc = QStringLiteral("(12.50)"); },
         [this](std::int32_t t) {
             EXPECT_EQ(scalar(db::Sql("SELECT TrAmount FROM Transactions WHERE TranNo = ?", {t})).toDouble(), -12.5);
             EXPECT_EQ(scalar(db::Sql("SELECT Debit FROM SubTransactions WHERE TranNo = ? AND Credit IS NULL", {t}))
                           .toDouble(),
                       -12.5);
         }},
        {"unposted and cancelled", StockDocKind::ProductionNote,
         [](StockEntry& e) {
             e.PostOpt = false;
             e.CancelOption = true;
         },
         [this](std::int32_t t) {
             EXPECT_EQ(count("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", t), 2);
             EXPECT_EQ(count("SELECT Posted * 10 + Cancel FROM Transactions WHERE TranNo = ?", t), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockEntry e = note(c.kind, {rulesLine("B", 2, 5, outgoing(c.kind))});
        e.TInc = QStringLiteral("10.00");
        c.change(e);
        e.DocNo = QString::number(NextStockSerial(c.kind, session_, db_));
        const std::int32_t tranNo = save(e);
        ASSERT_GT(tranNo, 0);
        db::Recordset h;
        h.Open(db::Sql("SELECT TranType, D1, PartyCode, PartyCode2, InvLedger, WordsAmt FROM Transactions "
                       "WHERE TranNo = ?",
                       {tranNo}),
               db_);
        EXPECT_EQ(h.ValueAt(0, 0).toLongLong(), StockDocRulesOf(c.kind).tranType);
        EXPECT_EQ(rulesText(h.ValueAt(0, 1).toString()), "R-1");
        EXPECT_EQ(h.ValueAt(0, 2).toString(), e.CodeFrom);
        EXPECT_EQ(h.ValueAt(0, 3).toString(), e.CodeTo);
        EXPECT_EQ(h.ValueAt(0, 4).toLongLong(), 0);
        EXPECT_TRUE(h.ValueAt(0, 5).toString().endsWith(QStringLiteral(" only.")));
        // Line 1 debits CodeFrom, line 2 credits CodeTo, with the note's remarks.
        db::Recordset l;
        l.Open(db::Sql("SELECT AccCode, AccName, Debit, Credit FROM SubTransactions WHERE TranNo = ? ORDER BY Serial",
                       {tranNo}),
               db_);
        ASSERT_EQ(l.RecordCount(), 2);
        EXPECT_EQ(l.ValueAt(0, 0).toString(), e.CodeFrom);
        EXPECT_EQ(l.ValueAt(0, 1).toString(), e.AccFrom);
        EXPECT_TRUE(l.ValueAt(0, 3).isNull());
        EXPECT_EQ(l.ValueAt(1, 0).toString(), e.CodeTo);
        EXPECT_TRUE(l.ValueAt(1, 2).isNull());
        EXPECT_EQ(count(outgoing(c.kind) ? "SELECT Count(*) FROM StockFlow WHERE TranNo = ? AND StockIn IS NOT NULL"
                                         : "SELECT Count(*) FROM StockFlow WHERE TranNo = ? AND StockOut IS NOT NULL",
                        tranNo),
                  0);
        c.check(tranNo);
    }
}

TEST_F(StockNotesDb, TheNotesCheckTheirAccountsAfterTheLists)
{
    struct Case {
        const char* what;
        std::function<void(StockEntry&)> change;
        const char* message;
    } cases[] = {
        {"unknown job", [](StockEntry& e) { e.JobFrom = {QStringLiteral("J?"), false, 0}; }, kStockBadJob},
        {"unknown employee", [](StockEntry& e) { e.EmpList = {QStringLiteral("E?"), false, 0}; }, kStockBadEmployee},
        {"no debit account", [](StockEntry& e) { e.AccFrom.clear(); }, kNoteBadDebitAccount},
        {"no credit account", [](StockEntry& e) { e.AccTo.clear(); }, kNoteBadCreditAccount},
        {"both missing", [](StockEntry& e) { e.AccFrom.clear(); e.AccTo.clear(); }, kNoteBadDebitAccount},
    };
    for (StockDocKind kind : {StockDocKind::MaterialIssue, StockDocKind::ProductionNote})
        for (const Case& c : cases) {
            StockEntry e = note(kind);
            c.change(e);
            const auto refused = ValidateStock(e, session_, db_);
            ASSERT_TRUE(refused) << c.what;
            EXPECT_EQ(rulesText(refused->text), c.message) << c.what;
        }
    EXPECT_FALSE(ValidateStock(note(StockDocKind::MaterialIssue), session_, db_));
}

TEST_F(StockNotesDb, SerialsFollowTheHighestOfTheTypeCompanyAndYear)
{
    for (const char* serial : {"1", "2", "7"}) {
        StockEntry e = note(StockDocKind::ProductionNote);
        e.DocNo = QString::fromLatin1(serial);
        save(e);
    }
    EXPECT_EQ(NextStockSerial(StockDocKind::ProductionNote, session_, db_), 8);
    EXPECT_EQ(NextStockSerial(StockDocKind::MaterialIssue, session_, db_), 1);
    StockEntry seven = note(StockDocKind::ProductionNote);
    seven.DocNo = QStringLiteral("7");
    EXPECT_TRUE(ValidateStock(seven, session_, db_));
    // Another type, company or year never conflicts.
    StockEntry issue = note(StockDocKind::MaterialIssue);
    issue.DocNo = QStringLiteral("7");
    EXPECT_FALSE(ValidateStock(issue, session_, db_));
    documents::DocumentSession otherCompany = session_;
    otherCompany.CompanyID = 2;
    documents::DocumentSession otherYear = session_;
    otherYear.FYID = 2;
    EXPECT_FALSE(ValidateStock(seven, otherCompany, db_));
    EXPECT_FALSE(documents::SerialTaken(documents::kProductionNoteType, QStringLiteral("7"), 0, otherYear, db_));
}

TEST_F(StockNotesDb, ALoadReadsTheReferenceAndBothAccounts)
{
    StockEntry e = note(StockDocKind::MaterialIssue, {rulesLine("A", 1, 3, true)});
    e.Desc = QStringLiteral("to the floor");
    const std::int32_t tranNo = save(e);
    StockEntry loaded;
    ASSERT_TRUE(LoadStock(tranNo, StockDocKind::MaterialIssue, session_, &loaded, db_).loaded());
    EXPECT_EQ(rulesText(loaded.D1), "R-1");
    EXPECT_EQ(rulesText(loaded.CodeFrom), "50001008");
    EXPECT_EQ(rulesText(loaded.CodeTo), "50001002");
    EXPECT_EQ(rulesText(loaded.Desc), "to the floor");
    EXPECT_EQ(loaded.LocationFrom.boundId, 1);
    EXPECT_EQ(LoadStock(tranNo, StockDocKind::ProductionNote, session_, &loaded, db_).outcome,
              documents::LoadResult::Outcome::NotFound);
}

} // namespace
