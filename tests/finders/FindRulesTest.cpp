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
