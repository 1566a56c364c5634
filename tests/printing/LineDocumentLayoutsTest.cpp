// The line documents' layouts on their laid-out pages: the quotation, sale order, challan,
// inward gate pass, debit note, purchase order, adjustment and transfer notes and the production
// and assembly note. Their titles and preparers, the letterhead room, the logo, the columns, the
// references each reads from its window, the cancelled stamp, long documents, the row pitch,
// a margin that leaves little room, and the print by name twice in a row.
#include "printing/DocumentPrintHeader.h"
#include "printing/LineDocumentLayouts.h"
#include "printing/PrintingLayouts.h"

#include "app/Parent.h"
#include "documents/PrintHandOver.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/PrintedPages.h"
#include "support/Rows.h"
#include "support/Session.h"
#include "PrintSessionValues.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using printing::DocumentPrintHeader;
using printing::LineDocumentLayout;
using printing::PrintSession;
using printing::WindowReading;

namespace {

std::string lstr(const QString& s) { return s.toStdString(); }


struct LayoutLine {
    QString name = QStringLiteral("Widget");
    double quantity = 1;
    bool out = true;  // the quantity is StockOut (else StockIn)
    double rate = 100;
    double tax1Rate = 17;
    double tax2Rate = 0;
    QString serials;
};

class LineDocumentLayoutsTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        newDocument();
    }

    // Another stored document, whose lines the next prints take.
    void newDocument()
    {
        ++tranNo_;
        serial_ = 0;
        testrows::InsertDoc(session().database(), {.tranNo = tranNo_, .type = 93, .date = QDate(2024, 3, 5)});
    }

    void addLines(const std::vector<LayoutLine>& lines)
    {
        for (const LayoutLine& l : lines) {
            const double value = l.quantity * l.rate;
            const double tax1 = value * l.tax1Rate / 100;
            const double tax2 = value * l.tax2Rate / 100;
            testrows::Insert(session().database(), "StockFlow",
                             {"TranNo", "Serial", "ItemCode", "ItemName", l.out ? "StockOut" : "StockIn", "Unit", "Rate",
                              "GrossAmt", "ItemValue", "Tax1Rate", "Tax1Amt", "Tax2Rate", "Tax2Amt", "TotalInclTax",
                              "ProductSerials", "Packing"},
                             {tranNo_, ++serial_, QStringLiteral("I%1").arg(serial_), l.name, l.quantity, "Pcs", l.rate,
                              value, value, l.tax1Rate, tax1, l.tax2Rate, tax2, value + tax1 + tax2,
                              l.serials.isEmpty() ? db::Value() : db::Value(l.serials), "2 cartons"});
        }
    }

    static const LineDocumentLayout& layout(const char* name)
    {
        const LineDocumentLayout* l = printing::FindLineDocumentLayout(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return *l;
    }

    // The window's boxes as a user left them; a control the layout does not read is ignored.
    static WindowReading window(int cancel = 0)
    {
        WindowReading w;
        w.found = true;
        w.texts = {{"DocNo", "17"},           {"Terms", "30 days"},        {"PartyNameTxt", "Alpha Traders"},
                   {"PartyAddress", "Main Road"}, {"PartyTel", "555"},    {"PartyContact", "Mr. Khan"},
                   {"PartyGST", "GST-9"},     {"D1", "REF-1"},             {"D1Dt", "5 March 2024"},
                   {"D2", "PO-7"},            {"Subject", "Offer for wheels"}, {"Conditions", "Ex works"},
                   {"AmtWords", "Rupees one hundred only."}, {"Desc", "Handle with care"},
                   {"SupplyTime", "10 am"},   {"Vehicle", "LHR-1"},        {"Driver", "Aslam"},
                   {"LocationList", "Main Store"}, {"LocationList1", "Main Store"}, {"LocationList2", "Shop"},
                   {"PartyList", ""},         {"TotL", "20"},              {"TotFOH", "0"},
                   {"TotOS", "0"},            {"Carriage", "0"},           {"NetTotal", "100"}};
        w.dates = {{"TrDate", QDate(2024, 3, 5)}, {"D2Dt", QDate(2024, 2, 1)}};
        w.values = {{"CancelOption", cancel}};
        return w;
    }

    PrintSession printSession(int company = 3)
    {
        PrintSession s = printtest::CompanyPrintSession(session().folder(), company);
        s.QuoteType = 2;
        s.POType = 1;
        s.DCType = 1;
        s.QuoteTM = s.POTM = s.DCTM = 1440;
        return s;
    }

    db::Recordset rowsOf(const LineDocumentLayout& l)
    {
        db::Recordset rows;
        rows.Open(l.rows(tranNo_), session().database());
        return rows;
    }

    std::vector<report::Page> print(const LineDocumentLayout& l, const WindowReading& w, const PrintSession& s,
                                    report::Layout* out = nullptr)
    {
        report::Layout rpt{QString::fromLatin1(l.design)};
        const db::Recordset rows = rowsOf(l);
        DocumentPrintHeader::Open(rpt, l.frame(), w, s, &rows);
        std::vector<report::Page> pages = rpt.pages();
        if (out)
            *out = std::move(rpt);
        return pages;
    }

    static QString at(const report::Page& p, const char* control)
    {
        const report::PageItem* it = p.text(QString::fromLatin1(control));
        return it ? it->text : QString();
    }

    int tranNo_ = 300;
    int serial_ = 0;
};

TEST_F(LineDocumentLayoutsTest, TitleCaptionQuantityAndPreparerOfEachLayout)
{
    struct Case {
        const char* name;
        const char* title;  // "" where the page has no title box
        const char* caption;
        bool out;               // the quantity printed is StockOut
        const char* quantity;   // the control that prints it
        const char* preparer;
    };
    const Case cases[] = {
        {"Quotation", "", "Quotation", true, "Text29", "Prepared By: ali"},
        {"SaleOrder", "SALE ORDER", "Sale Order", true, "Text29", "Prepared By: ali"},
        {"DeliveryChallan", "DELIVERY CHALLAN", "Delivery Challan", true, "Text29", "Prepared By: ali"},
        {"IGP", "INWARDS GATE PASS", "Inwards Gate Pass", false, "Text29", "Prepared By: ali"},
        {"PReturn", "DEBIT NOTE", "Purchase Return / Debit Note", true, "Text29", "Prepared By: ali"},
        {"PurchaseOrder", "PURCHASE ORDER", "Purchase Order", false, "Text29", "Prepared By: ali"},
        {"AddInvAdjustment", "ADD INVENTORY ADJUSTMENT", "Add Inventory Adjustment", false, "Text29", "ali"},
        {"RedInvAdjustment", "REDUCE INVENTORY ADJUSTMENT", "Reduce Inventory Adjustment", true, "Text29", "ali"},
        {"InvTransfer", "INVENTORY TRANSFER", "Inventory Transfer", true, "Text29", "ali"},
        {"ProdAssembly", "PRODUCTION & ASSEMBLY NOTE", "Production and Assembly Note", true, "Text3", "ali"},
    };
    ASSERT_EQ(printing::LineDocumentLayouts().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One line of 3 on the side the layout prints, one of 5 on the other.
        newDocument();
        addLines({{.quantity = 3, .out = c.out}});
        if (std::string(c.name) != "ProdAssembly")  // its other side prints in its own columns
            addLines({{.quantity = 5, .out = !c.out}});
        report::Layout rpt;
        const std::vector<report::Page> pages = print(layout(c.name), window(), printSession(), &rpt);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(lstr(rpt.caption()), c.caption);
        EXPECT_EQ(lstr(at(pages[0], "VLabel")), c.title);
        EXPECT_EQ(pages[0].textsOf(QString::fromLatin1(c.quantity)).value(0), "3.00");
        EXPECT_FALSE(pages[0].containsText("5.00"));
        EXPECT_EQ(lstr(at(pages[0], "PrintByLbl")), c.preparer);
        EXPECT_EQ(lstr(at(pages[0], "DocNo")), std::string(c.name) == "PurchaseOrder" ? "PO 17" : "17");
        EXPECT_EQ(lstr(at(pages[0], "TranDate")), "05-03-2024");
    }
}

TEST_F(LineDocumentLayoutsTest, CancelledStampOnlyWhenTicked)
{
    addLines({{}});
    for (const LineDocumentLayout& l : printing::LineDocumentLayouts()) {
        for (const int cancel : {0, 1}) {
            SCOPED_TRACE(std::string(l.name) + " " + std::to_string(cancel));
            const std::vector<report::Page> pages = print(l, window(cancel), printSession());
            EXPECT_EQ(lstr(at(pages[0], "CLbl")), cancel ? "CANCELLED" : "");
            // Over the rules and the opaque headings it crosses, which would hide it.
            EXPECT_EQ(lstr(testsupport::DrawnOver(pages[0], "CLbl").join(' ')), "");
        }
    }
}

// A product from three materials: the product's row first, then the materials by quantity; the
// material cost and the total are the layout's sums, the charges the window's boxes.
TEST_F(LineDocumentLayoutsTest, ProductionPrintsTheProductFirstAndItsCostBuildUp)
{
    addLines({{.name = "Flour", .quantity = 5, .rate = 10},
              {.name = "Sugar", .quantity = 2, .rate = 15},
              {.name = "Salt", .quantity = 4, .rate = 5},
              {.name = "Cake", .quantity = 10, .out = false, .rate = 12}});
    const std::vector<report::Page> pages = print(layout("ProdAssembly"), window(), printSession());
    ASSERT_EQ(pages.size(), 1u);
    const report::Page& p = pages[0];
    EXPECT_EQ(p.textsOf("Text2"), (QStringList{"Cake", "Sugar", "Salt", "Flour"}));
    const auto filled = [&p](const char* control) {
        QStringList texts = p.textsOf(QString::fromLatin1(control));
        texts.removeAll(QString());
        return texts;
    };
    EXPECT_EQ(filled("Text7"), QStringList{"10.00"});
    EXPECT_EQ(filled("Text3"), (QStringList{"2.00", "4.00", "5.00"}));
    EXPECT_EQ(lstr(at(p, "Function1")), "100.00");
    EXPECT_EQ(lstr(at(p, "LabLbl")), "20.00");
    EXPECT_EQ(lstr(at(p, "PLbl")), "Total Value of Goods Manufactured  Rs.");
    EXPECT_EQ(lstr(at(p, "Function2")), "120.00");
    EXPECT_EQ(lstr(at(p, "Label17")), "Outsourcing Party: ");
    EXPECT_EQ(lstr(at(p, "OSParty")), "");
    EXPECT_EQ(lstr(at(p, "OSLbl")), "0.00");
    EXPECT_EQ(lstr(at(p, "CoName")), "Telquist Traders");
    EXPECT_EQ(lstr(at(p, "LocTxt")), "Main Store");
    EXPECT_EQ(lstr(at(p, "RemLbl")), "Handle with care");
}

TEST_F(LineDocumentLayoutsTest, ProductionNotePrintsLandscape)
{
    const report::Layout rpt{QString::fromLatin1(layout("ProdAssembly").design)};
    EXPECT_EQ(rpt.orientation(), report::Orientation::Landscape);
    EXPECT_GT(rpt.sheetSize().width(), rpt.sheetSize().height());
}

// The company block or the letterhead's room, by each layout's setting and top margin.
TEST_F(LineDocumentLayoutsTest, LetterheadRoomOrCompanyBlockBySetting)
{
    struct Case {
        const char* layout;
        int number;
        int firstBand;           // where the page header starts
        bool block;              // logo room and rule printed
        const char* name;        // CoName as printed where the block prints
        bool taxLine;            // CoGST printed
    };
    const Case cases[] = {
        {"Quotation", 12, 1440, false, nullptr, false}, {"Quotation", 11, 1440, false, nullptr, false},
        {"Quotation", 2, 300, true, "Telquist Traders", false}, {"DeliveryChallan", 2, 2000, false, nullptr, false},
        {"DeliveryChallan", 1, 300, true, "Telquist Traders", false}, {"DeliveryChallan", 3, 300, true, "", false},
        {"PurchaseOrder", 2, 900, false, nullptr, false},      {"PurchaseOrder", 1, 300, true, "Telquist Traders", true},
        {"PurchaseOrder", 7, 300, true, "", false},
    };
    addLines({{}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.number));
        PrintSession s = printSession();
        s.QuoteType = s.DCType = s.POType = c.number;
        s.QuoteTM = 1440;
        s.DCTM = 2000;
        s.POTM = 900;
        const std::vector<report::Page> pages = print(layout(c.layout), window(), s);
        ASSERT_EQ(pages.size(), 1u);
        const report::Page& p = pages[0];
        EXPECT_EQ(p.itemsOf("HeadLine").empty(), !c.block);
        if (!c.block) {
            EXPECT_TRUE(p.itemsOf("Logo").empty());
            EXPECT_TRUE(p.itemsOf("CoName").empty());
            EXPECT_TRUE(p.itemsOf("CoEMail").empty());
        } else {
            EXPECT_EQ(lstr(at(p, "CoName")), c.name);
        }
        EXPECT_EQ(!at(p, "CoGST").isEmpty(), c.taxLine);
        // The hidden block keeps its place: the party box stands as far below the first band.
        const report::PageItem* party = p.text("PartyName");
        ASSERT_NE(party, nullptr);
        const report::Layout design{QString::fromLatin1(layout(c.layout).design)};
        EXPECT_EQ(party->rect.top(), c.firstBand + design.design().findControl(QStringLiteral("PartyName"))->top());
    }
}

// A letterhead margin near the largest the settings take still lays every line out, each
// page holding at least one.
TEST_F(LineDocumentLayoutsTest, ALargeLetterheadMarginStillPrintsEveryLine)
{
    std::vector<LayoutLine> many(60);
    addLines(many);
    PrintSession s = printSession();
    s.QuoteType = 12;
    s.QuoteTM = 4000;
    const std::vector<report::Page> pages = print(layout("Quotation"), window(), s);
    ASSERT_GE(pages.size(), 2u);
    qsizetype lines = 0;
    for (const report::Page& p : pages) {
        EXPECT_FALSE(p.textsOf("Text18").isEmpty()) << p.number;
        lines += p.textsOf("Text18").size();
    }
    EXPECT_EQ(lines, 60);
}

TEST_F(LineDocumentLayoutsTest, LogoBesideRightAlignedLinesWithoutOrUnreadableCentred)
{
    addLines({{}});
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString file = session().folder() + "/mylogo2.jpg";
    // A picture is read by its content, whatever the name says.
    enum class Logo { Picture, PngContent, None, Unreadable };
    struct Case {
        const char* layout;
        int leftMargin;
    };
    for (const Case& c : {Case{"PurchaseOrder", 700}, Case{"AddInvAdjustment", 1000}}) {
        for (const Logo kind : {Logo::Picture, Logo::PngContent, Logo::None, Logo::Unreadable}) {
            SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(static_cast<int>(kind)));
            QFile::remove(file);
            if (kind == Logo::Picture || kind == Logo::PngContent) {
                ASSERT_TRUE(logo.save(file, kind == Logo::Picture ? "JPG" : "PNG"));
            }
            if (kind == Logo::Unreadable) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("not a picture");
            }
            const std::vector<report::Page> pages = print(layout(c.layout), window(), printSession(2));
            const report::PageItem* name = pages[0].text("CoName");
            ASSERT_NE(name, nullptr);
            const std::vector<const report::PageItem*> pictures = pages[0].itemsOf("Logo");
            const bool drawn = !pictures.empty() && !pictures[0]->image.isNull();
            const bool picture = kind == Logo::Picture || kind == Logo::PngContent;
            EXPECT_EQ(drawn, picture);
            if (picture) {
                EXPECT_EQ(name->rect.left(), c.leftMargin + 2592);
                EXPECT_EQ(name->align, report::Align::Right);
            } else {
                EXPECT_EQ(name->rect.left(), c.leftMargin);
                EXPECT_EQ(name->rect.width(), 10080);
                EXPECT_EQ(name->align, report::Align::Center);
            }
        }
    }
    QFile::remove(file);
}

TEST_F(LineDocumentLayoutsTest, OrderRatesAsStoredAmountsFormattedSerialsOnASecondLine)
{
    for (const char* name : {"SaleOrder", "PurchaseOrder"}) {
        SCOPED_TRACE(name);
        newDocument();
        const bool out = std::string(name) == "SaleOrder";
        addLines({{.name = "Plain", .out = out, .rate = 1000, .tax1Rate = 17},
                  {.name = "Serialled", .out = out, .tax1Rate = 2.5, .tax2Rate = 2.5, .serials = "S-1, S-2"},
                  {.name = "Refund", .quantity = -20, .out = out, .tax1Rate = 0}});
        const std::vector<report::Page> pages = print(layout(name), window(), printSession());
        ASSERT_EQ(pages.size(), 1u);
        const report::Page& p = pages[0];
        EXPECT_EQ(p.textsOf("Text32"), (QStringList{"17", "2.5", "0"}));
        EXPECT_EQ(p.textsOf("Label7"), (QStringList{"%", "%", "%"}));
        EXPECT_EQ(p.textsOf("Text34"), (QStringList{"0", "2.5", "0"}));
        EXPECT_EQ(p.textsOf("Text31"), (QStringList{"1,000.00", "100.00", "(2,000.00)"}));
        EXPECT_EQ(p.textsOf("Text29"), (QStringList{"1.00", "1.00", "(20.00)"}));
        EXPECT_EQ(lstr(at(p, "Function3")), "(900.00)");
        EXPECT_EQ(lstr(at(p, "TLbl")), "Total  Rs.");
        EXPECT_EQ(lstr(at(p, "WrdsLbl")), "Rupees one hundred only.");
        // The serials in italics under the name; the rows without them take no more room.
        const std::vector<const report::PageItem*> serials = p.itemsOf("Text2");
        const std::vector<const report::PageItem*> names = p.itemsOf("Text18");
        ASSERT_EQ(names.size(), 3u);
        const auto serialled = std::find_if(serials.begin(), serials.end(),
                                            [](const report::PageItem* it) { return !it->text.isEmpty(); });
        ASSERT_NE(serialled, serials.end());
        EXPECT_EQ(lstr((*serialled)->text), "S-1, S-2");
        EXPECT_TRUE((*serialled)->font.italic);
        EXPECT_GT((*serialled)->rect.top(), names[1]->rect.top());
        const int plainPitch = names[1]->rect.top() - names[0]->rect.top();
        EXPECT_GT(names[2]->rect.top() - names[1]->rect.top(), plainPitch);
    }
}

TEST_F(LineDocumentLayoutsTest, ReferencesEachLayoutReadsFromItsWindow)
{
    addLines({{}});
    struct Case {
        const char* layout;
        const char* control;
        const char* printed;
    };
    const Case cases[] = {
        // The gate pass: our order (the window's second reference) beside "Purchase Order No.".
        {"IGP", "D1Txt", "PO-7"}, {"IGP", "D2Txt", "REF-1"}, {"IGP", "Label4", "Purchase Order No."},
        {"IGP", "Label12", "Delivery Challan No."}, {"IGP", "VehLbl", "LHR-1"},
        {"DeliveryChallan", "D1Txt", "REF-1"}, {"DeliveryChallan", "D1DtTxt", "5 March 2024"},
        {"DeliveryChallan", "DriverLbl", "Aslam"}, {"DeliveryChallan", "RemLbl", "Handle with care"},
        // The debit note: the vendor's invoice date re-read as a date, the returned bill's picker.
        {"PReturn", "D1DtTxt", "05-03-2024"}, {"PReturn", "D2Txt", "PO-7"}, {"PReturn", "D2DtTxt", "01-02-2024"},
        {"PReturn", "TLbl4", "Net Total  Rs."}, {"PReturn", "CoGST", "G.S.T. Regn. No: 77"},
        {"Quotation", "PartyContact", "Mr. Khan"}, {"Quotation", "SubjLbl", "Offer for wheels"},
        {"Quotation", "TermsLbl", "Ex works"}, {"Quotation", "Label4", "Terms & Condtions :"},
        {"Quotation", "TLbl", "Total  Rs."}, {"SaleOrder", "D1Txt", "REF-1"},
        {"PurchaseOrder", "TermsLbl", "Ex works"}, {"PurchaseOrder", "D1DtTxt", "5 March 2024"},
        {"InvTransfer", "LocTxtFrom", "Main Store"}, {"InvTransfer", "LocTxtTo", "Shop"},
        {"RedInvAdjustment", "LocTxt", "Main Store"}, {"AddInvAdjustment", "WrdsLbl", "Rupees one hundred only."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.control);
        const std::vector<report::Page> pages = print(layout(c.layout), window(), printSession());
        EXPECT_EQ(lstr(at(pages[0], c.control)), c.printed);
    }
    // A vendor date that is no date prints as typed.
    WindowReading w = window();
    w.texts["D1Dt"] = QStringLiteral("n/a");
    EXPECT_EQ(lstr(at(print(layout("PReturn"), w, printSession())[0], "D1DtTxt")), "n/a");
}

TEST_F(LineDocumentLayoutsTest, ATransferOfThreeItemsPrintsThreeRowsOfItsSixStockRows)
{
    for (const char* item : {"Bolt", "Nut", "Washer"}) {
        addLines({{.name = QString::fromLatin1(item), .quantity = 2}});
        addLines({{.name = QString::fromLatin1(item), .quantity = 2, .out = false}});
    }
    const std::vector<report::Page> pages = print(layout("InvTransfer"), window(), printSession());
    EXPECT_EQ(pages[0].textsOf("Text18"), (QStringList{"Bolt", "Nut", "Washer"}));
    EXPECT_EQ(lstr(at(pages[0], "Function1")), "600.00");
}

TEST_F(LineDocumentLayoutsTest, ALongDocumentRepeatsItsPageHeaderAndPrintsItsFooterOnce)
{
    std::vector<LayoutLine> many;
    for (int i = 0; i < 100; ++i)
        many.push_back({.name = QStringLiteral("Item %1").arg(i + 1), .out = i % 2 == 0});
    addLines(many);
    for (const LineDocumentLayout& l : printing::LineDocumentLayouts()) {
        SCOPED_TRACE(l.name);
        const std::vector<report::Page> pages = print(l, window(), printSession());
        ASSERT_GE(pages.size(), 2u);
        for (const report::Page& p : pages) {
            EXPECT_EQ(lstr(at(p, "DocNo")), std::string(l.name) == "PurchaseOrder" ? "PO 17" : "17");
            EXPECT_EQ(p.itemsOf("PrintByLbl").empty(), p.number != static_cast<int>(pages.size()));
        }
    }
}

TEST_F(LineDocumentLayoutsTest, TheAddNotePacksItsRowsTheReduceNoteSpacesThem)
{
    std::vector<LayoutLine> six(6, LayoutLine{.out = false});
    addLines(six);
    addLines(std::vector<LayoutLine>(6, LayoutLine{}));
    for (const auto& [name, pitch] : {std::pair{"AddInvAdjustment", 285}, std::pair{"RedInvAdjustment", 465}}) {
        SCOPED_TRACE(name);
        const std::vector<report::Page> pages = print(layout(name), window(), printSession());
        const std::vector<const report::PageItem*> rows = pages[0].itemsOf("Text18");
        ASSERT_EQ(rows.size(), 12u);
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(rows[i]->rect.top() - rows[i - 1]->rect.top(), pitch);
    }
}

// Printed by name as the windows do: each time the page shows the handed rows and the rows are
// released; without any handed rows the page prints no lines.
TEST_F(LineDocumentLayoutsTest, ShownByNameTwiceInARowThenWithoutRows)
{
    addLines({{.name = "Wheel"}, {.name = "Axle"}});
    printing::registerPrintingLayouts();
    for (const char* name : {"SaleOrder", "ProdAssembly"}) {
        const LineDocumentLayout& l = layout(name);
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(round));
            Parent->DocType = static_cast<std::uint8_t>(l.tranType);
            const bool handed = round < 2;
            if (handed) {
                ASSERT_TRUE(rowsOf(l).TryClone(&Parent->VoucherRst));
            }
            forms::ModalScript modal;
            report::Page page;
            modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
            EXPECT_TRUE(app::ShowLayout(QString::fromLatin1(name)));
            EXPECT_EQ(modal.shown(), QStringList{QString::fromLatin1(name)});
            const QStringList names = page.textsOf(std::string(name) == "SaleOrder" ? "Text18" : "Text2");
            EXPECT_EQ(names.size(), handed ? 2 : 0);
            EXPECT_EQ(at(page, "CoName"), Parent->BizName);
            EXPECT_FALSE(Parent->VoucherRst.IsOpen());
        }
    }
}

} // namespace
