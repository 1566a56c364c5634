// The runs of the ledger, sale analysis and register windows on the worker: the busy bar while
// pending, a second click that starts nothing, the rows on screen once applied, a failure named
// with the last rows kept, and a window closed while its run is pending.
#include "ReportsFixture.h"

#include "reports/accounts/AccLedgers.h"
#include "reports/stock/InventoryLedgerWindow.h"
#include "reports/trade/InventorySaleAnalysis.h"
#include "reports/trade/RegisterReports.h"

#include "platform/forms/Form.h"
#include "platform/forms/Worker.h"
#include "support/WindowDriving.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>

namespace {

constexpr long long kRunCustomer = 12001002;

struct RunCase {
    const char* name;
    const char* title;  // the title of a failure's message
    // Opens the window with its filters set, its own opening run applied.
    std::function<forms::Form&()> open;
    std::function<const db::Recordset&(forms::Form&)> rows;
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

const RunCase kRunCases[] = {
    {"AccountLedger", "Accounts Ledgers",
     []() -> forms::Form& {
         auto& w = forms::child<reports::AccLedgers>();
         w.ACodeTxt.setText(QStringLiteral("10001001"));
         return w;
     },
     [](forms::Form& w) -> const db::Recordset& { return static_cast<reports::AccLedgers&>(w).LedgerQry; }},
    {"StockLedger", "Inventory Ledgers",
     []() -> forms::Form& {
         auto& w = forms::child<reports::InventoryLedgers>();
         w.ICode.setText(QStringLiteral("A1"));
         return w;
     },
     [](forms::Form& w) -> const db::Recordset& { return static_cast<reports::InventoryLedgers&>(w).bin; }},
    {"ItemSaleAnalysis", "Item Sale Analysis",
     []() -> forms::Form& {
         auto& w = forms::child<reports::InventorySaleAnalysis>();
         w.ICode.setText(QStringLiteral("A1"));
         return w;
     },
     [](forms::Form& w) -> const db::Recordset& {
         return static_cast<reports::InventorySaleAnalysis&>(w).SAnalysisRst;
     }},
    {"SaleReport", "Sale Report",
     []() -> forms::Form& {
         auto& w = forms::child<reports::SaleReport>();
         testsupport::waitForRun(w);  // the rows it opens with
         return w;
     },
     [](forms::Form& w) -> const db::Recordset& { return static_cast<reports::SaleReport&>(w).ReportRst; }},
};

class ReportWindowRuns : public reportstest::ReportsTest, public ::testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        saleOfA1To(kRunCustomer);
        window_ = &GetParam().open();
    }

    forms::Form& window() { return *window_; }
    QAbstractButton& display() { return *window_->findChild<QAbstractButton*>(QStringLiteral("ViewBttn")); }
    const db::Recordset& rows() { return GetParam().rows(*window_); }

private:
    forms::Form* window_ = nullptr;
};

TEST_P(ReportWindowRuns, PendingShowsTheBusyBarStartsNothingMoreThenShowsTheRows)
{
    const forms::ScopedBusyBarDelay atOnce(0);
    display().click();
    auto* bar = window().findChild<QWidget*>(QStringLiteral("WorkerProgress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_FALSE(display().isEnabled());
    EXPECT_EQ(forms::pendingWorkerRuns(), 1);
    QMetaObject::invokeMethod(&window(), "ViewBttn_Click");  // a second click while pending
    EXPECT_EQ(forms::pendingWorkerRuns(), 1);
    testsupport::waitForRun(window());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(display().isEnabled());
    EXPECT_EQ(rows().RecordCount(), 1);
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

TEST_P(ReportWindowRuns, AFailureIsNamedAndTheLastRowsStay)
{
    display().click();
    testsupport::waitForRun(window());
    ASSERT_EQ(rows().RecordCount(), 1);
    ASSERT_TRUE(database()->TryExecuteScript(QStringLiteral("ALTER TABLE TranType RENAME TO TranTypeGone")));
    display().click();
    testsupport::waitForRun(window());
    ASSERT_EQ(msgBox().count(), 1);
    EXPECT_TRUE(msgBox().last().text.startsWith(QStringLiteral("The report could not be completed.")))
        << msgBox().last().text.toStdString();
    EXPECT_EQ(msgBox().last().title, QString::fromLatin1(GetParam().title));
    EXPECT_EQ(rows().RecordCount(), 1);
    EXPECT_TRUE(display().isEnabled());
}

TEST_P(ReportWindowRuns, AWindowClosedWhileItsRunIsPendingDropsTheResult)
{
    QPointer<forms::Form> w = &window();
    display().click();
    ASSERT_TRUE(w->unload());
    testsupport::waitForRun(*Parent);
    EXPECT_EQ(forms::pendingWorkerRuns(), 0);
    if (w) {
        EXPECT_FALSE(rows().IsOpen());
    }
    EXPECT_EQ(msgBox().count(), 0) << msgBox().texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, ReportWindowRuns, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& i) { return std::string(i.param.name); });

} // namespace
