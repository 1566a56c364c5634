#include "reports/frame/CostingHandOff.h"

#include "app/ItemCosting.h"
#include "app/Parent.h"
#include "app/SessionRules.h"
#include "app/SharedLists.h"

namespace reports {

void HandOverCostingPeriod(const QDate& first, const QDate& last)
{
    ::Parent->CostStartDate = app::CostStartDateText(first);
    ::Parent->CostEndDate = app::CostEndDateText(last);
    ::Parent->CostTimer.setEnabled(true);
}

PendingCosting TakePendingCosting()
{
    app::Parent& session = *::Parent;
    PendingCosting costs{session.CostTimer.enabled(), session.CompanyID, session.FYID, session.CostStartDate,
                         session.CostEndDate};
    session.CostTimer.setEnabled(false);
    return costs;
}

db::Status RunPendingCosting(db::Connection& connection, const PendingCosting& costs)
{
    if (!costs.due)
        return db::Status();
    return app::RunWeightedAverageCosting(connection, costs.companyId, costs.fyId, costs.start, costs.end);
}

CostingTick::CostingTick(forms::Timer& costing, bool& busy, int& pending) : step_(busy)
{
    if (!costing.enabled() || !step_.entered())
        return;
    costing.setEnabled(false);
    entered_ = true;
    action = pending;
    pending = 0;
    costs = TakePendingCosting();
}

void AfterPendingCosting(const PendingCosting& costs)
{
    if (costs.due)
        app::LoadItemList(*::Parent);
}

} // namespace reports
