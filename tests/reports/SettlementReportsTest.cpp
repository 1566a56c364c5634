// The settlement windows driven through their buttons and grids: the invoice list and the rows of
// the current invoice, the lines by party, their printouts and the drill-down from a settlement
// row into its document.
#include "reports/trade/SettlementReports.h"

#include "SettlementRows.h"

#include "ReportsFixture.h"

#include "reports/layouts/SettlementLayouts.h"
#include "reports/rules/LayoutHeaders.h"

#include "app/SharedLists.h"
#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "support/GridReplacements.h"
#include "support/PrintedPages.h"
#include "support/WindowDriving.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

using reports::AgingSide;
using settlementtest::Entry;
using settlementtest::kBuyerOne;
using settlementtest::kDealerParty;
using settlementtest::kMillSupplier;
using testsupport::showMain;

class SettlementReportsTest : public settlementtest::SettlementRows<reportstest::ReportsTest> {
protected:
    void SetUp() override
    {
        SettlementRows::SetUp();
        app::LoadAccountList(*Parent);  // the shared account list with the parties
        showMain();
    }
    template <class W>
    W& open()
    {
        W& w = forms::showChild<W>();
        testsupport::waitForRun(w);
        return w;
    }
    static QStringList texts(const std::vector<forms::TextBox*>& boxes)
    {
        QStringList out;
        for (const forms::TextBox* b : boxes)
            out << b->text();
        return out;
    }
    static std::vector<forms::TextBox*> upper(reports::SettlementByInvoice& w)
    {
        return {&w.InvTxt, &w.RecTxt, &w.RetTxt, &w.WHTxt, &w.FloodTxt, &w.STTxt, &w.AdvTxt, &w.DisTxt, &w.BalTxt};
    }
    static std::vector<forms::TextBox*> lower(reports::SettlementByInvoice& w)
    {
        return {&w.InvTxt2, &w.RecTxt2, &w.RetTxt2, &w.WHTxt2, &w.FloodTxt2, &w.STTxt2, &w.AdvTxt2, &w.DisTxt2};
    }
    // One field of every row.
    static QStringList column(const db::Recordset& rs, const char* field)
    {
        QStringList out;
        for (int r = 0; r < rs.RecordCount(); ++r)
            out << rs.ValueAt(r, rs.FieldIndex(QString::fromLatin1(field))).toString();
        return out;
    }
    // Displays a period with no invoice in it.
    void viewNothing(reports::SettlementReport& w)
    {
        w.Filters.SelectionOpt[reports::PeriodBox].click();
        w.Filters.DateFrom.setValue(day(100));
        w.Filters.DateTo.setValue(day(101));
        w.ViewBttn.click();
        testsupport::waitForRun(w);
    }
    // Ticks the party box with a code the picker knows.
    static void chooseParty(reports::SettlementReport& w, long long code)
    {
        if (w.Filters.SelectionOpt[reports::PartyBox].value() != forms::CheckBox::vbChecked)
            w.Filters.SelectionOpt[reports::PartyBox].click();
        w.Filters.ACodeTxt.setText(QString::number(code));
        QApplication::processEvents();
    }
};

TEST_F(SettlementReportsTest, TheLowerGridFollowsTheCurrentInvoiceAndItsTotals)
{
    add({.type = 31, .docNo = 1, .day = 1, .a = {.tr = 1000}});
    add({.type = 38, .docNo = 1, .day = 1, .day2 = 5, .a = {.pay = 941, .wh = 45, .flood = 9, .st = 5, .tot = 1000},
         .docNo2 = 7});
    add({.type = 32, .docNo = 2, .day = 2, .a = {.tr = 500}});
    add({.type = 35, .docNo = 2, .day = 2, .day2 = 3, .a = {.ret = 512.5, .tot = 512.5}, .docNo2 = 4});
    auto& w = open<reports::SaleActivityReportInvoice>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sale Activity Report - Invoice Wise"));
    EXPECT_EQ(w.MLbl.caption(), QStringLiteral("Totals ") + Parent->CurrencySymbol);
    EXPECT_EQ(w.MLbl2.caption(), w.MLbl.caption());
    ASSERT_EQ(w.SaleRealizeRptRst.RecordCount(), 2);
    EXPECT_EQ(texts(upper(w)), (QStringList{"1500.00", "941.00", "512.50", "45.00", "9.00", "5.00", "0.00", "0.00",
                                            " (12.50)"}));
    EXPECT_EQ(w.DetailGrid.column(11).textAt(1), QStringLiteral("(12.50)"));
    // The first invoice is current: its rows below, by date.
    EXPECT_EQ(column(w.SaleRealizeRptRstDetail, "TranType"), (QStringList{"31", "38"}));
    EXPECT_EQ(texts(lower(w)), (QStringList{"1000.00", "941.00", "0.00", "45.00", "9.00", "5.00", "0.00", "0.00"}));
    EXPECT_EQ(w.LTranType.text(), QStringLiteral("31"));

    ASSERT_TRUE(w.SaleRealizeRptRst.TryMoveNext());
    QApplication::processEvents();
    EXPECT_EQ(column(w.SaleRealizeRptRstDetail, "TranType"), (QStringList{"32", "35"}));
    EXPECT_EQ(w.InvTxt2.text(), QStringLiteral("500.00"));
    EXPECT_EQ(w.RetTxt2.text(), QStringLiteral("512.50"));
    // The totals above did not move the grid, nor does moving below move anything above.
    ASSERT_TRUE(w.SaleRealizeRptRstDetail.TryMoveNext());
    EXPECT_EQ(w.SaleRealizeRptRst.CurrentIndex(), 1);
    EXPECT_EQ(w.DocNoTxt.text(), QStringLiteral("2"));
}

TEST_F(SettlementReportsTest, AViewFindingNothingZeroesTheTotalsAndKeepsTheRowsBelow)
{
    add({.type = 31, .docNo = 1, .day = 1, .a = {.tr = 700}});
    add({.type = 39, .docNo = 1, .day = 1, .a = {.pay = 200, .tot = 200}, .docNo2 = 3});
    add({.type = 31, .docNo = 2, .day = 1, .party = kDealerParty, .a = {.tr = 1}});
    auto& w = open<reports::SaleActivityReportInvoice>();
    ASSERT_EQ(column(w.SaleRealizeRptRstDetail, "TranType"), (QStringList{"31", "39"}));
    viewNothing(w);
    EXPECT_EQ(w.SaleRealizeRptRst.RecordCount(), 0);
    EXPECT_EQ(texts(upper(w)), QStringList(9, QStringLiteral("0.00")));
    EXPECT_EQ(column(w.SaleRealizeRptRstDetail, "TranType"), (QStringList{"31", "39"}));
    EXPECT_EQ(w.InvTxt2.text(), QStringLiteral("700.00"));
    EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join('|').toStdString();

    // The checks come before the run: a party ticked with no account refuses with the print
    // wording on Print, and nothing runs.
    chooseParty(w, 12009999);
    w.PrintBttn.click();
    EXPECT_EQ(msgBox().texts(), QStringList{"Select a valid party to print report"});
    EXPECT_TRUE(w.PrintBttn.isEnabled());
}

TEST_F(SettlementReportsTest, ThePurchaseWindowListsBillsUnderTheVendorsNumber)
{
    add({.type = 21, .docNo = 3, .day = 1, .party = kMillSupplier, .a = {.tr = 900}, .vendorInv = "A'12"});
    add({.type = 29, .docNo = 3, .day = 1, .day2 = 8, .party = kMillSupplier, .a = {.pay = 100, .tot = 100},
         .vendorInv = "A'12", .docNo2 = 5});
    add({.type = 22, .docNo = 3, .day = 1, .party = kMillSupplier, .a = {.tr = 40}, .vendorInv = "A'12"});
    auto& w = open<reports::PurchaseActivityReportInvoice>();
    EXPECT_EQ(w.DetailGrid.column(0).caption(), QStringLiteral("   Invoice No."));
    EXPECT_EQ(w.DetailGrid.column(4).caption(), QStringLiteral("    Amt. Paid"));
    EXPECT_EQ(w.Filters.SelectionOpt[reports::PartyBox].caption(), QStringLiteral("Vendor"));
    ASSERT_EQ(w.PurchaseRealizeRptRst.RecordCount(), 2);
    EXPECT_EQ(w.DocNoTxt.text(), QStringLiteral("A'12"));
    QStringList shown;
    for (int r = 0; r < 2; ++r) {
        ASSERT_TRUE(w.PurchaseRealizeRptRst.TryMoveTo(r));
        QApplication::processEvents();
        shown << column(w.PurchaseRealizeRptRstDetail, "TranType").join(',');
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"21,29", "22"}));
    EXPECT_EQ(w.BalTxt.text(), QStringLiteral("840.00"));
}

TEST_F(SettlementReportsTest, ThePartyWindowsListEachPartyWithItsTotals)
{
    add({.type = 31, .docNo = 1, .day = 1, .a = {.tr = 1000}});
    add({.type = 38, .docNo = 1, .day = 1, .a = {.pay = 1000, .tot = 1000}, .docNo2 = 2});
    add({.type = 31, .docNo = 2, .day = 1, .party = kDealerParty, .a = {.tr = 250.5}});
    auto& sale = open<reports::SaleActivityReportParty>();
    EXPECT_EQ(sale.windowTitle(), QStringLiteral("Sale Activity Report - Customer Wise"));
    EXPECT_EQ(column(sale.SaleActivityRptRst, "AccName"), (QStringList{"Buyer One", "Dealer"}));
    EXPECT_EQ(texts({&sale.InvTxt, &sale.RecTxt, &sale.CrTxt, &sale.BalTxt}),
              (QStringList{"1250.50", "1000.00", "1000.00", "250.50"}));
    EXPECT_EQ(sale.DetailGrid.column(1).caption(), QStringLiteral("Employee"));
    EXPECT_EQ(sale.DetailGrid.column(1).textAt(0), QStringLiteral("Ann"));

    add({.type = 21, .docNo = 1, .day = 1, .party = kMillSupplier, .a = {.tr = 300}, .vendorInv = "V", .employee = ann});
    add({.type = 28, .docNo = 1, .day = 1, .day2 = 4, .party = kMillSupplier, .a = {.pay = 400, .tot = 400},
         .vendorInv = "V", .docNo2 = 6});
    auto& purchase = open<reports::PurchaseActivityReportParty>();
    EXPECT_EQ(purchase.DetailGrid.column(2).caption(), QStringLiteral("Total Purchase"));
    EXPECT_EQ(purchase.PurchaseActivityRptRst.RecordCount(), 2);
    EXPECT_EQ(purchase.BalTxt.text(), QStringLiteral(" (100.00)"));
    chooseParty(purchase, kMillSupplier);
    purchase.Filters.SelectionOpt[reports::PeriodBox].click();
    purchase.Filters.DateFrom.setValue(day(3));
    purchase.Filters.DateTo.setValue(day(9));
    purchase.ViewBttn.click();
    testsupport::waitForRun(purchase);
    EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join('|').toStdString();
    ASSERT_EQ(purchase.PurchaseActivityRptRst.RecordCount(), 1);
    EXPECT_EQ(purchase.DetailGrid.column(11).textAt(0), QStringLiteral("(400.00)"));
    EXPECT_EQ(purchase.BalTxt.text(), QStringLiteral(" (400.00)"));
}

TEST_F(SettlementReportsTest, SevenAndEightDigitTotalsShowWholeInTheirBoxes)
{
    add({.type = 31, .docNo = 1, .day = 1, .a = {.tr = 1234567.89}});
    add({.type = 38, .docNo = 1, .day = 1, .a = {.pay = 1234567.89, .tot = 1234567.89}, .docNo2 = 2});
    add({.type = 31, .docNo = 2, .day = 2, .a = {.tr = 11111111.01}});
    auto& w = open<reports::SaleActivityReportInvoice>();
    const struct {
        forms::TextBox* box;
        const char* text;
    } cases[] = {{&w.InvTxt, "12345678.90"}, {&w.RecTxt, "1234567.89"}, {&w.BalTxt, "11111111.01"},
                 {&w.InvTxt2, "1234567.89"}, {&w.RecTxt2, "1234567.89"}, {&w.WHTxt, "0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.text));
        const double advance = QFontMetricsF(c.box->font()).horizontalAdvance(c.box->text());
        EXPECT_LE(std::ceil(advance) + 1, c.box->textRect().width()) << c.box->objectName().toStdString();
    }
    // A short total keeps the panel's font.
    EXPECT_EQ(w.WHTxt.font().pointSizeF(), w.MLbl.font().pointSizeF());
}

// ---- Printouts ----------------------------------------------------------------------------------

// A long invoice list shows its first screen while the worker reads on, the totals blank, the
// buttons off and the first invoice's rows below; the later invoices join the grid without
// replacing it; the totals and the print follow the last invoice, so that they cover them all.
TEST_F(SettlementReportsTest, ALongInvoiceListShowsItsFirstScreenAtOnceAndItsTotalsAfterTheLast)
{
    constexpr int kInvoices = 450;  // the first part (200 rows) and two more
    for (int n = 1; n <= kInvoices; ++n)
        add({.type = 31, .docNo = n, .day = n % 90, .a = {.tr = 10}});
    add({.type = 38, .docNo = 90, .day = 0, .day2 = 4, .a = {.pay = 4, .tot = 4}, .docNo2 = 1});
    auto& w = forms::showChild<reports::SaleActivityReportInvoice>();  // its opening run starts at once
    struct Replaced {
        int rows;
        QString total;
        bool buttonsOn;
        QString below;
    };
    testsupport::GridReplacements<Replaced> replaced(w.DetailGrid, [&](int rows) {
        return Replaced{rows, w.InvTxt.text(), w.ViewBttn.isEnabled(),
                        column(w.SaleRealizeRptRstDetail, "TranType").join(' ')};
    });
    testsupport::waitForRun(w);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].rows, 200);
    EXPECT_EQ(replaced[0].total, QString());
    EXPECT_FALSE(replaced[0].buttonsOn);
    EXPECT_EQ(replaced[0].below, QStringLiteral("31 38"));  // invoice 90, the first of day 0
    EXPECT_EQ(w.DetailGrid.model()->rowCount(), kInvoices);
    EXPECT_EQ(w.SaleRealizeRptRst.RecordCount(), kInvoices);
    EXPECT_EQ(texts(upper(w)).mid(0, 2), (QStringList{"4500.00", "4.00"}));
    EXPECT_EQ(w.BalTxt.text(), QStringLiteral("4496.00"));
    EXPECT_TRUE(w.ViewBttn.isEnabled());

    // The print shows every invoice.
    EXPECT_EQ(testsupport::PrintedTexts(testsupport::PreviewedPages(w.PrintBttn), "Text1").size(), kInvoices);
}

// The lines by party show their first screen of parties while the worker sums the rest.
TEST_F(SettlementReportsTest, TheLinesByPartyShowTheirFirstPartiesAtOnceAndTheirTotalsAfterTheLast)
{
    for (int n = 0; n < 25; ++n) {
        const long long code = 12003001 + n;
        testrows::Insert(database(), "AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"},
                         {code, QStringLiteral("Party %1").arg(n, 2, 10, QLatin1Char('0')), 120, 12003});
        add({.type = 31, .docNo = n + 1, .day = 1, .party = code, .a = {.tr = 10}});
    }
    auto& w = forms::showChild<reports::SaleActivityReportParty>();  // its opening run starts at once
    testsupport::GridReplacements<std::pair<int, QString>> replaced(
        w.DetailGrid, [&](int rows) { return std::pair<int, QString>{rows, w.InvTxt.text()}; });
    testsupport::waitForRun(w);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0], (std::pair<int, QString>{reports::kSettlementFirstParties, QString()}));
    EXPECT_EQ(w.SaleActivityRptRst.RecordCount(), 25);
    EXPECT_EQ(column(w.SaleActivityRptRst, "AccName").last(), QStringLiteral("Party 24"));
    EXPECT_EQ(w.InvTxt.text(), QStringLiteral("250.00"));
}

TEST_F(SettlementReportsTest, PrintShowsTheRowsOnScreenUnderThePrintingDay)
{
    for (int n = 1; n <= 60; ++n)
        add({.type = 31, .docNo = n, .day = 1, .a = {.tr = 10}});
    add({.type = 38, .docNo = 60, .day = 1, .a = {.pay = 1244.5, .tot = 1244.5}, .docNo2 = 1});
    auto& w = open<reports::SaleActivityReportInvoice>();
    // A period that ends on another day than today's.
    w.Filters.SelectionOpt[reports::PeriodBox].click();
    w.Filters.DateFrom.setValue(day(0));
    w.Filters.DateTo.setValue(day(2));
    forms::ModalScript modal;
    std::vector<report::Page> pages;
    modal.next<report::Preview>([&](report::Preview& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Sale Activity Report - Invoice Wise"));
        for (int i = 0; i < p.pageCount(); ++i) {
            p.showPage(i);
            pages.push_back(p.page());
        }
    });
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    ASSERT_EQ(modal.shown().size(), 1);
    ASSERT_GE(pages.size(), 2u);
    const QString period = QStringLiteral("For The Period Ended On  ") + reports::PeriodDay(QDate::currentDate());
    EXPECT_EQ(testsupport::PrintedText(pages[0], "ReportDate"), period.toStdString());
    EXPECT_EQ(testsupport::PrintedText(pages[0], "TLbl"), "");
    for (const report::Page& p : pages) {
        EXPECT_FALSE(p.itemsOf(QStringLiteral("Shape3")).empty()) << p.number;
        EXPECT_EQ(testsupport::PrintedText(p, "Label12"),
                  QStringLiteral("Page  %1  of  %2").arg(p.number).arg(pages.size()).toStdString());
    }
    EXPECT_EQ(testsupport::PrintedTexts(pages, "Text1").size(), 60);
    EXPECT_EQ(testsupport::PrintedTexts(pages, "Function6"), QStringList{"(644.50)"});
    EXPECT_EQ(testsupport::PrintedTexts(pages, "TLbl"), QStringList{QStringLiteral("Totals  ") + Parent->CurrencySymbol});
    EXPECT_EQ(testsupport::PrintedTexts(pages, "Text12").last(), QStringLiteral("(1,234.50)"));
    EXPECT_TRUE(w.SaleRealizeRptRst.IsOpen());  // the layout leaves the rows to the window
}

TEST_F(SettlementReportsTest, AnEmptyResultPrintsItsHeadingsAndSumsOfNought)
{
    for (const bool invoices : {true, false}) {
        for (const AgingSide side : {AgingSide::Receivables, AgingSide::Payables}) {
            const QString name = reports::SettlementLayout::NameOf(invoices, side);
            SCOPED_TRACE(name.toStdString());
            report::Layout layout;
            if (invoices) {
                auto& w = side == AgingSide::Receivables
                              ? static_cast<reports::SettlementByInvoice&>(open<reports::SaleActivityReportInvoice>())
                              : open<reports::PurchaseActivityReportInvoice>();
                layout = reports::SettlementLayout::Open(w);
            } else {
                auto& w = side == AgingSide::Receivables
                              ? static_cast<reports::SettlementByParty&>(open<reports::SaleActivityReportParty>())
                              : open<reports::PurchaseActivityReportParty>();
                layout = reports::SettlementLayout::Open(w);
            }
            EXPECT_EQ(layout.orientation(), report::Orientation::Landscape);
            EXPECT_EQ(layout.reportWidth(), invoices ? 14550 : 14688);
            const std::vector<report::Page> pages = layout.pages();
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(testsupport::PrintedText(pages[0], "Label8"), "Invoice Amt");
            EXPECT_EQ(testsupport::PrintedText(pages[0], "Label6"),
                      side == AgingSide::Receivables ? "Amt Received" : "Amt Paid");
            EXPECT_EQ(testsupport::PrintedText(pages[0], "Function5"), "0.00");
            EXPECT_EQ(testsupport::PrintedText(pages[0], "Function6"), "0.00");
            EXPECT_EQ(testsupport::PrintedTexts(pages, "Text9").size(), 0);
        }
    }
}

// ---- Drill-down from the settlement rows --------------------------------------------------------

class SettlementDrillTest : public SettlementReportsTest {
protected:
    static constexpr int kTypes[] = {21, 22, 25, 28, 29, 31, 32, 35, 38, 39, 41};
    void SetUp() override
    {
        SettlementReportsTest::SetUp();
        for (const int type : kTypes)
            app::RegisterDocumentOpener(type, [this, type](std::int32_t tranNo) {
                opened.append({type, tranNo});
                return true;
            });
        app::RegisterOpener(QStringLiteral("OpeningBalancesAcc"), [this] { ++openingBalancesShown; });
    }
    void TearDown() override
    {
        for (const int type : kTypes)
            app::UnregisterDocumentOpener(type);
        app::UnregisterWindow(QStringLiteral("OpeningBalancesAcc"));
        SettlementReportsTest::TearDown();
    }
    // Double-clicks every row below each invoice in turn: the types that opened, in order.
    QList<int> drillEveryRow(reports::SettlementByInvoice& w)
    {
        QList<int> types;
        for (int r = 0; r < w.RealizeRptRst.RecordCount(); ++r) {
            (void)w.RealizeRptRst.TryMoveTo(r);
            QApplication::processEvents();
            for (int d = 0; d < w.RealizeRptRstDetail.RecordCount(); ++d) {
                (void)w.RealizeRptRstDetail.TryMoveTo(d);
                opened.clear();
                openingBalancesShown = 0;
                emit w.DetailGrid2.DblClick();
                if (openingBalancesShown)
                    types << 11;
                for (const auto& [type, tranNo] : opened) {
                    EXPECT_EQ(QString::number(tranNo), w.LTranNo.text());
                    types << type;
                }
            }
        }
        return types;
    }

    QList<QPair<int, std::int32_t>> opened;
    int openingBalancesShown = 0;
};

TEST_F(SettlementDrillTest, EachSettlementRowOpensTheDocumentThatWroteIt)
{
    add({.type = 11, .docNo = 1, .day = 0, .a = {.tr = 50}});
    add({.type = 31, .docNo = 2, .day = 1, .a = {.tr = 900}});
    add({.type = 35, .docNo = 2, .day = 1, .day2 = 2, .a = {.ret = 100, .tot = 100}, .docNo2 = 1});
    add({.type = 38, .docNo = 2, .day = 1, .day2 = 3, .a = {.pay = 100, .tot = 100}, .docNo2 = 2});
    add({.type = 39, .docNo = 2, .day = 1, .day2 = 4, .a = {.pay = 100, .tot = 100}, .docNo2 = 3});
    add({.type = 41, .docNo = 2, .day = 1, .day2 = 5, .a = {.disc = 5, .tot = 5}, .docNo2 = 4, .docType = 31});
    add({.type = 32, .docNo = 3, .day = 2, .a = {.tr = 80}});
    add({.type = 21, .docNo = 1, .day = 1, .party = kMillSupplier, .a = {.tr = 600}, .vendorInv = "P1"});
    add({.type = 25, .docNo = 1, .day = 1, .day2 = 2, .party = kMillSupplier, .a = {.ret = 60, .tot = 60},
         .vendorInv = "P1", .docNo2 = 1});
    add({.type = 28, .docNo = 1, .day = 1, .day2 = 3, .party = kMillSupplier, .a = {.pay = 60, .tot = 60},
         .vendorInv = "P1", .docNo2 = 2});
    add({.type = 29, .docNo = 1, .day = 1, .day2 = 4, .party = kMillSupplier, .a = {.pay = 60, .tot = 60},
         .vendorInv = "P1", .docNo2 = 3});
    add({.type = 22, .docNo = 2, .day = 2, .party = kMillSupplier, .a = {.tr = 70}, .vendorInv = "P2"});

    auto& sale = open<reports::SaleActivityReportInvoice>();
    EXPECT_EQ(drillEveryRow(sale), (QList<int>{11, 31, 35, 38, 39, 41, 32}));
    auto& purchase = open<reports::PurchaseActivityReportInvoice>();
    EXPECT_EQ(drillEveryRow(purchase), (QList<int>{21, 25, 28, 29, 22}));
    EXPECT_TRUE(msgBox().empty()) << msgBox().texts().join('|').toStdString();

    // The upper grid opens nothing.
    opened.clear();
    emit sale.DetailGrid.DblClick();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(openingBalancesShown, 0);
}

TEST_F(SettlementDrillTest, AfterAViewFindingNothingTheRowsBelowStillOpenTheirDocuments)
{
    add({.type = 31, .docNo = 1, .day = 1, .a = {.tr = 700}});
    const long long receipt = add({.type = 39, .docNo = 1, .day = 1, .day2 = 2, .a = {.pay = 200, .tot = 200},
                                   .docNo2 = 3});
    auto& w = open<reports::SaleActivityReportInvoice>();
    viewNothing(w);
    ASSERT_EQ(w.SaleRealizeRptRst.RecordCount(), 0);
    ASSERT_TRUE(w.SaleRealizeRptRstDetail.TryMoveTo(1));
    emit w.DetailGrid2.DblClick();
    EXPECT_EQ(opened, (QList<QPair<int, std::int32_t>>{{39, static_cast<std::int32_t>(receipt)}}));
}

TEST(SettlementDrillMapTest, TwelveTypesUnderTheirRights)
{
    const struct {
        int type;
        int right;
        const char* window;
    } cases[] = {{11, 14, "OpeningBalancesAcc"}, {21, 58, "PurchaseBills"}, {22, 59, "PurchaseBillsSimple"},
                 {25, 62, "PurchaseReturns"},    {28, 66, "BankPayments"},  {29, 70, "CashPayments"},
                 {31, 96, "SaleInvoices"},       {32, 97, "SaleInvoicesSimple"}, {35, 100, "SaleReturns"},
                 {38, 104, "BankReceipts"},      {39, 108, "CashReceipts"}, {41, 124, "GeneralJournal"}};
    const QList<reports::DrillEntry> map = reports::SettlementDrillMap();
    ASSERT_EQ(map.size(), 12);
    for (const auto& c : cases) {
        const auto entry = reports::FindDrillEntry(map, QString::number(c.type));
        ASSERT_TRUE(entry) << c.type;
        EXPECT_EQ(entry->right, c.right) << c.type;
        EXPECT_EQ(entry->window, QString::fromLatin1(c.window)) << c.type;
    }
    for (const char* other : {"20", "30", "42", "43", "45", "47", "94", "98", "99"})
        EXPECT_FALSE(reports::FindDrillEntry(map, QString::fromLatin1(other))) << other;
}

class SettlementDrillOperatorTest : public SettlementDrillTest {
protected:
    int sessionUser() const override { return 3; }
};

TEST_F(SettlementDrillOperatorTest, ADeniedRightOpensNothing)
{
    add({.type = 11, .docNo = 1, .day = 0, .a = {.tr = 50}});
    add({.type = 31, .docNo = 2, .day = 1, .a = {.tr = 900}});
    add({.type = 38, .docNo = 2, .day = 1, .day2 = 3, .a = {.pay = 100, .tot = 100}, .docNo2 = 2});
    session().denyRight(14);
    session().denyRight(104);
    auto& w = open<reports::SaleActivityReportInvoice>();
    EXPECT_EQ(drillEveryRow(w), QList<int>{31});
    EXPECT_EQ(msgBox().titles(), (QStringList{"Not Allowed", "Not Allowed"}));
}

TEST_F(SettlementDrillOperatorTest, ARightWithoutItsRowRefuses)
{
    add({.type = 31, .docNo = 2, .day = 1, .a = {.tr = 900}});
    add({.type = 38, .docNo = 2, .day = 1, .day2 = 3, .a = {.pay = 100, .tot = 100}, .docNo2 = 2});
    session().execute(db::Sql("DELETE FROM userrights WHERE rightid = ?", {104}));
    auto& w = open<reports::SaleActivityReportInvoice>();
    EXPECT_EQ(drillEveryRow(w), QList<int>{31});
    EXPECT_EQ(msgBox().texts(), QStringList{"You do not have access to Bank Receipts"});
    EXPECT_EQ(msgBox().titles(), QStringList{"Not Allowed"});
}

} // namespace
