// The ledger vouchers Voucher1 and Voucher2 on their laid-out pages: the title and signature
// by document type, the posted and cancelled marks, the line rows, a batch of vouchers, the
// print by name with its release of the handed rows, and the sale window's voucher print.
#include "printing/DocumentPrintHeader.h"
#include "printing/LedgerVouchers.h"
#include "printing/PrintingLayouts.h"

#include "sales/SalesWindow.h"

#include "app/Parent.h"
#include "app/SharedLists.h"
#include "documents/StockLines.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using printing::LedgerVoucherKind;

namespace {

std::string voucherStr(const QString& s) { return s.toStdString(); }

struct VoucherLine {
    int acc;
    QString name;
    db::Value debit;
    db::Value credit;
    QString desc;
};

class LedgerVouchersTest : public testsupport::SessionTest {
protected:
    void addDocument(int tranNo, int type, const std::vector<VoucherLine>& lines, bool posted = true,
                     bool cancelled = false)
    {
        const auto& d = session().database();
        testrows::InsertDoc(d, {.tranNo = tranNo, .type = type, .date = QDate(2024, 3, 5), .posted = posted,
                                .cancelled = cancelled});
        d->Execute(db::Sql("update Transactions set [Desc] = ?, WordsAmt = ? where TranNo = ?",
                           {QStringLiteral("Document %1").arg(tranNo), QStringLiteral("One Hundred Only"), tranNo}));
        for (const VoucherLine& l : lines)
            testrows::Insert(d, "SubTransactions", {"TranNo", "AccCode", "AccName", "Desc", "Debit", "Credit"},
                             {tranNo, l.acc, l.name, l.desc, l.debit, l.credit});
    }

    static printing::PrintSession voucherSession()
    {
        printing::PrintSession s;
        s.CompanyID = 2;
        s.BizName = "Telquist Traders";
        s.BizAdd = "1 Mall Road";
        s.BizTel = "Tel: 111";
        s.CurrencySymbol = "Rs.";
        s.UName = "ali";
        return s;
    }

    db::Recordset voucherRows(int tranNo)
    {
        db::Recordset rows;
        rows.Open(printing::LedgerVoucherRows({.keys = {tranNo, QStringLiteral("Rupees")}}), Parent->KrovconnShape);
        return rows;
    }

    std::vector<report::Page> print(LedgerVoucherKind kind, int docType, const db::Recordset& rows)
    {
        report::Layout rpt{QString::fromLatin1(kind == LedgerVoucherKind::Voucher1 ? printing::Voucher1::kDesign
                                                                                  : printing::Voucher2::kDesign)};
        printing::DocumentPrintHeader::Open(rpt, printing::LedgerVoucherFrame(kind, docType), {}, voucherSession(),
                                            &rows);
        return rpt.pages();
    }

    static QString voucherText(const report::Page& p, const char* control)
    {
        const report::PageItem* it = p.text(QString::fromLatin1(control));
        return it ? it->text : QString();
    }
};

const std::vector<VoucherLine> kVoucherSale = {
    {4001, "Sales", {}, 100.0, ""},
    {1201, "Alpha Traders", 100.0, {}, "Invoice 7"},
};

TEST_F(LedgerVouchersTest, TitleAndMiddleSignatureByDocumentType)
{
    struct Case {
        LedgerVoucherKind kind;
        int type;
        const char* title;
        const char* signature;
    };
    const std::vector<Case> cases = {
        {LedgerVoucherKind::Voucher2, 42, "PRODUCTION VOUCHER", "Checked By"},
        {LedgerVoucherKind::Voucher2, 99, "PRODUCTION VOUCHER", "Checked By"},
        {LedgerVoucherKind::Voucher2, 32, "SALE VOUCHER", "Checked By"},
        {LedgerVoucherKind::Voucher2, 22, "PURCHASE VOUCHER", "Checked By"},
        {LedgerVoucherKind::Voucher2, 25, "PURCHASE RETURN VOUCHER", "Checked By"},
        {LedgerVoucherKind::Voucher2, 35, "SALE RETURN VOUCHER", "Checked By"},
        {LedgerVoucherKind::Voucher2, 47, "REDUCE INVENTORY ADJUSTMENT VOUCHER", "Checked By"},
        {LedgerVoucherKind::Voucher2, 98, "MATERIAL ISSUE VOUCHER", "Checked By"},
        {LedgerVoucherKind::Voucher2, 38, "", "Checked By"},
        {LedgerVoucherKind::Voucher1, 38, "BANK RECEIPT VOUCHER", "Received By"},
        {LedgerVoucherKind::Voucher1, 29, "CASH PAYMENT VOUCHER", "Received By"},
        {LedgerVoucherKind::Voucher1, 41, "GENERAL JOURNAL VOUCHER", "Checked By"},
        {LedgerVoucherKind::Voucher1, 31, "", "Checked By"},
    };
    addDocument(107, 31, kVoucherSale);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::vector<report::Page> pages = print(c.kind, c.type, voucherRows(107));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(voucherStr(voucherText(pages[0], "VLabel")), c.title);
        EXPECT_EQ(voucherStr(voucherText(pages[0], "Label2")), c.signature);
        // The session's lines, the currency in the headings, the user's name alone.
        EXPECT_EQ(voucherStr(voucherText(pages[0], "CoName")), "Telquist Traders");
        EXPECT_EQ(voucherStr(voucherText(pages[0], "CoTel")), "Tel: 111");
        EXPECT_EQ(voucherStr(voucherText(pages[0], "DrLbl")), "Debit (Rs.)");
        EXPECT_EQ(voucherStr(voucherText(pages[0], "CrLbl")), "Credit (Rs.)");
        EXPECT_EQ(voucherStr(voucherText(pages[0], "PrintByLbl")), "ali");
    }
}

TEST_F(LedgerVouchersTest, PostedBoxAndCancelledStampFollowTheDocument)
{
    struct Case {
        bool posted;
        bool cancelled;
        const char* postedText;
        const char* stamp;
    };
    const std::vector<Case> cases = {
        {true, false, "POSTED", ""}, {false, false, "", ""}, {true, true, "POSTED", "CANCELLED"}, {false, true, "", "CANCELLED"}};
    int tranNo = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(tranNo);
        addDocument(++tranNo, 31, kVoucherSale, c.posted, c.cancelled);
        const std::vector<report::Page> pages = print(LedgerVoucherKind::Voucher2, 31, voucherRows(tranNo));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(voucherStr(voucherText(pages[0], "Text11")), c.postedText);
        EXPECT_EQ(voucherStr(voucherText(pages[0], "Text7")), c.stamp);
        if (*c.stamp) {
            // Across the whole width, over the description row.
            const report::PageItem* stamp = pages[0].text("Text7");
            const report::PageItem* desc = pages[0].text("Text3");
            ASSERT_TRUE(stamp && desc);
            EXPECT_TRUE(stamp->rect.intersects(desc->rect));
            EXPECT_EQ(stamp->rect.width(), 10095);
            EXPECT_FALSE(stamp->rect.intersects(pages[0].text("Label7")->rect));
        }
        EXPECT_EQ(voucherStr(voucherText(pages[0], "Text2")), std::to_string(tranNo));
        EXPECT_EQ(voucherStr(voucherText(pages[0], "Text1")), "05-03-2024");
        EXPECT_EQ(voucherStr(voucherText(pages[0], "Text8")), "Rupees One Hundred Only");
    }
}

TEST_F(LedgerVouchersTest, LinesDebitsFirstNegativesInParenthesesDescriptionsInVoucher1Only)
{
    addDocument(107, 41,
                {{4001, "Sales", {}, 100.0, ""},
                 {1201, "Alpha Traders", 150.0, {}, "Invoice 7"},
                 {5001, "Discount", {}, 0.0, ""},
                 {2101, "Refund", -50.0, {}, ""},
                 {6001, "Nothing", 0.0, 0.0, "dropped"}});
    for (const LedgerVoucherKind kind : {LedgerVoucherKind::Voucher1, LedgerVoucherKind::Voucher2}) {
        SCOPED_TRACE(kind == LedgerVoucherKind::Voucher1 ? "Voucher1" : "Voucher2");
        const bool v1 = kind == LedgerVoucherKind::Voucher1;
        const std::vector<report::Page> pages = print(kind, 41, voucherRows(107));
        ASSERT_EQ(pages.size(), 1u);
        const report::Page& p = pages[0];
        EXPECT_EQ(p.textsOf("Text4"), (QStringList{"Alpha Traders", "Refund", "Sales"}));
        EXPECT_EQ(p.textsOf(v1 ? "Text10" : "Text9").mid(0, 3), (QStringList{"1201", "2101", "4001"}));
        EXPECT_EQ(p.textsOf("Text5"), (QStringList{"150.00", "(50.00)"}));
        EXPECT_EQ(p.textsOf("Text6"), QStringList{"100.00"});
        EXPECT_EQ(voucherStr(voucherText(p, "Function1")), "100.00");
        EXPECT_EQ(voucherStr(voucherText(p, "Function2")), "100.00");
        const std::vector<const report::PageItem*> names = p.itemsOf("Text4");
        ASSERT_EQ(names.size(), 3u);
        const int firstGap = names[1]->rect.top() - names[0]->rect.top();
        const int secondGap = names[2]->rect.top() - names[1]->rect.top();
        if (v1) {
            // Under its account, and a line without one takes no extra room.
            const report::PageItem* desc = p.text("Text9");
            ASSERT_NE(desc, nullptr);
            EXPECT_EQ(voucherStr(desc->text), "Invoice 7");
            EXPECT_GT(desc->rect.top(), names[0]->rect.top());
            EXPECT_LT(desc->rect.bottom(), names[1]->rect.top());
            EXPECT_GT(firstGap, secondGap);
            EXPECT_EQ(secondGap, 270);
        } else {
            EXPECT_FALSE(p.containsText("Invoice 7"));
            EXPECT_EQ(firstGap, secondGap);
        }
    }
}

TEST_F(LedgerVouchersTest, ABatchPrintsEachVoucherFromANewPageWithItsOwnTotals)
{
    addDocument(301, 31, {{4001, "Sales", {}, 100.0, ""}, {1201, "Alpha", 100.0, {}, ""}});
    addDocument(302, 31, {{4001, "Sales", {}, 250.0, ""}, {1202, "Beta", 250.0, {}, ""}});
    addDocument(303, 31, {{4001, "Sales", {}, 75.5, ""}, {1203, "Gamma", 75.5, {}, ""}});
    db::Recordset rows;
    rows.Open(db::Sql("Shape {select tranno, docno, trandate, [desc], wordsamt, trantype, "
                      "iif(cancel=0, '', 'CANCELLED') as CStatus, Posted from transactions where tranno between ? "
                      "and ? order by docno} as ParentCmd append ({SELECT AccCode, AccName, TranNo, [Desc], Debit, "
                      "Credit from SubTransactions order by debit desc, credit desc} as ChildCmd relate tranno to "
                      "tranno) as ChildCmd",
                      {301, 303}),
              Parent->KrovconnShape);
    const std::vector<report::Page> pages = print(LedgerVoucherKind::Voucher2, 31, rows);
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"301", "100.00"}, {"302", "250.00"}, {"303", "75.50"}};
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].textsOf("Text2"), QStringList{expected[i].first});
        EXPECT_EQ(pages[i].textsOf("Function1"), QStringList{expected[i].second});
        EXPECT_EQ(pages[i].textsOf("Function2"), QStringList{expected[i].second});
        EXPECT_EQ(pages[i].textsOf("Text4").size(), 2);
        EXPECT_EQ(voucherStr(voucherText(pages[i], "VLabel")), "SALE VOUCHER");
    }
}

class LedgerVoucherPrintTest : public LedgerVouchersTest {
protected:
    void SetUp() override
    {
        LedgerVouchersTest::SetUp();
        printing::registerPrintingLayouts();
    }
};

TEST_F(LedgerVoucherPrintTest, ShownByNameTwiceInARowAndReleasedEachTime)
{
    addDocument(107, 21, {{5001, "Purchases", 100.0, {}, ""}, {2201, "Vendor", {}, 100.0, ""}});
    Parent->UName = QStringLiteral("ali");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Parent->DocType = 21;
        ASSERT_TRUE(Parent->VoucherRst.TryOpen(printing::LedgerVoucherRows({.keys = {107, QStringLiteral("Rupees")}}),
                                               Parent->KrovconnShape, db::adOpenStatic, db::adLockOptimistic));
        forms::ModalScript modal;
        report::Page page;
        QString title;
        modal.next<report::Preview>([&](report::Preview& p) {
            page = p.page();
            title = p.windowTitle();
        });
        EXPECT_TRUE(app::ShowLayout(QStringLiteral("Voucher2")));
        EXPECT_EQ(modal.shown(), QStringList{"Voucher2"});
        EXPECT_EQ(voucherStr(title), "Voucher");
        EXPECT_EQ(voucherStr(voucherText(page, "VLabel")), "PURCHASE VOUCHER");
        EXPECT_EQ(page.textsOf("Text4"), (QStringList{"Purchases", "Vendor"}));
        EXPECT_EQ(voucherStr(voucherText(page, "PrintByLbl")), "ali");
        EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    }

    // Nothing handed over: an empty voucher page, nothing kept.
    Parent->DocType = 41;
    forms::ModalScript modal;
    int shownPages = 0;
    modal.next<report::Preview>([&](report::Preview& p) { shownPages = p.pageCount(); });
    EXPECT_TRUE(app::ShowLayout(QStringLiteral("Voucher1")));
    EXPECT_EQ(shownPages, 1);
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
}

// A user saves a sale invoice with its Voucher print: the tick shows Voucher2 with the
// invoice's posting, debits first, then the window holds a new invoice and nothing is kept.
TEST_F(LedgerVoucherPrintTest, TheSaleWindowsVoucherPrintShowsItsPosting)
{
    sales::registerSalesWindows();
    const auto& d = session().database();
    testrows::Insert(d, "StockLevel1", {"CatID", "CatName"}, {"12", "Hardware"});
    testrows::Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"1201", "Hand Tools", "12"});
    testrows::Insert(d, "StockLevel3",
                     {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate", "Tax2RateType",
                      "Tax2Rate", "Status", "CatID", "SubCatID"},
                     {"12010001", "Claw Hammer", "Pcs", 250.0, true, 17.0, true, 0.0, false, "12", "1201"});
    app::LoadAccountList(*Parent);
    app::LoadItemList(*Parent);
    Parent->SalMod_Click(50);
    sales::SaleInvoices* w = forms::loadedChild<sales::SaleInvoices>();
    ASSERT_NE(w, nullptr);
    const QString serial = w->DocNo.text();
    w->PartyCodeTxt.setText(QStringLiteral("12001001"));
    w->PartyNameTxt.setText(QStringLiteral("Cash buyer"));
    w->Grid.setCol(documents::kLineItemCode);
    ASSERT_TRUE(w->Grid.beginEdit());
    w->Grid.editor()->setText(QStringLiteral("12010001"));
    ASSERT_TRUE(w->Grid.commitEdit());
    w->Grid.setCol(3);
    ASSERT_TRUE(w->Grid.beginEdit());
    w->Grid.editor()->setText(QStringLiteral("2"));
    ASSERT_TRUE(w->Grid.commitEdit());

    w->PrintBill[1].click();
    ASSERT_TRUE(w->PrintTimer.enabled());
    forms::ModalScript modal;
    report::Page page;
    modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
    ASSERT_TRUE(w->PrintTimer.fire());
    EXPECT_EQ(modal.shown(), QStringList{"Voucher2"});
    EXPECT_EQ(voucherStr(voucherText(page, "VLabel")), "SALE VOUCHER");
    EXPECT_EQ(voucherStr(voucherText(page, "Text2")), voucherStr(serial));
    const QStringList debits = page.textsOf("Text5");
    ASSERT_FALSE(debits.isEmpty());
    EXPECT_EQ(voucherStr(debits.front()), "585.00");
    EXPECT_EQ(voucherStr(voucherText(page, "Function1")), voucherStr(voucherText(page, "Function2")));
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_EQ(w->DocNo.text().toInt(), serial.toInt() + 1);
    forms::unloadChildWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
