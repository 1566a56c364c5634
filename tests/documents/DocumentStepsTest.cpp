// The small steps the document rules and windows share: the serial box's keys, the delete
// question, refusals, stored picks and the read of a stored header.
#include "documents/DocumentSteps.h"

#include "documents/DocumentTypes.h"

#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DocumentSteps, SerialBoxKeepsDigitsAndBackspaceUpToItsLength)
{
    struct Case {
        int typed;
        int key;
        int kept;
    } cases[] = {
        {0, '5', '5'},  {8, '0', '0'},   {8, 'a', 0}, {0, '-', 0},
        {9, '1', 0},    {9, documents::kBackspaceKey, documents::kBackspaceKey},
        {3, documents::kBackspaceKey, documents::kBackspaceKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(documents::SerialBoxKey(c.typed, c.key, 8), c.kept) << c.typed << " " << c.key;
    // Without a limit, however long the serial already is.
    for (const int key : {int('7'), int(documents::kBackspaceKey)})
        EXPECT_EQ(documents::DigitsOnlyKey(key), key);
    EXPECT_EQ(documents::DigitsOnlyKey('x'), 0);
}

TEST(DocumentSteps, DeleteQuestionNamesTheStoredSerial)
{
    EXPECT_EQ(documents::DeleteQuestion(QStringLiteral("17")),
              QStringLiteral("Are you sure, you want to delete this transaction, Serial No. 17? Deleting this "
                             "transaction will remove all the ledger entries in accounts relating to this "
                             "transaction."));
}

TEST(DocumentSteps, RefusalsAndStatusesCarryTheirTitles)
{
    const documents::Refusal r = documents::CannotSaveRefusal(QStringLiteral("x"), documents::Refusal::Focus::DocNo);
    EXPECT_EQ(r.title, QStringLiteral("Cannot Save"));
    EXPECT_EQ(r.focus, documents::Refusal::Focus::DocNo);
    const documents::SaveResult gone = documents::StoredDocumentGone();
    EXPECT_EQ(gone.outcome, documents::SaveOutcome::Refused);
    ASSERT_TRUE(gone.refusal);
    EXPECT_EQ(gone.refusal->title, QStringLiteral("Record Not Found"));
    const db::Status none = documents::NoDatabaseStatus(db::ErrorCode::RowChanged);
    EXPECT_EQ(none.code(), db::ErrorCode::RowChanged);
    EXPECT_EQ(none.message(), QStringLiteral("No database is open."));
}

TEST(DocumentSteps, StoredPickMatchesOnlyARealId)
{
    struct Case {
        db::Value id;
        std::int64_t bound;
        bool matches;
    } cases[] = {{db::Value(), 0, false}, {db::Value(std::int64_t(0)), 0, false}, {db::Value(std::int64_t(7)), 7, true}};
    for (const Case& c : cases) {
        const documents::PickListValue v = documents::StoredPick(c.id);
        EXPECT_EQ(v.boundId, c.bound);
        EXPECT_EQ(v.matchesEntry, c.matches);
    }
}

TEST(DocumentSteps, CellNumberReadsNumbersAndTypedText)
{
    struct Case {
        db::Value cell;
        double number;
    } cases[] = {{db::Value(), 0}, {db::Value(2.5), 2.5}, {db::Value(QStringLiteral("7.5")), 7.5},
                 {db::Value(QStringLiteral("abc")), 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(documents::CellNumber(c.cell), c.number) << c.cell.toString().toStdString();
}

class DocumentStepsHeader : public testsupport::RulesTest {};

TEST_F(DocumentStepsHeader, OpensOnlyTheHeaderOfItsTypeCompanyAndYear)
{
    const auto& database = session().database();
    testrows::InsertDoc(database, {.tranNo = 9005, .type = 45, .date = QDate(2026, 8, 1)});
    testrows::InsertDoc(database, {.tranNo = 9006, .type = 45, .date = QDate(2026, 8, 1), .fy = 2});
    documents::DocumentSession s;
    s.CompanyID = 1;
    s.FYID = 1;
    struct Case {
        int tranNo;
        int type;
        documents::LoadResult::Outcome outcome;
    } cases[] = {
        {9005, 45, documents::LoadResult::Outcome::Loaded},
        {9005, 47, documents::LoadResult::Outcome::NotFound},
        {9006, 45, documents::LoadResult::Outcome::NotFound},
    };
    for (const Case& c : cases) {
        db::Recordset h;
        EXPECT_EQ(documents::OpenStoredHeader(h, c.tranNo, c.type, s, database).outcome, c.outcome) << c.tranNo;
    }
    db::Recordset h;
    ASSERT_TRUE(documents::OpenStoredHeader(h, 9005, 45, s, database).loaded());
    EXPECT_EQ(documents::FieldOrNull(h, "DocNo").toString(), QStringLiteral("9005"));
    EXPECT_TRUE(documents::FieldOrNull(h, "NoSuchColumn").isNull());
}

// ---- The one delete ----------------------------------------------------------------------

// The rows of a query as texts; with `firstAmount`, a row whose columns from there on are all
// 0 is left out (the accounts' day totals keep no such row).
std::string stepsRows(const std::shared_ptr<db::Database>& database, const char* sql, int firstAmount = -1)
{
    db::Recordset rs;
    rs.Open(db::Sql(sql), database);
    QStringList rows;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QStringList row;
        bool kept = firstAmount < 0;
        for (int c = 0; c < rs.FieldCount(); ++c) {
            const db::Value v = rs.ValueAt(r, c);
            kept = kept || (c >= firstAmount && v.toDouble() != 0);
            row << (v.isNumber() ? QString::number(v.toDouble(), 'f', 4) : v.toString());
        }
        if (kept)
            rows << row.join(QLatin1Char(' '));
    }
    return rows.join(QLatin1Char('|')).toStdString();
}

class DeleteStoredDocumentTest : public testsupport::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        const auto& d = session().database();
        day = session().FYStart.addDays(3);
        // The document deleted, and one beside it on the same day, accounts and item.
        for (const int tranNo : {801, 802}) {
            testrows::InsertDoc(d, {.tranNo = tranNo, .type = documents::kAddInventoryType, .date = day});
            const double amount = tranNo == 801 ? 100 : 30;
            testrows::InsertLedgerLine(d, tranNo, 13001001, amount, db::Value());
            testrows::InsertLedgerLine(d, tranNo, 50001005, db::Value(), amount);
            testrows::Insert(d, "StockFlow", {"TranNo", "ItemCode", "StockIn", "LocationID"},
                             {tranNo, "A1", amount / 10, 1});
            for (const char* table : {"AgingDr", "AgingCr"})
                testrows::Insert(d, table, {"TranNo", "PartyCode", "TrAmount"}, {tranNo, 12001001, amount});
        }
        ds.CompanyID = 1;
        ds.FYID = 1;
    }
    // The rows of a document in each of its tables, "Transactions SubTransactions StockFlow
    // AgingDr AgingCr".
    std::string rowsOf(int tranNo)
    {
        std::string out;
        for (const char* table : {"Transactions", "SubTransactions", "StockFlow", "AgingDr", "AgingCr"}) {
            const long long n = testrows::Scalar(session().database(),
                                                 db::Sql(QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?")
                                                             .arg(QLatin1String(table)),
                                                         {tranNo}))
                                    .toLongLong();
            out += (out.empty() ? "" : " ") + std::to_string(n);
        }
        return out;
    }
    void expectDayTotalsEqualTheLines()
    {
        const auto& d = session().database();
        EXPECT_EQ(stepsRows(d, "SELECT CompanyID, FYID, AccCode, TranDate, Debit, Credit FROM AccDayTotals "
                               "ORDER BY CompanyID, FYID, AccCode, TranDate",
                            4),
                  stepsRows(d, "SELECT t.CompanyID, t.FYID, s.AccCode, t.TranDate, Sum(IIf(IsNull(s.Debit), 0, "
                               "s.Debit)), Sum(IIf(IsNull(s.Credit), 0, s.Credit)) FROM Transactions AS t INNER "
                               "JOIN SubTransactions AS s ON s.TranNo = t.TranNo WHERE t.Posted = Yes AND t.Cancel "
                               "= No GROUP BY t.CompanyID, t.FYID, s.AccCode, t.TranDate ORDER BY t.CompanyID, "
                               "t.FYID, s.AccCode, t.TranDate",
                            4))
            << "the accounts' day totals";
        EXPECT_EQ(stepsRows(d, "SELECT CompanyID, FYID, ItemCode, TranDate, LocationID, StockIn, StockOut, Lines "
                               "FROM StockDayTotals ORDER BY CompanyID, FYID, ItemCode, TranDate, LocationID"),
                  stepsRows(d, "SELECT t.CompanyID, t.FYID, s.ItemCode, t.TranDate, s.LocationID, "
                               "Sum(IIf(IsNull(s.StockIn), 0, s.StockIn)), Sum(IIf(IsNull(s.StockOut), 0, "
                               "s.StockOut)), Count(*) FROM Transactions AS t INNER JOIN StockFlow AS s ON s.TranNo "
                               "= t.TranNo WHERE t.Posted = Yes AND t.Cancel = No AND t.InvLedger = No GROUP BY "
                               "t.CompanyID, t.FYID, s.ItemCode, t.TranDate, s.LocationID ORDER BY t.CompanyID, "
                               "t.FYID, s.ItemCode, t.TranDate, s.LocationID"))
            << "the items' day totals";
    }

    QDate day;
    documents::DocumentSession ds;
};

TEST_F(DeleteStoredDocumentTest, AHeaderOfAnotherTypeCompanyOrYearIsNotTouched)
{
    struct Case {
        const char* name;
        int type, company, fy;
    } cases[] = {
        {"another type", documents::kReduceInventoryType, 1, 1},
        {"another company", documents::kAddInventoryType, 2, 1},
        {"another year", documents::kAddInventoryType, 1, 2},
    };
    for (const Case& c : cases) {
        documents::DocumentSession s = ds;
        s.CompanyID = c.company;
        s.FYID = c.fy;
        bool found = true;
        EXPECT_TRUE(documents::DeleteStoredDocument(801, c.type, s, &found, session().database())) << c.name;
        EXPECT_FALSE(found) << c.name;
        EXPECT_EQ(rowsOf(801), "1 2 1 1 1") << c.name;
    }
}

TEST_F(DeleteStoredDocumentTest, AFoundDocumentGoesWithItsLinesAndOpenItemsAndTheDayTotalsFollow)
{
    expectDayTotalsEqualTheLines();
    bool found = false;
    EXPECT_TRUE(documents::DeleteStoredDocument(801, documents::kAddInventoryType, ds, &found, session().database()));
    EXPECT_TRUE(found);
    EXPECT_EQ(rowsOf(801), "0 0 0 0 0");
    EXPECT_EQ(rowsOf(802), "1 2 1 1 1");
    expectDayTotalsEqualTheLines();
}

} // namespace

// Deleting a converted document clears the marks of its sources that name it, in the company
// and year, and no other mark.
TEST_F(DeleteStoredDocumentTest, TheMarksNamingTheDeletedDocumentAreCleared)
{
    const auto& d = session().database();
    const auto add = [&](int tranNo, int type, int docNo, int company, const char* column, const char* mark) {
        testrows::Insert(d, "Transactions", {"TranNo", "DocNo", "TranType", "CompanyID", "FYID", "TranDate", column},
                         {tranNo, docNo, type, company, 1, day, mark});
    };
    add(900, documents::kSaleInvoiceType, 2, 1, "Text1", "");
    add(901, documents::kQuotationType, 7, 1, "Text11", "Sales Tax Invoice No. 2");
    add(902, documents::kDeliveryChallanType, 8, 1, "Text10", "Sales Tax Invoice No. 2");
    add(903, documents::kQuotationType, 9, 1, "Text11", "Sales Tax Invoice No. 20");
    add(904, documents::kQuotationType, 10, 1, "Text11", "Invoice (Non Tax) No. 2");
    add(905, documents::kQuotationType, 11, 2, "Text11", "Sales Tax Invoice No. 2");
    bool found = false;
    ASSERT_TRUE(documents::DeleteStoredDocument(900, documents::kSaleInvoiceType, ds, &found, d));
    EXPECT_TRUE(found);
    const auto column = [&](int tranNo, const char* name) {
        return testrows::Scalar(d, db::Sql(QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = ?")
                                               .arg(QLatin1String(name)),
                                           {tranNo}))
            .toString()
            .toStdString();
    };
    EXPECT_EQ(column(901, "Text11"), "");
    EXPECT_EQ(column(902, "Text10"), "");
    EXPECT_EQ(column(903, "Text11"), "Sales Tax Invoice No. 20");
    EXPECT_EQ(column(904, "Text11"), "Invoice (Non Tax) No. 2");
    EXPECT_EQ(column(905, "Text11"), "Sales Tax Invoice No. 2");  // another company's
}
