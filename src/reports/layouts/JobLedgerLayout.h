#pragma once
// The page layout `JobLedger` of the job ledger (JobLedgers.JobLedgerQry), registered by name
// with app::ShowLayout; its design is layouts/JobLedger.json (landscape). It starts through
// ReportHeader.h: the company, "Job Ledger -- " and the job as the list shows it, "Totals  " and
// the currency symbol, the sums of the debits and credits, the closing profit or loss as the
// window shows it, the printing user. It leaves the rows to the window; without its window it
// shows nothing.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace reports {

class JobLedgers;

class JobLedger {
public:
    static constexpr const char* kName = "JobLedger";
    static constexpr const char* kDesign = ":/layouts/JobLedger.json";
    // The lines of the job keys[0] (none: no job).
    static db::Sql Query(const app::LayoutArgs& args);
    // The layout as it opens over the window; throws report::Error without its design.
    static report::Layout Open(const JobLedgers& window);
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace reports
