// The register, party summary and receipt and payment windows driven through their buttons,
// and the printed sale and purchase report, registers and summary statement laid out from the
// rows the windows' Print hands over.
#include "reports/trade/TradeRegisters.h"
#include "reports/trade/RegisterReports.h"

#include "ExportFixture.h"
#include "ReportsFixture.h"

#include "reports/layouts/SalePurchaseLayouts.h"
#include "reports/rules/LayoutHeaders.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/GridReplacements.h"
#include "support/WindowDriving.h"

#include <QAbstractItemModel>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

using reports::RegisterSide;
using testsupport::showMain;
using testsupport::waitForRun;

using reportstest::TradeDoc;
using reportstest::TradeLine;

// The texts a control printed over every page.
QStringList printed(const std::vector<report::Page>& pages, const char* control)
{
    QStringList all;
    for (const report::Page& p : pages)
        all << p.textsOf(QString::fromLatin1(control));
    return all;
}

class TradeRegistersTest : public reportstest::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {12001002LL, "Buyer One", 120, 12001});
        app::LoadAccountList(*Parent);  // the account list with the customer
        Parent->BizName = QStringLiteral("Telquist Traders");
        Parent->BizAdd = QStringLiteral("1 Mall Road");
        Parent->BizGST = QString();
        Parent->BizNTN = QStringLiteral("N.T.N.: 123");
        Parent->CurrencySymbol = QStringLiteral("Rs.");
    }

    long long add(const TradeDoc& d, std::initializer_list<TradeLine> lines = {}) { return trade(d, lines); }

    // Print on a window, the preview's pages read back; the print rows are released after it.
    template <class W>
    std::vector<report::Page> printOf(W& w)
    {
        std::vector<report::Page> pages = testsupport::PreviewedPages(w.PrintBttn);
        EXPECT_FALSE(Parent->DetailRepRst.IsOpen());
        return pages;
    }

    static QString text(const forms::DataGrid& grid, int column, int row) { return grid.column(column).textAt(row); }
};

// ---- The registers --------------------------------------------------------------------------

TEST_F(TradeRegistersTest, TheSaleRegisterShowsAReturnNegativeAndPrintsItPositiveInItsGroup)
{
    add({.type = 31, .docNo = 1, .day = 1}, {{.out = 2, .value = 500, .tax1 = 85, .incl = 585}});
    add({.type = 35, .docNo = 2, .day = 2}, {{.in = 10, .value = 1000, .tax1 = 170, .tax2 = 10, .incl = 1180}});
    showMain();
    auto& w = forms::showChild<reports::SaleReportRegister>();
    waitForRun(w);
    ASSERT_EQ(w.ReportRst.RecordCount(), 2);
    EXPECT_EQ(text(w.DetailGrid, 5, 1), QStringLiteral("(10.00)"));
    EXPECT_EQ(text(w.DetailGrid, 8, 1), QStringLiteral("(1,000.00)"));
    EXPECT_EQ(w.TEx.text(), QStringLiteral(" (500.00)"));
    EXPECT_EQ(w.TGST.text(), QStringLiteral(" (85.00)"));
    EXPECT_EQ(w.TSED.text(), QStringLiteral(" (10.00)"));
    EXPECT_EQ(w.TIn.text(), QStringLiteral(" (595.00)"));

    const std::vector<report::Page> pages = printOf(w);
    EXPECT_EQ(Parent->SaleOrPurchase, 3);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(printed(pages, "ReportLabel"),
              QStringList{"REGISTER OF SUPPLIES AND SALES    (Under Section 22(1)(a) of the Sales Tax Act, 1990)"});
    EXPECT_EQ(printed(pages, "Text5"),
              (QStringList{"SALES TAX INVOICES", "SALES INVOICES (NON SALES TAX)", "SALE RETURNS"}));
    EXPECT_EQ(printed(pages, "Text8"), (QStringList{"2.00", "10.00"}));
    EXPECT_EQ(printed(pages, "Text11"), (QStringList{"500", "1,000"}));
    EXPECT_EQ(printed(pages, "Function1"), (QStringList{"500.00", "0.00", "1,000.00"}));
    EXPECT_EQ(printed(pages, "Function5"), QStringList{"(500.00)"});
    EXPECT_EQ(printed(pages, "Label11").value(0), QStringLiteral("-- Gross Total  Rs."));
    EXPECT_EQ(printed(pages, "TLbl"), QStringList{"Net Total  Rs."});
    EXPECT_EQ(printed(pages, "CoGST"), QStringList{});  // an empty registration line prints nothing
    // The grid shows what was printed.
    EXPECT_EQ(w.ReportRst.RecordCount(), 2);

    // Excel writes the rows just listed again, the return's quantity and amounts negative.
    exporttest::ExportFolder folder;
    session().shellRequests.clear();
    w.ExcelBttn.click();
    waitForRun(w);
    const sheetreadback::ReadSheet s = exporttest::openedWorkbook(session().shellRequests);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(s.at("G5").value, QStringLiteral("2"));
    EXPECT_EQ(s.at("G6").value, QStringLiteral("-10"));
    EXPECT_EQ(s.at("J6").value, QStringLiteral("-1000"));
    EXPECT_EQ(s.at("O8").value, QStringLiteral("-595"));
}

// Excel on a register with more rows than a sheet holds (the sheet made small here) is refused
// at once, before its rows are read: the message names them and the sheet's, the grid keeps the
// rows it showed, nothing is written or opened. With room for them the same click writes them.
TEST_F(TradeRegistersTest, AnExportTooLongForASheetIsRefusedBeforeItsRowsAreRead)
{
    add({.type = 31, .docNo = 1, .day = 1}, {{.out = 2, .value = 500, .incl = 500}, {.out = 1, .value = 90, .incl = 90}});
    showMain();
    auto& w = forms::showChild<reports::SaleReportRegister>();
    waitForRun(w);
    ASSERT_EQ(w.ReportRst.RecordCount(), 2);
    add({.type = 31, .docNo = 2, .day = 2}, {{.out = 3, .value = 300, .incl = 300}});  // not on screen yet
    struct SheetRows {
        ~SheetRows() { reports::SetExportSheetRowsForTests(std::nullopt); }
    } restore;
    reports::SetExportSheetRowsForTests(8);  // three lines take nine rows with the headings and totals
    exporttest::ExportFolder folder;
    session().shellRequests.clear();
    w.ExcelBttn.click();
    waitForRun(w);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().text.toStdString(),
              "The report could not be completed.\nThe report has 3 rows: with its headings and totals that is 9 rows, "
              "more than the 8 rows a sheet holds, so it has not been exported.");
    EXPECT_EQ(msgBox().last().icon, forms::vbExclamation);
    EXPECT_EQ(w.ReportRst.RecordCount(), 2);
    EXPECT_EQ(w.TEx.text(), QStringLiteral("590.00"));
    EXPECT_TRUE(session().shellRequests.requests().isEmpty());
    EXPECT_TRUE(folder.entries().isEmpty());
    EXPECT_TRUE(w.ExcelBttn.isEnabled());
    EXPECT_TRUE(w.WaitPic.isHidden());

    reports::SetExportSheetRowsForTests(9);
    msgBox().clear();
    w.ExcelBttn.click();
    waitForRun(w);
    const sheetreadback::ReadSheet s = exporttest::openedWorkbook(session().shellRequests);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(w.ReportRst.RecordCount(), 3);
    EXPECT_EQ(s.at("J7").value, QStringLiteral("300"));
    EXPECT_EQ(s.at("J9").value, QStringLiteral("890"));
}

TEST_F(TradeRegistersTest, ThePurchaseRegisterPrintsTheVendorsInvoiceNumberUnderItsTitle)
{
    add({.type = 21, .docNo = 7, .party = 21009999LL, .d1 = "INV-9"}, {{.in = 1, .value = 100}});
    showMain();
    auto& w = forms::showChild<reports::PurchaseReportRegister>();
    waitForRun(w);
    ASSERT_EQ(w.ReportRst.RecordCount(), 1);
    EXPECT_EQ(text(w.DetailGrid, 0, 0), QStringLiteral("INV-9"));
    const std::vector<report::Page> pages = printOf(w);
    EXPECT_EQ(Parent->SaleOrPurchase, 1);
    EXPECT_EQ(printed(pages, "ReportLabel"),
              QStringList{"REGISTER OF PURCHASES    (Under Section 22(1)(a) of the Sales Tax Act, 1990)"});
    EXPECT_EQ(printed(pages, "Text6"), QStringList{"INV-9"});
    EXPECT_EQ(printed(pages, "Text1"), QStringList{});
}

// The fields of a window's view, and those its grid, drill-down, totals and export read, each
// spelt once in lower case.
template <class W>
void expectTheViewReadsWhatItsWindowTakes()
{
    auto& w = forms::showChild<W>();
    waitForRun(w);
    ASSERT_TRUE(w.ReportRst.IsOpen());
    QStringList viewFields;
    for (const QString& f : w.ReportRst.FieldNames())
        viewFields << f.toLower();
    QSet<QString> taken{QStringLiteral("tranno"), QStringLiteral("trantype")};  // the drill-down's boxes
    for (int c = 0; c < w.DetailGrid.columnCount(); ++c)
        taken << w.DetailGrid.column(c).dataField().toLower();
    for (const QString& f : w.list().totals)
        taken << f.toLower();
    ASSERT_NE(w.list().exportSheet, nullptr);
    for (const reports::SheetColumn& c : w.list().exportSheet->columns)
        taken << c.field.toLower();
    QStringList wanted(taken.begin(), taken.end());
    std::sort(wanted.begin(), wanted.end());
    std::sort(viewFields.begin(), viewFields.end());
    EXPECT_EQ(viewFields, wanted) << w.objectName().toStdString();
}

// The registers and the reports by document read no field that nothing of their window shows,
// totals, opens or exports, and each of them once.
TEST_F(TradeRegistersTest, EachListReadsOnlyWhatItsWindowShowsOpensTotalsAndExports)
{
    add({.type = 31, .docNo = 1, .day = 1}, {{.out = 2, .value = 500}});
    add({.type = 21, .docNo = 2, .day = 1, .party = 21009999LL, .d1 = "INV-9"}, {{.in = 1, .value = 100}});
    showMain();
    expectTheViewReadsWhatItsWindowTakes<reports::SaleReportRegister>();
    expectTheViewReadsWhatItsWindowTakes<reports::PurchaseReportRegister>();
    expectTheViewReadsWhatItsWindowTakes<reports::SaleReport>();
    expectTheViewReadsWhatItsWindowTakes<reports::PurchaseReport>();
}

// ---- The printed sale and purchase report -----------------------------------------------------

TEST_F(TradeRegistersTest, TheSaleReportPrintsReturnsPositiveAndSubtractsThemFromTheNetTotal)
{
    add({.type = 31, .docNo = 1, .day = 1, .amount = 2360, .tax1 = 340, .tax2 = 20});
    add({.type = 35, .docNo = 2, .day = 2, .amount = 1180, .tax1 = 170, .tax2 = 10});
    showMain();
    auto& w = forms::showChild<reports::SaleReport>();
    waitForRun(w);
    const std::vector<report::Page> pages = printOf(w);
    EXPECT_EQ(printed(pages, "ReportLabel"), QStringList{"Sale Report"});
    EXPECT_EQ(printed(pages, "ReportDate"),
              QStringList{QStringLiteral("For The Period Ended On  ") + reports::PeriodDay(QDate::currentDate())});
    EXPECT_EQ(printed(pages, "Text5"),
              (QStringList{"SALES TAX INVOICES", "SALES INVOICES (NON SALES TAX)", "SALE RETURNS"}));
    // The empty non-tax group prints its band, its captions and zero sums.
    EXPECT_EQ(printed(pages, "Doc").size(), 3);
    EXPECT_EQ(printed(pages, "Function1"), (QStringList{"2,360.00", "0.00", "1,180.00"}));
    EXPECT_EQ(printed(pages, "Function5"), (QStringList{"2,000.00", "0.00", "1,000.00"}));
    EXPECT_EQ(printed(pages, "Text12"), (QStringList{"2,360.00", "1,180.00"}));
    EXPECT_EQ(printed(pages, "Function6"), QStringList{"1,180.00"});
    EXPECT_EQ(printed(pages, "Function10"), QStringList{"1,000.00"});
    EXPECT_EQ(printed(pages, "Label4").value(0), QStringLiteral("-- Gross Total  Rs."));
    EXPECT_EQ(printed(pages, "Text1").value(0), QStringLiteral("STI 1"));
}

TEST_F(TradeRegistersTest, ThePurchaseReportPrintsTheVendorsInvoiceFirstAndTheTickedPeriod)
{
    add({.type = 22, .docNo = 1, .day = 3, .party = 21009999LL, .d1 = "V-77", .amount = 100});
    showMain();
    auto& w = forms::showChild<reports::PurchaseReport>();
    waitForRun(w);
    w.Filters.SelectionOpt[reports::PeriodBox].click();
    w.Filters.DateFrom.setValue(day(0));
    w.Filters.DateTo.setValue(day(30));
    const std::vector<report::Page> pages = printOf(w);
    EXPECT_EQ(printed(pages, "ReportLabel"), QStringList{"Purchase Report"});
    EXPECT_EQ(printed(pages, "Text10"), QStringList{"V-77"});
    EXPECT_EQ(printed(pages, "Text1"), QStringList{});
    const QString year = QString::number(day(0).year());
    EXPECT_EQ(printed(pages, "ReportDate"),
              QStringList{QStringLiteral("For The Period From  July 01, %1  To  July 31, %1").arg(year)});
}

// ---- The summaries by party -------------------------------------------------------------------

TEST_F(TradeRegistersTest, ThePartySummaryShowsCountsAndPrintsTheStatementByType)
{
    add({.type = 31, .docNo = 1, .amount = 1180, .tax1 = 170, .tax2 = 10});
    add({.type = 32, .docNo = 2, .amount = 500});
    add({.type = 35, .docNo = 3, .amount = 1180, .tax1 = 170, .tax2 = 10});
    showMain();
    auto& w = forms::showChild<reports::SaleReportParty>();
    waitForRun(w);
    ASSERT_EQ(w.ReportRst.RecordCount(), 1);
    EXPECT_EQ(text(w.DetailGrid, 2, 0), QStringLiteral("3"));
    EXPECT_EQ(w.TotInv.text(), QStringLiteral("3"));
    EXPECT_EQ(w.TotInc.text(), QStringLiteral("500.00"));
    EXPECT_EQ(w.TotEx.text(), QStringLiteral("500.00"));
    // The summary opens no document.
    emit w.DetailGrid.DblClick();
    EXPECT_TRUE(w.LTranNo.text().isEmpty());

    const std::vector<report::Page> pages = printOf(w);
    EXPECT_EQ(Parent->SaleOrPurchase, 3);
    EXPECT_EQ(printed(pages, "Label1"), QStringList{"SUMMARY STATEMENT UNDER SECTION 26(5) OF THE SALES TAX ACT, 1990"});
    EXPECT_EQ(printed(pages, "CoAdd"), QStringList{"1 Mall Road"});
    EXPECT_EQ(printed(pages, "CoGST"), QStringList{});
    EXPECT_EQ(printed(pages, "CoNTN"), QStringList{"N.T.N.: 123"});
    // One entry in each of the three groups, each counting one document.
    EXPECT_EQ(printed(pages, "Text4"), (QStringList{"Buyer One", "Buyer One", "Buyer One"}));
    EXPECT_EQ(printed(pages, "Text1"), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(printed(pages, "Function1"), (QStringList{"1,180.00", "500.00", "1,180.00"}));
    EXPECT_EQ(printed(pages, "Function6"), QStringList{"500.00"});
    EXPECT_EQ(printed(pages, "Label4").value(0), QStringLiteral("Gross Total  Rs."));

    // Excel writes the party's row and the totals boxes under it.
    exporttest::ExportFolder folder;
    msgBox().clear();
    session().shellRequests.clear();
    w.ExcelBttn.click();
    waitForRun(w);
    const sheetreadback::ReadSheet s = exporttest::openedWorkbook(session().shellRequests);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(s.at("B5").value, QStringLiteral("Buyer One"));
    EXPECT_EQ(s.at("F5").value, QStringLiteral("3"));
    EXPECT_EQ(s.at("F7").value, QStringLiteral("3"));
}

TEST_F(TradeRegistersTest, AnInvoiceAndAReturnOfOneAmountNetToZeroInTheStatement)
{
    add({.type = 31, .docNo = 1, .amount = 1180, .tax1 = 170, .tax2 = 10});
    add({.type = 35, .docNo = 2, .amount = 1180, .tax1 = 170, .tax2 = 10});
    showMain();
    auto& w = forms::showChild<reports::SaleReportParty>();
    waitForRun(w);
    EXPECT_EQ(w.TotInc.text(), QStringLiteral("0.00"));
    const std::vector<report::Page> pages = printOf(w);
    EXPECT_EQ(printed(pages, "Function6"), QStringList{"0.00"});
    EXPECT_EQ(printed(pages, "Function11"), QStringList{"0.00"});
}

// A row of the summary sums a party's documents: a run shows a screen of parties first, while
// the rest are summed, and the totals once the last is in.
TEST_F(TradeRegistersTest, ThePartySummaryShowsAScreenOfPartiesFirst)
{
    constexpr int kParties = reports::kPartySummaryFirstRows * 2 + 5;
    for (int p = 0; p < kParties; ++p) {
        const std::string name = "Vendor " + std::to_string(100 + p);
        add({.type = 21, .docNo = p + 1, .party = 21001001LL + p, .name = name.c_str(), .amount = 10});
    }
    showMain();
    const reports::ScopedFirstRowsWait atOnce(0);
    auto& w = forms::showChild<reports::PurchaseReportParty>();
    waitForRun(w);
    struct Shown {
        int rows;
        QString invoices;
    };
    testsupport::GridReplacements<Shown> replaced(w.DetailGrid, [&](int rows) { return Shown{rows, w.TotInv.text()}; });
    w.ViewBttn.click();
    waitForRun(w);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].rows, reports::kPartySummaryFirstRows);
    EXPECT_EQ(replaced[0].invoices, QString());
    EXPECT_EQ(w.ReportRst.RecordCount(), kParties);
    EXPECT_EQ(w.TotInv.text(), QString::number(kParties));
}

// ---- The receipt and payment lists ------------------------------------------------------------

TEST_F(TradeRegistersTest, TheReceiptListTotalsTheAmountReceivedAndPrintsOverACopyOfItsRows)
{
    const long long bank = add({.type = 38, .docNo = 3, .amount = 100, .received = 95});
    add({.type = 39, .docNo = 3, .party = db::Value(), .name = "", .amount = 20, .received = 20});
    showMain();
    auto& w = forms::showChild<reports::ReceiptReport>();
    waitForRun(w);
    ASSERT_EQ(w.ReportRst.RecordCount(), 2);
    EXPECT_EQ(w.TRec.text(), QStringLiteral("115.00"));
    EXPECT_FALSE(w.ExcelBttn.isVisibleTo(&w));
    EXPECT_EQ(w.DetailGrid.column(5).caption(), QStringLiteral("Amount Received"));

    // The layout is handed a copy of the rows, which it closes; the window keeps its own.
    bool handed = false;
    app::RegisterLayout(QStringLiteral("RecReport"),
                        {.show =
                             [&](const app::LayoutArgs& args) {
                                 handed = args.rows && args.rows->RecordCount() == 1;
                                 args.rows->Close();
                                 return true;
                             },
                         .query = [](const app::LayoutArgs&) { return db::Sql(); },
                         .design = QString()});
    Parent->SaleOrPurchase = 0;
    w.Filters.SelectionOpt[reports::PartyBox].click();
    testsupport::focus(w.Filters.ACodeTxt);
    QTest::keyClicks(&w.Filters.ACodeTxt, QStringLiteral("12001002"));
    QApplication::processEvents();
    ASSERT_EQ(w.Filters.Acc.text(), QStringLiteral("Buyer One"));
    w.PrintBttn.click();
    waitForRun(w);
    EXPECT_TRUE(handed);
    EXPECT_TRUE(w.ReportRst.IsOpen());
    // Print reran the list with the party ticked: the petty voucher is gone.
    EXPECT_EQ(w.ReportRst.RecordCount(), 1);
    EXPECT_EQ(w.LTranNo.text(), QString::number(bank));
    EXPECT_EQ(Parent->SaleOrPurchase, 0);
    app::UnregisterLayout(QStringLiteral("RecReport"));

    // Without its layout Print says so.
    msgBox().clear();
    w.PrintBttn.click();
    waitForRun(w);
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QString::fromLatin1(app::kNotAvailableTitle));
}


// ---- Every window of the frame: the rows as they are read ------------------------------------

// What the grid showed each time its rows were replaced: their count, the totals box and
// whether the run's buttons were on.
struct Replaced {
    int rows;
    QString total;
    bool buttonsOn;
};

// A long list on any window of the frame: the first screen of rows shows while the worker reads
// on, the totals blank and the buttons off; the later rows join the grid without replacing
// them; the totals, Print and Excel follow the last row, so that they cover the whole view.
TEST_F(TradeRegistersTest, EveryRegisterWindowShowsItsFirstRowsAtOnceAndItsTotalsAfterTheLast)
{
    constexpr int kDocuments = 450;  // the first part (200 rows) and two more
    for (int i = 0; i < kDocuments; ++i) {
        add({.type = 31, .docNo = i + 1, .day = i % 200, .amount = 10}, {{.out = 1, .value = 8, .incl = 10}});
        add({.type = 38, .docNo = i + 1, .day = i % 200, .amount = 5, .received = 5});
    }
    showMain();
    struct Case {
        const char* window;
        std::function<reports::RegisterWindow&()> show;
        std::function<QString(reports::RegisterWindow&)> total;
        double sum;
        const char* totalColumn;  // of the workbook's totals row; none without an Excel button
    };
    const Case cases[] = {
        {"SaleReport", []() -> reports::RegisterWindow& { return forms::showChild<reports::SaleReport>(); },
         [](reports::RegisterWindow& w) { return static_cast<reports::SaleReport&>(w).TIn.text(); }, 4500, "L"},
        {"SaleReportRegister",
         []() -> reports::RegisterWindow& { return forms::showChild<reports::SaleReportRegister>(); },
         [](reports::RegisterWindow& w) { return static_cast<reports::SalePurchaseRegister&>(w).TIn.text(); }, 4500,
         "O"},
        {"ReceiptReport", []() -> reports::RegisterWindow& { return forms::showChild<reports::ReceiptReport>(); },
         [](reports::RegisterWindow& w) { return static_cast<reports::ReceiptPaymentList&>(w).TRec.text(); }, 2250,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        reports::RegisterWindow& w = c.show();  // its opening run starts at once
        testsupport::GridReplacements<Replaced> replaced(
            w.DetailGrid, [&](int rows) { return Replaced{rows, c.total(w), w.ViewBttn.isEnabled()}; });
        waitForRun(w);
        ASSERT_EQ(replaced.size(), 1u);
        EXPECT_EQ(replaced[0].rows, 200);
        EXPECT_EQ(replaced[0].total, QString());
        EXPECT_FALSE(replaced[0].buttonsOn);
        EXPECT_EQ(w.DetailGrid.model()->rowCount(), kDocuments);
        EXPECT_EQ(w.ReportRst.RecordCount(), kDocuments);
        EXPECT_EQ(c.total(w), text::Format(c.sum, QString::fromLatin1(reports::kRegisterTotalAmount)));
        EXPECT_TRUE(w.ViewBttn.isEnabled());

        // Print shows its layout once every row is in.
        int printedRows = -1;
        const QString layout = w.list().layout;
        app::RegisterLayout(layout, {.show =
                                         [&](const app::LayoutArgs&) {
                                             printedRows = w.ReportRst.RecordCount();
                                             return true;
                                         },
                                     .query = [](const app::LayoutArgs&) { return db::Sql(); },
                                     .design = QString()});
        w.PrintBttn.click();
        waitForRun(w);
        EXPECT_EQ(printedRows, kDocuments);
        app::UnregisterLayout(layout);

        // Excel writes every row, and the totals of every row two rows below them.
        if (c.totalColumn) {
            exporttest::ExportFolder folder;
            session().shellRequests.clear();
            w.ExcelBttn.click();
            waitForRun(w);
            const sheetreadback::ReadSheet s = exporttest::openedWorkbook(session().shellRequests);
            EXPECT_TRUE(s.has(exporttest::cellAt(1, kDocuments + 4)));
            EXPECT_EQ(s.cellsInRow(kDocuments + 5), 0);
            EXPECT_EQ(s.at(QLatin1String(c.totalColumn) + QString::number(kDocuments + 6)).value,
                      QString::number(c.sum));
        }
        (void)w.unload();
    }
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

} // namespace
