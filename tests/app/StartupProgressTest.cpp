// The start-up repair before the login window: the rebuild runs on the worker.
#include "app/StartupProgress.h"
#include "app/StartupRepair.h"

#include "support/Rows.h"
#include "support/Session.h"

#include "platform/db/Connection.h"
#include "platform/forms/Worker.h"

#include <gtest/gtest.h>

namespace {

class StartupProgress : public testsupport::SessionTest {};

} // namespace

TEST_F(StartupProgress, BeforeTheLoginTheRebuildRunsOnTheWorkerAndReturnsWhenDone)
{
    ASSERT_TRUE(session().database()->TryExecuteScript(QStringLiteral(
        "DROP TABLE AccDayTotals; DROP TRIGGER SubTransactions_DayTotals_Insert; "
        "DROP TRIGGER SubTransactions_DayTotals_Delete; DROP TRIGGER SubTransactions_DayTotals_Update; "
        "DROP TRIGGER Transactions_DayTotals_Update; DROP TRIGGER Transactions_DayTotals_Delete;")));
    app::RunStartupRepairWithProgress();
    EXPECT_EQ(forms::pendingWorkerRuns(), 0);
    EXPECT_EQ(testrows::Scalar(session().database(),
                               db::Sql(QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE type = 'table' AND name = 'AccDayTotals'")))
                  .toLongLong(),
              1);
    // The login window's own step then finds nothing to do.
    db::Connection conn(session().database());
    app::RepairCounts counts;
    EXPECT_TRUE(app::RepairAndUpgrade(conn, &counts, app::HashStrength::Minimum));
    EXPECT_FALSE(counts.dayTotalsRebuilt);
}
