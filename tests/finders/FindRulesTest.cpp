// The find dialogs' rules as values: the check before each kind of search, the numbers that
// can name a serial or an amount, and the date picker's first date.
#include "finders/FindRules.h"

#include <gtest/gtest.h>

using namespace finders;

namespace {

FindChoice findRulesChoice(FindMatch match)
{
    return {QStringLiteral("X"), match, QStringLiteral("Transactions.X"), QStringLiteral("Give x to find.")};
}

} // namespace

TEST(FindRulesTest, EachChoiceRefusesAMissingOrNonNumericValueAndBindsTheRest)
{
    struct Case {
        FindMatch match;
        QString value;
        bool refused;
        QString bound;  // the value bound, as text ("" when nothing is bound)
    };
    const QDate day(2024, 3, 5);
    const Case cases[] = {
        {FindMatch::Number, "", true, ""},
        {FindMatch::Number, " ", true, ""},
        {FindMatch::Number, "abc", true, ""},
        {FindMatch::Number, "12", false, "12"},
        {FindMatch::Number, " 12 ", false, "12"},
        {FindMatch::Number, "1,000", false, ""},  // numeric, but no serial is written so
        {FindMatch::Number, "1e3", false, ""},
        {FindMatch::Number, "(5)", false, ""},
        {FindMatch::Date, "", false, "2024-03-05"},
        {FindMatch::Whole, "", true, ""},
        {FindMatch::Whole, " ", false, " "},  // as typed, not trimmed
        {FindMatch::Whole, "O'Brien%", false, "O'Brien%"},
        {FindMatch::Contains, "", true, ""},
        {FindMatch::Contains, "tr_d", false, "%tr_d%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const FindSearch s = FindSearchFor(findRulesChoice(c.match), c.value, day);
        EXPECT_EQ(s.refusal.isEmpty(), !c.refused);
        if (c.refused)
            continue;
        // The value is never part of the text.
        if (!c.value.trimmed().isEmpty()) {
            EXPECT_FALSE(s.condition.text().contains(c.value.trimmed()));
        }
        ASSERT_EQ(s.condition.params().size(), c.bound.isEmpty() ? 0u : 1u);
        if (!c.bound.isEmpty()) {
            EXPECT_EQ(s.condition.params().front().toString(), c.bound);
        }
    }
}

TEST(FindRulesTest, TheDatePickerStartsTodayWithinTheYearElseOnItsFirstDay)
{
    const QDate start(2024, 7, 1), end(2025, 6, 30);
    struct Case {
        QDate today;
        QDate expected;
    };
    const Case cases[] = {{QDate(2024, 9, 9), QDate(2024, 9, 9)},
                          {start, start},
                          {end, end},
                          {QDate(2024, 6, 30), start},
                          {QDate(2025, 7, 1), start}};
    for (const Case& c : cases)
        EXPECT_EQ(FindDatePreset(c.today, start, end), c.expected) << c.today.toString().toStdString();
}

TEST(FindRulesTest, TheFollowUpFinderBindsThePeriodAndTheBoxesFilledOrRefusesAnUnknownEntry)
{
    using documents::PickListValue;
    const PickListValue none;
    const PickListValue gamma{QStringLiteral("Gamma Foods"), true, 12001002};
    const PickListValue typedCustomer{QStringLiteral("Nobody Ltd"), false, 0};
    const PickListValue kamran{QStringLiteral("Kamran"), true, 40000};
    const PickListValue typedEmployee{QStringLiteral("Zafar"), false, 0};
    const PickListValue roof{QStringLiteral("7 (Roof)"), true, 70000};
    const PickListValue typedJob{QStringLiteral("99"), false, 0};
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    struct Case {
        const char* what;
        PickListValue customer;
        QString eventType;
        PickListValue employee;
        PickListValue job;
        QString refusal;   // or
        FollowUpBox box;
        QStringList bound; // the values bound after the two days, in order
    };
    const Case cases[] = {
        {"the period alone", none, "", none, none, "", FollowUpBox::None, {}},
        {"a customer", gamma, "", none, none, "", FollowUpBox::None, {"12001002"}},
        {"an unknown customer", typedCustomer, "", none, none, "Give correct customer to find.", FollowUpBox::Customer, {}},
        {"an unknown employee", none, "", typedEmployee, none, "Give correct employee to find.", FollowUpBox::Employee, {}},
        {"an unknown job", none, "", none, typedJob, "Give correct job to find.", FollowUpBox::Job, {}},
        {"the customer checked first", typedCustomer, "", typedEmployee, typedJob, "Give correct customer to find.",
         FollowUpBox::Customer, {}},
        {"an event type contained", none, "Call", none, none, "", FollowUpBox::None, {"%Call%"}},
        {"an apostrophe and a wildcard bound as typed", none, "O'Brien_", none, none, "", FollowUpBox::None,
         {"%O'Brien_%"}},
        {"every box, in order", gamma, "Visit", kamran, roof, "", FollowUpBox::None,
         {"12001002", "%Visit%", "40000", "70000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FollowUpSearch s = FollowUpSearchFor(
            {.from = from, .to = to, .customer = c.customer, .eventType = c.eventType, .employee = c.employee, .job = c.job});
        EXPECT_EQ(s.refusal, c.refusal);
        EXPECT_EQ(s.box, c.box);
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(s.condition.text().isEmpty());
            continue;
        }
        QStringList bound;
        for (const db::Value& v : s.condition.params())
            bound << v.toString();
        EXPECT_EQ(bound, QStringList({"2024-03-01", "2024-03-31"}) + c.bound);
        if (!c.eventType.isEmpty()) {
            EXPECT_FALSE(s.condition.text().contains(c.eventType));
        }
    }
}

TEST(FindRulesTest, TheFollowUpListIsOfTheCompanyAndYearByDateThenSerial)
{
    const db::Sql all = FindListSql(FindEventsSetup(), 4, 2);
    EXPECT_TRUE(all.text().endsWith(") ORDER BY Transactions.TranDate, Transactions.DocNo")) << all.text().toStdString();
    EXPECT_FALSE(all.text().contains("StockLocation"));
    ASSERT_EQ(all.params().size(), 3u);
    EXPECT_EQ(all.params()[0].toInt(), 100);
    EXPECT_EQ(all.params()[1].toInt(), 4);
    EXPECT_EQ(all.params()[2].toInt(), 2);
    EXPECT_TRUE(FindSortFor(FindEventsSetup(), 0).isEmpty());  // a header click sorts nothing
}
