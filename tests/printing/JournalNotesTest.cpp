// The debit and credit notes of a journal voucher on their laid-out pages: each lists the
// voucher's lines of its side by amount with their total, the party block, the status, the
// currency name before the stored words, and the user's name alone.
#include "printing/JournalNotes.h"

#include "app/Parent.h"
#include "platform/db/Recordset.h"
#include "support/PrintedPages.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <gtest/gtest.h>

using documents::LedgerSide;
using testsupport::PrintedText;

namespace {

constexpr int kJournalNoteTranNo = 141;

class JournalNotesTest : public testsupport::SessionTest {
protected:
    // A voucher debiting a customer 1,000.00 and crediting two income accounts 400.00 and 600.00.
    void addVoucher(bool cancelled)
    {
        const auto& d = session().database();
        testrows::InsertDoc(d, {.tranNo = kJournalNoteTranNo, .type = 41, .date = QDate(2024, 3, 5), .cancelled = cancelled});
        d->Execute(db::Sql("update Transactions set DocNo = 17, Text1 = ?, Text2 = ?, Text3 = ?, [Desc] = ?, "
                           "WordsAmt = ? where TranNo = ?",
                           {QStringLiteral("Gamma Stores"), QStringLiteral("Mall Road"), QStringLiteral("555"),
                            QStringLiteral("Year-end charges"), QStringLiteral("One Thousand and 00/100 only."),
                            kJournalNoteTranNo}));
        struct Line {
            int acc;
            const char* name;
            db::Value debit, credit;
            const char* desc;
        };
        for (const Line& l : {Line{12001001, "Gamma Stores", 1000.0, {}, "Charges of the year"},
                              Line{40001001, "Service Income", {}, 400.0, "Repairs"},
                              Line{40001002, "Rent Income", {}, 600.0, "Rent of the store"}})
            testrows::Insert(d, "SubTransactions", {"TranNo", "AccCode", "AccName", "Desc", "Debit", "Credit"},
                             {kJournalNoteTranNo, l.acc, l.name, l.desc, l.debit, l.credit});
    }

    std::vector<report::Page> print(LedgerSide side, const QString& currency)
    {
        db::Recordset rows;
        rows.Open(printing::JournalNoteRows({.keys = {kJournalNoteTranNo, currency}}, side), Parent->KrovconnShape);
        const printing::PrintSession s = testsupport::SamplePrintSession(session().folder());
        report::Layout rpt{QString::fromLatin1(side == LedgerSide::Credits ? printing::DebitNote2::kDesign
                                                                           : printing::CreditNote2::kDesign)};
        printing::DocumentPrintHeader::Open(rpt, printing::JournalNoteFrame(), {}, s, &rows);
        return rpt.pages();
    }
};

} // namespace

TEST_F(JournalNotesTest, EachNoteListsItsSideWithTheVoucherAndTheStoredWords)
{
    addVoucher(false);
    struct Case {
        LedgerSide side;
        const char* title;
        const char* amount;  // the detail's amount and the total's controls
        const char* total;
        QStringList names, amounts;
        const char* sum;
    };
    const Case cases[] = {
        {LedgerSide::Credits, "DEBIT NOTE", "Text6", "Function2", {"Rent Income", "Service Income"},
         {"600.00", "400.00"}, "1,000.00"},
        {LedgerSide::Debits, "CREDIT NOTE", "Text5", "Function1", {"Gamma Stores"}, {"1,000.00"}, "1,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A currency name with an apostrophe is a value, never part of the command.
        const std::vector<report::Page> pages = print(c.side, QStringLiteral("Rs'"));
        ASSERT_EQ(pages.size(), 1u);
        const report::Page& p = pages[0];
        EXPECT_EQ(PrintedText(p, "VLabel"), c.title);
        EXPECT_EQ(p.textsOf(QStringLiteral("Text4")), c.names);
        EXPECT_EQ(p.textsOf(QString::fromLatin1(c.amount)), c.amounts);
        EXPECT_EQ(PrintedText(p, c.total), c.sum);
        EXPECT_EQ(PrintedText(p, "Text8"), "Rs' One Thousand and 00/100 only.");
        EXPECT_EQ(PrintedText(p, "Text1"), "05-03-2024");
        EXPECT_EQ(PrintedText(p, "Text2"), "17");
        EXPECT_EQ(PrintedText(p, "Text11"), "Gamma Stores");
        EXPECT_EQ(PrintedText(p, "Text3"), "Year-end charges");
        EXPECT_EQ(PrintedText(p, "Text7"), "");
        EXPECT_EQ(PrintedText(p, "CoName"), "Telquist Traders");
        EXPECT_EQ(PrintedText(p, "CoTel"), "Tel: 111");
        EXPECT_FALSE(p.containsText(QStringLiteral("E-Mail: a@b.c")));
        EXPECT_EQ(PrintedText(p, "PrintByLbl"), "ali");
        // Each line's description stands under its account's name.
        const std::vector<const report::PageItem*> names = p.itemsOf(QStringLiteral("Text4"));
        const std::vector<const report::PageItem*> descs = p.itemsOf(QStringLiteral("Text9"));
        ASSERT_EQ(descs.size(), names.size());
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_GE(descs[i]->rect.top(), names[i]->rect.bottom());
    }
}

TEST_F(JournalNotesTest, ACancelledVoucherPrintsCancelledAcrossThePartyBlock)
{
    addVoucher(true);
    const std::vector<report::Page> pages = print(LedgerSide::Credits, QStringLiteral("Rupees"));
    const report::PageItem* status = pages[0].text(QStringLiteral("Text7"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text, "CANCELLED");
    const std::vector<const report::PageItem*> block = pages[0].itemsOf(QStringLiteral("Shape4"));
    ASSERT_EQ(block.size(), 1u);
    EXPECT_TRUE(status->rect.intersects(block[0]->rect));
}
