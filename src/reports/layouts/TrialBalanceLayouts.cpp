#include "reports/layouts/TrialBalanceLayouts.h"

#include "reports/accounts/AccBalances.h"
#include "reports/layouts/ReportHeader.h"
#include "reports/rules/TrialBalance.h"

#include "app/Parent.h"

namespace reports {

namespace {

bool sixColumns(TrialLayout layout) { return layout == TrialLayout::Grouped || layout == TrialLayout::Range; }
bool grouped(TrialLayout layout) { return layout == TrialLayout::Grouped || layout == TrialLayout::Grouped2; }

} // namespace

QString TrialBalanceLayout::Name(TrialLayout layout)
{
    switch (layout) {
    case TrialLayout::Grouped: break;
    case TrialLayout::Grouped2: return QStringLiteral("AccBalRpt2");
    case TrialLayout::Range: return QStringLiteral("AccBalRptRange");
    case TrialLayout::Range2: return QStringLiteral("AccBalRptRange2");
    }
    return QStringLiteral("AccBalRpt");
}

db::Sql TrialBalanceLayout::Query(TrialLayout layout)
{
    const int company = ::Parent ? ::Parent->CompanyID : 0;
    const int year = ::Parent ? ::Parent->FYID : 0;
    const TrialPeriod period{::Parent ? ::Parent->FYStart : QDate(), ::Parent ? ::Parent->FYEnd : QDate()};
    if (grouped(layout))
        return GroupedPrintSql({}, period, sixColumns(layout), company, year);
    TrialFilter range;
    range.accounts = TrialAccounts::Range;
    range.codeFrom = 0;
    range.codeTo = 99999999;
    return RangePrintSql(range, period, sixColumns(layout), company, year);
}

report::Layout TrialBalanceLayout::Open(const AccBalances& w, TrialLayout layout)
{
    HeaderValues values{.first = w.BalDt[0].value(), .last = w.BalDt[1].value()};
    if (grouped(layout) && !w.AllOpt.value())
        values.items << std::pair{QStringLiteral("ReportLabel"), QStringLiteral("Accounts Balances")};
    if (sixColumns(layout))
        values.items << std::pair{QStringLiteral("OBLbl"), w.OpenBalance.text()}
                     << std::pair{QStringLiteral("CBLbl"), w.CloseBalance.text()};
    const QString name = Name(layout);
    return OpenReportLayout(QStringLiteral(":/layouts/%1.json").arg(name), ReportHeaderFor(name), values,
                            w.PrintBalances);
}

bool TrialBalanceLayout::Show(TrialLayout layout, const app::LayoutArgs& args)
{
    return ShowLayoutOver<AccBalances>(
        forms::loadedChild<AccBalances>(), Name(layout),
        [layout](const AccBalances& w) { return Open(w, layout); }, &AccBalances::PrintBalances, args.output);
}

void TrialBalanceLayout::Register()
{
    for (const TrialLayout layout : {TrialLayout::Grouped, TrialLayout::Grouped2, TrialLayout::Range, TrialLayout::Range2})
        RegisterReportLayout(
            Name(layout), QStringLiteral(":/layouts/%1.json").arg(Name(layout)),
            [layout](const app::LayoutArgs& a) { return Show(layout, a); },
            [layout](const app::LayoutArgs&) { return Query(layout); });
}

} // namespace reports
