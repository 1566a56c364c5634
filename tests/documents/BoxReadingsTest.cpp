#include "documents/BoxReadings.h"

#include <gtest/gtest.h>

namespace {

TEST(BoxReadings, AmountsTypedKeepTwoDecimals)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"0.005", "0.01"}, {"1.005", "1.01"}, {"100", "100.00"}, {"1,000.499", "1000.50"},
        {"(5.125)", "-5.13"}, {"-0.004", "0.00"}, {"", ""}, {"abc", "abc"}, {" ", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documents::AmountEntry(QString::fromLatin1(c.typed)), QLatin1String(c.kept)) << c.typed;
}

TEST(BoxReadings, AmountBoxKeyTakesDigitsOnePointAndALeadingMinus)
{
    const struct {
        const char* text;
        int cursor;
        int key;
        bool taken;
    } cases[] = {
        {"12", 2, '5', true},   {"12", 2, '.', true},    {"1.2", 3, '.', false}, {"", 0, '-', true},
        {"12", 0, '-', true},   {"12", 1, '-', false},   {"-12", 0, '-', false}, {" (5.00)", 0, '-', false},
        {"1", 1, 'e', false},   {"1", 1, '+', false},    {"1", 1, ',', false},   {"1", 1, ' ', false},
        {"1234567890123", 13, '4', true},                {"12345678901234", 14, '5', false},
        {"12345678901234", 14, 8, true},                 {"12", 2, 3, true},  // Backspace, Ctrl+C pass
    };
    for (const auto& c : cases)
        EXPECT_EQ(documents::AmountBoxKey(QString::fromLatin1(c.text), c.cursor, c.key), c.taken ? c.key : 0)
            << c.text << " " << char(c.key);
}

TEST(BoxReadings, PlainAndSignedReadings)
{
    EXPECT_DOUBLE_EQ(documents::PlainReading("(10.00)"), 0);
    EXPECT_DOUBLE_EQ(documents::SignedReading("(10.00)"), -10);
    EXPECT_DOUBLE_EQ(documents::SignedReading("1,000"), 1000);
    EXPECT_TRUE(documents::AmountValue("  ").isNull());
    EXPECT_TRUE(documents::AmountValue("x1").isText());
    EXPECT_EQ(documents::WholeValue("17").toLongLong(), 17);
}

} // namespace
