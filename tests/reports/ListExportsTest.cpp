// The Excel button of the sale and purchase lists: the list on screen read back from the
// workbook it opened.
#include "ReportsFixture.h"
#include "SheetReadBack.h"

#include "reports/trade/ListExports.h"
#include "reports/trade/RegisterReports.h"

#include "platform/forms/Form.h"
#include "platform/forms/Worker.h"
#include "support/WindowDriving.h"

#include <QDir>
#include <QFileInfo>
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
    void document(int type, int d, const char* vendorInvoice, const char* stn, const char* ntn,
                  const QString& party = QStringLiteral("=HYPERLINK(1)"))
    {
        testrows::Insert(database(), "Transactions",
                         {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "PartyCode2", "Text1",
                          "Text4", "Text5", "D1", "TrAmount", "Tax1", "Tax2", "Carriage", "Discount"},
                         {++docNo_, day(d), type, 1, 1, true, false, type < 30 ? kListVendor : kListCustomer, party,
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
        testsupport::waitForRun(w);  // the export runs on the worker
        EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
        EXPECT_EQ(session().shellRequests.requests().size(), 1);
        if (session().shellRequests.requests().isEmpty())
            return {};
        return sheetreadback::readSheet(session().shellRequests.requests().last().url.toLocalFile());
    }

protected:
    QTemporaryDir temp_;

private:
    int docNo_ = 0;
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

// Each column by its field's type: a text field's texts are read as typed, so the vendor's
// invoice numbers that read as numbers or dates become them, and the others (a formula among
// them) stay texts; a long one keeps what a cell holds; the stored date is a date.
TEST_F(ListExportsTest, ColumnsAreWrittenByTheirFieldsTypes)
{
    struct Case {
        const char* typed;
        QString cell;
        bool text;
    };
    const Case cases[] = {
        {"000123", QStringLiteral("123"), false},
        {"10", QStringLiteral("10"), false},
        {" 1,250.50 ", QStringLiteral("1250.5"), false},
        {"(12.50)", QStringLiteral("-12.5"), false},
        {"2024-03-05", sheetreadback::sheetSerial(QDate(2024, 3, 5)), false},
        {"Mar 5, 2024", sheetreadback::sheetSerial(QDate(2024, 3, 5)), false},
        {"INV-10", QStringLiteral("INV-10"), true},
        {"March", QStringLiteral("March"), true},
        {"=1+1", QStringLiteral("=1+1"), true},
        {"03-07-2026", sheetreadback::sheetSerial(QDate(2026, 7, 3)), false},  // day first, as shown
        {"13/12/2026", sheetreadback::sheetSerial(QDate(2026, 12, 13)), false},
        {"12/13/2026", QStringLiteral("12/13/2026"), true},
        {"31-02-2026", QStringLiteral("31-02-2026"), true},
        {"INV\xEF\xBF\xBF 7\r", QStringLiteral("INV\uFFFF 7\r"), true},  // U+FFFF, a CR: read back whole
    };
    // One document a day, so that the list keeps their order.
    for (int i = 0; i < int(std::size(cases)); ++i)
        document(21, 10 + i, cases[i].typed, i == 0 ? "12345" : nullptr, nullptr,
                 i == 0 ? QString(40000, QLatin1Char('p')) : QStringLiteral("Vendor"));
    const ReadSheet s = exportFrom<reports::PurchaseReport>();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString cell = QStringLiteral("A%1").arg(5 + i);
        SCOPED_TRACE(cases[i].typed);
        ASSERT_TRUE(s.has(cell));
        EXPECT_EQ(s.at(cell).value, cases[i].cell);
        EXPECT_EQ(s.at(cell).text, cases[i].text);
        EXPECT_FALSE(s.at(cell).formula);
    }
    EXPECT_EQ(s.at("B5").value, sheetreadback::sheetSerial(day(10)));
    EXPECT_FALSE(s.at("B5").text);
    EXPECT_EQ(s.at("C5").value, QString(32767, QLatin1Char('p')));
    EXPECT_EQ(s.at("E5").value, QStringLiteral("12345"));
    EXPECT_FALSE(s.at("E5").text);
    EXPECT_FALSE(s.at("L5").text);
}

// The sheet holds the list on screen with the totals shown under it: a document posted since
// the list was read is in neither.
TEST_F(ListExportsTest, TheSheetHoldsTheListOnScreen)
{
    document(31, 10, "", nullptr, nullptr);
    reports::SaleReport& w = forms::child<reports::SaleReport>();
    testsupport::waitForRun(w);
    ASSERT_EQ(w.ReportRst.RecordCount(), 1);
    document(31, 11, "", nullptr, nullptr);
    session().shellRequests.clear();
    w.ExportToExcel();
    testsupport::waitForRun(w);
    ASSERT_EQ(session().shellRequests.requests().size(), 1);
    const ReadSheet s = sheetreadback::readSheet(session().shellRequests.requests().last().url.toLocalFile());
    EXPECT_EQ(s.at("A5").value, QStringLiteral("STI 1"));
    EXPECT_EQ(s.cellsInRow(6), 0);
    EXPECT_EQ(s.at("L7").value, QStringLiteral("1180"));
    EXPECT_FALSE(s.has("A8"));
    EXPECT_EQ(s.activeCell, QStringLiteral("L7"));
}

// While the export is on the worker the window shows it and the button is off; a second start
// does nothing; the workbook opened once, the window as it was.
TEST_F(ListExportsTest, OneExportAtATimeWhileTheWindowShowsItsBusyState)
{
    const forms::ScopedBusyBarDelay atOnce(0);
    document(31, 10, "", nullptr, nullptr);
    reports::SaleReport& w = forms::child<reports::SaleReport>();
    testsupport::waitForRun(w);
    session().shellRequests.clear();
    // The click reads the list again on the worker first; the export starts when its rows are
    // shown. What the window shows once the export is under way is seen when the wait picture
    // appears, and a second start is tried there.
    struct WhileExporting : QObject {
        reports::SaleReport* w = nullptr;
        int shown = 0;
        bool buttonOff = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::ShowToParent && shown++ == 0) {
                buttonOff = !w->ExcelBttn.isEnabled();
                w->ExportToExcel();  // as a second click would
            }
            return false;
        }
    } watch;
    watch.w = &w;
    w.WaitPic.installEventFilter(&watch);
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    w.WaitPic.removeEventFilter(&watch);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(watch.buttonOff);
    QWidget* bar = w.findChild<QWidget*>(QStringLiteral("WorkerProgress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(session().shellRequests.requests().size(), 1);
    EXPECT_TRUE(w.ExcelBttn.isEnabled());
    EXPECT_TRUE(w.WaitPic.isHidden());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(msgBox().count(), 0);

    w.ExcelBttn.click();  // and afterwards a new export
    testsupport::waitForRun(w);
    EXPECT_EQ(session().shellRequests.requests().size(), 2);
}

TEST_F(ListExportsTest, AFailureIsNamedAndAWorkbookNothingOpensIsKept)
{
    document(31, 10, "", nullptr, nullptr);
    reports::SaleReport& w = forms::child<reports::SaleReport>();
    testsupport::waitForRun(w);  // the rows the window opens with

    // No folder for the workbook (the temporary folder is a file): the failure reaches the
    // window as a message; nothing opened.
    QFile blocker(temp_.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray temp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(blocker.fileName()));
    session().shellRequests.clear();
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    qputenv("TMPDIR", temp);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().icon, forms::vbExclamation);
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
    EXPECT_TRUE(w.ExcelBttn.isEnabled());
    EXPECT_TRUE(w.WaitPic.isHidden());

    // Nothing opens it: kept, and the user told where.
    msgBox().clear();
    session().shellRequests.setSucceed(false);
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    ASSERT_EQ(session().shellRequests.requests().size(), 1);
    const QString kept = session().shellRequests.requests()[0].url.toLocalFile();
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(sheetreadback::readSheet(kept).at("A5").value, QStringLiteral("STI 1"));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Export"));
    EXPECT_TRUE(msgBox().last().text.endsWith(QDir::toNativeSeparators(kept)));
    QDir(QFileInfo(kept).absolutePath()).removeRecursively();
}

} // namespace
