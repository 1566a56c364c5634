// The item sales and purchases summaries as a user drives them: the window opens on the year,
// the category boxes and lists, the checks of each button, the export hand-over, and the print
// grouped by category and sub category with its preview releasing the print rows.
#include "ExportFixture.h"
#include "ItemReportRows.h"
#include "ReportsFixture.h"

#include "reports/layouts/AnalysisLayouts.h"
#include "reports/trade/ItemReports.h"

#include "support/GridReplacements.h"
#include "support/PrintedPages.h"
#include "support/WindowDriving.h"

#include "platform/forms/Form.h"
#include "platform/report/Preview.h"

namespace {

constexpr long long kItemsCustomer = 12001002;
constexpr long long kItemsVendor = 21001003;

class ItemReportsTest : public reportstest::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        reportstest::InsertItemCatalogue(database(),
                                         {{"A1", "C1", "C1-01"}, {"A2", "C1", "C1-02"}, {"SV1", "Service", "Service01"}});
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {kItemsCustomer, "Customer Two", 120, 12001});
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {kItemsVendor, "Vendor Three", 210, 21001});
        Parent->AccTimer_Timer();
        line(31, 1, kItemsCustomer, "A1", 100, 10);
        line(32, 2, kItemsCustomer, "A1", 1, 20);
        line(31, 3, kItemsCustomer, "A2", 2, 30);
        line(35, 4, kItemsCustomer, "A2", 3, 30);  // more returned than sold
        line(31, 5, kItemsCustomer, "SV1", 1, 100);
        line(21, 6, kItemsVendor, "A2", 4, 6);
    }
    void line(int type, int d, long long party, const char* item, double quantity, double rate)
    {
        reportstest::InsertItemLine(database(), day(d), type, d, party, item, quantity, rate);
    }
    template <class W>
    W& open()
    {
        W& w = forms::showChild<W>();
        testsupport::waitForRun(w);
        return w;
    }
    static QStringList codes(const db::Recordset& rs)
    {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out << rs.ValueAt(r, rs.FieldIndex(QStringLiteral("ItemCode"))).toString();
        return out;
    }
    static void click(forms::CheckBox& box) { box.click(); }
};

// A catalogue longer than a screen: the window shows its first items while the worker reads on,
// the total blank and the buttons off; the later items join them; the total follows the last.
TEST_F(ItemReportsTest, AWindowShowsItsFirstItemsAtOnceAndItsTotalAfterTheLast)
{
    for (int i = 0; i < 60; ++i) {
        const QString code = QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0'));
        testrows::Insert(database(), "StockLevel3", {"ItemCode", "ItemName", "CatID", "SubCatID", "Unit"},
                         {code, code, "C1", "C1-01", "Pcs"});
        line(31, 10 + i % 20, kItemsCustomer, code.toLatin1().constData(), 1, 10);
    }
    session().execute(db::Sql("UPDATE Transactions SET InvLedger = No"));
    auto& w = forms::showChild<reports::SaleReportItem>();  // its opening run starts at once
    struct Replaced {
        int rows;
        QString total;
        bool buttonsOn;
    };
    testsupport::GridReplacements<Replaced> replaced(
        w.DetailGrid, [&](int rows) { return Replaced{rows, w.Tot.text(), w.ViewBttn.isEnabled()}; });
    testsupport::waitForRun(w);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].rows, reports::kItemReportFirstItems);  // A1, A2 and B00 to B37
    EXPECT_EQ(replaced[0].total, QString());
    EXPECT_FALSE(replaced[0].buttonsOn);
    EXPECT_EQ(w.ViewRst.RecordCount(), 63);
    EXPECT_EQ(w.DetailGrid.model()->rowCount(), 63);
    EXPECT_EQ(w.Tot.text(), QStringLiteral("1,690.00"));
    EXPECT_TRUE(w.ViewBttn.isEnabled());
}

TEST_F(ItemReportsTest, TheSaleWindowOpensOnTheYearAndChecksItsCategoryBoxes)
{
    reports::SaleReportItem& w = open<reports::SaleReportItem>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Item Sale Summary"));
    // Services are in the view and its total; A2's returns exceed its sales.
    EXPECT_EQ(codes(w.ViewRst), (QStringList{"A1", "A2", "SV1"}));
    EXPECT_EQ(w.Tot.text(), QStringLiteral("1,090.00"));
    EXPECT_EQ(w.DetailGrid.displayText(1, 4), QStringLiteral("(30.00)"));
    reports::RegisterFilterPanel& f = w.Filters;
    EXPECT_FALSE(f.Cat.isEnabled());
    EXPECT_TRUE(f.SelectionOpt[9].isEnabled());
    EXPECT_EQ(f.SelectionOpt[8].caption(), QStringLiteral("Item Category"));

    // "Sub Category" ticked before a category is chosen: its list is empty.
    click(f.SelectionOpt[9]);
    EXPECT_EQ(f.SubCat.listCount(), 0);
    w.ViewBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Invalid Category"));
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid sub item category to view report"));
    w.PrintBttn.click();
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid sub item category to print report"));

    // A category lists its sub categories; changing it empties the sub category chosen.
    click(f.SelectionOpt[8]);
    w.ViewBttn.click();
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid item category to view report"));
    f.Cat.setText(QStringLiteral("Goods"));
    EXPECT_EQ(f.SubCat.listCount(), 2);
    f.SubCat.setText(QStringLiteral("Large"));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 3);
    EXPECT_EQ(codes(w.ViewRst), QStringList{"A2"});
    EXPECT_EQ(w.Tot.text(), QStringLiteral(" (30.00)"));
    f.Cat.setText(QStringLiteral("Empty"));
    EXPECT_TRUE(f.SubCat.text().isEmpty());
    EXPECT_EQ(f.SubCat.listCount(), 1);

    // Unticking "Item Category" unticks and disables "Sub Category".
    click(f.SelectionOpt[8]);
    EXPECT_FALSE(f.ticked(9));
    EXPECT_FALSE(f.SelectionOpt[9].isEnabled());
    EXPECT_FALSE(f.SubCat.isEnabled());
}

TEST_F(ItemReportsTest, ExcelSkipsTheCategoryChecksAndHandsTheViewOver)
{
    reports::SaleReportItem& w = open<reports::SaleReportItem>();
    const auto registered = reports::ItemReportExport();
    int exported = 0;
    int rowsExported = -1;
    reports::ItemReportExport() = [&](reports::ItemReport& r) {
        ++exported;
        rowsExported = r.ViewRst.RecordCount();
    };
    // A ticked category without an entry is not refused: it selects nothing.
    click(w.Filters.SelectionOpt[8]);
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(exported, 1);
    EXPECT_EQ(rowsExported, 0);
    EXPECT_EQ(w.Tot.text(), QStringLiteral("0.00"));
    EXPECT_TRUE(w.WaitPic.isHidden());
    // The party is checked: a code that names no account.
    click(w.Filters.SelectionOpt[0]);
    w.Filters.ACodeTxt.setText(QStringLiteral("12009999"));
    w.ExcelBttn.click();
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid party to view report"));
    EXPECT_EQ(exported, 1);
    reports::ItemReportExport() = {};

    // Without the export, the user is told.
    click(w.Filters.SelectionOpt[0]);
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Not Available"));

    // The registered export writes the view just listed, an item a row.
    reports::ItemReportExport() = registered;
    ASSERT_TRUE(registered);
    click(w.Filters.SelectionOpt[8]);
    exporttest::ExportFolder folder;
    msgBox().clear();
    session().shellRequests.clear();
    w.ExcelBttn.click();
    testsupport::waitForRun(w);
    const sheetreadback::ReadSheet s = exporttest::openedWorkbook(session().shellRequests);
    EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(s.at("A1").value, QStringLiteral("ITEM SALE REPORT"));
    EXPECT_EQ(s.at("A5").value, QStringLiteral("A1"));
    EXPECT_EQ(s.at("A7").value, QStringLiteral("SV1"));
}

TEST_F(ItemReportsTest, ThePurchaseWindowChecksItsPartyBoxesOnly)
{
    reports::PurchaseReportItem& w = open<reports::PurchaseReportItem>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Item Purchase Summary"));
    EXPECT_EQ(codes(w.ViewRst), QStringList{"A2"});
    for (int box : {4, 5, 6, 7})
        EXPECT_TRUE(w.Filters.SelectionOpt[size_t(box)].isHidden()) << box;
    EXPECT_EQ(w.Filters.TypeOption[1].caption(), QStringLiteral("Sales Tax"));
    // The category boxes are not checked: with no entry chosen nothing is selected.
    click(w.Filters.SelectionOpt[9]);
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_TRUE(msgBox().empty());
    EXPECT_EQ(w.ViewRst.RecordCount(), 0);
    click(w.Filters.SelectionOpt[9]);
    click(w.Filters.SelectionOpt[2]);
    w.PrintBttn.click();
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Invalid Vendor Type"));
    EXPECT_EQ(msgBox().last().text, QStringLiteral("Select a valid vendor type to view report"));
    w.Filters.SubList.setText(QStringLiteral("Trade Creditors"));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(codes(w.ViewRst), QStringList{"A2"});
    EXPECT_EQ(w.Tot.text(), QStringLiteral("24.00"));
}

TEST_F(ItemReportsTest, PrintGroupsTheItemsAndReleasesItsRowsWhenThePreviewCloses)
{
    reports::SaleReportItem& w = open<reports::SaleReportItem>();
    reports::RegisterFilterPanel& f = w.Filters;
    click(f.SelectionOpt[8]);
    f.Cat.setText(QStringLiteral("Goods"));
    std::vector<report::Page> pages;
    QString caption;
    forms::ModalScript modal;
    modal.next<report::Preview>([&](report::Preview& p) {
        caption = p.windowTitle();
        for (int i = 0; i < p.pageCount(); ++i) {
            p.showPage(i);
            pages.push_back(p.page());
        }
    });
    Parent->SaleOrPurchase = 0;
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    EXPECT_TRUE(modal.failures().isEmpty()) << modal.failures().join('|').toStdString();
    EXPECT_EQ(modal.shown(), QStringList{"SalePurchItems"});
    EXPECT_EQ(Parent->SaleOrPurchase, 3);
    EXPECT_FALSE(Parent->DetailRepRst.IsOpen());
    EXPECT_EQ(caption, QStringLiteral("Sale Report"));
    // The grid shows the printed selection.
    EXPECT_EQ(codes(w.ViewRst), (QStringList{"A1", "A2"}));
    ASSERT_FALSE(pages.empty());
    const QString symbol = Parent->CurrencySymbol;
    EXPECT_EQ(testsupport::PrintedText(pages[0], "ReportLabel"), "Sale Report - Item Details");
    // One category, two sub-category headings, two caption-less sub-totals, one gross total.
    EXPECT_EQ(testsupport::PrintedTexts(pages, "Text1"), QStringList{"C1"});
    EXPECT_EQ(testsupport::PrintedTexts(pages, "Text3"), (QStringList{"C1-01", "C1-02"}));
    EXPECT_EQ(testsupport::PrintedTexts(pages, "Label2"), (QStringList{"Amount " + symbol, "Amount " + symbol}));
    EXPECT_EQ(testsupport::PrintedTexts(pages, "Function2"), (QStringList{"1,020.00", "(30.00)"}));
    EXPECT_EQ(testsupport::PrintedTexts(pages, "Label8"), QStringList{"Gross Total  " + symbol});
    EXPECT_EQ(testsupport::PrintedTexts(pages, "Function4"), QStringList{"990.00"});
    // The grand total: its caption and the amount only.
    QStringList grand;
    for (const report::PageItem* it : pages.back().texts())
        if (it->section == QStringLiteral("Section5"))
            grand << it->text;
    EXPECT_EQ(grand, (QStringList{"Grand Total  " + symbol, "990.00"}));
    EXPECT_EQ(QString::fromStdString(testsupport::PrintedText(pages.back(), "PrintByLbl")),
              QStringLiteral("Printed By: ") + Parent->UName);
}

TEST_F(ItemReportsTest, ThePrintLayoutTakesItsPeriodAndKnowsNoOtherMode)
{
    reports::PurchaseReportItem& w = open<reports::PurchaseReportItem>();
    click(w.Filters.SelectionOpt[3]);
    w.Filters.DateFrom.setValue(QDate(2024, 3, 1));
    w.Filters.DateTo.setValue(QDate(2024, 3, 31));
    const QDate today(2024, 4, 2);
    const report::Layout purchases = reports::SalePurchItems::Open(1, &w, today);
    EXPECT_EQ(purchases.caption(), QStringLiteral("Purchase Report"));
    const std::vector<report::Page> pages = purchases.pages();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(testsupport::PrintedText(pages[0], "ReportLabel"), "Purchase Report - Item Details");
    EXPECT_EQ(testsupport::PrintedText(pages[0], "ReportDate"), "For The Period From  March 01, 2024  To  March 31, 2024");
    click(w.Filters.SelectionOpt[3]);
    EXPECT_EQ(testsupport::PrintedText(reports::SalePurchItems::Open(1, &w, today).pages()[0], "ReportDate"),
              "For The Period Ended On  April 02, 2024");
    const report::Layout other = reports::SalePurchItems::Open(4, &w, today);
    EXPECT_EQ(other.caption(), QStringLiteral("Sale Report"));
    EXPECT_EQ(testsupport::PrintedText(other.pages()[0], "ReportLabel"), "Report");
    EXPECT_EQ(testsupport::PrintedText(other.pages()[0], "ReportDate"), "");

    // Shown with the print rows already closed, the layout shows an empty report and closes
    // nothing more.
    Parent->DetailRepRst.Close();
    Parent->SaleOrPurchase = 1;
    forms::ModalScript modal;
    modal.next<report::Preview>([](report::Preview&) {});
    EXPECT_TRUE(app::ShowLayout(QStringLiteral("SalePurchItems")));
    EXPECT_EQ(modal.shown(), QStringList{"SalePurchItems"});
    EXPECT_FALSE(Parent->DetailRepRst.IsOpen());
}

} // namespace
