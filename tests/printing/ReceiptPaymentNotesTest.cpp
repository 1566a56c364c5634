// The receipt and payment notes RecPay and RecPayPetty on their laid-out pages: the deduction
// rows closed up under the amount, the title by document type, the cancelled stamp, and the
// petty note's lines of the other side.
#include "printing/DocumentPrintHeader.h"
#include "printing/PrintingLayouts.h"
#include "printing/ReceiptPaymentNotes.h"

#include "app/Parent.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <gtest/gtest.h>

namespace {

std::string recPayStr(const QString& s) { return s.toStdString(); }

struct NoteAmounts {
    double received = 0;
    double withholding = 0; // carriage
    double flood = 0;       // tax2
    double salesTax = 0;    // tax1
    double advance = 0;     // additionaltax
    double discount = 0;
    double total = 0;       // tramount
};

class ReceiptPaymentNotesTest : public testsupport::SessionTest {
protected:
    void addVoucher(int tranNo, int type, const NoteAmounts& a, bool cancelled = false)
    {
        const auto& d = session().database();
        testrows::InsertDoc(d, {.tranNo = tranNo, .type = type, .date = QDate(2024, 3, 5), .cancelled = cancelled});
        d->Execute(db::Sql("update Transactions set Received = ?, Carriage = ?, Tax2 = ?, Tax1 = ?, AdditionalTax = ?, "
                           "Discount = ?, TrAmount = ?, Text1 = ?, Text3 = ?, D1 = ?, [Desc] = ?, WordsAmt = ? "
                           "where TranNo = ?",
                           {a.received, a.withholding, a.flood, a.salesTax, a.advance, a.discount, a.total,
                            QStringLiteral("Alpha Traders"), QStringLiteral("Cheque"), QStringLiteral("CH-55"),
                            QStringLiteral("On account"), QStringLiteral("Ten Thousand Only"), tranNo}));
    }

    static printing::PrintSession noteSession()
    {
        printing::PrintSession s;
        s.BizName = "Telquist Traders";
        s.BizAdd = "1 Mall Road";
        s.BizTel = "Tel: 111";
        s.CurrencySymbol = "Rs.";
        s.UName = "ali";
        return s;
    }

    report::Page printRecPay(int tranNo, int docType)
    {
        db::Recordset rows;
        rows.Open(printing::RecPayRows({.keys = {tranNo, QStringLiteral("Rupees")}}), session().database());
        report::Layout rpt{QString::fromLatin1(printing::RecPay::kDesign)};
        printing::DocumentPrintHeader::Open(rpt, printing::RecPayFrame(docType, printing::ReadNoteDeductions(rows)),
                                            {}, noteSession(), &rows);
        const std::vector<report::Page> pages = rpt.pages();
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? report::Page() : pages[0];
    }

    static QString noteText(const report::Page& p, const char* control)
    {
        const report::PageItem* it = p.text(QString::fromLatin1(control));
        return it ? it->text : QString();
    }
};

TEST_F(ReceiptPaymentNotesTest, DeductionRowsCloseUpUnderTheAmount)
{
    struct Case {
        const char* name;
        int type;
        NoteAmounts amounts;
        std::vector<std::pair<const char*, const char*>> rows; // caption label, amount text, in order
    };
    const std::vector<Case> cases = {
        {"TaxesDeducted", 38, {10000, 500, 0, 300, 0, 0, 10800},
         {{"Amt2", "500.00"}, {"Amt4", "300.00"}, {"Amt7", "10,800.00"}}},
        {"NoDeductions", 38, {10000, 0, 0, 0, 0, 0, 10000}, {}},
        {"DiscountAlone", 28, {950, 0, 0, 0, 0, 50, 1000}, {{"Amt6", "50.00"}, {"Amt7", "1,000.00"}}},
        {"NegativeAdvance", 39, {1000, 0, 0, 0, -20, 0, 980}, {{"Amt5", "(20.00)"}, {"Amt7", "980.00"}}},
    };
    int tranNo = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addVoucher(++tranNo, c.type, c.amounts);
        const report::Page p = printRecPay(tranNo, c.type);
        const report::PageItem* amount = p.text("received");
        ASSERT_NE(amount, nullptr);
        int top = amount->rect.bottom() + 1;
        QStringList printed;
        for (const char* box : {"Amt2", "Amt3", "Amt4", "Amt5", "Amt6", "Amt7"})
            if (p.text(box))
                printed << box;
        ASSERT_EQ(printed.size(), static_cast<int>(c.rows.size())) << printed.join(' ').toStdString();
        for (const auto& [box, text] : c.rows) {
            SCOPED_TRACE(box);
            const report::PageItem* item = p.text(box);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(recPayStr(item->text), text);
            EXPECT_EQ(item->rect.top(), top);
            top = item->rect.bottom() + 1;
        }
        EXPECT_EQ(p.textsOf("ITLbl").isEmpty(), c.amounts.withholding == 0);
    }
    const report::Page p = printRecPay(201, 38);
    EXPECT_EQ(recPayStr(noteText(p, "AmtLbl")), "Amount Received Rs.");
    EXPECT_EQ(recPayStr(noteText(p, "received")), "10,000.00");
    EXPECT_EQ(recPayStr(noteText(p, "ITLbl")), "With-holding Tax Deducted Rs.");
    EXPECT_EQ(recPayStr(noteText(p, "SLbl")), "Sales Tax Deducted Rs.");
    EXPECT_EQ(recPayStr(noteText(p, "TLbl")), "Total Rs.");
    EXPECT_EQ(recPayStr(noteText(p, "wordsamount")), "Rupees Ten Thousand Only");
    EXPECT_EQ(recPayStr(noteText(p, "PrintByLbl")), "ali");
    EXPECT_EQ(recPayStr(noteText(p, "TranDateTxt")), "5-3-2024");
}

TEST_F(ReceiptPaymentNotesTest, TitleCaptionsAndStampByVoucher)
{
    struct Case {
        int type;
        bool cancelled;
        const char* title;
        const char* party;
        const char* nature;
    };
    const std::vector<Case> cases = {{38, false, "RECEIPT NOTE", "Received From:", "Receipt Type:"},
                                     {29, true, "PAYMENT NOTE", "Payment To:", "Payment Type:"},
                                     {41, false, "", "Received From", "Payment Type"}};
    int tranNo = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        addVoucher(++tranNo, c.type, {100, 0, 0, 0, 0, 0, 100}, c.cancelled);
        const report::Page p = printRecPay(tranNo, c.type);
        EXPECT_EQ(recPayStr(noteText(p, "VLabel")), c.title);
        EXPECT_EQ(recPayStr(noteText(p, "PartyName")), c.party);
        EXPECT_EQ(recPayStr(noteText(p, "NatureLbl")), c.nature);
        EXPECT_EQ(recPayStr(noteText(p, "cstatus")), c.cancelled ? "CANCELLED" : "");
        EXPECT_EQ(recPayStr(noteText(p, "text1")), "Alpha Traders");
    }
}

TEST_F(ReceiptPaymentNotesTest, CashPaymentShownByNameIsTitledPaymentNoteAndReleased)
{
    addVoucher(107, 29, {100, 0, 0, 0, 0, 0, 100});
    printing::registerPrintingLayouts();
    Parent->DocType = 29;
    ASSERT_TRUE(Parent->VoucherRst.TryOpen(printing::RecPayRows({.keys = {107, QStringLiteral("Rupees")}}),
                                           Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic));
    forms::ModalScript modal;
    QString title;
    report::Page page;
    modal.next<report::Preview>([&](report::Preview& p) {
        title = p.windowTitle();
        page = p.page();
    });
    EXPECT_TRUE(app::ShowLayout(QStringLiteral("RecPay")));
    EXPECT_EQ(recPayStr(title), "PAYMENT NOTE");
    EXPECT_EQ(recPayStr(noteText(page, "PartyName")), "Payment To:");
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
}

TEST_F(ReceiptPaymentNotesTest, PettyPaymentListsItsDebitLinesOnly)
{
    addVoucher(107, 29, {600, 0, 0, 0, 0, 0, 600});
    const auto& d = session().database();
    const QStringList fields = {"TranNo", "AccCode", "AccName", "Desc", "Debit", "Credit"};
    testrows::Insert(d, "SubTransactions", fields, {107, 6001, "Fuel", "Van", 100.0, 0.0});
    testrows::Insert(d, "SubTransactions", fields, {107, 6002, "Postage", "", 200.0, 0.0});
    testrows::Insert(d, "SubTransactions", fields, {107, 6003, "Tea", "Guests", 300.0, 0.0});
    testrows::Insert(d, "SubTransactions", fields, {107, 1101, "Cash", "", 0.0, 600.0});
    db::Recordset rows;
    rows.Open(printing::RecPayPettyRows({.keys = {107, QStringLiteral("Rupees"), false}}), Parent->KrovconnShape);
    report::Layout rpt{QString::fromLatin1(printing::RecPayPetty::kDesign)};
    printing::DocumentPrintHeader::Open(rpt, printing::RecPayPettyFrame(29), {}, noteSession(), &rows);
    const std::vector<report::Page> pages = rpt.pages();
    ASSERT_EQ(pages.size(), 1u);
    const report::Page& p = pages[0];
    EXPECT_EQ(p.textsOf("accname"), (QStringList{"Fuel", "Postage", "Tea"}));
    EXPECT_EQ(p.textsOf("amt"), (QStringList{"100.00", "200.00", "300.00"}));
    EXPECT_EQ(p.textsOf("LineDesc"), (QStringList{"Van", "Guests"}));
    EXPECT_FALSE(p.containsText("Cash"));
    EXPECT_EQ(recPayStr(noteText(p, "VLabel")), "PAYMENT NOTE");
    EXPECT_EQ(recPayStr(noteText(p, "AmtLbl")), "Amount Rs.");
    EXPECT_EQ(recPayStr(noteText(p, "TLbl")), "Total Rs.");
    EXPECT_EQ(recPayStr(noteText(p, "tramount")), "600.00");
    EXPECT_EQ(recPayStr(noteText(p, "PrintByLbl")), "ali");
    // Each description under its own account name.
    const std::vector<const report::PageItem*> names = p.itemsOf("accname");
    const std::vector<const report::PageItem*> descs = p.itemsOf("LineDesc");
    ASSERT_EQ(descs.size(), 2u);
    EXPECT_GT(descs[1]->rect.top(), names[2]->rect.top());
    EXPECT_LT(descs[0]->rect.top(), names[1]->rect.top());
}

} // namespace
