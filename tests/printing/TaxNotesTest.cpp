// The sale return note SReturn and the purchase bill PurchaseBill1 on their laid-out pages,
// with the frame they share: the logo or centred company lines, the texts copied from the
// window, the cancelled stamp, the tax columns, a long document, the letterhead switch on a
// small layout, the print by name twice in a row, and the purchase window's print.
#include "printing/DocumentPrintHeader.h"
#include "printing/PrintingLayouts.h"
#include "printing/TaxNotes.h"

#include "purchases/PurchaseWindow.h"

#include "app/Parent.h"
#include "app/SharedLists.h"
#include "documents/StockLineGrid.h"
#include "documents/StockLines.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "PrintSessionValues.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using printing::DocumentPrintHeader;
using printing::PrintSession;
using printing::WindowReading;

namespace {

std::string noteStr(const QString& s) { return s.toStdString(); }

constexpr int kNoteTranNo = 107;
constexpr int kNoteLeftMargin = 700;

struct NoteLine {
    QString name;
    double quantity = 1;
    double rate = 100;
    double tax1Rate = 17;
    bool tax1Percent = true;
};

enum class NoteKind { SaleReturn, PurchaseBill };

class TaxNotesTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        testrows::InsertDoc(session().database(), {.tranNo = kNoteTranNo, .type = 35, .date = QDate(2024, 3, 5)});
    }

    void addLines(const std::vector<NoteLine>& lines)
    {
        for (const NoteLine& l : lines) {
            const double value = l.quantity * l.rate;
            const double tax1 = l.tax1Percent ? value * l.tax1Rate / 100 : l.quantity * l.tax1Rate;
            testrows::Insert(session().database(), "StockFlow",
                             {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "Unit", "Rate", "ItemValue",
                              "Tax1RateType", "Tax1Rate", "Tax1Amt", "Tax2Rate", "Tax2Amt", "TotalInclTax"},
                             {kNoteTranNo, ++serial_, "A1", l.name, l.quantity, "Pcs", l.rate, value, l.tax1Percent,
                              l.tax1Rate, tax1, 0.0, 0.0, value + tax1});
        }
    }

    db::Recordset lines()
    {
        db::Recordset rows;
        rows.Open(printing::TaxNoteLines({.keys = {kNoteTranNo}}), session().database());
        return rows;
    }

    static WindowReading window(NoteKind kind, int cancel = 0)
    {
        WindowReading w;
        w.found = true;
        w.texts = {{"DocNo", "15"},        {"Terms", "30 days"},         {"PartyNameTxt", "Alpha Traders"},
                   {"PartyAddress", "Main Road"}, {"PartyTel", "555"},   {"PartyGST", "GST-9"},
                   {"D1", "INV-1"},        {"Carriage", "0"},            {"NetTotal", "-12"},
                   {"AmtWords", "Rupees twelve only."}, {"Desc", "Remark kept inside"}};
        w.dates = {{"TrDate", QDate(2024, 3, 5)}};
        if (kind == NoteKind::SaleReturn) {
            w.dates.insert("D1Dt", QDate(2024, 2, 1));
        } else {
            w.texts.insert("D1Dt", "1/2/24");
            w.texts.insert("D2", "PO-7");
            w.texts.insert("D2Dt", "2024.01.30");
        }
        w.values = {{"CancelOption", cancel}};
        return w;
    }

    PrintSession printSession(int company = 3) { return printtest::CompanyPrintSession(session().folder(), company); }

    std::vector<report::Page> print(NoteKind kind, const WindowReading& w, const PrintSession& s)
    {
        const bool sale = kind == NoteKind::SaleReturn;
        report::Layout rpt{QString::fromLatin1(sale ? printing::SReturn::kDesign : printing::PurchaseBill1::kDesign)};
        const db::Recordset rows = lines();
        DocumentPrintHeader::Open(rpt, sale ? printing::SaleReturnNoteFrame() : printing::PurchaseBillFrame(), w, s,
                                  &rows);
        return rpt.pages();
    }

    static QString noteText(const report::Page& p, const char* control)
    {
        const report::PageItem* it = p.text(QString::fromLatin1(control));
        return it ? it->text : QString();
    }

    int serial_ = 0;
};

TEST_F(TaxNotesTest, HeaderTextsDatesAndTotalsFromTheWindow)
{
    struct Case {
        NoteKind kind;
        const char* title;
        const char* invoiceDate;
        bool remarks;
    };
    const std::vector<Case> cases = {{NoteKind::SaleReturn, "CREDIT NOTE", "01-02-2024", true},
                                     {NoteKind::PurchaseBill, "PURCHASE INVOICE", "1/2/24", false}};
    addLines({{"Widget", 2, 100}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::vector<report::Page> pages = print(c.kind, window(c.kind), printSession());
        ASSERT_EQ(pages.size(), 1u);
        const report::Page& p = pages[0];
        EXPECT_EQ(noteStr(noteText(p, "VLabel")), c.title);
        EXPECT_EQ(noteStr(noteText(p, "DocNo")), "15");
        EXPECT_EQ(noteStr(noteText(p, "TranDate")), "05-03-2024");
        EXPECT_EQ(noteStr(noteText(p, "D1Txt")), "INV-1");
        EXPECT_EQ(noteStr(noteText(p, "D1DtTxt")), c.invoiceDate);
        EXPECT_EQ(noteStr(noteText(p, "PartyName")), "Alpha Traders");
        EXPECT_EQ(noteStr(noteText(p, "Nature")), "30 days");
        EXPECT_EQ(p.containsText("Remark kept inside"), c.remarks);
        // The carriage row with 0.00, the net total with a blank before its parenthesis.
        EXPECT_EQ(noteStr(noteText(p, "T3")), "0.00");
        EXPECT_EQ(noteStr(noteText(p, "T4")), " (12.00)");
        EXPECT_EQ(noteStr(noteText(p, "TLbl3")), "Carriage & Freight  Rs.");
        EXPECT_EQ(noteStr(noteText(p, "TLbl4")), "Net Total  Rs.");
        EXPECT_EQ(noteStr(noteText(p, "WrdsLbl")), "Rupees twelve only.");
        EXPECT_EQ(noteStr(noteText(p, "PrintByLbl")), "Prepared By: ali");
        EXPECT_EQ(noteStr(noteText(p, "CoGST")), "G.S.T. Regn. No: 77");
        EXPECT_EQ(noteStr(noteText(p, "Function4")), "234.00");
    }
    const std::vector<report::Page> bill = print(NoteKind::PurchaseBill, window(NoteKind::PurchaseBill), printSession());
    EXPECT_EQ(noteStr(noteText(bill[0], "D2Txt")), "PO-7");
    EXPECT_EQ(noteStr(noteText(bill[0], "D2DtTxt")), "2024.01.30");
}

TEST_F(TaxNotesTest, CancelledStampOnlyWhenTicked)
{
    addLines({{"Widget"}});
    for (const NoteKind kind : {NoteKind::SaleReturn, NoteKind::PurchaseBill}) {
        for (const int cancel : {0, 1}) {
            SCOPED_TRACE(cancel);
            const std::vector<report::Page> pages = print(kind, window(kind, cancel), printSession());
            EXPECT_EQ(noteStr(noteText(pages[0], "CLbl")), cancel ? "CANCELLED" : "");
        }
    }
}

TEST_F(TaxNotesTest, RatesPrintWithPercentWhateverTheirType)
{
    addLines({{"Per cent", 1, 100, 17, true}, {"Per unit", 2, 50, 17.5, false}, {"Refund", -1, 10, 17, true}});
    const std::vector<report::Page> pages = print(NoteKind::SaleReturn, window(NoteKind::SaleReturn), printSession());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].textsOf("Text32"), (QStringList{"17", "17.5", "17"}));
    EXPECT_EQ(pages[0].textsOf("Label7"), (QStringList{"%", "%", "%"}));
    EXPECT_EQ(pages[0].textsOf("Text31"), (QStringList{"100.00", "100.00", "(10.00)"}));
    EXPECT_EQ(noteStr(noteText(pages[0], "Function3")), "190.00");
}

TEST_F(TaxNotesTest, ALongDocumentRepeatsTheHeaderAndPrintsItsTotalsOnceWithoutPageNumbers)
{
    std::vector<NoteLine> many;
    for (int i = 0; i < 95; ++i)
        many.push_back({QStringLiteral("Item %1").arg(i + 1)});
    addLines(many);
    const std::vector<report::Page> pages = print(NoteKind::PurchaseBill, window(NoteKind::PurchaseBill), printSession());
    ASSERT_EQ(pages.size(), 3u);
    int printedLines = 0;
    for (const report::Page& p : pages) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(noteStr(noteText(p, "VLabel")), "PURCHASE INVOICE");
        EXPECT_EQ(noteStr(noteText(p, "PartyName")), "Alpha Traders");
        EXPECT_EQ(noteStr(noteText(p, "Lbl2")), "Value Incl. Tax");
        EXPECT_EQ(p.itemsOf("Function4").empty(), p.number != 3);
        EXPECT_EQ(p.itemsOf("PrintByLbl").empty(), p.number != 3);
        EXPECT_FALSE(p.containsText(QString::number(p.number)) && p.containsText("Page"));
        printedLines += p.textsOf("Text18").size();
    }
    EXPECT_EQ(printedLines, 95);
}

TEST_F(TaxNotesTest, CompanyTwoLogoBesideRightAlignedLinesWithoutItCentred)
{
    addLines({{"Widget"}});
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    for (const bool withLogo : {true, false}) {
        SCOPED_TRACE(withLogo);
        QFile::remove(session().folder() + "/mylogo2.jpg");
        if (withLogo) {
            ASSERT_TRUE(logo.save(session().folder() + "/mylogo2.jpg", "JPG"));
        }
        const std::vector<report::Page> pages =
            print(NoteKind::PurchaseBill, window(NoteKind::PurchaseBill), printSession(2));
        const report::PageItem* name = pages[0].text("CoName");
        ASSERT_NE(name, nullptr);
        const std::vector<const report::PageItem*> pictures = pages[0].itemsOf("Logo");
        const bool drawn = !pictures.empty() && !pictures[0]->image.isNull();
        EXPECT_EQ(drawn, withLogo);
        if (withLogo) {
            EXPECT_EQ(pictures[0]->rect.left(), kNoteLeftMargin);
            EXPECT_EQ(name->rect.left(), kNoteLeftMargin + 2592);
            EXPECT_EQ(name->align, report::Align::Right);
        } else {
            EXPECT_EQ(name->rect.left(), kNoteLeftMargin);
            EXPECT_EQ(name->rect.width(), 10650);
            EXPECT_EQ(name->align, report::Align::Center);
        }
    }
}

// The letterhead switch on a small layout: the letterhead numbers leave the company block out
// under the letterhead's margin, the company-block numbers fill it at the design's margin.
TEST_F(TaxNotesTest, LetterheadModeOnASmallLayout)
{
    const QByteArray json = R"({"name": "Tiny", "width": 6000, "margins": {"top": 300},
      "sections": [{"name": "Section2", "kind": "pageHeader", "height": 900, "controls": [
        {"name": "CoName", "type": "label", "left": 0, "top": 0, "width": 6000, "height": 240},
        {"name": "HeadLine", "type": "box", "left": 0, "top": 300, "width": 6000, "height": 45},
        {"name": "VLabel", "type": "label", "caption": "NOTE", "left": 0, "top": 480, "width": 6000, "height": 240}]}]})";
    printing::PrintHeaderFrame frame;
    frame.companyLines = {QStringLiteral("CoName")};
    frame.setting = printing::LayoutSetting::Invoice;
    frame.companyBlockNumbers = {2};
    frame.letterheadNumbers = {12};
    struct Case {
        int number;
        bool company;
        int top;
    };
    for (const Case& c : std::vector<Case>{{2, true, 300}, {12, false, 1440}, {5, true, 300}}) {
        SCOPED_TRACE(c.number);
        report::Layout rpt{report::parseDesign(json, QStringLiteral("Tiny.json"))};
        PrintSession s = printSession();
        s.InvoiceType = c.number;
        s.InvoiceTM = 1440;
        DocumentPrintHeader::Open(rpt, frame, {}, s, nullptr);
        const std::vector<report::Page> pages = rpt.pages();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].itemsOf("HeadLine").empty(), !c.company);
        EXPECT_EQ(pages[0].text("VLabel")->rect.top(), c.top + 480);
        // Outside both lists the block prints with empty captions.
        EXPECT_EQ(noteStr(noteText(pages[0], "CoName")), c.number == 2 ? "Telquist Traders" : "");
    }
}

TEST_F(TaxNotesTest, ShownByNameTwiceInARowEachTimeReleased)
{
    addLines({{"Widget"}, {"Gadget"}});
    printing::registerPrintingLayouts();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Parent->DocType = 35;
        db::Recordset saved = lines();
        ASSERT_TRUE(saved.TryClone(&Parent->VoucherRst));
        forms::ModalScript modal;
        report::Page page;
        QString title;
        modal.next<report::Preview>([&](report::Preview& p) {
            page = p.page();
            title = p.windowTitle();
        });
        EXPECT_TRUE(app::ShowLayout(QStringLiteral("SReturn")));
        EXPECT_EQ(modal.shown(), QStringList{"SReturn"});
        EXPECT_EQ(noteStr(title), "Sale Return / Credit Note");
        EXPECT_EQ(page.textsOf("Text18"), (QStringList{"Widget", "Gadget"}));
        // No window open: no stamp.
        EXPECT_TRUE(page.itemsOf("CLbl").empty());
        EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    }
}

// A user saves a purchase bill with its Print button: PurchaseBill1 shows the bill as the
// window holds it, the vendor's dates as typed and no remarks; then a new bill, nothing kept.
TEST_F(TaxNotesTest, ThePurchaseBillsPrintShowsTheSavedBill)
{
    purchases::registerPurchaseWindows();
    printing::registerPrintingLayouts();
    const auto& d = session().database();
    constexpr long long vendor = 21001007;
    testrows::Insert(d, "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID", "EmpID", "CreditTerms"},
                     {vendor, "Delta Supplies", 210, 21001, 0, "30 days"});
    testrows::Insert(d, "StockLevel1", {"CatID", "CatName"}, {"C1", "Parts"});
    testrows::Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Bolts", "C1"});
    testrows::Insert(d, "StockLevel3",
                     {"ItemCode", "ItemName", "CatID", "SubCatID", "Unit", "PurchasePrice", "Tax1RateType",
                      "Tax1Rate", "Tax2RateType", "Tax2Rate", "Status"},
                     {"W1", "Wheel", "C1", "C1-01", "Pcs", 25, true, 17, true, 0, false});
    app::LoadAccountList(*Parent);
    app::LoadItemList(*Parent);
    Parent->PurchMod_Click(30);
    auto* w = forms::loadedChild<purchases::PurchaseBills>();
    ASSERT_NE(w, nullptr);
    const QString serial = w->DocNo.text();
    w->PartyCodeTxt.setText(QString::number(vendor));
    w->D1.setText("V-55");
    w->D1Dt.setText("3/4/24");
    w->Desc.setText("Never printed");
    ASSERT_TRUE(w->SubTran.recordset().TryMoveTo(0).ok());
    for (const auto& [col, text] : {std::pair{documents::kLineItemCode, "W1"}, std::pair{documents::kLineQuantity, "4"}}) {
        w->Grid.setCol(col);
        ASSERT_TRUE(w->Grid.beginEdit());
        w->Grid.editor()->setText(QString::fromLatin1(text));
        ASSERT_TRUE(w->Grid.commitEdit());
    }

    forms::ModalScript modal;
    report::Page page;
    modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
    w->PrintBill[0].click();
    EXPECT_EQ(modal.shown(), QStringList{"PurchaseBill1"});
    EXPECT_EQ(noteStr(noteText(page, "DocNo")), noteStr(serial));
    EXPECT_EQ(noteStr(noteText(page, "PartyName")), "Delta Supplies");
    EXPECT_EQ(noteStr(noteText(page, "D1Txt")), "V-55");
    EXPECT_EQ(noteStr(noteText(page, "D1DtTxt")), "3/4/24");
    EXPECT_FALSE(page.containsText("Never printed"));
    EXPECT_EQ(page.textsOf("Text18"), QStringList{"Wheel"});
    EXPECT_EQ(noteStr(noteText(page, "Function4")), "117.00");
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
    EXPECT_EQ(w->DocNo.text().toInt(), serial.toInt() + 1);
    forms::unloadChildWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
