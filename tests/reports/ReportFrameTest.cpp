// The report frame's shared parts a window configures: print buttons of its own joined to the
// run, totals standing on the window itself under the grid, and a timer's step of a run.
#include "ReportsFixture.h"

#include "reports/frame/ReportWindow.h"

#include "platform/db/Status.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Twips.h"

#include <array>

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

class ReportFrameTest : public reportstest::ReportsTest {};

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
