#include "reports/frame/ReportPeriod.h"

#include "reports/rules/ReportQueries.h"

#include "app/Parent.h"

namespace reports {

void ShowDefaultPeriod(forms::DatePicker& from, forms::DatePicker& to, const QDate& today)
{
    const bool within = TodayWithinYear(today, ::Parent->FYStart, ::Parent->FYEnd);
    from.setValue(within ? today : ::Parent->FYStart);
    to.setValue(within ? today : ::Parent->FYEnd);
}

} // namespace reports
