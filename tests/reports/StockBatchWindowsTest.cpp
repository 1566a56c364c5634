// The batch printing of stock ledgers, the item-wise profit and the order tracking windows,
// driven as a user drives them, with their layouts.
#include "PrintedBalances.h"
#include "ReportsFixture.h"

#include "reports/stock/InventoryLedgerWindow.h"
#include "reports/rules/ItemReportRules.h"
#include "reports/trade/ItemSaleProfit.h"
#include "reports/trade/OrdersTracking.h"
#include "reports/stock/PrintBins.h"

#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "platform/report/Preview.h"
#include "platform/text/Text.h"
#include "support/GridReplacements.h"
#include "support/Rows.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTest>

#include <functional>

namespace {

using reports::ItemSaleProfit;
using reports::PrintBins;
using reports::SaleOrdersTracking;
using reportstest::DocFlags;

class StockBatchWindows : public reportstest::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        testrows::Insert(database(), "StockLevel1", {"CatID", "CatName"}, {"C1", "Hardware"});
        testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-01", "Tools", "C1"});
        testrows::Insert(database(), "StockLevel2", {"SubCatID", "SubCatName", "CatID"}, {"C1-02", "Paint", "C1"});
        for (const char* code : {"A", "B"})
            testrows::InsertItem(database(), code, 15.0);
        testrows::InsertItem(database(), "S", 0, false, "Service");
        Parent->InvTimer.setEnabled(true);
        Parent->InvTimer_Timer();
    }
    // A document of the type with one stock line at the main store; returns its TranNo.
    long long line(int d, int type, const char* item, db::Value in, db::Value out, db::Value value = {},
                   DocFlags f = {})
    {
        f.type = type;
        const long long t = doc(day(d), {}, f);
        testrows::Insert(database(), "StockFlow",
                         {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "StockOut", "ItemValue", "LocationID"},
                         {t, 1, item, item, in, out, value, 1});
        return t;
    }
    // Shows PrintBins modally with `steps` run in it once the running quantities are stored.
    void withPrintBins(const std::function<void(PrintBins&)>& steps, forms::ModalScript& modal)
    {
        modal.next<PrintBins>([&](PrintBins& w) {
            EXPECT_TRUE(w.WaitLbl.isVisibleTo(&w));
            EXPECT_FALSE(w.LFrame.isVisibleTo(&w));
            forms::advanceTimers(200);
            testsupport::waitForRun(w);
            QApplication::processEvents();
            steps(w);
        });
        ASSERT_TRUE(app::FindWindowOpener(QStringLiteral("PrintBins")));
        app::FindWindowOpener(QStringLiteral("PrintBins"))();
    }
    // The pages of the next preview, read while it shows.
    static void readPreview(forms::ModalScript& modal, std::vector<report::Page>& pages)
    {
        modal.next<report::Preview>([&](report::Preview& p) {
            for (int i = 0; i < p.pageCount(); ++i) {
                p.showPage(i);
                pages.push_back(p.page());
            }
        });
    }
    static QStringList printed(const std::vector<report::Page>& pages, const char* control)
    {
        QStringList out;
        for (const report::Page& p : pages)
            out << p.textsOf(QString::fromLatin1(control));
        return out;
    }
    static int rowsOf(forms::DataGrid& grid) { return grid.dataSource() ? grid.dataSource()->RecordCount() : 0; }
    static QStringList column(forms::DataGrid& grid, int col)
    {
        QStringList out;
        for (int r = 0; r < rowsOf(grid); ++r)
            out << grid.displayText(r, col);
        return out;
    }
};

// ---- PrintBins ------------------------------------------------------------------------------------

TEST_F(StockBatchWindows, PrintBinsStoresTheQuantitiesThenPrintsEveryItemOnItsPage)
{
    line(1, 45, "A", 10.0, {});
    line(2, 31, "A", {}, 12.0);
    line(3, 45, "S", 1.0, {});
    forms::ModalScript modal;
    std::vector<report::Page> year, period;
    withPrintBins(
        [&](PrintBins& w) {
            EXPECT_TRUE(w.LFrame.isVisibleTo(&w));
            EXPECT_FALSE(w.WaitLbl.isVisibleTo(&w));
            EXPECT_EQ(testrows::Scalar(database(), db::Sql("SELECT min(Balance) FROM StockFlow WHERE ItemCode = 'A'"))
                          .toDouble(),
                      -2);
            w.NewPageOpt.setValue(forms::CheckBox::vbChecked);
            readPreview(modal, year);
            w.PrintBttn.click();
            testsupport::waitForRun(w);
            EXPECT_FALSE(w.MultiBinQry.IsOpen());
            w.NewPageOpt.setValue(forms::CheckBox::vbUnchecked);
            w.PeriodOpt.setValue(forms::CheckBox::vbChecked);
            w.LedgerDt[0].setValue(day(5));
            w.LedgerDt[1].setValue(day(9));
            readPreview(modal, period);
            w.PrintBttn.click();
            testsupport::waitForRun(w);
        },
        modal);
    EXPECT_EQ(modal.failures(), QStringList{});
    // The year: a page per item, services never, no opening line, the running quantity in
    // parentheses below zero and the item without lines closing at 0.
    ASSERT_EQ(year.size(), 2u);
    EXPECT_EQ(printed(year, "Text8"), (QStringList{"A   Item A", "B   Item B"}));
    EXPECT_EQ(printed(year, "Fbalance"), (QStringList{"10.00", "(2.00)"}));
    EXPECT_EQ(printed(year, "ClBal"), (QStringList{"(2.00)", "0.00"}));
    EXPECT_EQ(printed(year, "BBF1"), QStringList{});
    EXPECT_EQ(printed(year, "DateLbl").value(0),
              QStringLiteral("Ledger For The Period Ended On  ") +
                  text::Format(QDate::currentDate(), QStringLiteral("mmmm dd, yyyy")));
    EXPECT_EQ(printed(year, "PrintByLbl").value(0), QStringLiteral("Printed By: ") + Parent->UName);
    // A period without lines: the opening brought forward and an equal closing.
    EXPECT_EQ(printed(period, "BBF2"), (QStringList{"(2.00)", "0.00"}));
    EXPECT_EQ(printed(period, "ClBal"), (QStringList{"(2.00)", "0.00"}));
    EXPECT_EQ(printed(period, "Fbalance"), QStringList{});
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(StockBatchWindows, PrintBinsPrintsTheQuantitiesOfADocumentAnotherProgramSavedSinceItOpened)
{
    line(1, 45, "A", 10.0, {});
    line(3, 31, "A", {}, 4.0);
    line(2, 45, "B", 5.0, {});
    forms::ModalScript modal;
    reportstest::ReadPrint print;
    withPrintBins(
        [&](PrintBins& w) {
            // Another program on the file saves a receipt of 21 of A between its two lines.
            reportstest::SaveFromAnotherProgram(database()->path(), [&](const std::shared_ptr<db::Database>& other) {
                const long long t = testrows::Insert(
                    other, "Transactions",
                    {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger"},
                    {900, day(2), 45, 1, 1, true, false, false});
                testrows::Insert(other, "StockFlow",
                                 {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "LocationID"},
                                 {t, 1, "A", "A", 21.0, 1});
            });
            print = reportstest::PrintAndRead(w, w.MultiBinQry, "ItemCode", false, modal);
        },
        modal);
    EXPECT_EQ(modal.failures(), QStringList{});
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    reportstest::ExpectTheWalkOfTheLines(print, Parent->Krovconn, "PrintBins", {"A", "B"},
                                         {"A: 10 31 27 = 27", "B: 5 = 5"});
    EXPECT_EQ(printed(print.pages, "Fbalance"), (QStringList{"10.00", "31.00", "27.00", "5.00"}));
    EXPECT_EQ(printed(print.pages, "ClBal"), (QStringList{"27.00", "5.00"}));
}

TEST_F(StockBatchWindows, PrintBinsPrintsTheWalkOfItsLinesWhileAnotherProgramSavesEveryTenthOfASecond)
{
    line(1, 45, "A", 10.0, {});
    line(3, 31, "A", {}, 4.0);
    line(2, 45, "B", 5.0, {});
    forms::ModalScript modal;
    withPrintBins(
        [&](PrintBins& w) {
            // Receipts of A dated between its two lines, so that every save moves the quantities
            // after it.
            reportstest::PrintBesideSaves(
                w, w.MultiBinQry, "ItemCode", false, "StockIn", "StockOut",
                [&](const std::shared_ptr<db::Database>& other, int n) {
                    const long long t = testrows::Insert(
                        other, "Transactions",
                        {"DocNo", "TranDate", "TranType", "CompanyID", "FYID", "Posted", "Cancel", "InvLedger"},
                        {900 + n, day(2), 45, 1, 1, true, false, false});
                    testrows::Insert(other, "StockFlow", {"TranNo", "Serial", "ItemCode", "ItemName", "StockIn", "LocationID"},
                                     {t, 1, "A", "A", 1.0 + n, 1});
                },
                4, 8, modal);
        },
        modal);
    EXPECT_EQ(modal.failures(), QStringList{});
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(StockBatchWindows, PrintBinsChecksTheChoiceInItsOrder)
{
    forms::ModalScript modal;
    withPrintBins(
        [&](PrintBins& w) {
            w.LedgerOpt[1].click();
            QApplication::processEvents();
            w.SubTypeOpt.setValue(forms::CheckBox::vbChecked);
            w.PrintBttn.click();
            w.SubTypeOpt.setValue(forms::CheckBox::vbUnchecked);
            w.PrintBttn.click();
            w.LedgerOpt[2].click();
            QApplication::processEvents();
            EXPECT_FALSE(w.MainList.isEnabled());
            w.PrintBttn.click();
            w.CodeFrom.setText(QStringLiteral("A"));
            w.PrintBttn.click();
            EXPECT_FALSE(w.MultiBinQry.IsOpen());
        },
        modal);
    EXPECT_EQ(msgBox().texts(),
              (QStringList{"Select correct sub inventory category to print ledgers.",
                           "Select correct main inventory category to print ledgers.", "Select item code to start from.",
                           "Select item code to end at."}));
    EXPECT_EQ(msgBox().titles(),
              (QStringList{"Select Category", "Select Category", "Select Item Code", "Select Item Code"}));
}

TEST_F(StockBatchWindows, APassThatFailsWritesNothingSaysSoAndClosesTheWindow)
{
    const long long t = line(1, 45, "A", 10.0, {});
    ASSERT_TRUE(database()->TryExecuteScript(QStringLiteral(
        "CREATE TRIGGER StopPass BEFORE UPDATE OF Balance ON StockFlow BEGIN SELECT RAISE(ABORT, 'stopped'); END")));
    forms::ModalScript modal;
    bool closed = false;
    withPrintBins(
        [&](PrintBins& w) {
            QApplication::processEvents();
            closed = !w.isVisible();
        },
        modal);
    EXPECT_TRUE(closed);
    EXPECT_EQ(msgBox().titles(), QStringList{"Print Inventory Ledgers"});
    EXPECT_TRUE(msgBox().texts().value(0).contains(QStringLiteral("stopped")));
    EXPECT_TRUE(
        testrows::Scalar(database(), db::Sql("SELECT max(Balance) FROM StockFlow WHERE TranNo = ?", {t})).isNull());
}

TEST_F(StockBatchWindows, TheTrackingGridsBalanceHeadingShowsWhole)
{
    auto check = [](reports::OrdersTracking& w) {
        SCOPED_TRACE(w.objectName().toStdString());
        const QHeaderView* header = w.OrderGrid.horizontalHeader();
        const int balance = 7;
        const QString caption = w.OrderGrid.model()->headerData(balance, Qt::Horizontal).toString();
        ASSERT_EQ(caption.trimmed(), QStringLiteral("Balance"));
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        EXPECT_GE(header->sectionSize(balance), header->fontMetrics().horizontalAdvance(caption) + 2 * margin);
        // The columns stay inside the grid.
        EXPECT_LE(header->length(), w.OrderGrid.viewport()->width());
    };
    check(forms::showChild<SaleOrdersTracking>());
    check(forms::showChild<reports::PurchaseOrdersTracking>());
}

TEST_F(StockBatchWindows, TheStockLedgersMultiButtonAndTheMenusOpenTheWindows)
{
    forms::ModalScript modal;
    modal.next<PrintBins>([](PrintBins&) {});
    reports::InventoryLedgers& ledger = forms::showChild<reports::InventoryLedgers>();
    ledger.MultiBttn.click();
    EXPECT_EQ(modal.shown(), QStringList{"PrintBins"});
    for (const char* name : {"ItemSaleProfit", "SaleOrdersTracking", "PurchaseOrdersTracking"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(app::FindWindowOpener(QString::fromLatin1(name)));
        app::FindWindowOpener(QString::fromLatin1(name))();
        EXPECT_NE(testsupport::openWindowNamed(QString::fromLatin1(name)), nullptr);
    }
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

// ---- ItemSaleProfit -----------------------------------------------------------------------------

class ProfitWindow : public StockBatchWindows {
protected:
    ItemSaleProfit& window()
    {
        ItemSaleProfit& w = forms::showChild<ItemSaleProfit>();
        return w;
    }
};

TEST_F(ProfitWindow, ARunCostsTheYearThenShowsTheRowsTheirTotalsAndThePrint)
{
    line(1, 45, "A", 10.0, {}, 120.0);  // the year's receipts cost A 12.00
    line(2, 31, "A", {}, 10.0, 250.0);
    line(3, 35, "A", 2.0, {}, 50.0);
    ItemSaleProfit& w = window();
    w.ViewBttn.click();
    EXPECT_FALSE(w.ViewBttn.isEnabled() || w.PrintBttn.isEnabled());
    // The run does not wait for a timer: the cost run is taken from the main window's timer
    // and made on the worker with the rows, from the click.
    EXPECT_FALSE(w.Costing.enabled() || Parent->CostTimer.enabled());
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_TRUE(w.ViewBttn.isEnabled() && w.PrintBttn.isEnabled());
    EXPECT_FALSE(w.Costing.enabled());
    EXPECT_EQ(column(w.DetailGrid, 2), QStringList{"8.00"});
    EXPECT_EQ(column(w.DetailGrid, 4), QStringList{"12.00"});
    EXPECT_EQ((QStringList{w.cTtl.text(), w.STtl.text(), w.pTtl.text()}), (QStringList{"96.00", "200.00", "104.00"}));

    // The print: one band per sub category, the unsold one with its heading only.
    forms::ModalScript modal;
    std::vector<report::Page> pages;
    readPreview(modal, pages);
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(printed(pages, "Text8"), (QStringList{"Hardware - Paint", "Hardware - Tools"}));
    EXPECT_EQ(printed(pages, "Text1"), QStringList{"A"});
    EXPECT_EQ(printed(pages, "Function8"), QStringList{"104.00"});
    EXPECT_EQ(printed(pages, "Label4").value(0), QStringLiteral("Sale Value ") + Parent->CurrencySymbol);
    EXPECT_EQ(printed(pages, "ReportDate").value(0),
              QStringLiteral("For The Period Ended On  ") +
                  text::Format(QDate::currentDate(), QStringLiteral("mmmm dd, yyyy")));
    EXPECT_FALSE(Parent->DetailRepRst.IsOpen());
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

// A catalogue longer than a screen: the window shows its first items while the worker reads on,
// the totals blank and the buttons off; the later items join them; the totals follow the last.
TEST_F(ProfitWindow, AWindowShowsItsFirstItemsAtOnceAndItsTotalsAfterTheLast)
{
    for (int i = 0; i < 50; ++i) {
        const QByteArray code = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
        testrows::InsertItem(database(), code.constData(), 2.0);
        line(2, 31, code.constData(), {}, 1.0, 10.0);
    }
    ItemSaleProfit& w = window();
    struct Replaced {
        int rows;
        QString total;
        bool buttonsOn;
    };
    testsupport::GridReplacements<Replaced> replaced(
        w.DetailGrid, [&](int rows) { return Replaced{rows, w.pTtl.text(), w.ViewBttn.isEnabled()}; });
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].rows, reports::kItemReportFirstItems - 2);  // A and B sold nothing: P00 to P37
    EXPECT_EQ(replaced[0].total, QString());
    EXPECT_FALSE(replaced[0].buttonsOn);
    EXPECT_EQ(rowsOf(w.DetailGrid), 50);
    EXPECT_EQ(w.DetailGrid.model()->rowCount(), 50);
    EXPECT_EQ((QStringList{w.cTtl.text(), w.STtl.text(), w.pTtl.text()}), (QStringList{"100.00", "500.00", "400.00"}));
    EXPECT_TRUE(w.ViewBttn.isEnabled() && w.PrintBttn.isEnabled());
}

TEST_F(ProfitWindow, TheTickRunsWithTheFiltersOfThePress)
{
    line(2, 31, "A", {}, 3.0, 90.0);
    line(2, 31, "B", {}, 1.0, 10.0);
    ItemSaleProfit& w = window();
    w.SelectOpt.setValue(true);
    QApplication::processEvents();
    w.Cat.setText(QStringLiteral("Hardware"));
    w.SubTypeOpt.setValue(forms::CheckBox::vbChecked);
    w.SubList.setText(QStringLiteral("Tools"));
    w.ViewBttn.click();
    // While the run is on the boxes change to what the checks would refuse.
    w.SubList.setText(QStringLiteral("Nothing"));
    w.SelectionOpt[1].setValue(forms::CheckBox::vbChecked);
    testsupport::waitForRun(w);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
    EXPECT_EQ(column(w.DetailGrid, 0), (QStringList{"A", "B"}));
    EXPECT_TRUE(w.ViewBttn.isEnabled() && w.PrintBttn.isEnabled());
    // The next press checks what the boxes hold now.
    w.ViewBttn.click();
    EXPECT_EQ(msgBox().texts(), QStringList{"Select sub inventory category to view analysis."});
    EXPECT_FALSE(w.Costing.enabled());
}

// ---- Order tracking -----------------------------------------------------------------------------

class TrackingWindow : public StockBatchWindows {
protected:
    long long order(int type, const char* ref, long long party, const char* item, double q)
    {
        const long long t = line(3, type, item, {}, q);
        session().execute(db::Sql("UPDATE Transactions SET D1 = ?, PartyCode2 = ?, Text1 = ? WHERE TranNo = ?",
                                  {ref, party, QStringLiteral("Party %1").arg(party), t}));
        return t;
    }
};

TEST_F(TrackingWindow, TheSuppliesFollowTheCurrentOrderLineAndPrintAsShown)
{
    order(93, "PO-1", 12001001, "A", 5);
    order(93, "PO-2", 12001001, "B", 1);
    order(94, "PO-1", 12001001, "A", 7);
    SaleOrdersTracking& w = forms::showChild<SaleOrdersTracking>();
    forms::ModalScript modal;
    std::vector<report::Page> pages;
    readPreview(modal, pages);
    w.PrintBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(column(w.OrderGrid, 7), (QStringList{"(2.00)", "1.00"}));
    EXPECT_EQ(column(w.DetailGrid, 2), QStringList{"7.00"});
    EXPECT_EQ(printed(pages, "Fbal"), (QStringList{"(2)", "1"}));
    EXPECT_EQ(printed(pages, "ReportLabel").value(0), QStringLiteral("Detail of Sale Order"));
    EXPECT_TRUE(w.TrackingRst.IsOpen());
    ASSERT_TRUE(w.TrackingRst.TryMoveTo(1));
    EXPECT_EQ(rowsOf(w.DetailGrid), 0);
    EXPECT_EQ(w.LTranNo.text(), QString());

    // A run without order lines empties the supplies as well.
    ASSERT_TRUE(w.TrackingRst.TryMoveTo(0));
    EXPECT_EQ(rowsOf(w.DetailGrid), 1);
    w.POOpt[2].setValue(forms::CheckBox::vbChecked);
    w.ICode.setText(QStringLiteral("S"));
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    EXPECT_EQ(rowsOf(w.OrderGrid), 0);
    EXPECT_EQ(rowsOf(w.DetailGrid), 0);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_F(TrackingWindow, ALongListShowsEveryOrderLineInTheOneSelectsOrder)
{
    // More orders than a first screen holds, their parties named out of code order.
    const int n = reports::kTrackingFirstOrders + 12;
    for (int i = 0; i < n; ++i) {
        const QByteArray ref = QByteArray("PO-") + QByteArray::number(i);
        order(93, ref.constData(), 12001001 + i % 3, "A", 1 + i);
        session().execute(db::Sql("UPDATE Transactions SET Text1 = ? WHERE D1 = ?",
                                  {QStringLiteral("Party %1").arg((i * 7) % n), QString::fromLatin1(ref)}));
    }
    order(94, "PO-3", 12001001, "A", 2);
    SaleOrdersTracking& w = forms::showChild<SaleOrdersTracking>();
    w.ViewBttn.click();
    testsupport::waitForRun(w);
    db::Recordset one;
    ASSERT_TRUE(one.TryOpen(reports::OrderLinesSql(w.side(), w.filter()), ::Parent->Krovconn, db::adOpenStatic,
                            db::adLockReadOnly));
    EXPECT_EQ(reportstest::DifferenceOf(w.TrackingRst, one), "");
    EXPECT_EQ(rowsOf(w.OrderGrid), n);
}

TEST_F(TrackingWindow, TheOrderListIsNeverMeasuredOverItsOrders)
{
    // A year's orders in the list, one of them named at length: laying the window out (as the
    // busy bar of a run does) never measures them.
    order(93, "PO-1", 12001001, "A", 5);
    session().execute(db::Sql("UPDATE Transactions SET Text1 = ? WHERE D1 = 'PO-1'", {QString(300, QLatin1Char('W'))}));
    SaleOrdersTracking& w = forms::showChild<SaleOrdersTracking>();
    ASSERT_EQ(w.OrderList.listCount(), 1);
    QEvent restyled(QEvent::StyleChange);  // the measure kept so far is dropped
    QApplication::sendEvent(&w.OrderList, &restyled);
    EXPECT_LE(w.OrderList.sizeHint().width(), w.OrderList.width());
}

TEST_F(TrackingWindow, TheChecksComePartyOrderItem)
{
    SaleOrdersTracking& w = forms::showChild<SaleOrdersTracking>();
    for (forms::CheckBox& b : w.POOpt)
        b.setValue(forms::CheckBox::vbChecked);
    w.ViewBttn.click();
    w.POOpt[0].setValue(forms::CheckBox::vbUnchecked);
    w.ViewBttn.click();
    w.POOpt[1].setValue(forms::CheckBox::vbUnchecked);
    w.ViewBttn.click();
    EXPECT_EQ(msgBox().texts(), (QStringList{"Select a valid party to view report", "Select correct Sale Order No.",
                                             "Select a valid item to view report"}));
    EXPECT_FALSE(w.TrackingRst.IsOpen());
}

} // namespace
