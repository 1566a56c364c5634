// The report frame's shared parts a window configures: print buttons of its own joined to the
// run, totals standing on the window itself under the grid, and a timer's step of a run.
#include "ReportsFixture.h"

#include "reports/frame/ReportWindow.h"
#include "reports/accounts/PrintLedgers.h"
#include "reports/accounts/PrintVouchers.h"
#include "reports/stock/PrintBins.h"

#include "app/WindowRegistry.h"

#include "platform/db/Status.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Worker.h"
#include "support/Rows.h"
#include "support/WindowDriving.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <functional>
#include <vector>

namespace {

// A window with two print buttons of its own and its total beside the grid's foot.
class TwoPrintsWindow : public reports::ReportWindow {
public:
    TwoPrintsWindow()
        : ReportWindow({.name = "TwoPrintsWindow", .title = QStringLiteral("Two Prints"), .heading = QStringLiteral("Two Prints"),
                        .width = 9000, .height = 6000, .buttons = {.print = false}})
    {
        run().addButtons({&PrintBttn[0], &PrintBttn[1]});
        using forms::gap;
        using forms::sized;
        layoutReport({{600, {gap(120), sized(NAMED(ViewBttn), 1215, 405), sized(NAMED(PrintBttn), 1215, 405),
                             sized(NAMED(ExcelBttn), 1215, 405)}}},
                     {.top = 1200,
                      .width = 8000,
                      .gridHeight = 3000,
                      .grids = {NAMED(Grid)},
                      .totalsGap = 90,
                      .totalsRow = {gap(5000), sized(NAMED(Total), 1800, 345)}});
    }
    using ReportWindow::run;

    std::array<forms::CommandButton, 2> PrintBttn;
    forms::DataGrid Grid;
    forms::TextBox Total;
};

// A window whose list is shown as it is read, in small parts.
class StreamWindow : public reports::ReportWindow {
public:
    StreamWindow()
        : ReportWindow({.name = "StreamWindow", .title = QStringLiteral("Stream"), .heading = QStringLiteral("Stream"),
                        .width = 9000, .height = 6000})
    {
        using forms::gap;
        using forms::sized;
        layoutReport({{600, {gap(120), sized(NAMED(ViewBttn), 1215, 405), sized(NAMED(PrintBttn), 1215, 405),
                             sized(NAMED(ExcelBttn), 1215, 405)}}},
                     {.top = 1200, .width = 8000, .gridHeight = 3000, .grids = {NAMED(Grid)}});
        Grid.setColumns({{QStringLiteral("Debit"), QStringLiteral("Debit"), 1500, QStringLiteral("0.00")}});
    }
    using ReportWindow::run;

    // Streams the selects; each event says what the window saw then.
    bool start(std::vector<db::Sql> selects, int partRows = 3)
    {
        return run().startStream(
            View, {.selects = std::move(selects),
                   .eachPart = [this](db::Recordset& part) {
                       parts << part.RecordCount();  // on the worker, before the window sees it
                       return db::Status();
                   },
                   .show = [this](db::Recordset& first) {
                       Grid.setDataSource(nullptr);
                       View = std::move(first);
                       Grid.setDataSource(View);
                       seen << QStringLiteral("show %1 %2").arg(View.RecordCount()).arg(ViewBttn.isEnabled() ? "on" : "off");
                       shownWhilePending << run().workPending();
                   },
                   .complete = [this] {
                       seen << QStringLiteral("complete %1 %2").arg(View.RecordCount()).arg(ViewBttn.isEnabled() ? "on" : "off");
                   },
                   .failed = [this] { seen << QStringLiteral("failed %1").arg(View.RecordCount()); },
                   .firstRows = 2,
                   .partRows = partRows});
    }

    db::Recordset View;
    forms::DataGrid Grid;
    QStringList seen;
    QList<int> parts;
    QList<bool> shownWhilePending;  // at each show: the worker still reading
};

// A window whose view is read as it is shown through the frame's view run, with its print.
class ViewStreamWindow : public StreamWindow {
public:
    using ReportWindow::startViewStream;
    bool start(reports::AfterRun then, const db::Sql& lines)
    {
        return startViewStream(
            then, {.selects = {lines},
                   .split = [lines](db::Connection&, std::vector<db::Sql>& selects) {
                       selects = {lines, lines};  // on the worker: the same rows twice
                       return db::Status();
                   },
                   .print = db::Sql("SELECT Debit FROM SubTransactions WHERE AccCode = 10001001"),
                   .rows = &View,
                   .show = [this](db::Recordset& first) {
                       Grid.setDataSource(nullptr);
                       View = std::move(first);
                       Grid.setDataSource(View);
                       seen << QStringLiteral("show %1 %2").arg(View.RecordCount()).arg(ViewBttn.isEnabled() ? "on" : "off");
                   },
                   .totals = {QStringLiteral("Debit")},
                   .showTotals = [this](const std::vector<double>& sums) {
                       seen << QStringLiteral("totals %1 of %2").arg(sums.at(0)).arg(View.RecordCount());
                   },
                   .printView = [this] { seen << QStringLiteral("print %1").arg(Parent->DetailRepRst.RecordCount()); },
                   .exportView = [this] { seen << QStringLiteral("export %1").arg(WaitPic.isVisible()); }});
    }
};

class ReportFrameTest : public reportstest::ReportsTest {};

// The frame's view run of a long view: the selects the worker chooses read one after another,
// the first rows on screen while the run goes on, the totals summed on the worker and written
// after the last row, then the print over its rows or the export.
TEST_F(ReportFrameTest, AViewRunShowsItsRowsAsReadThenItsTotalsAndItsPrint)
{
    for (int n = 1; n <= 300; ++n)
        doc(day(n % 50), {{10001001, double(n % 7), db::Value()}});
    const db::Sql lines("SELECT SubTransactions.Debit FROM SubTransactions WHERE SubTransactions.AccCode = 10001001 "
                        "ORDER BY SubTransactions.Serial");
    ViewStreamWindow w;
    w.show();
    double expected = 0;
    for (int n = 1; n <= 300; ++n)
        expected += 2 * (n % 7);
    ASSERT_TRUE(w.start(reports::AfterRun::Print, lines));
    forms::waitForWorkers();
    EXPECT_EQ(w.seen, (QStringList{"show 200 off", QStringLiteral("totals %1 of 600").arg(expected), "print 300"}));
    EXPECT_TRUE(w.ViewBttn.isEnabled());
    w.seen.clear();
    doc(day(60), {{40001001, 1.0, db::Value()}});  // the file changed since: the view is read again
    ASSERT_TRUE(w.start(reports::AfterRun::Export, lines));
    EXPECT_TRUE(w.WaitPic.isVisible());
    forms::waitForWorkers();
    EXPECT_EQ(w.seen, (QStringList{"show 200 off", QStringLiteral("totals %1 of 600").arg(expected), "export 0"}));
    EXPECT_EQ(msgBox().count(), 0);
}

// Excel after a run writes the rows on screen at once, reading nothing, while they are what the
// view would read: the same selects, the rows still the view's, nothing written to the file
// since their reading began. Otherwise the view is read again first.
TEST_F(ReportFrameTest, ExcelTakesTheRowsOnScreenWhileTheyAreWhatTheViewWouldRead)
{
    for (int n = 1; n <= 5; ++n)
        doc(day(n), {{10001001, double(n), db::Value()}});
    const db::Sql lines("SELECT SubTransactions.Debit FROM SubTransactions WHERE SubTransactions.AccCode = 10001001 "
                        "ORDER BY SubTransactions.Serial");
    const db::Sql others("SELECT SubTransactions.Debit FROM SubTransactions WHERE SubTransactions.AccCode = ? "
                         "ORDER BY SubTransactions.Serial",
                         {10001001});
    ViewStreamWindow w;
    w.show();
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        db::Sql select;
        bool readAgain;
    } cases[] = {
        {"nothing changed", [] {}, lines, false},
        {"a row written", [&] { doc(day(7), {{40001001, 1.0, db::Value()}}); }, lines, true},
        {"a row read", [&] { (void)testrows::Scalar(database(), db::Sql("SELECT Count(*) FROM SubTransactions")); }, lines,
         false},
        {"other selects", [] {}, others, true},
        {"the view closed", [&] { w.View.Close(); }, lines, true},
        {"the view read elsewhere", [&] { w.View.Open(lines, database()); }, lines, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(w.start(reports::AfterRun::Show, lines));
        forms::waitForWorkers();
        c.meanwhile();
        w.seen.clear();
        ASSERT_TRUE(w.start(reports::AfterRun::Export, c.select));
        EXPECT_EQ(w.ViewBttn.isEnabled(), !c.readAgain);  // a run of the view under way, or none
        forms::waitForWorkers();
        const QStringList seen = c.readAgain ? QStringList{"show 5 off", "totals 30 of 10", "export 0"} : QStringList{"export 0"};
        EXPECT_EQ(w.seen, seen);
        EXPECT_EQ(w.View.RecordCount(), 10);
    }
    EXPECT_EQ(msgBox().count(), 0);
}

// A long list shown as it is read: the first rows on screen while the run goes on (its buttons
// off, a second start refused), the later parts joined to the view in order, then the end of
// the run and what needs every row; a select that fails after the first rows names the failure
// and leaves the rows read so far.
TEST_F(ReportFrameTest, AStreamedListShowsItsFirstRowsThenEveryRowBeforeItsEnd)
{
    const reports::ScopedFirstRowsWait atOnce(0);
    for (int n = 1; n <= 8; ++n)
        doc(day(n), {{10001001, double(n), db::Value()}});
    const db::Sql lines("SELECT SubTransactions.Debit FROM SubTransactions WHERE SubTransactions.AccCode = 10001001 "
                        "ORDER BY SubTransactions.Serial");
    StreamWindow w;
    ASSERT_TRUE(w.start({lines, lines}));
    EXPECT_FALSE(w.start({lines}));
    EXPECT_FALSE(w.ViewBttn.isEnabled());
    forms::waitForWorkers();
    EXPECT_EQ(w.seen, (QStringList{"show 2 off", "complete 16 on"}));
    EXPECT_EQ(w.parts, (QList<int>{2, 3, 3, 0, 3, 3, 2}));
    ASSERT_EQ(w.View.RecordCount(), 16);
    EXPECT_EQ(w.Grid.model()->rowCount(), 16);
    for (int r = 0; r < 16; ++r)
        EXPECT_EQ(w.View.ValueAt(r, 0).toDouble(), double(r % 8 + 1)) << r;
    EXPECT_EQ(w.View.CurrentIndex(), 0);
    EXPECT_EQ(msgBox().count(), 0);

    w.seen.clear();
    ASSERT_TRUE(w.start({lines, db::Sql("SELECT Debit FROM NoSuchLines")}));
    forms::waitForWorkers();
    EXPECT_EQ(w.seen, (QStringList{"show 2 off", "failed 8"}));
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_EQ(msgBox().last().title, QStringLiteral("Stream"));
    EXPECT_TRUE(w.ViewBttn.isEnabled());
    EXPECT_FALSE(w.run().streaming());

    // Rows held for the rest of a short list still show before its failure.
    const reports::ScopedFirstRowsWait long_(60000);
    w.seen.clear();
    ASSERT_TRUE(w.start({lines, db::Sql("SELECT Debit FROM NoSuchLines")}));
    forms::waitForWorkers();
    EXPECT_EQ(w.seen, (QStringList{"show 2 off", "failed 8"}));
    EXPECT_EQ(w.View.RecordCount(), 8);
}



// A list whose first part is all of it shows its rows in the run's last step, with what follows
// them, as does one read whole while its first rows wait; a longer one shows its first rows while
// the worker reads on.
TEST_F(ReportFrameTest, AListReadInOnePartShowsItsRowsWithTheRunsEnd)
{
    const db::Sql lines("SELECT SubTransactions.Debit FROM SubTransactions WHERE SubTransactions.AccCode = 10001001 "
                        "ORDER BY SubTransactions.Serial");
    const struct {
        int rows;
        int wait;
        QStringList seen;
        bool pending;
    } cases[] = {{1, 0, {"show 1 off", "complete 1 on"}, false},
                 {5, 0, {"show 2 off", "complete 5 on"}, true},
                 {5, 60000, {"show 2 off", "complete 5 on"}, false}};
    int written = 0;
    for (const auto& c : cases) {
        const reports::ScopedFirstRowsWait wait(c.wait);
        for (; written < c.rows; ++written)
            doc(day(written + 1), {{10001001, double(written + 1), db::Value()}});
        StreamWindow w;
        ASSERT_TRUE(w.start({lines}));
        forms::waitForWorkers();
        EXPECT_EQ(w.seen, c.seen);
        EXPECT_EQ(w.shownWhilePending, QList<bool>{c.pending}) << c.rows;
        EXPECT_EQ(w.Grid.model()->rowCount(), c.rows);
    }
}

// The first rows wait no longer than the wait, even for a later part that takes longer: the part
// read meanwhile ends with the wait, and they show while the worker reads on. Each row of the
// list scans a table of its own, so that the list takes several times the wait on any machine,
// while its first two rows come well within it.
TEST_F(ReportFrameTest, AListsFirstRowsGoOutWhenTheWaitEndsThoughAPartTakesLonger)
{
    const reports::ScopedFirstRowsWait wait(100);
    ASSERT_TRUE(database()->TryExecuteScript(QStringLiteral(
        "CREATE TABLE Many (N INTEGER); WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k "
        "WHERE i < 10000) INSERT INTO Many SELECT i FROM k; CREATE TABLE Scan (K INTEGER); "
        "INSERT INTO Scan SELECT N FROM Many WHERE N <= 1500;")));
    const db::Sql many("SELECT Many.N + 0 * (SELECT count(*) FROM Scan WHERE Scan.K > Many.N) AS Debit FROM Many");
    StreamWindow w;
    QElapsedTimer took;
    took.start();
    ASSERT_TRUE(w.start({many}, 1000000));
    forms::waitForWorkers();
    ASSERT_FALSE(w.seen.isEmpty());
    EXPECT_EQ(w.seen.front(), QStringLiteral("show 2 off"));
    ASSERT_GT(took.elapsed(), 200) << "the list reads too fast to show the wait";
    EXPECT_EQ(w.shownWhilePending, QList<bool>{true});
    ASSERT_GE(w.parts.size(), 3);
    EXPECT_LT(w.parts[1], 9998);
    EXPECT_EQ(w.View.RecordCount(), 10000);
    EXPECT_EQ(w.View.ValueAt(9999, 0).toInt(), 10000);
}

TEST_F(ReportFrameTest, AWindowsOwnPrintButtonsGoOffAndOnWithTheRun)
{
    TwoPrintsWindow w;
    // The frame's print button is not the window's: only the window's two are placed.
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("PrintBttn")), nullptr);
    ASSERT_EQ(w.findChild<QWidget*>(QStringLiteral("PrintBttn[1]")), &w.PrintBttn[1]);

    const auto enabled = [&w] {
        return QList<bool>{w.ViewBttn.isEnabled(), w.PrintBttn[0].isEnabled(), w.PrintBttn[1].isEnabled(),
                           w.ExcelBttn.isEnabled()};
    };
    w.run().begin();
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false, false}));
    w.run().end();
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true, true}));
    w.run().begin();
    w.run().fail(db::Status::Fail(db::ErrorCode::Sqlite, QStringLiteral("no such table: StockFlow")));
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(msgBox().count(), 1);
}

TEST_F(ReportFrameTest, TotalsOnTheWindowStandUnderTheGridAtTheirPlace)
{
    TwoPrintsWindow w;
    EXPECT_EQ(w.Total.parentWidget(), &w);
    EXPECT_GT(w.Total.y(), w.Grid.geometry().bottom());
    EXPECT_NEAR(w.Total.x() - w.Grid.x(), forms::px(5000), 1);
}

// The batch print windows, the print in the options panel or under it: once the balances are
// stored, the heading stands at its place above the options and the first option under it; and
// the rows of the voucher print stand at their tops.
TEST_F(ReportFrameTest, TheBatchPrintWindowsHeadingStandsAboveItsOptions)
{
    for (const char* name : {"PrintLedgers", "PrintBins"}) {
        SCOPED_TRACE(name);
        forms::ModalScript modal;
        bool looked = false;
        modal.next<reports::BatchPrintWindow>([&](reports::BatchPrintWindow& w) {
            forms::advanceTimers(200);
            testsupport::waitForRun(w);
            QApplication::processEvents();
            ASSERT_TRUE(w.LFrame.isVisible());
            const QRect heading = w.Label1.geometry();
            const QRect all(w.LedgerOpt[0].mapTo(&w, QPoint(0, 0)), w.LedgerOpt[0].size());
            EXPECT_EQ(heading.top(), forms::px(120));
            EXPECT_LE(heading.bottom(), all.top());
            EXPECT_EQ(all.top(), w.LFrame.mapTo(&w, QPoint(0, 0)).y() + forms::px(720));
            looked = true;
        });
        app::FindWindowOpener(QString::fromLatin1(name))();
        EXPECT_TRUE(looked);
        EXPECT_EQ(modal.failures(), QStringList{});
    }

    // The voucher batch print, taller than its rows: each row at its top all the same.
    reports::PrintVouchers vouchers;
    vouchers.load();
    vouchers.show();
    QApplication::processEvents();
    const std::pair<QWidget*, int> tops[] = {
        {&vouchers.Label1, 120}, {&vouchers.TypeFrame, 600}, {&vouchers.SelFrame, 3360}, {&vouchers.PreviewBttn, 5400}};
    for (const auto& [control, top] : tops)
        EXPECT_EQ(control->y(), forms::px(top)) << control->objectName().toStdString();
    vouchers.unload();
}

// Esc in a batch print window: the first, with the code list open, is the list's (it clears the
// code box and hides the list); the next closes the window as its close box does.
TEST_F(ReportFrameTest, EscClosesABatchPrintWindowOnceItsCodeListIsShut)
{
    testrows::InsertItem(database(), "A", 15.0);
    Parent->InvTimer_Timer();
    const struct {
        const char* window;
        const char* list;
        const char* typed;  // the start of a code the list offers
    } windows[] = {{"PrintLedgers", "AccCodeList", "1"}, {"PrintBins", "InvCodeList", "A"}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.window);
        forms::ModalScript modal;
        bool listShown = false;
        bool openWithList = false;
        bool openAfterEsc = true;
        modal.next<reports::BatchPrintWindow>([&](reports::BatchPrintWindow& w) {
            forms::advanceTimers(200);
            testsupport::waitForRun(w);
            QApplication::processEvents();
            const QWidget* list = w.findChild<QWidget*>(QString::fromLatin1(c.list));
            ASSERT_NE(list, nullptr);
            w.LedgerOpt[2].click();
            QApplication::processEvents();
            w.CodeFrom.setFocus();
            QTest::keyClicks(&w.CodeFrom, QString::fromLatin1(c.typed));
            listShown = list->isVisible();
            QTest::keyClick(&w.CodeFrom, Qt::Key_Escape);
            QApplication::processEvents();
            openWithList = w.isVisible() && w.CodeFrom.text().isEmpty() && !list->isVisible();
            QTest::keyClick(&w.CodeFrom, Qt::Key_Escape);
            QApplication::processEvents();
            openAfterEsc = w.isVisible();
        });
        app::FindWindowOpener(QString::fromLatin1(c.window))();
        EXPECT_TRUE(listShown);
        EXPECT_TRUE(openWithList);
        EXPECT_FALSE(openAfterEsc);
        EXPECT_EQ(modal.failures(), QStringList{});
    }
}

// The report windows whose grids are wider than the widest report window (a party's name of
// 30 characters among their columns) open no wider than it; the grid scrolls sideways inside,
// and each total stays under its column, its last one whole in sight when the grid is scrolled
// to its end.
TEST_F(ReportFrameTest, AGridWiderThanTheWindowScrollsInsideItWithItsTotals)
{
    testsupport::showMain();
    const struct {
        const char* window;
        int column;        // the last column with a total
        const char* total;
        const char* grid = "DetailGrid";
    } wide[] = {
        {"SaleReport", 9, "TIn"},
        {"PurchaseReport", 9, "TIn"},
        {"SaleReportRegister", 11, "TIn"},
        {"PurchaseReportRegister", 11, "TIn"},
        {"SaleActivityReportInvoice", 11, "BalTxt"},
        {"PurchaseActivityReportInvoice", 11, "BalTxt"},
        {"SaleActivityReportParty", 11, "BalTxt"},
        {"PurchaseActivityReportParty", 11, "BalTxt"},
        {"ReceiptReport", 10, "TDis"},
        {"PaymentReport", 10, "TDis"},
        {"InventorySaleAnalysis", 11, "InTtl"},
        {"InventoryPurchAnalysis", 11, "InTtl"},
        {"ServicesAnalysis", 11, "InTtl"},
        {"InventoryLedgers", 14, "Balance"},
        {"AgingDebtors", 14, "T9", "Grid"},
        {"AgingCreditors", 14, "T9", "Grid"},
    };
    for (const auto& c : wide) {
        SCOPED_TRACE(c.window);
        app::FindWindowOpener(QString::fromLatin1(c.window))();
        testsupport::waitForRun(*Parent);
        QApplication::processEvents();
        forms::ChildWindow* w = testsupport::openWindowNamed(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        EXPECT_LE(w->width(), forms::px(reports::kWidestReportWindow));
        auto* grid = w->findChild<forms::DataGrid*>(QString::fromLatin1(c.grid));
        auto* total = w->findChild<forms::TextBox*>(QString::fromLatin1(c.total));
        ASSERT_TRUE(grid && total);
        EXPECT_LE(grid->mapTo(w, QPoint(grid->width(), 0)).x(), w->width());
        const auto under = [&] {
            return total->mapTo(w, QPoint(0, 0)).x() -
                   grid->viewport()->mapTo(w, QPoint(grid->columnViewportPosition(c.column), 0)).x();
        };
        EXPECT_EQ(under(), 0);
        QScrollBar* bar = grid->horizontalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_EQ(under(), 0);
        const QWidget* strip = total->parentWidget()->parentWidget();
        const QRect inStrip(total->mapTo(strip, QPoint(0, 0)), total->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), strip->size()).contains(inStrip));
        EXPECT_LE(strip->mapTo(w, QPoint(strip->width(), 0)).x(), w->width());
        w->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReportFrameTest, ATimersStepRunsOnlyWhileItsTimerIsOnAndNeverInsideItself)
{
    forms::Timer step(1000);
    forms::Timer other(1000);
    bool busy = false;
    int runs = 0;
    int inner = 0;
    const auto body = [&] {
        ++runs;
        EXPECT_FALSE(step.enabled());
        EXPECT_FALSE(other.enabled());
        // A tick while the step runs (a modal preview inside it) does not enter it again.
        step.setEnabled(true);
        reports::TimerStep(step, busy, [&] { ++inner; });
    };
    reports::TimerStep(step, busy, body, {&other});  // the timer is off: nothing
    EXPECT_EQ(runs, 0);
    step.setEnabled(true);
    other.setEnabled(true);
    reports::TimerStep(step, busy, body, {&other});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(busy);
    EXPECT_TRUE(step.enabled());  // switched on again inside the step: the next tick runs it
    step.setEnabled(false);
}

} // namespace
