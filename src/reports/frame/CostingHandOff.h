#pragma once
// The costing hand-off of the report windows that show unit costs (the stock balances, the
// item-wise profit): the window writes its period into the session and switches on the main
// window's cost timer, then its own `Costing` timer; at that tick a cost run the main window
// has not made yet is taken over by the report's run, on its worker, before its rows are read.
//
//   HandOverCostingPeriod(from, to);                 // at the press, after the checks
//   Costing.setEnabled(true);
//   ...
//   const CostingTick tick(Costing, step_, Pending);       // at the tick
//   if (!tick.entered()) return;
//   run_.startWork<R>([=](forms::WorkerTask& t, R& r) {
//       db::Status s = RunPendingCosting(t.connection(), tick.costs);  ... },
//       [=](R& r) { AfterPendingCosting(tick.costs); ... });

#include "reports/frame/ReportRun.h"

#include "platform/db/Connection.h"
#include "platform/db/Status.h"
#include "platform/forms/Timer.h"

#include <QDate>
#include <QString>

namespace reports {

struct PendingCosting {
    bool due = false;  // the main window's run had not been made: the report makes it
    int companyId = 0;
    int fyId = 0;
    QString start;  // the session's period texts
    QString end;
};

// Parent->CostStartDate and CostEndDate of the period, and Parent->CostTimer on.
void HandOverCostingPeriod(const QDate& first, const QDate& last);
// The session's pending cost run, taken over (the main window's timer switched off).
PendingCosting TakePendingCosting();
// The taken-over run on a connection (the worker's); nothing when none was due.
db::Status RunPendingCosting(db::Connection& connection, const PendingCosting& costs);
// On the window thread after a run that made the costs: the shared item list reads them.
void AfterPendingCosting(const PendingCosting& costs);

// The start of a report's `Costing` tick: nothing while the timer is off or the tick is
// already running (`busy`); otherwise the timer goes off first, so that the tick runs once,
// the window's pending action is taken (and reset to 0) and a cost run still pending on the
// main window is taken over.
class CostingTick {
public:
    CostingTick(forms::Timer& costing, bool& busy, int& pending);
    bool entered() const { return entered_; }

    int action = 0;
    PendingCosting costs;

private:
    ReportRun::Step step_;
    bool entered_ = false;
};

} // namespace reports
