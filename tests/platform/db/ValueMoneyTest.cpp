// Values, Jet's text of numbers and the money helpers.

#include "platform/db/Money.h"
#include "platform/db/Value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Value, JetTextOfNumbers)
{
    const std::pair<double, const char*> cases[] = {
        {25.0, "25"}, {12.5, "12.5"}, {0.1, "0.1"}, {-3, "-3"}, {0.1 + 0.2, "0.3"}, {1234567.891, "1234567.891"}, {0, "0"}, {-0.0, "0"}};
    for (const auto& [d, text] : cases)
        EXPECT_EQ(db::Value(d).toString().toStdString(), text) << d;
    EXPECT_EQ(db::Value(12).toString(), QStringLiteral("12"));
    EXPECT_EQ(db::Value(true).toString(), QStringLiteral("True"));
    EXPECT_EQ(db::Value().toString(), QString());
    EXPECT_EQ(db::Value(QDate(2023, 7, 1)).toString(), QStringLiteral("2023-07-01"));
}

TEST(Value, ConversionsIntoColumns)
{
    using db::Type;
    EXPECT_EQ(*db::Value("(12.00)").convertedTo(Type::Double), db::Value(-12.0));
    EXPECT_EQ(*db::Value(" 1,234.50 ").convertedTo(Type::Double), db::Value(1234.5));
    EXPECT_FALSE(db::Value("12a").convertedTo(Type::Double));
    EXPECT_TRUE(db::Value("").convertedTo(Type::Int)->isNull());
    // A whole-number column takes whole numbers only: a fraction is refused, never rounded.
    for (const db::Value& fraction : {db::Value(2.5), db::Value(3.5), db::Value(0.1), db::Value("2.5"),
                                      db::Value(" 7.25 "), db::Value(1e308), db::Value(9.3e18)})
        EXPECT_FALSE(fraction.convertedTo(Type::Int)) << fraction.toString().toStdString();
    EXPECT_EQ(db::Value(2.0).convertedTo(Type::Int)->asInt(), 2);
    EXPECT_EQ(db::Value("7.0").convertedTo(Type::Int)->asInt(), 7);
    EXPECT_EQ(db::Value(-12.0).convertedTo(Type::Int)->asInt(), -12);
    EXPECT_EQ(*db::Value("07-01-2023").convertedTo(Type::Date), db::Value(QDate(2023, 7, 1)));
    EXPECT_FALSE(db::Value("soon").convertedTo(Type::Date));
    EXPECT_EQ(*db::Value(25).convertedTo(Type::Text), db::Value("25"));
    EXPECT_EQ(db::Value("True").convertedTo(Type::Bool)->asBool(), true);
    EXPECT_EQ(db::Value(QDateTime(QDate(2023, 7, 1), QTime(9, 5, 7))).toString(), QStringLiteral("2023-07-01 09:05:07"));
}

TEST(Value, OrderAndEquality)
{
    EXPECT_LT(db::Value::compare(db::Value(), db::Value(0)), 0);  // Null first
    EXPECT_EQ(db::Value::compare(db::Value("abc"), db::Value("ABC")), 0);
    EXPECT_EQ(db::Value::compare(db::Value(12), db::Value("12")), 0);
    EXPECT_LT(db::Value::compare(db::Value(9), db::Value(10.5)), 0);
    EXPECT_TRUE(db::Value(2) == db::Value(2.0));
    EXPECT_FALSE(db::Value() == db::Value(0));
    EXPECT_EQ(db::Value("(5)").toDouble(), -5);
    EXPECT_EQ(db::Value("x").toDouble(), 0);
    EXPECT_EQ(db::Value(2.5).toInt(), 2);
}

// Date-times are wall times: the same date, time and text back, on either side of 1970.
TEST(Value, DateTimesKeepTheirWallTime)
{
    const std::pair<QDateTime, const char*> cases[] = {
        {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59)), "1969-12-31 23:59:59"},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0)), "1970-01-01 00:00:00"},
        {QDateTime(QDate(1899, 12, 30), QTime(6, 7, 8)), "1899-12-30 06:07:08"},
        {QDateTime(QDate(2024, 2, 29), QTime(12, 0, 1)), "2024-02-29 12:00:01"},
    };
    for (const auto& [dt, text] : cases) {
        const db::Value v(dt);
        EXPECT_EQ(v.toString().toStdString(), text);
        EXPECT_EQ(v.asDate(), dt.date()) << text;
        EXPECT_EQ(v.asDateTime().time(), dt.time()) << text;
    }
    const db::Value day(QDate(1969, 12, 31));
    EXPECT_TRUE(day == db::Value(QDateTime(QDate(1969, 12, 31), QTime(0, 0))));  // a date is its midnight
    EXPECT_LT(db::Value::compare(day, db::Value(QDateTime(QDate(1969, 12, 31), QTime(0, 0, 1)))), 0);
    EXPECT_GT(db::Value::compare(day, db::Value(QDateTime(QDate(1969, 12, 30), QTime(23, 59, 59)))), 0);
}

TEST(Money, RoundsTo4DecimalsWithoutResidue)
{
    EXPECT_EQ(db::money::Round(1.00005), 1.0001);
    EXPECT_EQ(db::money::Round(-1.00005), -1.0001);
    EXPECT_EQ(db::money::Round(0.1 + 0.2), 0.3);
    EXPECT_EQ(db::money::Round(2.675), 2.675);
    for (double big : {5.6e10, 1e11, 123456789012.5, 5e11, 123456789012.25})  // large amounts stay as they are
        EXPECT_EQ(db::money::Round(big), big) << std::fixed << big;
    EXPECT_EQ(db::money::Subtract(5e11, 0.5), 499999999999.5);
    db::money::Sum paid;
    for (double x : {0.10, 0.20, 0.30})
        paid.add(x);
    EXPECT_EQ(0.60 - paid.value(), 0.0);  // exactly 0: the document is settled
    EXPECT_TRUE(db::money::IsZero(0.1 + 0.2 - 0.3));
    EXPECT_EQ(db::money::Compare(0.60000000001, 0.6), 0);
    EXPECT_EQ(db::money::Compare(0.6001, 0.6), 1);
    EXPECT_TRUE(db::money::IsNegative(-0.0001));
}

TEST(Money, AnAmountAFewUlpsAwayRoundsToItsTenThousandths)
{
    // k / 10000 and the doubles a few ulps either side (what sums and differences leave) round
    // to k / 10000 and count as amounts; a millionth more is no amount.
    for (long long k : {1LL, -1LL, 5LL, 12345LL, -99999LL, 3000000LL, 123456789LL, 99999999999999LL})
        for (int ulps : {-3, -1, 0, 1, 3}) {
            const double amount = static_cast<double>(k) / 10000.0;
            double x = amount;
            for (int i = 0; i < std::abs(ulps); ++i)
                x = std::nextafter(x, ulps < 0 ? -INFINITY : INFINITY);
            EXPECT_EQ(db::money::Round(x), amount) << k << " " << ulps;
            EXPECT_TRUE(db::money::IsAmount(x)) << k << " " << ulps;
            if (std::fabs(amount) < 1e8)
                EXPECT_FALSE(db::money::IsAmount(amount + 0.000001)) << k;
        }
    EXPECT_TRUE(db::money::IsAmount(0.0));
    EXPECT_FALSE(std::signbit(db::money::Round(-0.0)));
    EXPECT_FALSE(std::signbit(db::money::Round(-0.00001)));
}

} // namespace
