// The code numbering of the chart of accounts and the hidden values of an account's Save.
#include "masters/ChartRules.h"

#include <gtest/gtest.h>

using namespace masters::chart;

TEST(ChartRules, SubTypeAndAccountCodes)
{
    struct Case {
        std::optional<std::int64_t> highest;
        const char* parent;
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, "120", 2, "12001"},    // first sub type of 120
        {12098, "120", 2, "12099"},
        {12099, "120", 2, ""},                // full, whatever gaps lie below
        {std::nullopt, "12001", 3, "12001001"},
        {12001004, "12001", 3, "12001005"},   // 001, 002, 004: the missing 003 is not reused
        {12001999, "12001", 3, ""},
        {12001099, "12001", 3, "12001100"},   // 099 is not the last value of three digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NextChildCode(c.highest, QString::fromLatin1(c.parent), c.digits), QString::fromLatin1(c.expected));
    }
}

TEST(ChartRules, MainTypeCodesFollowTheNatureGroup)
{
    const QList<MainTypeCode> shipped{{100, 10}, {110, 10}, {120, 10}, {130, 10}, {140, 10}, {210, 20},
                                      {220, 20}, {320, 30}, {400, 40}, {500, 50}, {600, 60}};
    struct Case {
        QList<MainTypeCode> types;
        std::optional<int> nature;
        const char* expected;
    };
    const Case cases[] = {
        {shipped, 11, "141"},                             // natures 10 and 11 share 100 to 140
        {shipped + QList<MainTypeCode>{{610, 61}, {611, 62}}, 62, "612"},
        {shipped, 65, "610"},                             // a group without main types starts at 610
        {shipped, 21, "221"},
        {shipped + QList<MainTypeCode>{{199, 11}}, 10, ""},  // the group's highest ends in 99: full
        {shipped, std::nullopt, ""},                      // the typed nature matches no entry
        {shipped, 77, "601"},                             // a nature outside the groups counts every type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NextMainTypeCode(c.nature, c.types), QString::fromLatin1(c.expected));
    }
}

TEST(ChartRules, FixedMainTypes)
{
    for (int t : {100, 110, 120, 130, 140, 210, 220, 320, 400, 500, 600})
        EXPECT_TRUE(IsFixedMainType(t)) << t;
    for (int t : {150, 230, 610, 0})
        EXPECT_FALSE(IsFixedMainType(t)) << t;
}

TEST(ChartRules, HiddenValuesOfANewAccount)
{
    DetailBoxes boxes;  // a new account: every box empty
    boxes[0] = QStringLiteral("Mr Khan");
    const db::Params v = AccountValues("61001001", "Rent", "610", "61001", boxes, false);
    const QStringList columns = AccountColumns();
    ASSERT_EQ(columns.size(), 24);
    ASSERT_EQ(v.size(), 24u);
    auto value = [&](const char* column) { return v[columns.indexOf(QString::fromLatin1(column))].toString(); };
    EXPECT_EQ(value("Contact"), "Mr Khan");
    EXPECT_EQ(value("CreditLimit"), "0");
    EXPECT_EQ(value("EmpID"), "0");
    EXPECT_EQ(value("SectorID"), "1");
    EXPECT_EQ(value("Region1ID"), "1");
    EXPECT_EQ(value("Region2ID"), "1");
    EXPECT_EQ(value("Level1ID"), "610");
    EXPECT_EQ(value("Level2ID"), "61001");
    EXPECT_FALSE(v[columns.indexOf("Default")].toBool());

    // Numeric texts are kept as they are.
    boxes[12] = QStringLiteral("2500");
    boxes[15] = QStringLiteral("3");
    boxes[16] = QStringLiteral("4");
    boxes[17] = QStringLiteral("5");
    boxes[18] = QStringLiteral("6");
    const DetailBoxes n = NormalizeDetailBoxes(boxes);
    EXPECT_EQ(n[12], "2500");
    EXPECT_EQ(n[15], "3");
    EXPECT_EQ(n[16], "4");
    EXPECT_EQ(n[18], "6");
}
