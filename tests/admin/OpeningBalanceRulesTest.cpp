// The rules of the opening balances of accounts and of the unpaid invoices and bills at the
// year start: the cells' checks, the totals and what a save makes of the grid's rows.
#include "admin/OpeningBalanceRules.h"

#include "platform/db/Recordset.h"
#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

namespace {

using admin::OpeningAgingSide;

constexpr long long kCustomer = 12001001;
constexpr long long kBank = 11001001;

class OpeningRulesTest : public testsupport::RulesTest {
protected:
    const std::shared_ptr<db::Database>& database() { return session().database(); }
    std::int32_t opening()
    {
        db::Recordset rs;
        rs.Open(admin::OpeningDocumentSql(1, 1), database());
        return rs.EOF() ? 0 : rs["TranNo"].toInt();
    }
    // The grid's recordset as the window holds it: the stored rows and blank ones after them.
    db::Recordset grid(const db::Sql& rows, int total)
    {
        db::Recordset rs;
        rs.Open(rows, database(), db::adOpenStatic, db::adLockBatchOptimistic);
        for (int i = rs.RecordCount(); i < total; ++i)
            rs.AddNew();
        return rs;
    }
    int lines(std::int32_t tranNo)
    {
        return testrows::Scalar(database(), db::Sql("SELECT Count(*) FROM SubTransactions WHERE TranNo = ?", {tranNo}))
            .toInt();
    }
};

TEST(OpeningBalanceRules, TheCellsOfTheAccountsGrid)
{
    using documents::AcceptAccountLineValue;
    EXPECT_TRUE(AcceptAccountLineValue(documents::kLineDebit, "12345678901.50"));   // 14 characters
    EXPECT_FALSE(AcceptAccountLineValue(documents::kLineDebit, "123456789012.50"));  // 15
    EXPECT_TRUE(AcceptAccountLineValue(documents::kLineCredit, "-25"));
    EXPECT_TRUE(AcceptAccountLineValue(documents::kLineCredit, ""));
    EXPECT_FALSE(AcceptAccountLineValue(documents::kLineCredit, "abc"));
    // The list opens under the first ten rows shown, over the eleventh and further down.
    EXPECT_EQ(documents::AccountPickListTop(1000, 9, 10), 1320);
    EXPECT_EQ(documents::AccountPickListTop(4000, 10, 10), 350);

    const struct {
        const char* cell;
        int mainType;
        admin::OpeningPartyCheck check;
    } parties[] = {{"", 120, admin::OpeningPartyCheck::NoAccount},
                   {"12001001", 120, admin::OpeningPartyCheck::Opens},
                   {"11001001", 120, admin::OpeningPartyCheck::WrongType},
                   {"21001001", 210, admin::OpeningPartyCheck::Opens},
                   {"12001001", 210, admin::OpeningPartyCheck::WrongType}};
    for (const auto& p : parties)
        EXPECT_EQ(admin::CheckOpeningParty(QString::fromLatin1(p.cell), p.mainType), p.check) << p.cell;
}

TEST(OpeningBalanceRules, TheCellsOfTheUnpaidInvoices)
{
    const QString number = QStringLiteral("Select invoice no. before entering invoice balance amount.");
    const QString date = QStringLiteral("Select invoice date before entering invoice balance amount.");
    EXPECT_TRUE(admin::CheckOpeningAgingEdit(0, "", "").isEmpty());
    EXPECT_EQ(admin::CheckOpeningAgingEdit(1, "", ""),
              QStringList{QStringLiteral("Select invoice no. before entering invoice date.")});
    EXPECT_EQ(admin::CheckOpeningAgingEdit(2, "", ""), (QStringList{number, date}));
    EXPECT_EQ(admin::CheckOpeningAgingEdit(3, "7", ""), QStringList{date});
    EXPECT_TRUE(admin::CheckOpeningAgingEdit(3, "7", "01-07-2023").isEmpty());

    const struct {
        OpeningAgingSide side;
        int column;
        QString typed;
        bool taken;
    } values[] = {
        {OpeningAgingSide::Invoices, 0, "99999999", true},
        {OpeningAgingSide::Invoices, 0, "99999999.01", false},
        {OpeningAgingSide::Invoices, 0, "abc", false},
        {OpeningAgingSide::Invoices, 2, "99999999", true},
        {OpeningAgingSide::Invoices, 2, "99999999.01", false},
        {OpeningAgingSide::Invoices, 3, "-500", true},
        {OpeningAgingSide::Invoices, 3, "", false},
        {OpeningAgingSide::Invoices, 1, "15-08-2022", true},  // as the grid shows dates
        {OpeningAgingSide::Invoices, 1, "2022-08-15", true},
        {OpeningAgingSide::Invoices, 1, "31-02-2023", false},
        {OpeningAgingSide::Bills, 0, QString(250, 'x'), true},
        {OpeningAgingSide::Bills, 0, QString(251, 'x'), false},
    };
    for (const auto& v : values)
        EXPECT_EQ(admin::AcceptOpeningAgingValue(v.side, v.column, v.typed), v.taken)
            << v.column << " " << v.typed.left(20).toStdString();
}

TEST_F(OpeningRulesTest, ASaveOfTheLinesKeepsRowsWithAnAccountOnly)
{
    const std::int32_t tranNo = opening();
    ASSERT_GT(tranNo, 0);
    db::Recordset rs = grid(admin::OpeningLinesSql(tranNo), 20);
    ASSERT_TRUE(admin::PrepareOpeningLines(rs, tranNo));
    ASSERT_TRUE(rs.TryUpdateBatch());
    EXPECT_EQ(lines(tranNo), 0);  // blank rows: nothing

    rs = grid(admin::OpeningLinesSql(tranNo), 20);
    ASSERT_TRUE(rs.TryMoveTo(2));
    rs.Update({"AccCode", "AccName", "Desc", "Debit"}, {kBank, "Alpha Bank", "typed", 100.0});
    ASSERT_TRUE(rs.TryMoveTo(5));
    rs.Update({"AccCode", "AccName"}, {kBank, "Alpha Bank"});  // no amount, the same account again
    ASSERT_TRUE(admin::PrepareOpeningLines(rs, tranNo));
    ASSERT_TRUE(rs.TryUpdateBatch());
    EXPECT_EQ(rs.CurrentIndex(), 0);
    db::Recordset stored;
    stored.Open(admin::OpeningLinesSql(tranNo), database());
    ASSERT_EQ(stored.RecordCount(), 2);
    for (; !stored.EOF(); stored.MoveNext()) {
        EXPECT_EQ(stored["AccCode"].toLongLong(), kBank);
        EXPECT_EQ(stored["Desc"].toString(), "Balance Brought Forward");
        EXPECT_TRUE(stored["Credit"].isNull());
    }
    stored.MoveLast();
    EXPECT_TRUE(stored["Debit"].isNull());

    // The search: a name containing the text, the wildcards kept; a quote names no line.
    db::Recordset found = grid(admin::OpeningLinesSql(tranNo), 5);
    ASSERT_TRUE(admin::FindAccountLine(found, "pha", false));
    EXPECT_EQ(found.CurrentIndex(), 0);
    ASSERT_TRUE(admin::FindAccountLine(found, "pha", true));
    EXPECT_EQ(found.CurrentIndex(), 1);
    ASSERT_TRUE(admin::FindAccountLine(found, "pha", true));
    EXPECT_TRUE(found.EOF());
    ASSERT_TRUE(admin::FindAccountLine(found, "Al*Bank", false));
    EXPECT_EQ(found.CurrentIndex(), 0);
    ASSERT_TRUE(admin::FindAccountLine(found, "Alpha' or '1", false));
    EXPECT_TRUE(found.EOF());
}

TEST_F(OpeningRulesTest, ASaveOfTheUnpaidItemsWritesFullOpenItemsOfTheParty)
{
    const std::int32_t tranNo = opening();
    const admin::OpeningAgingKeys keys{.tranNo = tranNo, .partyCode = kCustomer, .fyid = 1, .companyId = 1};
    for (OpeningAgingSide side : {OpeningAgingSide::Invoices, OpeningAgingSide::Bills}) {
        SCOPED_TRACE(static_cast<int>(side));
        const bool invoices = side == OpeningAgingSide::Invoices;
        db::Recordset rs = grid(admin::OpeningAgingSql(side, tranNo, kCustomer), admin::kOpeningAgingRows);
        const QString number = invoices ? QStringLiteral("DocNo") : QStringLiteral("VendorInvNo");
        ASSERT_TRUE(rs.TryMoveTo(0));
        rs.Update({number, "TranDate", "TrAmount"}, {invoices ? db::Value(77) : db::Value("B-77"), QDate(2021, 3, 4), -500.0});
        ASSERT_TRUE(rs.TryMoveTo(1));
        rs.Update({number}, {invoices ? db::Value(78) : db::Value("B-78")});  // no date: dropped
        ASSERT_TRUE(rs.TryMoveTo(2));
        rs.Update({number, "TranDate"}, {invoices ? db::Value(79) : db::Value("B-79"), QDate(2021, 3, 5)});
        const admin::OpeningAgingTotals t = admin::ComputeOpeningAgingTotals(rs);
        EXPECT_EQ(t.Tot, " (500.00)");
        EXPECT_EQ(t.Tot2, "0.00");
        ASSERT_TRUE(admin::PrepareOpeningAging(rs, side, keys));
        ASSERT_TRUE(rs.TryUpdateBatch());

        db::Recordset stored;
        stored.Open(admin::OpeningAgingSql(side, tranNo, kCustomer), database());
        ASSERT_EQ(stored.RecordCount(), 2);
        EXPECT_EQ(stored["DocNo"].toInt(), invoices ? 77 : 1);
        EXPECT_EQ(stored["DocNo2"].toInt(), invoices ? 77 : 1);
        if (!invoices) {
            EXPECT_EQ(stored["VendorInvNo"].toString(), "B-77");
        }
        EXPECT_EQ(stored["TranDate2"].value().toDate(), QDate(2021, 3, 4));
        EXPECT_EQ(stored["TranType"].toInt(), 11);
        EXPECT_EQ(stored["DocType"].toInt(), 11);  // each typed item is an opening balance's
        EXPECT_DOUBLE_EQ(stored["TrAmount"].toDouble(), -500);
        for (const char* zero : {"TrAmountExTax", "Return", "Payment", "WHTax", "STax", "AdvAdj", "Discount",
                                 "TotPayment"})
            EXPECT_DOUBLE_EQ(stored[QString::fromLatin1(zero)].toDouble(), 0) << zero;
        EXPECT_EQ(stored["FYID"].toInt(), 1);
        stored.MoveNext();
        EXPECT_DOUBLE_EQ(stored["TrAmount"].toDouble(), 0);  // no amount typed: 0
    }
}

} // namespace
