#include "documents/WriteDocument.h"

#include "documents/DocumentTypes.h"

#include "support/Rows.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using documents::ChildRow;
using documents::ChildRows;
using documents::Document;
using documents::LedgerLine;
using documents::SaveOutcome;

constexpr int kType = 38;
constexpr std::int64_t kParty = 12001001;

LedgerLine dr(std::int64_t account, double amount, std::int64_t serial = 0)
{
    return LedgerLine{account, QStringLiteral("A%1").arg(account), QStringLiteral("d"), amount, db::Value(), serial};
}
LedgerLine cr(std::int64_t account, double amount, std::int64_t serial = 0)
{
    return LedgerLine{account, QStringLiteral("A%1").arg(account), QStringLiteral("d"), db::Value(), amount, serial};
}

class WriteDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = db::Database::OpenMemory(db::Database::EmbeddedSchema(), db::Database::EmbeddedRows());
        ASSERT_TRUE(db_);
        session_.CompanyID = 1;
        session_.FYID = 1;
        session_.KrovUser = 3;
        session_.now = QDateTime(QDate(2026, 8, 1), QTime(9, 30, 15, 250));
        // The accounts the documents post to that the first rows' chart lacks.
        for (const std::int64_t code : {11001001, 1, 2, 3, 4})
            testrows::Insert(db_, "AccLevel3", {"AccCode", "AccName"}, {code, QStringLiteral("A%1").arg(code)});
    }

    Document voucher(std::int64_t serial, double amount) const
    {
        Document d;
        d.tranType = kType;
        d.serial = serial;
        d.serialTakenText = QStringLiteral("taken");
        d.header = {{"DocNo", serial}, {"TranType", kType}, {"TranDate", QDate(2026, 8, 1)}, {"TrAmount", amount}};
        d.ledger = {dr(11001001, amount), cr(12001001, amount)};
        ChildRows aging;
        aging.table = QStringLiteral("AgingDr");
        aging.keyColumn = QStringLiteral("Serial");
        aging.columns = {QStringLiteral("DocNo"), QStringLiteral("PartyCode"), QStringLiteral("Payment"),
                         QStringLiteral("FYID"), QStringLiteral("CompanyID")};
        aging.rows = {ChildRow{0, {5, kParty, amount, 1, 1}}};
        d.children.push_back(aging);
        return d;
    }

    db::Value scalar(const QString& sql, db::Params values = {}) const
    {
        return testrows::Scalar(db_, db::Sql(sql, std::move(values)));
    }
    long long count(const char* table, std::int32_t tranNo) const
    {
        return scalar(QStringLiteral("SELECT Count(*) FROM %1 WHERE TranNo = ?").arg(QLatin1String(table)), {tranNo})
            .toLongLong();
    }
    long long documents() const { return scalar("SELECT Count(*) FROM Transactions").toLongLong(); }

    std::shared_ptr<db::Database> db_;
    documents::DocumentSession session_;
};

TEST_F(WriteDocumentTest, NewDocumentIsStampedAndWrittenWithItsRows)
{
    Document d = voucher(17, 100);
    d.header.push_back({"CompanyID", 9});  // the writer's stamps win over the header's
    const documents::SaveResult r = documents::WriteDocument(d, session_, db_);
    ASSERT_TRUE(r.saved()) << r.status.message().toStdString();
    ASSERT_GT(r.TranNo, 0);
    db::Recordset h;
    h.Open(db::Sql("SELECT * FROM Transactions WHERE TranNo = ?", {r.TranNo}), db_);
    EXPECT_EQ(h["CompanyID"].toLongLong(), 1);
    EXPECT_EQ(h["FYID"].toLongLong(), 1);
    EXPECT_EQ(h["UserAdded"].toLongLong(), 3);
    EXPECT_EQ(h["UserEdited"].toLongLong(), 3);
    EXPECT_EQ(h["TimeAdded"].toString(), "2026-08-01 09:30:15");
    EXPECT_EQ(h["DocNo"].toLongLong(), 17);
    EXPECT_EQ(count("SubTransactions", r.TranNo), 2);
    EXPECT_EQ(count("AgingDr", r.TranNo), 1);
}

TEST_F(WriteDocumentTest, SaveWithoutAGivenTimeIsStampedWithTheLocalTimeNow)
{
    session_.now = QDateTime();
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    const documents::SaveResult r = documents::WriteDocument(voucher(18, 50), session_, db_);
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1000);
    ASSERT_TRUE(r.saved()) << r.status.message().toStdString();
    const QDateTime stamp = QDateTime::fromString(
        scalar("SELECT TimeAdded FROM Transactions WHERE TranNo = ?", {r.TranNo}).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(stamp.isValid());
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
}

TEST_F(WriteDocumentTest, UnbalancedDocumentIsRefusedAndNothingIsWritten)
{
    const long long before = documents();
    struct Case {
        const char* name;
        std::vector<LedgerLine> lines;
        bool balances;
    } cases[] = {
        {"withholding typed in parentheses", {dr(11001001, 1010), cr(12001001, 1000)}, false},
        {"stale party total", {dr(11001001, 1000), cr(12001001, 900)}, false},
        {"petty amounts below a cent", {dr(40001001, 0.005), dr(40001001, 0.005), dr(40001001, 0.005),
                                        cr(10001001, 0.02)}, false},
        {"tenths that sum exactly", {dr(1, 0.1), dr(2, 0.2), dr(3, 0.3), cr(4, 0.6)}, true},
        {"no lines at all", {}, true},
    };
    for (const Case& c : cases) {
        Document d = voucher(20, 1000);
        d.ledger = c.lines;
        const documents::SaveResult r = documents::WriteDocument(d, session_, db_);
        EXPECT_EQ(r.saved(), c.balances) << c.name;
        if (!c.balances) {
            EXPECT_EQ(r.outcome, SaveOutcome::Refused) << c.name;
            ASSERT_TRUE(r.refusal) << c.name;
            EXPECT_EQ(r.refusal->title, "Cannot Save");
            EXPECT_TRUE(r.refusal->text.contains("do not balance")) << c.name;
            EXPECT_EQ(documents(), before) << c.name;
        } else {
            // Written: take it away again for the next case.
            ASSERT_TRUE(db_->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {r.TranNo})).ok());
        }
    }
}

// An amount the money type does not hold is refused, named, before the balance is looked at;
// one just inside the range is written.
TEST_F(WriteDocumentTest, AmountsBeyondTheMoneyTypeAreRefusedNamed)
{
    const long long before = documents();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double amount;
        const char* named;  // in the text; nullptr: written
    } cases[] = {
        {9223372036854775808.0, "The amount 9,223,372,036,854,780,000.00 is beyond"},
        {1e308, "The amount 1"},
        {inf, "The amount inf is beyond"},
        {-inf, "The amount -inf is beyond"},
        {std::numeric_limits<double>::quiet_NaN(), "The amount nan is beyond"},
        {-9e11, "The amount -900,000,000,000.00 is beyond"},
        {899999999999.99, nullptr},
    };
    for (const auto& c : cases) {
        const documents::SaveResult r = documents::WriteDocument(voucher(30, c.amount), session_, db_);
        EXPECT_EQ(r.saved(), c.named == nullptr) << c.amount;
        if (!c.named) {
            ASSERT_TRUE(db_->TryExecute(db::Sql("DELETE FROM Transactions WHERE TranNo = ?", {r.TranNo})).ok());
            continue;
        }
        ASSERT_TRUE(r.refusal) << c.amount;
        EXPECT_EQ(r.refusal->title, "Cannot Save");
        EXPECT_TRUE(r.refusal->text.startsWith(QLatin1String(c.named))) << r.refusal->text.toStdString();
        EXPECT_FALSE(r.refusal->text.contains("balance")) << c.amount;
        EXPECT_EQ(documents(), before);
    }
    // A header amount alone, the ledger being sound.
    Document d = voucher(31, 10);
    d.header.push_back({"Carriage", 1e300});
    const documents::SaveResult r = documents::WriteDocument(d, session_, db_);
    ASSERT_TRUE(r.refusal);
    EXPECT_TRUE(r.refusal->text.startsWith("The amount 1")) << r.refusal->text.toStdString();
}

TEST_F(WriteDocumentTest, RewritingKeepsOneSetOfLinesAndRewritesKeptRowsInPlace)
{
    const documents::SaveResult first = documents::WriteDocument(voucher(17, 100), session_, db_);
    ASSERT_TRUE(first.saved());
    const long long keptSerial =
        scalar("SELECT Min(Serial) FROM SubTransactions WHERE TranNo = ?", {first.TranNo}).toLongLong();

    for (double amount : {250.0, 300.0}) {
        Document again = voucher(17, amount);
        again.tranNo = first.TranNo;
        again.checkSerial = false;
        again.ledger = {dr(11001001, amount, keptSerial), cr(12001001, amount)};
        const documents::SaveResult r = documents::WriteDocument(again, session_, db_);
        ASSERT_TRUE(r.saved()) << r.status.message().toStdString();
        EXPECT_EQ(r.TranNo, first.TranNo);
    }
    EXPECT_EQ(count("SubTransactions", first.TranNo), 2);
    EXPECT_EQ(count("AgingDr", first.TranNo), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT Debit FROM SubTransactions WHERE Serial = ?", {keptSerial}).toDouble(), 300);
    EXPECT_DOUBLE_EQ(scalar("SELECT Sum(Payment) FROM AgingDr WHERE TranNo = ?", {first.TranNo}).toDouble(), 300);
    EXPECT_EQ(scalar("SELECT UserAdded FROM Transactions WHERE TranNo = ?", {first.TranNo}).toLongLong(), 3);
}

TEST_F(WriteDocumentTest, SerialTakenSinceValidationIsRefused)
{
    // Another save took serial 17 between this document's checks and its save.
    ASSERT_TRUE(documents::WriteDocument(voucher(17, 100), session_, db_).saved());
    const long long before = documents();
    const documents::SaveResult r = documents::WriteDocument(voucher(17, 100), session_, db_);
    EXPECT_EQ(r.outcome, SaveOutcome::Refused);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->text, "taken");
    EXPECT_EQ(r.refusal->focus, documents::Refusal::Focus::DocNo);
    EXPECT_EQ(documents(), before);
    // Of another year, the serial is free.
    documents::DocumentSession other = session_;
    other.FYID = 2;
    EXPECT_TRUE(documents::WriteDocument(voucher(17, 100), other, db_).saved());
}

TEST_F(WriteDocumentTest, FailureHalfWayLeavesThePreviousVersionWhole)
{
    const documents::SaveResult first = documents::WriteDocument(voucher(17, 100), session_, db_);
    ASSERT_TRUE(first.saved());
    Document broken = voucher(18, 500);
    broken.tranNo = first.TranNo;
    // Refused by the column.
    broken.children[0].rows = {ChildRow{0, {5, kParty, QStringLiteral("not a number"), 1, 1}}};
    const documents::SaveResult r = documents::WriteDocument(broken, session_, db_);
    EXPECT_EQ(r.outcome, SaveOutcome::Failed);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->title, "Cannot Save");
    EXPECT_EQ(scalar("SELECT DocNo FROM Transactions WHERE TranNo = ?", {first.TranNo}).toLongLong(), 17);
    EXPECT_DOUBLE_EQ(scalar("SELECT Sum(Debit) FROM SubTransactions WHERE TranNo = ?", {first.TranNo}).toDouble(), 100);
    EXPECT_EQ(count("AgingDr", first.TranNo), 1);
}

TEST_F(WriteDocumentTest, StoredDocumentOfAnotherCompanyIsNotRewritten)
{
    const documents::SaveResult first = documents::WriteDocument(voucher(17, 100), session_, db_);
    ASSERT_TRUE(first.saved());
    documents::DocumentSession other = session_;
    other.CompanyID = 2;
    Document again = voucher(17, 300);
    again.tranNo = first.TranNo;
    const documents::SaveResult r = documents::WriteDocument(again, other, db_);
    EXPECT_EQ(r.outcome, SaveOutcome::Refused);
    ASSERT_TRUE(r.refusal);
    EXPECT_EQ(r.refusal->title, documents::kRecordNotFoundTitle);
    EXPECT_DOUBLE_EQ(scalar("SELECT TrAmount FROM Transactions WHERE TranNo = ?", {first.TranNo}).toDouble(), 100);
}

TEST_F(WriteDocumentTest, ATypeKeptOverEveryCompanyIsRewrittenFromAnotherAndMovedToIt)
{
    // A follow-up (type 100): a header alone, numbered over every company and year.
    const auto followUp = [](std::int64_t serial) {
        Document d;
        d.tranType = documents::kFollowUpType;
        d.serial = serial;
        d.serialTakenText = QStringLiteral("taken");
        d.header = {{"DocNo", serial}, {"TranType", documents::kFollowUpType}};
        d.restampAdded = true;
        return d;
    };
    const documents::SaveResult first = documents::WriteDocument(followUp(4), session_, db_);
    ASSERT_TRUE(first.saved());
    documents::DocumentSession other = session_;
    other.CompanyID = 2;
    other.FYID = 5;
    other.KrovUser = 7;
    other.now = QDateTime(QDate(2026, 9, 2), QTime(10, 0, 0));
    // Its serial is taken in every company.
    EXPECT_EQ(documents::WriteDocument(followUp(4), other, db_).outcome, SaveOutcome::Refused);

    Document again = followUp(6);
    again.tranNo = first.TranNo;
    ASSERT_TRUE(documents::WriteDocument(again, other, db_).saved());
    const QString row = QStringLiteral("SELECT %1 FROM Transactions WHERE TranNo = ?");
    for (const auto& [column, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"DocNo", "6"}, {"CompanyID", "2"}, {"FYID", "5"}, {"UserAdded", "7"}, {"UserEdited", "7"},
             {"TimeAdded", "2026-09-02 10:00:00"}, {"TimeEdited", "2026-09-02 10:00:00"}})
        EXPECT_EQ(scalar(row.arg(QLatin1String(column)), {first.TranNo}).toString().toStdString(), value) << column;
    EXPECT_EQ(scalar("SELECT Count(*) FROM Transactions WHERE TranType = 100").toLongLong(), 1);
}

TEST_F(WriteDocumentTest, UnsoundAccountsAreRefusedAndNothingIsWritten)
{
    const long long before = documents();
    struct Case {
        const char* name;
        std::function<void(Document&)> spoil;
        QString text;
    } cases[] = {
        {"a ledger line without an account", [](Document& d) { d.ledger[1].AccCode = db::Value(); },
         QLatin1String(documents::kNoAccountText)},
        {"an account not in the chart", [](Document& d) { d.ledger[0].AccCode = std::int64_t(99999999); },
         documents::UnknownAccountText(99999999)},
        {"a receivable without a party", [](Document& d) { d.children[0].rows[0].values[1] = db::Value(); },
         QLatin1String(documents::kNoPartyText)},
        {"a payable with party 0",
         [](Document& d) {
             d.children[0].table = QStringLiteral("AgingCr");
             d.children[0].rows[0].values[1] = std::int64_t(0);
         },
         QLatin1String(documents::kNoPartyText)},
        {"an open item with no party column",
         [](Document& d) {
             d.children[0].columns.removeAt(1);
             d.children[0].rows[0].values.erase(d.children[0].rows[0].values.begin() + 1);
         },
         QLatin1String(documents::kNoPartyText)},
    };
    for (const Case& c : cases) {
        Document d = voucher(30, 100);
        c.spoil(d);
        const documents::SaveResult r = documents::WriteDocument(d, session_, db_);
        EXPECT_EQ(r.outcome, SaveOutcome::Refused) << c.name;
        ASSERT_TRUE(r.refusal) << c.name;
        EXPECT_EQ(r.refusal->title, "Cannot Save") << c.name;
        EXPECT_EQ(r.refusal->text, c.text) << c.name;
        EXPECT_EQ(documents(), before) << c.name;
    }
}

} // namespace

TEST_F(WriteDocumentTest, AppendedLinesJoinTheStoredOnesWhichStayAsTheyAre)
{
    const documents::SaveResult first = documents::WriteDocument(voucher(17, 100), session_, db_);
    ASSERT_TRUE(first.saved());
    Document more = voucher(17, 0);
    more.tranNo = first.TranNo;
    more.children[0].append = true;
    more.children[0].rows = {ChildRow{0, {6, kParty, 40.0, 1, 1}}};
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_TRUE(documents::WriteDocumentLines(more, session_, db_).saved());
    EXPECT_EQ(count("AgingDr", first.TranNo), 3);
    EXPECT_DOUBLE_EQ(scalar("SELECT Sum(Payment) FROM AgingDr WHERE TranNo = ?", {first.TranNo}).toDouble(), 180);
    EXPECT_EQ(count("SubTransactions", first.TranNo), 2);
}
