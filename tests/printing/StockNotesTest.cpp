// The material issue note, the production note and the purchase requisition on their laid-out
// pages: the logo or the centred company lines, the header from the window, the lines, and the
// total, words, remarks and signatures once after the last line.
#include "printing/StockNotes.h"

#include "app/Parent.h"
#include "platform/db/Recordset.h"
#include "support/PrintedPages.h"
#include "support/Rows.h"
#include "support/Session.h"

#include <gtest/gtest.h>

using printing::DocumentPrintHeader;
using printing::PrintHeaderFrame;
using printing::PrintSession;
using printing::WindowReading;
using testsupport::LogoFile;
using testsupport::PrintedText;
using testsupport::PrintedTexts;

namespace {

constexpr int kStockNoteTranNo = 198;
constexpr int kStockNoteLeftMargin = 1000;

struct StockNoteLine {
    const char* item;
    db::Value stockIn, stockOut, packing, grossAmt;
};

class StockNotesTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        testrows::InsertDoc(session().database(), {.tranNo = kStockNoteTranNo, .type = 98, .date = QDate(2024, 3, 5)});
    }

    void addLines(const std::vector<StockNoteLine>& lines)
    {
        int serial = 0;
        for (const StockNoteLine& l : lines)
            testrows::Insert(session().database(), "StockFlow",
                             {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "StockOut", "Unit", "Rate",
                              "Packing", "GrossAmt"},
                             {kStockNoteTranNo, ++serial, "A1", l.item, l.stockIn, l.stockOut, "Kg", 25.0, l.packing,
                              l.grossAmt});
    }

    static WindowReading noteWindow(int cancel = 0)
    {
        WindowReading w;
        w.found = true;
        w.texts = {{"DocNo", "21"},
                   {"LocationList", "Main Store"},
                   {"D1", "REQ-5"},
                   {"D1Dt", "end of May"},
                   {"Desc", "For the second shift"},
                   {"AmtWords", "Rupees one hundred only."}};
        w.dates = {{"TrDate", QDate(2024, 3, 5)}};
        w.values = {{"CancelOption", cancel}};
        return w;
    }

    std::vector<report::Page> print(const char* design, const PrintHeaderFrame& frame, int cancel = 0)
    {
        const PrintSession s = testsupport::SamplePrintSession(session().folder(), 3);
        report::Layout rpt{QString::fromLatin1(design)};
        db::Recordset rows;
        rows.Open(db::Sql("Select * from stockflow where tranno = ? order by serial", {kStockNoteTranNo}),
                  session().database());
        DocumentPrintHeader::Open(rpt, frame, noteWindow(cancel), s, &rows);
        return rpt.pages();
    }

    std::vector<report::Page> printIssue(int cancel = 0)
    {
        return print(printing::MaterialIssueNote::kDesign, printing::MaterialIssueNoteFrame(), cancel);
    }
};

} // namespace

TEST_F(StockNotesTest, TheLogoOfCompanyThreeElseCentredLines)
{
    addLines({{"Steel", {}, 4.0, {}, 100.0}});
    for (const LogoFile kind : {LogoFile::Picture, LogoFile::Missing, LogoFile::NotAPicture}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_TRUE(testsupport::PutLogoFile(session().folder(), 3, kind));
        const std::vector<report::Page> pages = printIssue();
        EXPECT_EQ(testsupport::LogoDrawn(pages[0]), kind == LogoFile::Picture);
        if (kind == LogoFile::Picture)
            testsupport::ExpectCompanyLines(pages[0], kStockNoteLeftMargin + 2592, 7485, report::Align::Right);
        else
            testsupport::ExpectCompanyLines(pages[0], kStockNoteLeftMargin, 10080, report::Align::Center);
    }
}

TEST_F(StockNotesTest, MaterialIssueHeaderLinesAndTotal)
{
    addLines({{"Steel", {}, 4.0, {}, 150.0}, {"Bolts", {}, 2.0, {}, -50.0}});
    for (const int cancel : {0, 1}) {
        SCOPED_TRACE(cancel);
        const std::vector<report::Page> pages = printIssue(cancel);
        ASSERT_EQ(pages.size(), 1u);
        const report::Page& p = pages[0];
        EXPECT_EQ(PrintedText(p, "VLabel"), "MATERIAL ISSUE NOTE");
        EXPECT_EQ(PrintedText(p, "CLbl"), cancel ? "CANCELLED" : "");
        EXPECT_EQ(PrintedText(p, "DocNo"), "21");
        EXPECT_EQ(PrintedText(p, "TranDate"), "05-03-2024");
        EXPECT_EQ(PrintedText(p, "Label6"), "Requisition No.");
        EXPECT_EQ(PrintedText(p, "D1"), "REQ-5");
        EXPECT_EQ(PrintedText(p, "LocTxt"), "Main Store");
        EXPECT_EQ(p.textsOf(QStringLiteral("Text29")), (QStringList{"4.00", "2.00"}));
        EXPECT_EQ(p.textsOf(QStringLiteral("Text31")), (QStringList{"150.00", "(50.00)"}));
        EXPECT_EQ(PrintedText(p, "TLbl"), "Total  Rs.");
        EXPECT_EQ(PrintedText(p, "Function1"), "100.00");
        EXPECT_EQ(PrintedText(p, "WrdsLbl"), "Rupees one hundred only.");
        EXPECT_EQ(PrintedText(p, "RemLbl"), "For the second shift");
        EXPECT_EQ(PrintedText(p, "Label10"), "Prepared By");
        EXPECT_EQ(PrintedText(p, "PrintByLbl"), "ali");
    }
}

TEST_F(StockNotesTest, AProductionNotePrintsTheQuantityProducedAndItsReference)
{
    addLines({{"Chair", 6.0, {}, {}, 900.0}});
    const std::vector<report::Page> pages =
        print(printing::ProductionNote::kDesign, printing::ProductionNoteFrame());
    const report::Page& p = pages[0];
    EXPECT_EQ(PrintedText(p, "VLabel"), "PRODUCTION NOTE");
    EXPECT_EQ(PrintedText(p, "Label3"), "Quantity");
    EXPECT_EQ(PrintedText(p, "Text29"), "6.00");
    EXPECT_EQ(PrintedText(p, "Label6"), "Reference No.");
    EXPECT_EQ(PrintedText(p, "D1"), "REQ-5");
    EXPECT_EQ(PrintedText(p, "Function1"), "900.00");
}

TEST_F(StockNotesTest, ALongNoteRepeatsItsHeaderAndEndsOnceWithTotalWordsRemarksAndSignatures)
{
    addLines(std::vector<StockNoteLine>(90, StockNoteLine{"Steel", {}, 1.0, {}, 10.0}));
    const std::vector<report::Page> pages = printIssue();
    ASSERT_GE(pages.size(), 2u);
    for (const report::Page& p : pages) {
        EXPECT_EQ(PrintedText(p, "VLabel"), "MATERIAL ISSUE NOTE") << p.number;
        EXPECT_EQ(PrintedText(p, "Label2"), "Serial") << p.number;
    }
    EXPECT_EQ(PrintedTexts(pages, "Text1").size(), 90);
    EXPECT_EQ(PrintedTexts(pages, "Text1").back(), "90");
    for (const char* once : {"Function1", "WrdsLbl", "RemLbl", "Label4", "PrintByLbl"}) {
        EXPECT_EQ(PrintedTexts(pages, once).size(), 1) << once;
        EXPECT_NE(pages.back().text(QString::fromLatin1(once)), nullptr) << once;
    }
    EXPECT_EQ(PrintedText(pages.back(), "Function1"), "900.00");
}

TEST_F(StockNotesTest, ARequisitionPrintsSuppliersClippedTheDateAsTypedAndNoTotal)
{
    const char* longSupplier = "Consolidated Engineering and Industrial Supplies Company of the North";
    addLines({{"Steel", 4.0, {}, {}, {}}, {"Bolts", 2.0, {}, longSupplier, {}}});
    for (const int cancel : {0, 1}) {
        SCOPED_TRACE(cancel);
        const std::vector<report::Page> pages =
            print(printing::PurchaseRequisition::kDesign, printing::PurchaseRequisitionFrame(), cancel);
        ASSERT_EQ(pages.size(), 1u);
        const report::Page& p = pages[0];
        EXPECT_EQ(PrintedText(p, "VLabel"), "PURCHASE REQUISITION");
        EXPECT_EQ(PrintedText(p, "CLbl"), cancel ? "CANCELLED" : "");
        EXPECT_EQ(PrintedText(p, "D1"), "end of May");
        EXPECT_EQ(PrintedText(p, "LocTxt"), "Main Store");
        EXPECT_EQ(p.textsOf(QStringLiteral("Text29")), (QStringList{"4.00", "2.00"}));
        // The first line's supplier cell is empty; the second's keeps its 285-twip cell.
        const std::vector<const report::PageItem*> suppliers = p.itemsOf(QStringLiteral("Text30"));
        ASSERT_EQ(suppliers.size(), 1u);
        EXPECT_EQ(suppliers[0]->rect.width(), 2880);
        EXPECT_EQ(suppliers[0]->rect.height(), 285);
        const std::vector<const report::PageItem*> lines = p.itemsOf(QStringLiteral("Text1"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(suppliers[0]->rect.top(), lines[1]->rect.top());
        EXPECT_FALSE(p.containsText(QStringLiteral("Total")));
        EXPECT_EQ(p.text(QStringLiteral("WrdsLbl")), nullptr);
        EXPECT_EQ(PrintedText(p, "RemLbl"), "For the second shift");
        EXPECT_EQ(PrintedText(p, "PrintByLbl"), "ali");
    }
}
