// What the print ticks hand over, one table of window, after-save code and kind: the layout, the
// document type and the rows read back from the command: the note's cheque fields and the bank
// it names, the petty note's lines of one side in entry order, the posting voucher's lines
// debits first and larger first, the journal's notes of one side, the status of a cancelled
// voucher and the words after a currency name with an apostrophe.
#include "vouchers/VoucherPrinting.h"
#include "HandedLines.h"

#include "documents/DocumentSteps.h"

#include "platform/db/Recordset.h"
#include "support/Rows.h"
#include "support/Workspace.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace vouchers;

// A currency name that a quoted text could not hold.
const QString kCurrency = QStringLiteral("Rupee's");

struct Line {
    long long acc;
    db::Value debit;
    db::Value credit;
};

class VoucherPrintingTest : public testsupport::RulesTest {
protected:
    // A stored voucher with its cheque fields, bank texts, invoice list and words, and its lines.
    void voucher(int tranNo, int type, const std::vector<Line>& lines, bool cancelled = false)
    {
        const auto& d = session().database();
        testrows::Insert(d, "Transactions",
                         {"TranNo", "DocNo", "TranType", "TranDate", "D1", "D1Date", "Text1", "Text2", "Text3",
                          "Text4", "Text8", "WordsAmt", "Cancel", "Posted", "FYID", "CompanyID"},
                         {tranNo, tranNo - 100, type, session().FYStart, "CH-1", "05-03-2024", "Alpha Traders",
                          "Paid From Bank", "Cheque", "Drawn On Bank", "12, 13", "One Hundred only.", cancelled, true,
                          1, 1});
        for (const Line& l : lines)
            testrows::Insert(d, "SubTransactions", {"TranNo", "AccCode", "AccName", "Debit", "Credit"},
                             {tranNo, l.acc, QStringLiteral("A%1").arg(l.acc), l.debit, l.credit});
    }

    // The rows a hand-over delivers: the values of `fields` of the parent row, then "|" and the
    // chapter's lines (vtest::HandedLines) when it has some.
    std::string delivered(const documents::PrintHandOver& h, const QStringList& fields)
    {
        db::Recordset rows;
        if (!open(h, rows))
            return "no row";
        QStringList out;
        for (const QString& f : fields)
            out << rows[f].value().toString();
        const QStringList lines = vtest::HandedLines(rows);
        if (!lines.isEmpty())
            out << QStringLiteral("|") << lines;
        return out.join(QLatin1Char(' ')).toStdString();
    }
    // One field of the parent row (the first of the names it has).
    std::string field(const documents::PrintHandOver& h, const char* name, const char* otherName = "")
    {
        db::Recordset rows;
        if (!open(h, rows))
            return "no row";
        const QString f = QString::fromLatin1(rows.HasField(QString::fromLatin1(name)) ? name : otherName);
        return rows[f].value().toString().toStdString();
    }
    bool open(const documents::PrintHandOver& h, db::Recordset& rows)
    {
        const db::Status opened = rows.TryOpen(h.rows, session().database(), db::adOpenStatic, db::adLockReadOnly);
        EXPECT_TRUE(opened) << opened.message().toStdString();
        return opened && !rows.EOF();
    }
};

TEST_F(VoucherPrintingTest, EachWindowCodeAndKindHandsOverItsLayoutAndRows)
{
    // Receipts: the bank or cash debit, credits in entry order with a 0 among them; payments the
    // other way round. The cash payment is cancelled; TranNo is 100 and the type.
    const std::vector<Line> receipt = {{11001001, 80.0, {}}, {12001001, {}, 30.0}, {12001002, {}, 0.0},
                                       {12001003, {}, 50.0}};
    const std::vector<Line> payment = {{21001001, 30.0, {}}, {21001002, 0.0, {}}, {21001003, 50.0, {}},
                                       {11001001, {}, 80.0}};
    voucher(138, 38, receipt);
    voucher(139, 39, receipt);
    voucher(128, 28, payment);
    voucher(129, 29, payment, true);

    // The fields read back of each layout's parent row.
    const auto fieldsOf = [](const std::string& layout) {
        if (layout == "RecPay")
            return QStringList{"ChqNo", "ChqDt", "ChqBank", "text8"};
        if (layout == "RecPayPetty")
            return QStringList{"ChqNo", "ChqBank"};
        return QStringList{};
    };
    struct Case {
        VoucherType type;
        int code;
        VoucherKind kind;
        const char* layout;
        const char* rows;  // what each layout's fields and lines read
    };
    const auto P = VoucherKind::Party;
    const auto Y = VoucherKind::Petty;
    const Case cases[] = {
        {VoucherType::BankReceipt, 1, P, "RecPay", "CH-1 05-03-2024 Drawn On Bank 12, 13"},
        {VoucherType::CashReceipt, 1, P, "RecPay", "CH-1 05-03-2024 Drawn On Bank 12, 13"},
        {VoucherType::BankPayment, 1, P, "RecPay", "CH-1 05-03-2024 Paid From Bank 12, 13"},
        {VoucherType::CashPayment, 1, P, "RecPay", "CH-1 05-03-2024 Drawn On Bank 12, 13"},
        {VoucherType::BankReceipt, 1, Y, "RecPayPetty", "CH-1 Drawn On Bank | 30 50"},
        {VoucherType::CashReceipt, 1, Y, "RecPayPetty", "CH-1 Drawn On Bank | 30 50"},
        {VoucherType::BankPayment, 1, Y, "RecPayPetty", "CH-1 Paid From Bank | 30 50"},
        {VoucherType::CashPayment, 1, Y, "RecPayPetty", "CH-1 Drawn On Bank | 30 50"},
        {VoucherType::BankReceipt, 2, P, "Voucher1", "| D80 C50 C30"},
        {VoucherType::CashReceipt, 2, Y, "Voucher1", "| D80 C50 C30"},
        {VoucherType::BankPayment, 2, P, "Voucher1", "| D50 D30 C80"},
        {VoucherType::CashPayment, 2, Y, "Voucher1", "| D50 D30 C80"},
    };
    for (const Case& c : cases) {
        const int type = static_cast<int>(c.type);
        SCOPED_TRACE(std::to_string(type) + " code " + std::to_string(c.code) + (c.kind == P ? " party" : " petty"));
        const std::optional<documents::PrintHandOver> h =
            VoucherPrintHandOver(c.type, c.code, c.kind, 100 + type, kCurrency);
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->docType, type);
        EXPECT_EQ(h->layout.toStdString(), c.layout);
        // The words after the currency name and a blank; only the cash payment is cancelled.
        EXPECT_EQ(delivered(*h, fieldsOf(c.layout)), c.rows);
        EXPECT_EQ(field(*h, "WordsAmount", "WordsAmt"), "Rupee's One Hundred only.");
        EXPECT_EQ(field(*h, "CStatus"), type == 29 ? "CANCELLED" : "");
    }
    // Any other code prints nothing.
    for (const int code : {0, 3})
        EXPECT_FALSE(VoucherPrintHandOver(VoucherType::BankReceipt, code, P, 138, kCurrency).has_value()) << code;
}

TEST_F(VoucherPrintingTest, TheJournalsNotesHandOverOneSideAndTheVoucherAllLines)
{
    voucher(141, 41, {{21001001, {}, 100.0}, {60001001, 20.0, {}}, {60001002, 50.0, {}}, {60001003, 30.0, {}}});
    voucher(142, 41, {{60001001, 10.0, {}}, {10001001, {}, 10.0}}, true);
    const QStringList party = {"text1", "text2", "text3", "Posted"};
    struct Case {
        int code;
        int tranNo;
        const char* layout;
        const char* rows;
    };
    const Case cases[] = {
        {1, 141, "Voucher1", "Alpha Traders Paid From Bank Cheque 1 | D50 D30 D20 C100"},
        {2, 141, "DebitNote2", "Alpha Traders Paid From Bank Cheque 1 | C100"},
        {3, 141, "CreditNote2", "Alpha Traders Paid From Bank Cheque 1 | D50 D30 D20"},
        {1, 142, "Voucher1", "Alpha Traders Paid From Bank Cheque 1 | D10 C10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const std::optional<documents::PrintHandOver> h = JournalPrintHandOver(c.code, c.tranNo, kCurrency);
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->docType, 41);
        EXPECT_EQ(h->layout.toStdString(), c.layout);
        EXPECT_EQ(delivered(*h, party), c.rows);
        EXPECT_EQ(field(*h, "WordsAmt"), "Rupee's One Hundred only.");
        EXPECT_EQ(field(*h, "CStatus"), c.tranNo == 142 ? "CANCELLED" : "");
    }
    for (const int code : {0, 4})
        EXPECT_FALSE(JournalPrintHandOver(code, 141, kCurrency).has_value()) << code;
}

} // namespace
