// The report windows from the keyboard alone: Display pressed by Space or Enter keeps the focus
// on Display through its run, a preview shut with Esc leaves it on the button that showed it,
// Shift+Tab goes back past a code picker holding a code, and the trial balance's six columns are
// chosen by the arrows and shown.
#include "ReportsFixture.h"

#include "reports/accounts/AccBalances.h"

#include "app/WindowRegistry.h"

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/report/Preview.h"
#include "support/TabChain.h"
#include "support/WindowDriving.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <functional>

namespace {

using testsupport::controlName;
using testsupport::focused;
using testsupport::key;

constexpr long long kKeysCustomer = 12001002;

class ReportKeys : public reportstest::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        testrows::InsertItem(database(), "S1", 10, true, "Service");
        saleOfA1To(kKeysCustomer);
        testsupport::showMain();
    }
    void TearDown() override
    {
        forms::unloadChildWindows();
        ReportsTest::TearDown();
    }

    // Opens a window as its menu item does, with what it runs as it opens done.
    static forms::Form& open(const char* name)
    {
        app::FindWindowOpener(QString::fromLatin1(name))();
        QApplication::processEvents();
        if (forms::ChildWindow* w = testsupport::openWindowNamed(QString::fromLatin1(name))) {
            finishRuns(*w);
            return *w;
        }
        ADD_FAILURE() << name << " did not open";
        return *forms::childWindows().front();
    }
    template <class W>
    static W& child(forms::Form& w, const char* name)
    {
        W* c = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    // Until the window's Display is on again: the worker's part and the steps of its timers.
    static void finishRuns(forms::Form& w)
    {
        auto* view = w.findChild<QAbstractButton*>(QStringLiteral("ViewBttn"));
        for (int i = 0; i < 20 && view && !view->isEnabled(); ++i) {
            testsupport::waitForRun(w);
            forms::advanceTimers(1000);
            QApplication::processEvents();
        }
        testsupport::waitForRun(w);
        QApplication::processEvents();
    }
    // A code typed into its box as the user types it, and the box left by Tab.
    static void typeCode(forms::Form& w, const char* box, const char* code)
    {
        testsupport::focus(child<QWidget>(w, box));
        testsupport::type(QString::fromLatin1(code));
        key(Qt::Key_Tab);
        forms::advanceTimers(200);  // the picker's list hides
    }
};

// The report windows that run a view by their Display, with what a run of each needs.
struct DisplayCase {
    const char* window;
    std::function<void(forms::Form&)> filters;
};

// Display pressed from the keyboard, by Space and by Enter, runs the view once; through the run,
// while the window's buttons are off, the focus goes to no other control (the next button opens
// another window, Print Multiple Ledgers or Inventory Ledgers), and it is on Display again when
// the run ends.
TEST_F(ReportKeys, DisplayPressedByTheKeyboardKeepsTheFocusThroughItsRun)
{
    const auto code = [](const char* box, const char* text) {
        return [=](forms::Form& w) { child<QLineEdit>(w, box).setText(QString::fromLatin1(text)); };
    };
    const DisplayCase cases[] = {
        {"AccLedgers", code("ACodeTxt", "10001001")},
        {"InventoryLedgers", code("ICode", "A1")},
        {"InventorySaleAnalysis", code("ICode", "A1")},
        {"InventoryPurchAnalysis", code("ICode", "A1")},
        {"ServicesAnalysis", code("ICode", "S1")},
        {"AccBalances", {}},
        {"AgingDebtors", {}},
        {"AgingCreditors", {}},
        {"CustomerBalances", {}},
        {"CashBalances", {}},
        {"DailyJournal", {}},
        {"InventoryBalances", {}},
        {"ItemSaleProfit", {}},
        {"SaleReport", {}},
        {"PurchaseReportItem", {}},
        {"SaleActivityReportInvoice", {}},
        {"ReceiptReport", {}},
        {"SaleOrdersTracking", {}},
        {"ProductionReport", {}},
    };
    for (const DisplayCase& c : cases) {
        forms::Form& w = open(c.window);
        if (c.filters)
            c.filters(w);
        auto& view = child<QAbstractButton>(w, "ViewBttn");
        int runs = 0;
        QObject::connect(&view, &QAbstractButton::clicked, &w, [&] { ++runs; });
        for (const Qt::Key pressed : {Qt::Key_Space, Qt::Key_Return}) {
            SCOPED_TRACE(testing::Message() << c.window << (pressed == Qt::Key_Space ? " Space" : " Enter"));
            runs = 0;
            testsupport::focus(view);
            key(pressed);
            QWidget* during = focused();
            finishRuns(w);
            EXPECT_EQ(runs, 1);
            EXPECT_TRUE(view.isEnabled());
            EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
            EXPECT_FALSE(qobject_cast<QAbstractButton*>(during) && during != &view)
                << "the focus on " << controlName(during).toStdString() << " during the run";
            EXPECT_EQ(focused(), &view) << "the focus on " << controlName(focused()).toStdString();
        }
        w.unload();
        QApplication::processEvents();
    }
}

// A button that shows a preview, reached by Tab and pressed by Enter: once the preview is shut
// with Esc the focus is on that button again, and Space shows the preview again. The statements
// are shown modally, their run ending when the preview closes; the other windows' print follows
// their run.
TEST_F(ReportKeys, AfterAPreviewShownFromAButtonTheFocusIsOnTheButtonAgain)
{
    struct PreviewCase {
        const char* window;
        const char* button;
        bool modal;
        std::function<void(forms::Form&)> filters;
    };
    const auto code = [](const char* box, const char* text) {
        return [=](forms::Form& w) { child<QLineEdit>(w, box).setText(QString::fromLatin1(text)); };
    };
    const PreviewCase cases[] = {
        {"BalanceSheet", "PreviewBttn", true, {}},
        {"IncomeStatement", "PreviewBttn", true, {}},
        {"AccBalances", "PrintBttn", false, {}},
        {"DailyJournal", "PrintBttn", false, {}},
        {"AccLedgers", "PrintBttn", false, code("ACodeTxt", "10001001")},
        {"InventoryLedgers", "PrintBttn", false, code("ICode", "A1")},
        {"InventorySaleAnalysis", "PrintBttn", false, code("ICode", "A1")},
        {"AgingDebtors", "PrintBttn", false, {}},
        {"CustomerBalances", "PrintBttn", false, {}},
        {"CashBalances", "PrintBttn", false, {}},
        {"InventoryBalances", "PrintBttn[1]", false, {}},
        {"ItemSaleProfit", "PrintBttn", false, {}},
        {"SaleReport", "PrintBttn", false, {}},
        {"PurchaseReportItem", "PrintBttn", false, {}},
        {"SaleActivityReportInvoice", "PrintBttn", false, {}},
        {"ReceiptReport", "PrintBttn", false, {}},
        {"SaleOrdersTracking", "PrintBttn", false, {}},
        {"ProductionReport", "PrintBttn", false, {}},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.window);
        forms::ModalScript modal;
        int previews = 0;
        // The preview as the user shuts it: in front, Esc (its release comes once it has gone).
        const auto shut = [&](report::Preview& p) {
            ++previews;
            p.activateWindow();
            QApplication::setActiveWindow(&p);
            QApplication::processEvents();
            ASSERT_TRUE(p.isAncestorOf(focused()));
            QTest::keyPress(focused(), Qt::Key_Escape);
        };
        // Tab to the button from the window's first stop, Enter; then, the preview shut, Space.
        const auto press = [&](forms::Form& w) {
            auto& button = child<QAbstractButton>(w, c.button);
            forms::focusFirstTabStop(w);
            QApplication::processEvents();
            for (int i = 0; i < 12 && focused() != &button; ++i)
                key(Qt::Key_Tab);
            ASSERT_EQ(focused(), &button) << "the focus on " << controlName(focused()).toStdString();
            for (const Qt::Key pressed : {Qt::Key_Return, Qt::Key_Space}) {
                modal.next<report::Preview>(shut);
                key(pressed);
                finishRuns(w);
                EXPECT_EQ(focused(), &button) << "the focus on " << controlName(focused()).toStdString();
            }
        };
        if (c.modal)
            modal.next([&](forms::Form& w) {
                w.activateWindow();
                QApplication::setActiveWindow(&w);
                QApplication::processEvents();
                press(w);
            });
        app::FindWindowOpener(QString::fromLatin1(c.window))();
        QApplication::processEvents();
        if (!c.modal) {
            forms::Form& w = open(c.window);
            if (c.filters)
                c.filters(w);
            press(w);
            w.unload();
            QApplication::processEvents();
        }
        EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
        EXPECT_EQ(previews, 2);
    }
}

// A code picker holding a code: Shift+Tab from the control after it goes back through its name
// box (where that is a stop) and its code box to the control before it; the pop-up list the
// code box shows as the key is released in it is no stop.
struct BackCase {
    const char* window;
    std::function<void(forms::Form&)> choose;  // the option that enables the picker, and its code
    const char* from;                          // the control after the picker
    QStringList back;                          // where each Shift+Tab gives the focus
};

TEST_F(ReportKeys, ShiftTabGoesBackPastACodePickerHoldingACode)
{
    const auto option = [](const char* name) {
        return [=](forms::Form& w) { child<QAbstractButton>(w, name).click(); };
    };
    const BackCase cases[] = {
        {"AccLedgers", [](forms::Form& w) { typeCode(w, "ACodeTxt", "10001001"); }, "DateOpt",
         {"ACodeTxt", "Status"}},
        {"InventoryLedgers", [](forms::Form& w) { typeCode(w, "ICode", "A1"); }, "DateOpt", {"ICode", "Balance"}},
        {"InventorySaleAnalysis", [](forms::Form& w) { typeCode(w, "ICode", "A1"); }, "SelectionOpt[1]",
         {"IName", "ICode", "InTtl"}},
        {"InventorySaleAnalysis",
         [&](forms::Form& w) {
             option("SelectionOpt[0]")(w);
             typeCode(w, "ACodeTxt", "12001002");
         },
         "SelectionOpt[5]", {"Acc", "ACodeTxt", "SelectionOpt[0]"}},
        {"AgingDebtors",
         [&](forms::Form& w) {
             option("SelectOpt")(w);
             typeCode(w, "ACodeTxt", "12001002");
         },
         "SelectionOpt[1]", {"ACodeTxt", "SelectOpt"}},
        {"AccBalances",
         [&](forms::Form& w) {
             option("RangeOpt")(w);
             typeCode(w, "CodeFrom", "10001001");
             typeCode(w, "CodeTo", "40001001");
         },
         "TrialOpt[1]", {"AccTo", "CodeTo", "AccFrom", "CodeFrom", "RangeOpt"}},
        {"SaleReport",
         [&](forms::Form& w) {
             option("SelectionOpt[0]")(w);
             typeCode(w, "ACodeTxt", "12001002");
         },
         "SelectionOpt[7]", {"ACodeTxt", "SelectionOpt[0]"}},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " from " << c.from);
        forms::Form& w = open(c.window);
        c.choose(w);
        ASSERT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
        testsupport::focus(child<QWidget>(w, c.from));
        QStringList reached;
        for (qsizetype i = 0; i < c.back.size(); ++i) {
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            reached << controlName(focused());
        }
        EXPECT_EQ(reached.join(' ').toStdString(), c.back.join(' ').toStdString());
        w.unload();
        QApplication::processEvents();
    }
}

// The trial balance's "6 Column" and "2 Column" are one stop, entered at the chosen one; Left
// chooses the six columns, which Display then shows, and Right the two again.
TEST_F(ReportKeys, TheTrialBalancesColumnsAreChosenByTheArrowsAndDisplayed)
{
    auto& w = static_cast<reports::AccBalances&>(open("AccBalances"));
    testsupport::focus(w.AllOpt);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), &w.TrialOpt[1]);
    key(Qt::Key_Left);
    EXPECT_EQ(focused(), &w.TrialOpt[0]);
    EXPECT_TRUE(w.TrialOpt[0].value());
    EXPECT_TRUE(w.AllOpt.value()) << "the choice of accounts is a group of its own";
    QStringList walked;
    while (focused() != &w.ViewBttn && walked.size() < 5) {
        key(Qt::Key_Tab);
        walked << controlName(focused());
    }
    EXPECT_EQ(walked.join(' ').toStdString(), "BalDt[0] BalDt[1] ViewBttn");
    key(Qt::Key_Space);
    finishRuns(w);
    EXPECT_TRUE(w.DetailGrid.isVisibleTo(&w));
    EXPECT_FALSE(w.DetailGrid2.isVisibleTo(&w));
    EXPECT_GT(w.BalancesRst.RecordCount(), 0);
    // The six columns of the period: the cash account's debit.
    EXPECT_EQ(w.DetailGrid.displayText(0, 1).toStdString(), "Cash in Hand");
    EXPECT_EQ(w.DetailGrid.displayText(0, 4).toStdString(), "20.00");
    // Back to the two columns: Shift+Tab to the group, Right.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), &w.TrialOpt[0]);
    key(Qt::Key_Right);
    EXPECT_TRUE(w.TrialOpt[1].value());
    EXPECT_TRUE(w.DetailGrid2.isVisibleTo(&w));
}

} // namespace
