#include "reports/frame/ReportPeriod.h"

#include "ReportsFixture.h"

#include "app/Parent.h"

namespace {

using ReportPeriodTest = reportstest::ReportsTest;

TEST_F(ReportPeriodTest, TodayWithinTheYearElseTheWholeYear)
{
    Parent->FYStart = QDate(2026, 7, 1);
    Parent->FYEnd = QDate(2027, 6, 30);
    const struct {
        QDate today;
        QDate from;
        QDate to;
    } cases[] = {
        {QDate(2026, 12, 16), QDate(2026, 12, 16), QDate(2026, 12, 16)},
        {QDate(2026, 7, 1), QDate(2026, 7, 1), QDate(2026, 7, 1)},
        {QDate(2027, 6, 30), QDate(2027, 6, 30), QDate(2027, 6, 30)},
        {QDate(2026, 6, 30), QDate(2026, 7, 1), QDate(2027, 6, 30)},
        {QDate(2027, 7, 1), QDate(2026, 7, 1), QDate(2027, 6, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        forms::DatePicker from;
        forms::DatePicker to;
        reports::ShowDefaultPeriod(from, to, c.today);
        EXPECT_EQ(from.value(), c.from);
        EXPECT_EQ(to.value(), c.to);
    }
}

} // namespace
