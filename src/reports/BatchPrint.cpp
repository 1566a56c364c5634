#include "reports/BatchPrint.h"

#include "reports/StoredBalances.h"

#include "app/Parent.h"

namespace reports {

void StartBatchPass(const BatchPassBoxes& b)
{
    b.options.hide();
    b.wait.show();
    b.wait2.show();
    b.timer.setEnabled(true);
}

void EndBatchPass(const BatchPassBoxes& b)
{
    b.wait.hide();
    b.wait2.hide();
    b.options.show();
    if (b.above)
        b.above->raise();
}

void RunBatchPass(const BatchPassBoxes& b, ReportRun& run, const QString& instanceName, std::function<void()> failed)
{
    if (!b.timer.enabled())
        return;
    b.timer.setEnabled(false);
    const RunningBalanceInstance instance = RunningBalanceFor(instanceName);
    const int companyId = ::Parent->CompanyID;
    const int fyId = ::Parent->FYID;
    (void)run.startWork<int>(
        [=](forms::WorkerTask& task, int& written) {
            return PersistRunningBalance(task.connection(), instance, companyId, fyId, &written);
        },
        [b, &run](int&) {
            run.end();
            EndBatchPass(b);
        },
        std::move(failed));
}

} // namespace reports
