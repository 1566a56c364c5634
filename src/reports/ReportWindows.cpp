#include "reports/ReportWindows.h"

#include "reports/AccBalances.h"
#include "reports/AccLedgers.h"
#include "reports/BalanceSheet.h"
#include "reports/IncomeStatement.h"
#include "reports/ReportHooks.h"
#include "reports/StatementLayouts.h"

#include "app/WindowRegistry.h"

namespace reports {

ReportHooks& Hooks()
{
    static ReportHooks hooks;
    return hooks;
}

void registerReportWindows()
{
    app::RegisterChild<AccLedgers>(QStringLiteral("AccLedgers"));
    app::RegisterChild<AccBalances>(QStringLiteral("AccBalances"));
    app::RegisterModal<BalanceSheet>(QStringLiteral("BalanceSheet"));
    app::RegisterModal<IncomeStatement>(QStringLiteral("IncomeStatement"));
    BalSheet::Register();
    IncStatement::Register();
}

} // namespace reports
