// A user prints from the voucher windows and sees the real pages: a bank receipt's "Print" shows
// the receipt note with its lines and the bank the cheque is drawn on, the journal's "Voucher"
// the general journal voucher with its lines, debits first, its "Debit Note" and "Credit Note"
// the lines of one side; each time the page's rows are released and a new voucher follows.
#include "printing/PrintingLayouts.h"

#include "vouchers/BankReceipts.h"
#include "vouchers/GeneralJournal.h"
#include "vouchers/PettyLines.h"
#include "vouchers/VoucherWindows.h"

#include "app/Parent.h"
#include "app/SharedLists.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "support/WindowDriving.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

std::string printed(const report::Page& page, const char* control)
{
    const report::PageItem* it = page.text(QString::fromLatin1(control));
    return it ? it->text.toStdString() : std::string();
}

class VoucherWindowPrintsTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        printing::registerPrintingLayouts();
        vouchers::registerVoucherWindows();
        const auto& d = session().database();
        for (const auto& [code, name, type] : {std::tuple{11001001LL, "Alpha Bank", 110},
                                               std::tuple{60001009LL, "Office Rent", 600},
                                               std::tuple{60001010LL, "Postage", 600}})
            testrows::Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID"},
                             {code, name, type, code / 1000, 0});
        app::LoadAccountList(*Parent);
        Parent->CurrencyName = QStringLiteral("Rupees");
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessionTest::TearDown();
    }
    // Types the cells of a line: (row, column, text) in turn.
    static void enter(forms::DataControl& lines, forms::DataGrid& grid, int row,
                      std::initializer_list<std::pair<int, const char*>> cells)
    {
        ASSERT_TRUE(lines.recordset().TryMoveTo(row).ok());
        for (const auto& [column, text] : cells)
            ASSERT_TRUE(testsupport::enterCell(grid, column, QString::fromLatin1(text)));
    }
    // The page the print tick shows.
    report::Page tick(forms::Timer& timer, QStringList* shown)
    {
        forms::ModalScript modal;
        report::Page page;
        modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
        EXPECT_TRUE(timer.fire());
        *shown = modal.shown();
        return page;
    }
};

TEST_F(VoucherWindowPrintsTest, ABankReceiptPrintsItsReceiptNote)
{
    auto& w = forms::showChild<vouchers::BankReceipts>();
    w.RecOpt[1].setValue(true);
    w.BankCode.setText(QStringLiteral("11001001"));
    w.ChqNo.setText(QStringLiteral("CH-9"));
    w.ChqBank.setText(QStringLiteral("Metro Bank"));
    enter(w.SubTran, w.Grid, 0, {{vouchers::kPettyAccCode, "60001009"}, {vouchers::kPettyAmount, "30"}});
    enter(w.SubTran, w.Grid, 1, {{vouchers::kPettyAccCode, "60001010"}, {vouchers::kPettyAmount, "50"}});
    const QString serial = w.DocNo.text();
    w.PrintBill[0].click();
    ASSERT_TRUE(msgBox().empty()) << msgBox().texts().join(" | ").toStdString();
    QStringList shown;
    const report::Page page = tick(w.PrintTimer, &shown);
    EXPECT_EQ(shown, QStringList{"RecPayPetty"});
    EXPECT_EQ(printed(page, "VLabel"), "RECEIPT NOTE");
    EXPECT_EQ(page.textsOf("accname"), (QStringList{"Office Rent", "Postage"}));
    EXPECT_EQ(page.textsOf("amt"), (QStringList{"30.00", "50.00"}));
    EXPECT_EQ(printed(page, "chqbank"), "Metro Bank");
    EXPECT_EQ(printed(page, "chqno"), "CH-9");
    EXPECT_EQ(printed(page, "tramount"), "80.00");
    EXPECT_EQ(printed(page, "wordsamount"), "Rupees eighty and 00/100 only.");
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_EQ(w.DocNo.text().toInt(), serial.toInt() + 1);
}

TEST_F(VoucherWindowPrintsTest, AJournalVoucherPrintsWithItsLinesDebitsFirst)
{
    auto& w = forms::showChild<vouchers::GeneralJournal>();
    enter(w.SubTran, w.Grid, 0, {{vouchers::kJournalAccCode, "11001001"}, {vouchers::kJournalCredit, "80"}});
    enter(w.SubTran, w.Grid, 1, {{vouchers::kJournalAccCode, "60001009"}, {vouchers::kJournalDebit, "30"}});
    enter(w.SubTran, w.Grid, 2, {{vouchers::kJournalAccCode, "60001010"}, {vouchers::kJournalDebit, "50"}});
    w.PrintBill[0].click();
    ASSERT_TRUE(msgBox().empty()) << msgBox().texts().join(" | ").toStdString();
    QStringList shown;
    const report::Page page = tick(w.PrintTimer, &shown);
    EXPECT_EQ(shown, QStringList{"Voucher1"});
    EXPECT_EQ(printed(page, "VLabel"), "GENERAL JOURNAL VOUCHER");
    EXPECT_EQ(page.textsOf("Text4"), (QStringList{"Postage", "Office Rent", "Alpha Bank"}));
    EXPECT_EQ(page.textsOf("Text5"), (QStringList{"50.00", "30.00"}));
    EXPECT_EQ(page.textsOf("Text6"), QStringList{"80.00"});
    EXPECT_EQ(printed(page, "Text8"), "Rupees eighty and 00/100 only.");
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_TRUE(w.Adding);
}

TEST_F(VoucherWindowPrintsTest, AJournalVoucherPrintsAsADebitOrACreditNote)
{
    Parent->CurrencyName = QStringLiteral("Rs'");
    struct Case {
        int button;
        const char* layout;
        const char* title;
        const char* amount;
        QStringList names, amounts;
    };
    const Case cases[] = {{1, "DebitNote2", "DEBIT NOTE", "Text6", {"Alpha Bank"}, {"80.00"}},
                          {2, "CreditNote2", "CREDIT NOTE", "Text5", {"Postage", "Office Rent"}, {"50.00", "30.00"}}};
    auto& w = forms::showChild<vouchers::GeneralJournal>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        enter(w.SubTran, w.Grid, 0, {{vouchers::kJournalAccCode, "11001001"}, {vouchers::kJournalCredit, "80"}});
        enter(w.SubTran, w.Grid, 1, {{vouchers::kJournalAccCode, "60001009"}, {vouchers::kJournalDebit, "30"}});
        enter(w.SubTran, w.Grid, 2, {{vouchers::kJournalAccCode, "60001010"}, {vouchers::kJournalDebit, "50"}});
        w.PrintBill[c.button].click();
        ASSERT_TRUE(msgBox().empty()) << msgBox().texts().join(" | ").toStdString();
        QStringList shown;
        const report::Page page = tick(w.PrintTimer, &shown);
        EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.layout)});
        EXPECT_EQ(printed(page, "VLabel"), c.title);
        EXPECT_EQ(page.textsOf("Text4"), c.names);
        EXPECT_EQ(page.textsOf(QString::fromLatin1(c.amount)), c.amounts);
        EXPECT_EQ(printed(page, "Text8"), "Rs' eighty and 00/100 only.");
        EXPECT_FALSE(Parent->VoucherRst.IsOpen());
        EXPECT_TRUE(w.Adding);
    }
}

} // namespace
