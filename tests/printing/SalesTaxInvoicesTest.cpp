// The printed sale invoices on their laid-out pages: the sales tax invoices Invoice1 and
// Invoice3 (the company block and the letterhead, the texts copied and captioned, the line
// columns, a long invoice), the commercial invoices Invoice2 and Invoice4 (taxes as sums only),
// the non-tax invoices Invoice and Invoice0 (the totals box, its collapse without discounts),
// and the print from the open sale windows.
#include "printing/DocumentPrintHeader.h"
#include "printing/NonTaxInvoices.h"
#include "printing/PrintingLayouts.h"
#include "printing/SalesTaxInvoices.h"

#include "sales/SaleRules.h"
#include "sales/SalesWindow.h"

#include "app/SharedLists.h"
#include "documents/StockLines.h"
#include "platform/db/Recordset.h"
#include "platform/report/Preview.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using printing::DocumentPrintHeader;
using printing::PrintSession;
using printing::WindowReading;

namespace {

std::string invoiceStr(const QString& s) { return s.toStdString(); }

constexpr int kInvoiceTranNo = 107;  // above the documents a new file holds
constexpr int kInvoiceLeftMargin = 700;

struct InvoiceLine {
    QString name;
    double quantity = 1;
    double rate = 100;
    double tax1Rate = 17;
    double tax2Rate = 3;
    QString serials;
    double discount = 0;
};

class SalesTaxInvoicesTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        testrows::InsertDoc(session().database(), {.tranNo = kInvoiceTranNo, .type = 31, .date = QDate(2024, 3, 5)});
    }

    void addLines(const std::vector<InvoiceLine>& lines)
    {
        for (const InvoiceLine& l : lines) {
            const double gross = l.quantity * l.rate;
            const double value = gross - l.discount;
            const double tax1 = value * l.tax1Rate / 100;
            const double tax2 = value * l.tax2Rate / 100;
            testrows::Insert(session().database(), "StockFlow",
                             {"TranNo", "Serial", "ItemCode", "ItemName", "StockOut", "Unit", "Rate", "GrossAmt",
                              "DiscAmt", "ItemValue", "Tax1Rate", "Tax1Amt", "Tax2Rate", "Tax2Amt", "TotalInclTax",
                              "ProductSerials"},
                             {kInvoiceTranNo, ++serial_, "A1", l.name, l.quantity, "Pcs", l.rate, gross, l.discount,
                              value, l.tax1Rate, tax1, l.tax2Rate, tax2, value + tax1 + tax2, l.serials});
        }
    }

    db::Recordset lines()
    {
        db::Recordset rows;
        rows.Open(printing::SalesTaxInvoiceLines({.keys = {kInvoiceTranNo}}), session().database());
        return rows;
    }

    static WindowReading window()
    {
        WindowReading w;
        w.found = true;
        w.texts = {{"DocNo", "15"},          {"Terms", "30 days"},   {"PartyNameTxt", "Alpha Traders"},
                   {"PartyAddress", "Main Road"}, {"PartyTel", "555"}, {"PartyGST", "GST-9"},
                   {"PartyNTN", "NTN-4"},    {"D1", "PO-1"},         {"D1Dt", "01-03-2024"},
                   {"D2", "DC-2"},           {"D2Dt", "02-03-2024"}, {"Carriage", "0.00"},
                   {"NetTotal", "1234.5"},   {"AmtWords", "Rupees one thousand only."}};
        w.dates = {{"TrDate", QDate(2024, 3, 5)}};
        w.values = {{"InvTypeList", 0}, {"CancelOption", 0}};
        return w;
    }

    PrintSession printSession()
    {
        PrintSession s;
        s.CompanyID = 3;
        s.BizName = "Telquist Traders";
        s.BizAdd = "1 Mall Road";
        s.BizTel = "Tel: 111";
        s.BizEMail = "E-Mail: a@b.c";
        s.BizGST = "G.S.T. Regn. No: 77";
        s.BizNTN = "N.T.N.: 88";
        s.InvoiceTypeTax = 1;
        s.InvoiceTMTax = 2000;
        s.CurrencySymbol = "Rs.";
        s.UName = "Admin";
        s.folder = session().folder();
        return s;
    }

    std::vector<report::Page> print(const char* design, const WindowReading& w, const PrintSession& s,
                                    const printing::PrintHeaderFrame& frame = printing::SalesTaxInvoiceFrame())
    {
        report::Layout rpt{QString::fromLatin1(design)};
        const db::Recordset rows = lines();
        DocumentPrintHeader::Open(rpt, frame, w, s, &rows);
        return rpt.pages();
    }

    void writeLogo(const QByteArray& bytes)
    {
        QFile f(session().folder() + "/mylogo3.jpg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QString pageText(const report::Page& p, const char* control)
    {
        const report::PageItem* it = p.text(QString::fromLatin1(control));
        return it ? it->text : QString();
    }

    int serial_ = 0;
};

// A one-pixel GIF: a logo of another kind under the .jpg name is read by its content.
const char* const kInvoiceGifLogo = "R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==";

TEST_F(SalesTaxInvoicesTest, CompanyLinesCentredWithoutAReadableLogoAndBesideOne)
{
    struct Case {
        const char* name;
        QByteArray logo; // empty: no file
        bool picture;
    };
    const std::vector<Case> cases = {
        {"NoFile", {}, false},
        {"GifNamedJpg", QByteArray::fromBase64(kInvoiceGifLogo), true},
        {"NotAPicture", "not a picture", false},
    };
    addLines({{"Widget"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(session().folder() + "/mylogo3.jpg");
        if (!c.logo.isEmpty())
            writeLogo(c.logo);
        const report::Page page = print(printing::Invoice1::kDesign, window(), printSession()).at(0);
        EXPECT_EQ(page.itemsOf("Logo").empty(), !c.picture);
        const std::vector<std::pair<const char*, QString>> lines = {
            {"CoName", "Telquist Traders"}, {"CoAdd", "1 Mall Road"},         {"CoTel", "Tel: 111"},
            {"CoEMail", "E-Mail: a@b.c"},   {"CoGST", "G.S.T. Regn. No: 77"}, {"CoNTN", "N.T.N.: 88"}};
        for (const auto& [control, text] : lines) {
            const report::PageItem* it = page.text(control);
            ASSERT_NE(it, nullptr) << control;
            EXPECT_EQ(invoiceStr(it->text), invoiceStr(text));
            EXPECT_EQ(it->align, c.picture ? report::Align::Right : report::Align::Center) << control;
            EXPECT_EQ(it->rect.left(), kInvoiceLeftMargin + (c.picture ? 2592 : 0)) << control;
            EXPECT_EQ(it->rect.right() + 1, kInvoiceLeftMargin + 10650) << control;
        }
    }
}

TEST_F(SalesTaxInvoicesTest, OwnLetterheadLeavesTheCompanyBandBlankAboveTheTitle)
{
    addLines({{"Widget"}});
    writeLogo(QByteArray::fromBase64(kInvoiceGifLogo));
    for (const auto& [design, plainNumber, letterNumber] :
         {std::tuple{printing::Invoice1::kDesign, 1, 11}, std::tuple{printing::Invoice3::kDesign, 3, 13}}) {
        SCOPED_TRACE(design);
        PrintSession s = printSession();
        s.InvoiceTypeTax = plainNumber;
        const report::Page plain = print(design, window(), s).at(0);
        s.InvoiceTypeTax = letterNumber;
        const report::Page letter = print(design, window(), s).at(0);

        for (const char* hidden : {"CoName", "CoAdd", "CoTel", "CoEMail", "CoGST", "CoNTN", "Logo", "HeadLine"}) {
            EXPECT_FALSE(plain.itemsOf(hidden).empty()) << hidden;
            EXPECT_TRUE(letter.itemsOf(hidden).empty()) << hidden;
        }
        // The title, number and date keep their place under the 2000-twip top margin.
        for (const char* kept : {"VLabel", "DocNo", "TranDate"}) {
            ASSERT_NE(letter.text(kept), nullptr) << kept;
            EXPECT_EQ(letter.text(kept)->rect.top() - 2000, plain.text(kept)->rect.top() - 300) << kept;
            EXPECT_GE(letter.text(kept)->rect.top(), 2000 + 1728) << kept;
        }
        EXPECT_EQ(invoiceStr(pageText(letter, "VLabel")), "SALES TAX INVOICE");
    }
}

TEST_F(SalesTaxInvoicesTest, ACompanyWithoutRegistrationsGetsBlankLines)
{
    addLines({{"Widget"}});
    PrintSession s = printSession();
    s.BizGST.clear();
    s.BizNTN.clear();
    const report::Page page = print(printing::Invoice3::kDesign, window(), s).at(0);
    EXPECT_EQ(page.text("CoGST"), nullptr);
    EXPECT_EQ(page.text("CoNTN"), nullptr);
    EXPECT_EQ(invoiceStr(pageText(page, "CoEMail")), "E-Mail: a@b.c");
}

TEST_F(SalesTaxInvoicesTest, HeaderFieldsAndTotalsAreCopiedAndCaptioned)
{
    addLines({{"Widget"}});
    struct Case {
        const char* symbol;
        const char* carriage;
        const char* totals;
        const char* net;
        const char* t3;
    };
    for (const Case& c : {Case{"Rs.", "-50", "Totals  Rs.", "Net Total  Rs.", " (50.00)"},
                          Case{"", "12", "Totals  ", "Net Total  ", "12.00"}}) {
        SCOPED_TRACE(c.symbol);
        PrintSession s = printSession();
        s.CurrencySymbol = QString::fromLatin1(c.symbol);
        WindowReading w = window();
        w.texts["Carriage"] = QString::fromLatin1(c.carriage);
        const report::Page page = print(printing::Invoice1::kDesign, w, s).at(0);
        EXPECT_EQ(invoiceStr(pageText(page, "TLbl")), c.totals);
        EXPECT_EQ(invoiceStr(pageText(page, "TLbl4")), c.net);
        EXPECT_EQ(invoiceStr(pageText(page, "TLbl3")), std::string("Carriage & Freight  ") + c.symbol);
        EXPECT_EQ(invoiceStr(pageText(page, "T3")), c.t3);
    }
    const report::Page page = print(printing::Invoice1::kDesign, window(), printSession()).at(0);
    const std::vector<std::pair<const char*, const char*>> copied = {
        {"DocNo", "15"},        {"TranDate", "05-03-2024"},  {"Nature", "30 days"}, {"PartyName", "Alpha Traders"},
        {"PartyAdd", "Main Road"}, {"PartyTel", "555"},      {"PartyGST", "GST-9"}, {"PartyNTN", "NTN-4"},
        {"D1Txt", "PO-1"},      {"D1DtTxt", "01-03-2024"},   {"D2Txt", "DC-2"},     {"D2DtTxt", "02-03-2024"},
        {"T4", "1,234.50"},     {"WrdsLbl", "Rupees one thousand only."}, {"PrintByLbl", "Prepared By: Admin"}};
    for (const auto& [control, text] : copied)
        EXPECT_EQ(invoiceStr(pageText(page, control)), text) << control;
}

TEST_F(SalesTaxInvoicesTest, CancelledOnEveryPageOfACancelledInvoiceOnly)
{
    addLines(std::vector<InvoiceLine>(80, InvoiceLine{"Widget"}));
    for (const int cancel : {0, 1}) {
        WindowReading w = window();
        w.values["CancelOption"] = cancel;
        const std::vector<report::Page> pages = print(printing::Invoice1::kDesign, w, printSession());
        ASSERT_EQ(pages.size(), 3u);
        for (const report::Page& p : pages)
            EXPECT_EQ(invoiceStr(pageText(p, "CLbl")), cancel ? "CANCELLED" : "") << "page " << p.number;
    }
}

TEST_F(SalesTaxInvoicesTest, AServiceInvoiceLeavesQuantityUnitAndRateBlank)
{
    addLines({{"Repairs", 2, 150}});
    for (const int type : {0, 1}) {
        WindowReading w = window();
        w.values["InvTypeList"] = type;
        const report::Page page = print(printing::Invoice3::kDesign, w, printSession()).at(0);
        EXPECT_EQ(invoiceStr(pageText(page, "VLabel")), type ? "SERVICE INVOICE" : "SALES TAX INVOICE");
        for (const char* hidden : {"Label3", "Lbl5", "Text29", "Text37", "Text30"})
            EXPECT_EQ(page.text(hidden) == nullptr, type == 1) << hidden;
        EXPECT_EQ(invoiceStr(pageText(page, "Text31")), "300.00");
        EXPECT_EQ(invoiceStr(pageText(page, "Text33")), "51.00");
        EXPECT_EQ(invoiceStr(pageText(page, "Function4")), "360.00");
    }
}

TEST_F(SalesTaxInvoicesTest, RatesAndUnitsPrintInTheirFormats)
{
    addLines({{"Zero", 1, 100, 0, 0}, {"Part", 1, 100, 17.6, 2.5}});
    const report::Page page = print(printing::Invoice1::kDesign, window(), printSession()).at(0);
    // A zero rate prints nothing before its "%"; a rate with decimals rounds to a whole number.
    EXPECT_EQ(page.textsOf("Text32"), QStringList{"18"});
    EXPECT_EQ(page.textsOf("Label7"), (QStringList{"%", "%"}));
    EXPECT_EQ(page.textsOf("Text34"), (QStringList{"0.00", "2.50"}));
    EXPECT_EQ(page.textsOf("Text37"), (QStringList{"Pcs", "Pcs"}));
    EXPECT_TRUE(print(printing::Invoice3::kDesign, window(), printSession()).at(0).itemsOf("Text34").empty());
}

TEST_F(SalesTaxInvoicesTest, ProductSerialsPrintInItalicsOnASecondLine)
{
    addLines({{"Phone", 1, 100, 17, 0, "SN-1001, SN-1002"}, {"Cable"}, {"Charger"}});
    const report::Page page = print(printing::Invoice1::kDesign, window(), printSession()).at(0);
    const std::vector<const report::PageItem*> names = page.itemsOf("Text18");
    const std::vector<const report::PageItem*> serials = page.itemsOf("Text2");
    ASSERT_EQ(names.size(), 3u);
    ASSERT_EQ(serials.size(), 1u);
    EXPECT_EQ(invoiceStr(serials[0]->text), "SN-1001, SN-1002");
    EXPECT_TRUE(serials[0]->font.italic);
    EXPECT_EQ(serials[0]->rect.left(), names[0]->rect.left() + 288);
    EXPECT_GE(serials[0]->rect.top(), names[0]->rect.bottom());
    // The line with serials is taller; the one without takes the band's own 300 twips.
    EXPECT_GT(names[1]->rect.top() - names[0]->rect.top(), 300);
    EXPECT_EQ(names[2]->rect.top() - names[1]->rect.top(), 300);
}

TEST_F(SalesTaxInvoicesTest, ALongInvoiceRepeatsTheHeaderAndEndsWithItsTotalsOnce)
{
    addLines(std::vector<InvoiceLine>(80, InvoiceLine{"Widget"}));
    const std::vector<report::Page> pages = print(printing::Invoice1::kDesign, window(), printSession());
    ASSERT_EQ(pages.size(), 3u);
    QStringList serials;
    for (const report::Page& p : pages) {
        SCOPED_TRACE(p.number);
        for (const char* header : {"CoName", "VLabel", "DocNo", "PartyName", "Nature", "Label13", "Lbl2", "T1Lbl"})
            EXPECT_NE(p.text(header), nullptr) << header;
        const bool last = p.number == 3;
        for (const char* footer : {"Function4", "T4", "WrdsLbl", "PrintByLbl", "Label17"})
            EXPECT_EQ(p.textsOf(footer).size(), last ? 1 : 0) << footer;
        serials << p.textsOf("Text1");
    }
    ASSERT_EQ(serials.size(), 80);
    EXPECT_EQ(invoiceStr(serials.first()), "1");
    EXPECT_EQ(invoiceStr(serials.last()), "80");
    // The net total is the window's, not the sum of the lines.
    EXPECT_EQ(invoiceStr(pageText(pages[2], "Function4")), "9,600.00");
    EXPECT_EQ(invoiceStr(pageText(pages[2], "T4")), "1,234.50");
}

TEST_F(SalesTaxInvoicesTest, WithoutHandedRowsTheLayoutShowsAPageWithoutLines)
{
    report::Layout rpt{QString::fromLatin1(printing::Invoice1::kDesign)};
    DocumentPrintHeader::Open(rpt, printing::SalesTaxInvoiceFrame(), window(), printSession(), nullptr);
    const std::vector<report::Page> pages = rpt.pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].itemsOf("Text18").empty());
    EXPECT_EQ(invoiceStr(pageText(pages[0], "Function4")), "0.00");

    // Shown by name with nothing handed over and no window open: one page, nothing kept.
    printing::registerPrintingLayouts();
    forms::ModalScript modal;
    int shownPages = 0;
    modal.next<report::Preview>([&](report::Preview& p) { shownPages = p.pageCount(); });
    EXPECT_TRUE(app::ShowLayout("Invoice3"));
    EXPECT_EQ(modal.shown(), QStringList{"Invoice3"});
    EXPECT_EQ(shownPages, 1);
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
}

// ---- Commercial invoices --------------------------------------------------------------------

TEST_F(SalesTaxInvoicesTest, CommercialInvoicesPrintTheTaxesAsSumsOnly)
{
    addLines({{"Widget", 2, 100}, {"Gadget", 1, 50}});  // taxes 17% and 3%
    for (const bool further : {true, false}) {
        const char* design = further ? printing::Invoice2::kDesign : printing::Invoice4::kDesign;
        SCOPED_TRACE(design);
        const report::Page page =
            print(design, window(), printSession(), printing::CommercialInvoiceFrame()).at(0);
        EXPECT_EQ(invoiceStr(pageText(page, "VLabel")), "COMMERCIAL INVOICE");
        EXPECT_EQ(page.textsOf("Text31"), (QStringList{"200.00", "50.00"}));
        // The box, top to bottom, one row every 288 twips; Invoice4 has no further tax row, yet
        // its total including tax holds the further tax.
        std::vector<std::pair<const char*, std::pair<const char*, const char*>>> rows = {
            {"TLbl1", {"Total Excluding Sales Tax  Rs.", "250.00"}},
            {"TLbl2", {"Sales Tax  Rs.", "42.50"}},
            {"TLbl5", {"Further Tax  Rs.", "7.50"}},
            {"TLbl6", {"Total Including Sales Tax  Rs.", "300.00"}},
            {"TLbl3", {"Carriage & Freight  Rs.", "0.00"}},
            {"TLbl4", {"Net Total  Rs.", "1,234.50"}}};
        if (!further) {
            rows.erase(rows.begin() + 2);
            EXPECT_EQ(page.text("TLbl5"), nullptr);
            EXPECT_EQ(page.text("Function2"), nullptr);
        }
        const std::map<std::string, const char*> valueOf = {{"TLbl1", "Function3"}, {"TLbl2", "Function1"},
                                                            {"TLbl5", "Function2"}, {"TLbl6", "Function4"},
                                                            {"TLbl3", "T3"},        {"TLbl4", "T4"}};
        int top = -1;
        for (const auto& [caption, texts] : rows) {
            const report::PageItem* c = page.text(caption);
            ASSERT_NE(c, nullptr) << caption;
            EXPECT_EQ(invoiceStr(c->text), texts.first);
            EXPECT_EQ(invoiceStr(pageText(page, valueOf.at(caption))), texts.second) << caption;
            if (top >= 0) {
                EXPECT_EQ(c->rect.top(), top + 288) << caption;
            }
            top = c->rect.top();
        }
        EXPECT_EQ(invoiceStr(pageText(page, "Function5")), invoiceStr(pageText(page, "Function3")));
    }
}

// ---- Non-tax invoices ------------------------------------------------------------------------

class NonTaxInvoicesTest : public SalesTaxInvoicesTest {
protected:
    static WindowReading nonTaxWindow(const char* disc, const char* discount)
    {
        WindowReading w = window();
        w.texts.remove("PartyGST");
        const std::vector<std::pair<const char*, const char*>> boxes = {
            {"Disc", disc},         {"Discount", discount}, {"GTotal", "950.00"}, {"Carriage", "-50"},
            {"NetTotal", "900.00"}, {"Received", "100.00"}, {"Balance", "800.00"}};
        for (const auto& [box, text] : boxes)
            w.texts[QString::fromLatin1(box)] = QString::fromLatin1(text);
        return w;
    }
    PrintSession nonTaxSession(int number)
    {
        PrintSession s = printSession();
        s.InvoiceType = number;
        s.InvoiceTM = 2000;
        return s;
    }
    // The rows of the totals box printed, each with its top below the box's top.
    static std::vector<std::pair<std::string, int>> boxRows(const report::Page& page)
    {
        const std::vector<const report::PageItem*> box = page.itemsOf("TBox");
        std::vector<std::pair<std::string, int>> rows;
        if (box.empty())
            return rows;
        for (const char* value : {"T1", "T2", "T3", "T4", "T5", "T6"})
            if (const report::PageItem* it = page.text(value))
                rows.emplace_back(invoiceStr(it->text), it->rect.top() - box[0]->rect.top());
        return rows;
    }
};

TEST_F(NonTaxInvoicesTest, InvoiceZeroDropsTheDiscountRowsWhenThereIsNoDiscount)
{
    addLines({{"Widget", 2, 500, 0, 0}});
    using Rows = std::vector<std::pair<std::string, int>>;
    struct Case {
        const char* disc;
        const char* discount;
        Rows rows;
        int boxHeight;
    };
    const Case cases[] = {
        {"0.00", "0.00", {{" (50.00)", 144}, {"900.00", 432}, {"100.00", 864}, {"800.00", 1152}}, 1584},
        {"40.00", "10.00",
         {{"50.00", 144}, {"950.00", 432}, {" (50.00)", 720}, {"900.00", 1008}, {"100.00", 1440}, {"800.00", 1728}},
         2160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disc);
        const report::Page page = print(printing::Invoice0::kDesign, nonTaxWindow(c.disc, c.discount), nonTaxSession(2),
                                        printing::NonTaxInvoiceNoDiscountFrame())
                                      .at(0);
        EXPECT_EQ(boxRows(page), c.rows);
        ASSERT_EQ(page.itemsOf("TBox").size(), 1u);
        EXPECT_EQ(page.itemsOf("TBox")[0]->rect.height(), c.boxHeight);
        EXPECT_EQ(page.text("TLbl1") != nullptr, c.rows.size() == 6);
        if (page.text("TLbl1")) {
            EXPECT_EQ(invoiceStr(pageText(page, "TLbl1")), "Discount  Rs.");
        }
        EXPECT_EQ(page.textsOf("Text31"), QStringList{"1,000.00"});
        EXPECT_EQ(invoiceStr(pageText(page, "Function1")), "1,000.00");
    }
}

TEST_F(NonTaxInvoicesTest, InvoicePrintsEveryRowAndTheLineDiscounts)
{
    addLines({{"Widget", 2, 100, 0, 0, {}, 20}, {"Refund", 1, -50, 0, 0}});
    const report::Page page = print(printing::Invoice::kDesign, nonTaxWindow("20.00", "0.00"), nonTaxSession(1),
                                    printing::NonTaxInvoiceFrame())
                                  .at(0);
    EXPECT_EQ(invoiceStr(pageText(page, "VLabel")), "SALE INVOICE");
    EXPECT_EQ(page.textsOf("Text31"), (QStringList{"200.00", "(50.00)"}));
    EXPECT_EQ(page.textsOf("Text33"), (QStringList{"20.00", "0.00"}));
    EXPECT_EQ(page.textsOf("Text36"), (QStringList{"180.00", "(50.00)"}));
    EXPECT_EQ(invoiceStr(pageText(page, "Function3")), "130.00");
    EXPECT_EQ(boxRows(page), (std::vector<std::pair<std::string, int>>{{"0.00", 144},
                                                                      {"950.00", 432},
                                                                      {" (50.00)", 720},
                                                                      {"900.00", 1008},
                                                                      {"100.00", 1440},
                                                                      {"800.00", 1728}}));
    const std::vector<std::pair<const char*, const char*>> captions = {
        {"TLbl", "Totals  Rs."},         {"TLbl1", "Additional Discount  Rs."}, {"TLbl2", "Gross Total  Rs."},
        {"TLbl3", "Carriage & Freight  Rs."}, {"TLbl4", "Net Total  Rs."}, {"TLbl5", "Amount Received  Rs."},
        {"TLbl6", "Balance  Rs."}};
    for (const auto& [control, text] : captions)
        EXPECT_EQ(invoiceStr(pageText(page, control)), text) << control;
    EXPECT_EQ(page.text("PartyGST"), nullptr);  // the non-tax invoice prints no registrations
}

TEST_F(NonTaxInvoicesTest, OwnLetterheadOnTheNonTaxNumbers)
{
    addLines({{"Widget"}});
    writeLogo(QByteArray::fromBase64(kInvoiceGifLogo));
    for (const auto& [design, plainNumber, letterNumber] :
         {std::tuple{printing::Invoice::kDesign, 1, 11}, std::tuple{printing::Invoice0::kDesign, 2, 12}}) {
        SCOPED_TRACE(design);
        const report::Page plain =
            print(design, nonTaxWindow("0.00", "0.00"), nonTaxSession(plainNumber), printing::NonTaxInvoiceFrame()).at(0);
        const report::Page letter =
            print(design, nonTaxWindow("0.00", "0.00"), nonTaxSession(letterNumber), printing::NonTaxInvoiceFrame()).at(0);
        for (const char* block : {"CoName", "CoAdd", "CoTel", "CoEMail", "Logo", "HeadLine"}) {
            EXPECT_FALSE(plain.itemsOf(block).empty()) << block;
            EXPECT_TRUE(letter.itemsOf(block).empty()) << block;
        }
        EXPECT_EQ(letter.text("VLabel")->rect.top() - 2000, plain.text("VLabel")->rect.top() - 300);
    }
}

TEST_F(SalesTaxInvoicesTest, AServiceInvoiceOnTheNewLayoutsHasNoQuantityUnitOrRate)
{
    addLines({{"Repairs", 2, 150, 0, 0}});
    struct Case {
        const char* design;
        const printing::PrintHeaderFrame& frame;
        const char* title;
    };
    const Case cases[] = {{printing::Invoice2::kDesign, printing::CommercialInvoiceFrame(), "COMMERCIAL INVOICE"},
                          {printing::Invoice4::kDesign, printing::CommercialInvoiceFrame(), "COMMERCIAL INVOICE"},
                          {printing::Invoice::kDesign, printing::NonTaxInvoiceFrame(), "SALE INVOICE"},
                          {printing::Invoice0::kDesign, printing::NonTaxInvoiceNoDiscountFrame(), "SALE INVOICE"}};
    for (const Case& c : cases) {
        for (const int type : {0, 1}) {
            SCOPED_TRACE(std::string(c.design) + (type ? " service" : " sale"));
            WindowReading w = window();
            w.values["InvTypeList"] = type;
            const report::Page page = print(c.design, w, printSession(), c.frame).at(0);
            EXPECT_EQ(invoiceStr(pageText(page, "VLabel")), type ? "SERVICE INVOICE" : c.title);
            for (const char* hidden : {"Label3", "Lbl5", "Text29", "Text37", "Text30"})
                EXPECT_EQ(page.text(hidden) == nullptr, type == 1) << hidden;
            EXPECT_EQ(invoiceStr(pageText(page, "Text31")), "300.00");
        }
    }
}

// ---- Printed from the open sale window ------------------------------------------------------

class SalesTaxInvoicePrintTest : public SalesTaxInvoicesTest {
protected:
    void SetUp() override
    {
        SalesTaxInvoicesTest::SetUp();
        sales::registerSalesWindows();
        printing::registerPrintingLayouts();
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesTaxInvoicesTest::TearDown();
    }
    // The print action of a save: the layout numbered by the window's print setting is shown with
    // the saved lines, the slot is empty afterwards and the window holds a new invoice. A number of
    // no layout, or of a layout not built yet ("Not Available"), prints nothing.
    template <class Window>
    void printCashSale(int menu, std::uint8_t& setting, int docType, const char* netTotal,
                       const std::vector<std::pair<int, QStringList>>& cases)
    {
        for (const auto& [number, shown] : cases) {
            SCOPED_TRACE(number);
            setting = static_cast<std::uint8_t>(number);
            Parent->SalMod_Click(menu);
            Window* w = forms::loadedChild<Window>();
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

            forms::ModalScript modal;
            report::Page page;
            modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
            w->PrintBill[0].click();
            EXPECT_EQ(modal.shown(), shown);
            EXPECT_EQ(Parent->DocType, docType);
            if (!shown.isEmpty()) {
                EXPECT_EQ(invoiceStr(pageText(page, "DocNo")), invoiceStr(serial));
                EXPECT_EQ(invoiceStr(pageText(page, "PartyName")), "Cash buyer");
                EXPECT_EQ(page.textsOf("Text18"), QStringList{"Claw Hammer"});
                EXPECT_EQ(invoiceStr(pageText(page, "T4")), netTotal);
            }
            EXPECT_FALSE(Parent->VoucherRst.IsOpen());
            EXPECT_TRUE(w->Adding);
            EXPECT_EQ(w->DocNo.text().toInt(), serial.toInt() + 1);
        }
    }

    void addHammer()
    {
        const auto& d = session().database();
        testrows::Insert(d, "StockLevel1", {"CatID", "CatName"}, {"12", "Hardware"});
        testrows::Insert(d, "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"1201", "Hand Tools", "12"});
        testrows::Insert(d, "StockLevel3",
                         {"ItemCode", "ItemName", "Unit", "SellingPrice", "Tax1RateType", "Tax1Rate", "Tax2RateType",
                          "Tax2Rate", "Status", "CatID", "SubCatID"},
                         {"12010001", "Claw Hammer", "Pcs", 250.0, true, 17.0, true, 0.0, false, "12", "1201"});
        app::LoadAccountList(*Parent);
        app::LoadItemList(*Parent);
    }
};

TEST_F(SalesTaxInvoicePrintTest, PrintAfterASaveShowsTheChosenLayoutThenANewInvoice)
{
    addHammer();
    printCashSale<sales::SaleInvoices>(50, Parent->InvoiceTypeTax, 31, "585.00",
                                       {{1, {"Invoice1"}},
                                        {11, {"Invoice1"}},
                                        {2, {"Invoice2"}},
                                        {3, {"Invoice3"}},
                                        {13, {"Invoice3"}},
                                        {14, {"Invoice4"}},
                                        {0, {}},
                                        {5, {}}});
    EXPECT_FALSE(msgBox().titles().contains(QStringLiteral("Not Available")));
}

TEST_F(SalesTaxInvoicePrintTest, TheNonTaxInvoicePrintsByItsOwnSetting)
{
    addHammer();
    Parent->InvoiceTypeTax = 3;  // not read by this window
    // No tax on this window's lines: two hammers at 250.
    printCashSale<sales::SaleInvoicesSimple>(55, Parent->InvoiceType, 32, "500.00",
                                             {{1, {"Invoice"}}, {11, {"Invoice"}}, {2, {"Invoice0"}}, {12, {"Invoice0"}},
                                              {0, {}}, {15, {}}});
    // The compact layouts: no row carries a net total other than the lines' gross sum.
    printCashSale<sales::SaleInvoicesSimple>(55, Parent->InvoiceType, 32, "",
                                             {{3, {"Invoice01"}}, {13, {"Invoice01"}}, {4, {"Invoice02"}},
                                              {14, {"Invoice02"}}, {6, {"Invoice6"}}, {17, {"Invoice6"}}});
    EXPECT_FALSE(msgBox().titles().contains(QStringLiteral("Not Available")));
}

TEST_F(SalesTaxInvoicePrintTest, TheLayoutReadsTheWindowAndReleasesTheHandedLines)
{
    addLines({{"Widget", 2, 100}, {"Gadget", 1, 50}});
    Parent->SalMod_Click(50);
    sales::SaleInvoices* w = forms::loadedChild<sales::SaleInvoices>();
    ASSERT_NE(w, nullptr);
    w->DocNo.setText("15");
    w->PartyNameTxt.setText("Beta Stores");
    w->NetTotal.setText(" (12.00)");
    w->CancelOption.setValue(1);
    w->InvTypeList.setListIndex(1);
    db::Recordset saved = lines();
    ASSERT_TRUE(saved.TryClone(&Parent->VoucherRst));

    forms::ModalScript modal;
    report::Page page;
    modal.next<report::Preview>([&](report::Preview& p) { page = p.page(); });
    EXPECT_TRUE(app::ShowLayout(sales::SaleLayoutName(31, 13)));
    EXPECT_EQ(modal.shown(), QStringList{"Invoice3"});
    EXPECT_EQ(invoiceStr(pageText(page, "DocNo")), "15");
    EXPECT_EQ(invoiceStr(pageText(page, "PartyName")), "Beta Stores");
    EXPECT_EQ(invoiceStr(pageText(page, "T4")), " (12.00)");
    EXPECT_EQ(invoiceStr(pageText(page, "CLbl")), "CANCELLED");
    EXPECT_EQ(invoiceStr(pageText(page, "VLabel")), "SERVICE INVOICE");
    EXPECT_EQ(page.textsOf("Text18"), (QStringList{"Widget", "Gadget"}));
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
}

} // namespace
