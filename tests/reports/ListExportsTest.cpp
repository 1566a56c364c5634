// The Excel button of the sale and purchase lists: the list on screen read back from the
// workbook it opened.
#include "ReportsFixture.h"
#include "SheetReadBack.h"

#include "reports/ListExports.h"
#include "reports/RegisterReports.h"

#include "platform/forms/Form.h"
#include "support/WindowDriving.h"

#include <QTemporaryDir>

namespace {

using sheetreadback::ReadSheet;

constexpr long long kListCustomer = 120011;
constexpr long long kListVendor = 210011;

class ListExportsTest : public reportstest::ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Region1ID", "Region2ID", "SectorID"},
                         {kListCustomer, "Customer", 120, 1, 1, 1});
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID"}, {kListVendor, "Vendor", 210});
        Parent->AccTimer.setEnabled(true);
        Parent->AccTimer_Timer();
        // The workbooks go into the test's own temporary folder.
        previousTemp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", previousTemp_);
        ReportsTest::TearDown();
    }
    // A document: amount 1180 with sales tax 170, further tax 10, carriage 0 and discount 50.
    void document(int type, int d, const char* vendorInvoice, const char* stn, const char* ntn)
    {
        testrows::Insert(database(), "Transactions",
                         {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "PartyCode2", "Text1",
                          "Text4", "Text5", "D1", "TrAmount", "Tax1", "Tax2", "Carriage", "Discount"},
                         {++docNo_, day(d), type, 1, 1, true, false, type < 30 ? kListVendor : kListCustomer, "=HYPERLINK(1)",
                          stn ? db::Value(stn) : db::Value(), ntn ? db::Value(ntn) : db::Value(), vendorInvoice, 1180.0,
                          170.0, 10.0, 0.0, 50.0});
    }
    template <class W>
    ReadSheet exportFrom()
    {
        W& w = forms::child<W>();
        testsupport::waitForRun(w);  // the rows the window opens with
        session().shellRequests.clear();
        w.ExcelBttn.click();
        testsupport::waitForRun(w);
        EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
        EXPECT_EQ(session().shellRequests.requests().size(), 1);
        if (session().shellRequests.requests().isEmpty())
            return {};
        return sheetreadback::readSheet(session().shellRequests.requests().last().url.toLocalFile());
    }

private:
    int docNo_ = 0;
    QTemporaryDir temp_;
    QByteArray previousTemp_;
};

TEST_F(ListExportsTest, SaleListThreeDocumentsWithAReturn)
{
    document(31, 10, "PO-1", "STN-1", "NTN-1");
    document(32, 11, "", nullptr, nullptr);
    document(35, 12, "", "STN-1", "NTN-1");
    const ReadSheet s = exportFrom<reports::SaleReport>();
    EXPECT_EQ(s.at("A1").value, QStringLiteral("SALE REPORT"));
    EXPECT_TRUE(s.at("A2").value.startsWith(QStringLiteral("For The Period Ended On  ")));
    const QStringList headings{"Invoice No", "Date", "Party Name", "N.T.N.", "S.T.R.N./C.N.I.C.", "Gross Total",
                               "Discount", "Amt. Excl. Taxes", "Sales Tax", "Further Tax", "Carriage", "Amt. Incl. Taxes"};
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(s.at(QChar('A' + c) + QStringLiteral("4")).value, headings[c]);

    EXPECT_EQ(s.at("A5").value, QStringLiteral("STI 1"));
    EXPECT_EQ(s.at("B5").value, sheetreadback::sheetSerial(day(10)));
    EXPECT_EQ(s.at("C5").value, QStringLiteral("=HYPERLINK(1)"));
    EXPECT_FALSE(s.at("C5").formula);
    EXPECT_EQ(s.at("D5").value, QStringLiteral("NTN-1"));
    EXPECT_EQ(s.at("E5").value, QStringLiteral("STN-1"));
    // Gross, discount, before tax, sales tax, further tax, carriage, amount.
    const QStringList invoice{"1050", "50", "1000", "170", "10", "0", "1180"};
    const QStringList ret{"-1050", "-50", "-1000", "-170", "-10", "0", "-1180"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(s.at(QChar('F' + c) + QStringLiteral("5")).value, invoice[c]);
        EXPECT_EQ(s.at(QChar('F' + c) + QStringLiteral("7")).value.toDouble(), ret[c].toDouble());
    }
    EXPECT_FALSE(s.has("D6"));  // no tax numbers
    EXPECT_FALSE(s.has("E6"));
    EXPECT_EQ(s.cellsInRow(8), 0);
    // Totals in row 9: the boxes' texts, as numbers, bold; A to E empty.
    const QStringList totals{"1050", "50", "1000", "170", "10", "0", "1180"};
    for (int c = 0; c < 7; ++c) {
        const auto& cell = s.at(QChar('F' + c) + QStringLiteral("9"));
        EXPECT_EQ(cell.value, totals[c]);
        EXPECT_FALSE(cell.text);
        EXPECT_TRUE(cell.bold);
    }
    EXPECT_EQ(s.cellsInRow(9), 7);
    EXPECT_EQ(s.activeCell, QStringLiteral("L9"));
}

TEST_F(ListExportsTest, PurchaseListShowsTheVendorInvoiceNumber)
{
    document(21, 10, "INV-77", nullptr, nullptr);
    reports::PurchaseReport& w = forms::child<reports::PurchaseReport>();
    w.Filters.SelectionOpt[reports::PeriodBox].setValue(forms::CheckBox::vbChecked);
    w.Filters.DateFrom.setValue(day(1));
    w.Filters.DateTo.setValue(day(30));
    const ReadSheet s = exportFrom<reports::PurchaseReport>();
    EXPECT_EQ(s.at("A1").value, QStringLiteral("PURCHASE REPORT"));
    EXPECT_EQ(s.at("A2").value, reports::ExportPeriodLine(1, day(1), day(30), QDate()));
    EXPECT_EQ(s.at("A5").value, QStringLiteral("INV-77"));
    EXPECT_EQ(s.at("L5").value, QStringLiteral("1180"));
    EXPECT_EQ(s.at("L7").value, QStringLiteral("1180"));
}

TEST_F(ListExportsTest, NoDocumentsGiveHeadingsOnly)
{
    const ReadSheet s = exportFrom<reports::SaleReport>();
    EXPECT_EQ(s.cells.size(), 2u + 12u);
    EXPECT_EQ(s.activeCell, QStringLiteral("L4"));
}

} // namespace
