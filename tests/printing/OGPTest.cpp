// The outward gate pass `OGP` on its laid-out pages: the references as the window shows them,
// quantities without prices, and the vehicle, driver and remarks once after the last line.
#include "printing/OGP.h"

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
using testsupport::PrintedTexts;

namespace {

constexpr int kPassTranNo = 130;

class OGPTest : public testsupport::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        testrows::InsertDoc(session().database(), {.tranNo = kPassTranNo, .type = 30, .date = QDate(2024, 3, 5)});
    }

    // Lines of 12 at a rate of 5.5 (66.00 a line), packed in cartons.
    void addLines(int count)
    {
        for (int serial = 1; serial <= count; ++serial)
            testrows::Insert(session().database(), "StockFlow",
                             {"TranNo", "Serial", "ItemCode", "ItemName", "StockOut", "Unit", "Packing", "Rate",
                              "GrossAmt", "ItemValue"},
                             {kPassTranNo, serial, "A1", "Gear box", 12.0, "Pcs", "2 cartons", 5.5, 66.0, 66.0});
    }

    static WindowReading passWindow()
    {
        WindowReading w;
        w.found = true;
        w.texts = {{"DocNo", "8"},      {"PartyNameTxt", "Beta Mills"}, {"PartyAddress", "Canal Road"},
                   {"PartyTel", "777"}, {"D1", ""},                     {"D1Dt", ""},
                   {"D2", ""},          {"D2Dt", ""},                   {"SupplyTime", ""},
                   {"Vehicle", "LHR-1234 truck"}, {"Driver", "Aslam"},  {"Desc", "Handle with care"}};
        w.dates = {{"TrDate", QDate(2024, 3, 5)}};
        w.values = {{"CancelOption", 0}};
        return w;
    }

    std::vector<report::Page> print()
    {
        const PrintSession s = testsupport::SamplePrintSession(session().folder());
        report::Layout rpt{QString::fromLatin1(printing::OGP::kDesign)};
        db::Recordset rows;
        rows.Open(db::Sql("Select * from stockflow where tranno = ? order by serial", {kPassTranNo}),
                  session().database());
        DocumentPrintHeader::Open(rpt, printing::OGPFrame(), passWindow(), s, &rows);
        return rpt.pages();
    }
};

} // namespace

TEST_F(OGPTest, EmptyReferencesPrintTheirCaptionsAloneAndNoPriceAppears)
{
    addLines(1);
    const std::vector<report::Page> pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const report::Page& p = pages[0];
    EXPECT_EQ(PrintedText(p, "VLabel"), "OUTWARDS GATE PASS");
    EXPECT_EQ(PrintedText(p, "TranDate"), "05-03-2024");
    EXPECT_EQ(PrintedText(p, "PartyName"), "Beta Mills");
    for (const auto& [caption, text] : {std::pair{"Label4", "Purchase Order No."}, {"D2", "Purchase Order Date"},
                                        {"Label12", "Delivery Challan No."}, {"Label8", "Delivery Challan Date"},
                                        {"Label5", "Time of Supply"}})
        EXPECT_EQ(PrintedText(p, caption), text);
    for (const char* value : {"D1Txt", "D1DtTxt", "D2Txt", "D2DtTxt", "SupLbl"})
        EXPECT_EQ(PrintedText(p, value), "") << value;
    EXPECT_EQ(PrintedText(p, "Text29"), "12.00");
    EXPECT_EQ(PrintedText(p, "Text37"), "Pcs");
    EXPECT_EQ(PrintedText(p, "Text31"), "2 cartons");
    for (const char* price : {"5.50", "66.00", "Rate", "Amount", "Total"})
        EXPECT_FALSE(p.containsText(QString::fromLatin1(price))) << price;
    EXPECT_EQ(PrintedText(p, "PrintByLbl"), "Prepared By: ali");
}

TEST_F(OGPTest, AThreePagePassPrintsVehicleDriverAndRemarksOnceAfterItsLastLine)
{
    addLines(95);
    const std::vector<report::Page> pages = print();
    ASSERT_EQ(pages.size(), 3u);
    for (const report::Page& p : pages)
        EXPECT_EQ(PrintedText(p, "VLabel"), "OUTWARDS GATE PASS") << p.number;
    EXPECT_EQ(PrintedTexts(pages, "Text1").size(), 95);
    EXPECT_EQ(PrintedTexts(pages, "VehLbl"), QStringList{"LHR-1234 truck"});
    EXPECT_EQ(PrintedTexts(pages, "DriverLbl"), QStringList{"Aslam"});
    EXPECT_EQ(PrintedTexts(pages, "RemLbl"), QStringList{"Handle with care"});
    const report::Page& last = pages.back();
    ASSERT_NE(last.text(QStringLiteral("VehLbl")), nullptr);
    EXPECT_GT(last.text(QStringLiteral("VehLbl"))->rect.top(), last.itemsOf(QStringLiteral("Text1")).back()->rect.top());
}
