// The quotation with tax columns `Quotation0` on its laid-out pages: the company header or the
// letterhead's empty room by the quotation setting, the lines with their product serials and
// tax rates, the wrapped subject and the totals caption with the currency symbol.
#include "printing/Quotation0.h"

#include "app/Parent.h"
#include "platform/db/Recordset.h"
#include "support/PrintedPages.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <gtest/gtest.h>

using printing::DocumentPrintHeader;
using printing::PrintSession;
using printing::WindowReading;
using testsupport::PrintedText;

namespace {

constexpr int kQuoteTranNo = 191;
constexpr int kQuoteLeftMargin = 700;

class Quotation0Test : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        testrows::InsertDoc(session().database(), {.tranNo = kQuoteTranNo, .type = 91, .date = QDate(2024, 3, 5)});
    }

    // A line of the quotation: 2 at 50, sales tax 17 % and further tax 3 %.
    void addLine(int serial, const char* item, const QString& serials = QString())
    {
        testrows::Insert(session().database(), "StockFlow",
                         {"TranNo", "Serial", "ItemCode", "ItemName", "ProductSerials", "StockOut", "Unit", "Rate",
                          "ItemValue", "Tax1Rate", "Tax1Amt", "Tax2Rate", "Tax2Amt", "TotalInclTax"},
                         {kQuoteTranNo, serial, "A1", item, serials.isEmpty() ? db::Value() : db::Value(serials), 2.0,
                          "Pcs", 50.0, 100.0, 17.0, 17.0, 3.0, 3.0, 120.0});
    }

    static WindowReading quoteWindow(const QString& subject = QStringLiteral("Supply of pumps"))
    {
        WindowReading w;
        w.found = true;
        w.texts = {{"DocNo", "44"},           {"Terms", "Cash"},          {"PartyNameTxt", "Beta Mills"},
                   {"PartyAddress", "Canal Road"}, {"PartyTel", "777"},   {"PartyContact", "Mr. Khan"},
                   {"D1Dt", "end of March"},  {"Subject", subject},       {"Conditions", "Prices ex works."},
                   {"AmtWords", "Rupees two hundred and forty only."}};
        w.dates = {{"TrDate", QDate(2024, 3, 5)}};
        w.values = {{"CancelOption", 0}};
        return w;
    }

    PrintSession quoteSession(int quoteType, int topMargin = 0)
    {
        PrintSession s = testsupport::SamplePrintSession(session().folder(), 2);
        s.QuoteType = quoteType;
        s.QuoteTM = topMargin;
        return s;
    }

    std::vector<report::Page> print(const PrintSession& s, const WindowReading& w = quoteWindow())
    {
        report::Layout rpt{QString::fromLatin1(printing::Quotation0::kDesign)};
        db::Recordset rows;
        rows.Open(db::Sql("Select * from stockflow where tranno = ? order by serial", {kQuoteTranNo}),
                  session().database());
        DocumentPrintHeader::Open(rpt, printing::Quotation0Frame(), w, s, &rows);
        return rpt.pages();
    }
};

} // namespace

TEST_F(Quotation0Test, CompanyHeaderOrLetterheadBySetting)
{
    for (int serial = 1; serial <= 45; ++serial)
        addLine(serial, "Pump");
    struct Case {
        int setting;
        bool header;      // the logo's place and the company lines print
        bool filled;      // the company lines hold the session's values
        int topMargin;    // where each page header starts
    };
    for (const Case c : {Case{1, true, true, 300}, Case{2, true, true, 300}, Case{11, false, false, 2000},
                         Case{12, false, false, 2000}, Case{7, true, false, 300}}) {
        SCOPED_TRACE(c.setting);
        const std::vector<report::Page> pages = print(quoteSession(c.setting, 2000));
        ASSERT_EQ(pages.size(), 2u);
        for (const report::Page& p : pages) {
            const std::vector<const report::PageItem*> block = p.itemsOf(QStringLiteral("Shape4"));
            ASSERT_EQ(block.size(), 1u);
            EXPECT_EQ(block[0]->rect.top(), c.topMargin + 1872);
            EXPECT_EQ(p.itemsOf(QStringLiteral("HeadLine")).empty(), !c.header);
            EXPECT_EQ(PrintedText(p, "CoName"), c.filled ? "Telquist Traders" : "");
            EXPECT_EQ(PrintedText(p, "CoEMail"), c.filled ? "E-Mail: a@b.c" : "");
        }
        // No logo file: the four lines run centred across the whole width.
        if (c.filled)
            testsupport::ExpectCompanyLines(pages[0], kQuoteLeftMargin, 10650, report::Align::Center);
    }
}

TEST_F(Quotation0Test, HeaderFieldsTaxColumnsAndTotals)
{
    addLine(1, "Pump");
    const std::vector<report::Page> pages = print(quoteSession(1));
    ASSERT_EQ(pages.size(), 1u);
    const report::Page& p = pages[0];
    EXPECT_EQ(PrintedText(p, "DocNo"), "44");
    EXPECT_EQ(PrintedText(p, "TranDate"), "05-03-2024");
    EXPECT_EQ(PrintedText(p, "PartyContact"), "Mr. Khan");
    EXPECT_EQ(PrintedText(p, "D1DtTxt"), "end of March");
    EXPECT_EQ(PrintedText(p, "Nature"), "Cash");
    EXPECT_EQ(PrintedText(p, "TermsLbl"), "Prices ex works.");
    EXPECT_EQ(PrintedText(p, "WrdsLbl"), "Rupees two hundred and forty only.");
    EXPECT_EQ(PrintedText(p, "CLbl"), "");
    EXPECT_EQ(p.text(QStringLiteral("VLabel")), nullptr);  // no title
    EXPECT_EQ(PrintedText(p, "Text32"), "17");
    EXPECT_EQ(PrintedText(p, "Label4"), "%");
    EXPECT_EQ(PrintedText(p, "Text34"), "3");
    EXPECT_EQ(PrintedText(p, "Text33"), "17.00");
    EXPECT_EQ(PrintedText(p, "Text36"), "120.00");
    EXPECT_EQ(PrintedText(p, "TLbl"), "Total  Rs.");
    EXPECT_EQ(PrintedText(p, "Function3"), "100.00");
    EXPECT_EQ(PrintedText(p, "Function4"), "120.00");
    EXPECT_EQ(PrintedText(p, "PrintByLbl"), "Prepared By: ali");
}

TEST_F(Quotation0Test, ProductSerialsGrowTheirLineAndALongSubjectWrapsCentred)
{
    addLine(1, "Pump", QStringLiteral("SN-1001, SN-1002, SN-1003, SN-1004, SN-1005, SN-1006, SN-1007, SN-1008"));
    addLine(2, "Valve");
    addLine(3, "Hose");
    const QString subject = QStringLiteral("Supply, installation and commissioning of three centrifugal pumps with "
                                           "their valves, hoses and fittings at the new treatment plant");
    const std::vector<report::Page> pages = print(quoteSession(1), quoteWindow(subject));
    const std::vector<const report::PageItem*> serials = pages[0].itemsOf(QStringLiteral("Text1"));
    ASSERT_EQ(serials.size(), 3u);
    const report::PageItem* extra = pages[0].text(QStringLiteral("Text2"));
    ASSERT_NE(extra, nullptr);
    EXPECT_GT(extra->lines.size(), 1);
    EXPECT_GT(extra->rect.top(), pages[0].text(QStringLiteral("Text18"))->rect.top());
    EXPECT_GT(serials[1]->rect.top() - serials[0]->rect.top(), 303);
    EXPECT_EQ(serials[2]->rect.top() - serials[1]->rect.top(), 303);
    const report::PageItem* subj = pages[0].text(QStringLiteral("SubjLbl"));
    ASSERT_NE(subj, nullptr);
    EXPECT_GT(subj->lines.size(), 1);
    EXPECT_EQ(subj->align, report::Align::Center);
}

// The letterhead's top margin at the highest the settings allow still lays out lines on every
// page and ends.
TEST_F(Quotation0Test, TheHighestLetterheadMarginStillPrintsLinesOnEveryPage)
{
    for (int serial = 1; serial <= 80; ++serial)
        addLine(serial, "Pump");
    const std::vector<report::Page> pages = print(quoteSession(11, 4000));
    ASSERT_GE(pages.size(), 2u);
    int lines = 0;
    for (const report::Page& p : pages) {
        EXPECT_FALSE(p.textsOf(QStringLiteral("Text1")).isEmpty()) << p.number;
        lines += static_cast<int>(p.textsOf(QStringLiteral("Text1")).size());
    }
    EXPECT_EQ(lines, 80);
}

// Opened from the session, the letterhead setting and its margin are Parent's.
TEST_F(Quotation0Test, TheSessionsQuotationSettingChoosesTheLetterhead)
{
    addLine(1, "Pump");
    Parent->QuoteType = 11;
    Parent->QuoteTM = 2000;
    Parent->BizName = QStringLiteral("Telquist Traders");
    ASSERT_TRUE(Parent->VoucherRst.TryOpen(db::Sql("Select * from stockflow where tranno = ? order by serial",
                                                   {kQuoteTranNo}),
                                           Parent->Krovconn, db::adOpenStatic, db::adLockOptimistic));
    report::Layout rpt{QString::fromLatin1(printing::Quotation0::kDesign)};
    DocumentPrintHeader::Open(rpt, printing::Quotation0Frame());
    const std::vector<report::Page> pages = rpt.pages();
    EXPECT_EQ(pages[0].itemsOf(QStringLiteral("Shape4"))[0]->rect.top(), 2000 + 1872);
    EXPECT_EQ(PrintedText(pages[0], "CoName"), "");
    EXPECT_EQ(pages[0].textsOf(QStringLiteral("Text18")), QStringList{"Pump"});
    DocumentPrintHeader::Close();
    EXPECT_FALSE(Parent->VoucherRst.IsOpen());
}
