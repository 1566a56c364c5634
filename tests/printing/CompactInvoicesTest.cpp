// The compact non-tax invoices on their laid-out pages: Invoice01 on the upper half of an A4
// sheet, Invoice02 in a narrow column, Invoice6 on the 80 mm roll; their totals rows removed when
// empty, their number pictures, the service form, letterhead mode, and long invoices.
#include "printing/CompactInvoices.h"
#include "printing/SalesTaxInvoices.h"

#include "sales/SaleRules.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using printing::DocumentPrintHeader;
using printing::PrintSession;
using printing::WindowReading;

namespace {

constexpr int kCompactTranNo = 108;

struct CompactLine {
    const char* name;
    double quantity = 1;
    double rate = 100;
    const char* serials = "";
};

std::string compactStr(const QString& s) { return s.toStdString(); }

class CompactInvoicesTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        testrows::InsertDoc(session().database(), {.tranNo = kCompactTranNo, .type = 32, .date = QDate(2024, 3, 5)});
    }
    void addLines(const std::vector<CompactLine>& lines)
    {
        for (const CompactLine& l : lines)
            testrows::Insert(session().database(), "StockFlow",
                             {"TranNo", "Serial", "ItemCode", "ItemName", "StockOut", "Unit", "Rate", "GrossAmt",
                              "ItemValue", "ProductSerials"},
                             {kCompactTranNo, ++serial_, "A1", l.name, l.quantity, "Pcs", l.rate, l.quantity * l.rate,
                              l.quantity * l.rate, l.serials});
    }
    // The window: a gross sum of 1000, the discounts, carriage and net total as given.
    static WindowReading window(const char* disc, const char* discount, const char* carriage, const char* net)
    {
        WindowReading w;
        w.found = true;
        w.texts = {{"DocNo", "21"},        {"PartyNameTxt", "Alpha Traders"}, {"GTotal", "1000.00"},
                   {"GrTot", "1000.00"},   {"Disc", disc},                    {"Discount", discount},
                   {"Carriage", carriage}, {"NetTotal", net},                 {"AmtWords", "Rupees one thousand only."}};
        w.dates = {{"TrDate", QDate(2024, 3, 5)}};
        w.values = {{"InvTypeList", 0}, {"CancelOption", 0}};
        return w;
    }
    static WindowReading plainWindow() { return window("0.00", "0.00", "0.00", "1000.00"); }
    PrintSession printSession(int number)
    {
        PrintSession s;
        s.CompanyID = 1;
        s.BizName = "Telquist Traders";
        s.BizAdd = "1 Mall Road";
        s.BizTel = "Tel: 111";
        s.BizEMail = "E-Mail: a@b.c";
        s.InvoiceType = number;
        s.InvoiceTM = 2000;
        s.CurrencySymbol = "Rs.";
        s.UName = "Admin";
        s.folder = session().folder();
        return s;
    }
    std::vector<report::Page> print(const char* design, const printing::PrintHeaderFrame& frame, const WindowReading& w,
                                    const PrintSession& s)
    {
        report::Layout rpt{QString::fromLatin1(design)};
        db::Recordset rows;
        rows.Open(printing::SalesTaxInvoiceLines({.keys = {kCompactTranNo}}), session().database());
        DocumentPrintHeader::Open(rpt, frame, w, s, &rows);
        return rpt.pages();
    }
    static QString text(const report::Page& p, const char* control)
    {
        const report::PageItem* it = p.text(QString::fromLatin1(control));
        return it ? it->text : QString();
    }
    // The printed totals rows under the Totals row: value and top below the Totals value.
    static std::vector<std::pair<std::string, int>> totalsRows(const report::Page& page, const char* totals)
    {
        std::vector<std::pair<std::string, int>> rows;
        const report::PageItem* t = page.text(QString::fromLatin1(totals));
        if (!t)
            return rows;
        for (const char* value : {"T1", "T3", "T4"})
            if (const report::PageItem* it = page.text(QString::fromLatin1(value)))
                rows.emplace_back(compactStr(it->text), it->rect.top() - t->rect.top());
        return rows;
    }

    int serial_ = 0;
};

struct Compact {
    const char* design;
    const printing::PrintHeaderFrame& frame;
    int number;
    const char* totals;  // the Totals value
};

std::vector<Compact> compactLayouts()
{
    return {{printing::Invoice01::kDesign, printing::HalfSheetInvoiceFrame(), 3, "T"},
            {printing::Invoice02::kDesign, printing::NarrowInvoiceFrame(), 4, "T"},
            {printing::Invoice6::kDesign, printing::PointOfSaleInvoiceFrame(), 6, "Function1"}};
}

} // namespace

TEST_F(CompactInvoicesTest, TheSettingsChooseTheCompactLayouts)
{
    for (const auto& [number, layout] : std::vector<std::pair<int, const char*>>{
             {3, "Invoice01"}, {13, "Invoice01"}, {4, "Invoice02"}, {14, "Invoice02"},
             {6, "Invoice6"}, {7, "Invoice6"}, {16, "Invoice6"}, {17, "Invoice6"}})
        EXPECT_EQ(sales::SaleLayoutName(32, number), layout) << number;

    // 16 prints exactly as 6: the company lines, the roll's own top margin of 200.
    addLines({{"Widget", 2, 500}});
    const report::Page six = print(printing::Invoice6::kDesign, printing::PointOfSaleInvoiceFrame(), plainWindow(),
                                   printSession(6))
                                 .at(0);
    const report::Page sixteen = print(printing::Invoice6::kDesign, printing::PointOfSaleInvoiceFrame(), plainWindow(),
                                       printSession(16))
                                     .at(0);
    ASSERT_EQ(six.texts().size(), sixteen.texts().size());
    for (size_t i = 0; i < six.texts().size(); ++i) {
        EXPECT_EQ(six.texts()[i]->text, sixteen.texts()[i]->text);
        EXPECT_EQ(six.texts()[i]->rect, sixteen.texts()[i]->rect);
    }
    EXPECT_EQ(compactStr(text(sixteen, "CoName")), "Telquist Traders");
    EXPECT_EQ(compactStr(text(sixteen, "CoTel")), "Tel: 111");
    EXPECT_EQ(sixteen.text("CoName")->rect.top(), 200);
    EXPECT_EQ(sixteen.text("CoEMail"), nullptr);
    EXPECT_EQ(sixteen.size.width(), 4535);  // the 80 mm roll
}

TEST_F(CompactInvoicesTest, EmptyTotalsRowsGoAndTheRowsBelowMoveUp)
{
    addLines({{"Widget", 2, 500}});
    using Rows = std::vector<std::pair<std::string, int>>;
    struct Case {
        const char* name;
        WindowReading w;
        Rows rows01;  // Invoice01's pictures; the row tops are the same in the three layouts
        Rows rows02;
    };
    const Case cases[] = {
        {"no discount, carriage 50", window("0.00", "0.00", "50.00", "1050.00"),
         {{"50.00", 504}, {"1,050.00", 789}}, {{"50.00", 504}, {"1050.00", 789}}},
        {"discount and carriage 50, net equals gross", window("40.00", "10.00", "50.00", "1000.00"),
         {{"(50.00)", 504}, {"50.00", 789}}, {{"(50.00)", 504}, {"50.00", 789}}},
        {"nothing", plainWindow(), {}, {}},
        {"a negative carriage", window("0.00", "-5", "-20", "975.00"),
         {{" 5.00", 504}, {" (20.00)", 789}, {"975.00", 1074}}, {{" 5.00", 504}, {" (20.00)", 789}, {"975.00", 1074}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Compact& layout : compactLayouts()) {
            SCOPED_TRACE(layout.design);
            const report::Page page = print(layout.design, layout.frame, c.w, printSession(layout.number)).at(0);
            EXPECT_EQ(totalsRows(page, layout.totals), layout.number == 3 ? c.rows01 : c.rows02);
            // The captions move with their values.
            for (const auto& [value, caption] :
                 {std::pair{"T1", "TLbl1"}, std::pair{"T3", "TLbl3"}, std::pair{"T4", "TLbl4"}}) {
                const report::PageItem* v = page.text(QLatin1String(value));
                const report::PageItem* l = page.text(QLatin1String(caption));
                ASSERT_EQ(v == nullptr, l == nullptr) << value;
                if (v) {
                    EXPECT_EQ(v->rect.top(), l->rect.top()) << value;
                }
            }
            EXPECT_NE(page.text(QLatin1String(layout.totals)), nullptr);  // the Totals row always prints
        }
    }
}

TEST_F(CompactInvoicesTest, TotalsCaptionsValuesAndThePreparer)
{
    addLines({{"Widget", 2, 500}});
    for (const Compact& layout : compactLayouts()) {
        SCOPED_TRACE(layout.design);
        const report::Page page =
            print(layout.design, layout.frame, window("0.00", "20.00", "30.00", "1010.00"), printSession(layout.number))
                .at(0);
        EXPECT_EQ(compactStr(text(page, "TLbl")), "Totals  Rs.");
        EXPECT_EQ(compactStr(text(page, "TLbl1")), "Discount  Rs.");
        EXPECT_EQ(compactStr(text(page, "TLbl3")), "Carriage & Freight  Rs.");
        EXPECT_EQ(compactStr(text(page, "TLbl4")), "Net Total  Rs.");
        EXPECT_EQ(compactStr(text(page, "PrintByLbl")), "Prepared By: Admin");
        EXPECT_EQ(compactStr(text(page, "DocNo")), "21");
        EXPECT_EQ(compactStr(text(page, "TranDate")), "05-03-2024");
        EXPECT_EQ(compactStr(text(page, "PartyName")), "Alpha Traders");
        EXPECT_EQ(text(page, "CLbl"), QString());
        EXPECT_EQ(page.textsOf("Text18"), QStringList{"Widget"});
        const bool roll = layout.number == 6;
        EXPECT_EQ(compactStr(text(page, layout.totals)), roll ? "1000.00" : "1,000.00");
        EXPECT_EQ(page.text("WrdsLbl") == nullptr, roll);
        if (roll) {  // the printed-by line 144 below the Net Total row
            EXPECT_EQ(page.text("PrintByLbl")->rect.top(), page.text("T4")->rect.bottom() + 1 + 144);
        }
    }
}

TEST_F(CompactInvoicesTest, QuantitiesPrintInEachLayoutsPicture)
{
    addLines({{"Widget", 2.5, 40, "SN-1 SN-2"}});
    const report::Page half =
        print(printing::Invoice01::kDesign, printing::HalfSheetInvoiceFrame(), plainWindow(), printSession(3)).at(0);
    EXPECT_EQ(half.textsOf("Text29"), QStringList{"2.50"});
    EXPECT_EQ(half.textsOf("Text37"), QStringList{"Pcs"});
    EXPECT_EQ(half.textsOf("Text30"), QStringList{"40.00"});
    EXPECT_EQ(half.textsOf("Text2"), QStringList{"SN-1 SN-2"});
    EXPECT_EQ(compactStr(text(half, "VLabel")), "SALE INVOICE");
    const QString whole = text::Format(2.5, QStringLiteral("0;(0)"));
    EXPECT_FALSE(whole.contains(QLatin1Char('.')));
    for (const Compact& layout : {compactLayouts()[1], compactLayouts()[2]}) {
        SCOPED_TRACE(layout.design);
        const report::Page page = print(layout.design, layout.frame, plainWindow(), printSession(layout.number)).at(0);
        EXPECT_EQ(page.textsOf("Text29"), QStringList{whole});
        EXPECT_EQ(page.textsOf("Text30"), QStringList{"40.00"});
        EXPECT_EQ(page.textsOf("Text31"), QStringList{"100.00"});
        EXPECT_TRUE(page.textsOf("Text2").isEmpty());
    }
}

TEST_F(CompactInvoicesTest, AServiceInvoiceOnTheHalfSheetHasNoQuantityUnitOrRate)
{
    addLines({{"Repair", 1, 300}});
    WindowReading w = plainWindow();
    w.values["InvTypeList"] = 1;
    w.values["CancelOption"] = 1;
    const report::Page half =
        print(printing::Invoice01::kDesign, printing::HalfSheetInvoiceFrame(), w, printSession(3)).at(0);
    EXPECT_EQ(compactStr(text(half, "VLabel")), "SERVICE INVOICE");
    for (const char* hidden : {"Label3", "Lbl5", "Text29", "Text37", "Text30"})
        EXPECT_TRUE(half.itemsOf(hidden).empty()) << hidden;
    EXPECT_EQ(half.textsOf("Text31"), QStringList{"300.00"});
    EXPECT_EQ(compactStr(text(half, "CLbl")), "CANCELLED");
    // The narrow layout knows no service form.
    const report::Page narrow =
        print(printing::Invoice02::kDesign, printing::NarrowInvoiceFrame(), w, printSession(4)).at(0);
    EXPECT_EQ(narrow.textsOf("Text29"), QStringList{"1"});
    EXPECT_EQ(compactStr(text(narrow, "Lbl5")), "Rate");
}

TEST_F(CompactInvoicesTest, LetterheadHidesTheCompanyLinesAndStartsAtTheMargin)
{
    addLines({{"Widget"}});
    for (const auto& [design, frame, plainNumber, letterNumber] :
         {std::tuple{printing::Invoice01::kDesign, &printing::HalfSheetInvoiceFrame(), 3, 13},
          std::tuple{printing::Invoice02::kDesign, &printing::NarrowInvoiceFrame(), 4, 14}}) {
        SCOPED_TRACE(design);
        const report::Page plain = print(design, *frame, plainWindow(), printSession(plainNumber)).at(0);
        const report::Page letter = print(design, *frame, plainWindow(), printSession(letterNumber)).at(0);
        for (const char* block : {"CoName", "CoAdd", "CoTel", "HeadLine"}) {
            EXPECT_FALSE(plain.itemsOf(block).empty()) << block;
            EXPECT_TRUE(letter.itemsOf(block).empty()) << block;
        }
        EXPECT_EQ(compactStr(text(plain, "CoName")), "Telquist Traders");
        EXPECT_EQ(compactStr(text(plain, "CoAdd")), "1 Mall Road");
        const int plainTop = plainNumber == 3 ? 100 : 200;
        EXPECT_EQ(letter.text("DocNo")->rect.top() - 2000, plain.text("DocNo")->rect.top() - plainTop);
        EXPECT_EQ(plain.text("CoName")->rect.top(), plainTop);
    }
}

TEST_F(CompactInvoicesTest, LongInvoicesRepeatHeaderAndTotalsOnEveryPageButOnTheRoll)
{
    std::vector<CompactLine> lines;
    for (int i = 1; i <= 60; ++i)
        lines.push_back({"Item", 1, 10});
    addLines(lines);
    const std::vector<report::Page> narrow =
        print(printing::Invoice02::kDesign, printing::NarrowInvoiceFrame(), plainWindow(), printSession(4));
    ASSERT_GE(narrow.size(), 2u);
    int printed = 0;
    for (const report::Page& p : narrow) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(compactStr(text(p, "CoName")), "Telquist Traders");
        EXPECT_EQ(compactStr(text(p, "PartyName")), "Alpha Traders");
        EXPECT_EQ(compactStr(text(p, "T")), "1,000.00");
        EXPECT_EQ(compactStr(text(p, "PrintByLbl")), "Prepared By: Admin");
        printed += static_cast<int>(p.textsOf("Text18").size());
    }
    EXPECT_EQ(printed, 60);

    const std::vector<report::Page> roll =
        print(printing::Invoice6::kDesign, printing::PointOfSaleInvoiceFrame(), plainWindow(), printSession(6));
    ASSERT_EQ(roll.size(), 1u);  // one sheet as long as its content
    EXPECT_EQ(roll[0].textsOf("Text18").size(), 60);
    EXPECT_EQ(roll[0].textsOf("CoName").size(), 1);
}

TEST_F(CompactInvoicesTest, ATopMarginLeavingNoRoomStillPrintsEveryLine)
{
    addLines({{"One"}, {"Two"}, {"Three"}});
    PrintSession s = printSession(13);
    s.InvoiceTM = 4000;  // above the room between the half sheet's margins
    const std::vector<report::Page> pages =
        print(printing::Invoice01::kDesign, printing::HalfSheetInvoiceFrame(), plainWindow(), s);
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i].textsOf("Text18").size(), 1) << i;
}
