// The job register's Save checks and the columns a Save writes.
#include "masters/JobRules.h"

#include <gtest/gtest.h>

namespace masters::jobs {
namespace {

JobEntry AJob()
{
    JobEntry j;
    j.jobNo = QStringLiteral("12");
    j.date = QDate(2024, 3, 5);
    j.customerCode = QStringLiteral("12001001");
    j.customerName = QStringLiteral("Customer A");
    return j;
}

TEST(JobRules, SaveChecksInTheirOrder)
{
    struct Case {
        const char* name;
        std::function<void(JobEntry&)> change;
        const char* refusal;  // "" when the Save may write
    };
    const char* const numeric = "Job No. must be a numeric figure.";
    const char* const whole = "Job No. must be a whole number.";
    const char* const cost =
        "Estimated Cost is beyond what an amount can hold (less than 900,000,000,000). Correct it and save again.";
    const char* const value =
        "Value of Job is beyond what an amount can hold (less than 900,000,000,000). Correct it and save again.";
    const char* const employee =
        "Select a correct employee or leave it blank if you do not want to save an employee reference.";
    const Case cases[] = {
        {"AJob", [](JobEntry&) {}, ""},
        {"EmptyJobNo", [](JobEntry& j) { j.jobNo.clear(); }, numeric},
        {"JobNoWithLetters", [](JobEntry& j) { j.jobNo = QStringLiteral("12a"); }, numeric},
        {"JobNoChecksFirst", [](JobEntry& j) { j.jobNo.clear(); j.customerName.clear(); }, numeric},
        {"NoCustomer", [](JobEntry& j) { j.customerName.clear(); }, "Select a correct customer."},
        {"UnknownEmployee", [](JobEntry& j) { j.inchargeText = QStringLiteral("Nobody"); }, employee},
        {"AnEmployee", [](JobEntry& j) { j.inchargeText = QStringLiteral("Ali"); j.inchargeMatched = true; }, ""},
        {"EmptyCosts", [](JobEntry& j) { j.estimatedCost.clear(); j.valueOfWork.clear(); }, ""},
        {"CostWithLetters", [](JobEntry& j) { j.estimatedCost = QStringLiteral("abc"); },
         "Enter a numeric estimated cost or leave it blank."},
        {"ValueWithLetters", [](JobEntry& j) { j.valueOfWork = QStringLiteral("1.2.3"); },
         "Enter a numeric value of job or leave it blank."},
        {"NumbersTaken", [](JobEntry& j) { j.estimatedCost = QStringLiteral("250.5"); j.valueOfWork = QStringLiteral("(3)"); },
         ""},
        // Job No goes into a whole-number column and the cost and value into amount columns: a
        // fraction or an amount the money type does not hold is refused, naming the box.
        {"FractionalJobNo", [](JobEntry& j) { j.jobNo = QStringLiteral("2.5"); }, whole},
        {"JobNoWithZeroDecimals", [](JobEntry& j) { j.jobNo = QStringLiteral("2.00"); }, ""},
        {"HugeJobNo", [](JobEntry& j) { j.jobNo = QStringLiteral("1e308"); }, whole},
        {"WholeNumberBeforeCustomer", [](JobEntry& j) { j.jobNo = QStringLiteral("2.5"); j.customerName.clear(); }, whole},
        {"HugeCost", [](JobEntry& j) { j.estimatedCost = QStringLiteral("1e308"); }, cost},
        {"HugeValue", [](JobEntry& j) { j.valueOfWork = QStringLiteral("9.22e18"); }, value},
        {"NegativeHugeValue", [](JobEntry& j) { j.valueOfWork = QStringLiteral("(1e12)"); }, value},
        {"LargestHeldCost", [](JobEntry& j) { j.estimatedCost = QStringLiteral("899999999999.99"); }, ""},
        {"CostCheckedBeforeValue", [](JobEntry& j) { j.estimatedCost = QStringLiteral("1e308"); j.valueOfWork = QStringLiteral("x"); },
         cost},
    };
    for (const Case& c : cases) {
        JobEntry j = AJob();
        c.change(j);
        EXPECT_EQ(CheckJobSave(j).value_or(QString()), QString::fromLatin1(c.refusal)) << c.name;
    }
}

TEST(JobRules, TheSeventeenColumnsInTheOrderOfTheTable)
{
    JobEntry j = AJob();
    j.description = QStringLiteral("Rewiring");
    j.estimatedCost.clear();
    j.valueOfWork = QStringLiteral("1500");
    j.completed = true;
    const QStringList columns = JobColumns();
    const db::Params v = JobValues(j);
    ASSERT_EQ(columns.size(), 17);
    ASSERT_EQ(v.size(), 17u);
    auto at = [&](const char* column) { return v[static_cast<size_t>(columns.indexOf(QLatin1String(column)))]; };
    EXPECT_EQ(columns.first(), "JobNo");
    EXPECT_EQ(columns.last(), "Remarks");
    EXPECT_EQ(at("JobNo"), db::Value(12.0));
    EXPECT_EQ(at("JobDate"), db::Value(QDate(2024, 3, 5)));
    EXPECT_EQ(at("CustomerCode"), db::Value(12001001));
    EXPECT_EQ(at("EstimatedCost"), db::Value(0.0));  // an empty cost stores 0
    EXPECT_EQ(at("ValueofWork"), db::Value(1500.0));
    EXPECT_EQ(at("InchargeID"), db::Value(0));
    EXPECT_EQ(at("Status"), db::Value(true));
}

TEST(JobRules, ThePersonInCharge)
{
    struct Case {
        const char* name;
        bool touched;
        const char* text;
        bool matched;
        db::Value stored;
        db::Value written;
    };
    const Case cases[] = {
        {"NewJobLeftEmpty", false, "", false, db::Value(), db::Value(0)},
        {"ChosenOne", true, "Ali", true, db::Value(), db::Value(7)},
        {"EmptiedByTheUser", true, "", false, db::Value(4), db::Value(0)},
        // The stored person has left and is no entry of the list: kept while untouched.
        {"LeftAndUntouched", false, "", false, db::Value(4), db::Value(4)},
    };
    for (const Case& c : cases) {
        JobEntry j = AJob();
        j.inchargeTouched = c.touched;
        j.inchargeText = QString::fromLatin1(c.text);
        j.inchargeMatched = c.matched;
        j.inchargeId = c.matched ? 7 : 0;
        j.storedInchargeId = c.stored;
        EXPECT_EQ(InchargeIdOf(j), c.written) << c.name;
    }
}

} // namespace
} // namespace masters::jobs
