#include "reports/layouts/JobLedgerLayout.h"

#include "reports/accounts/JobLedgers.h"
#include "reports/layouts/ReportHeader.h"
#include "reports/rules/JobLedger.h"

#include "app/Parent.h"

namespace reports {

db::Sql JobLedger::Query(const app::LayoutArgs& args)
{
    return JobLedgerSql(args.keys.empty() ? db::Value() : args.keys.front(), ::Parent ? ::Parent->CompanyID : 0,
                        ::Parent ? ::Parent->FYID : 0);
}

report::Layout JobLedger::Open(const JobLedgers& w)
{
    const HeaderValues values{
        .items = {{QStringLiteral("LedgerAcc"), QStringLiteral("Job Ledger -- ") + w.JobList.text()},
                  {QStringLiteral("Total1"), w.Balance.text()}},
    };
    return OpenReportLayout(QString::fromLatin1(kDesign), ReportHeaderFor(QString::fromLatin1(kName)), values,
                            w.JobLedgerQry);
}

bool JobLedger::Show(const app::LayoutArgs& args)
{
    return ShowLayoutOver<JobLedgers>(forms::loadedChild<JobLedgers>(), QString::fromLatin1(kName), &JobLedger::Open,
                                      &JobLedgers::JobLedgerQry, args.output);
}

void JobLedger::Register()
{
    RegisterReportLayout(QString::fromLatin1(kName), QString::fromLatin1(kDesign), &JobLedger::Show, &JobLedger::Query);
}

} // namespace reports
