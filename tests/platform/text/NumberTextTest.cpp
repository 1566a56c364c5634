// Number formatting, reading, rounding and integer conversion, as the windows, queries and
// layouts use them.

#include "platform/text/Text.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace text;

namespace {

struct FormatCase {
    double value;
    const char* format;
    const char* expected;
};

const FormatCase kFormatCases[] = {
    // Negatives in parentheses, with and without the leading blank.
    {1234.5, "0.00;(0.00)", "1234.50"},
    {-1234.5, "0.00;(0.00)", "(1234.50)"},
    {5, "0.00; (0.00)", "5.00"},
    {-5, "0.00; (0.00)", " (5.00)"},
    {-12.5, "#0.00; (#0.00)", " (12.50)"},
    {0.5, "#0.00; (#0.00)", "0.50"},
    {-3, "0;(0)", "(3)"},
    // A value that rounds to zero shows as zero, never as "(0.00)" or "-0.00".
    {-0.001, "0.00;(0.00)", "0.00"},
    {-0.004999, "0.00; (0.00)", "0.00"},
    {-0.001, "0.00", "0.00"},
    {-0.0, "0.00;(0.00)", "0.00"},
    {-0.4, "#,##0;(#,##0)", "0"},
    {-0.005, "0.00;(0.00)", "(0.01)"},
    {0, "0.00;(0.00);\"-\"", "-"},
    {0.001, "0.00;(0.00);\"-\"", "-"},
    {-2, "0.00;;", "-2.00"},
    // Half away from zero on the decimal value, not on the binary residue.
    {2.675, "0.00", "2.68"},
    {-2.675, "0.00", "-2.68"},
    {1.005, "0.00", "1.01"},
    {0.125, "0.00", "0.13"},
    {1.15 * 3, "0.0", "3.5"},
    {0.1 + 0.2, "0.00", "0.30"},
    {2.5, "0", "3"},
    {-2.5, "0", "-3"},
    {1234.5, "#,##0;(#,##0)", "1,235"},
    {-1234.5, "#,##0;(#,##0)", "(1,235)"},
    {-1234.5, "#,##0; (#,##0)", " (1,235)"},
    // Grouping.
    {1234567.891, "#,##0.00;(#,##0.00)", "1,234,567.89"},
    {-1234567.891, "#,##0.00; (#,##0.00)", " (1,234,567.89)"},
    {999.995, "#,##0.00", "1,000.00"},
    {999.994, "#,##0.00", "999.99"},
    {0, "#,##0.00;(#,##0.00)", "0.00"},
    {123456789012.5, "#,##0.00", "123,456,789,012.50"},
    // Optional and required digits.
    {7, "#", "7"},
    {0, "#", ""},
    {0.4, "#", ""},
    {5, "00", "05"},
    {56, "00", "56"},
    {12, "0000", "0012"},
    {1.5, "0.0#", "1.5"},
    {1.555, "0.0#", "1.56"},
    // Literals.
    {5, "0.00 \"Dr\"", "5.00 Dr"},
    {5, "\\(0\\)", "(5)"},
    {-5, "$#,##0.00", "-$5.00"},
    // Named formats.
    {-1234.567, "Fixed", "-1234.57"},
    {0.5, "Fixed", "0.50"},
    {2.675, "fixed", "2.68"},
    {1234.567, "Standard", "1,234.57"},
    {0.1234, "Percent", "12.34%"},
    {12.5, "", "12.5"},
    {25, "", "25"},
};

TEST(TextFormatNumber, Table)
{
    for (const FormatCase& c : kFormatCases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value << " with \"" << c.format << "\"";
}

TEST(TextFormatNumber, PlainTextForm)
{
    const std::pair<double, const char*> cases[] = {
        {25, "25"},          {12.5, "12.5"},   {-0.5, "-0.5"},     {0.1 + 0.2, "0.3"},
        {1e20, "1E+20"},     {0.00001, "1E-05"}, {0.0001, "0.0001"}, {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0.333333333333333"}, {0, "0"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(CStr(value), QString::fromUtf8(expected)) << value;
}

struct ReadCase {
    const char* text;
    bool numeric;
    double val; // Val(text); also CDbl(text) when numeric
};

const ReadCase kReadCases[] = {
    {"", false, 0},
    {"   ", false, 0},
    {"12", true, 12},
    {"  12.50  ", true, 12.5},
    {"-3.5", true, -3.5},
    {"+.5", true, 0.5},
    {"5.", true, 5},
    {"0", true, 0},
    // Grouping commas read the same in the numeric test and in the value.
    {"1,000", true, 1000},
    {"1,234,567.89", true, 1234567.89},
    {"120,000,000", true, 120000000},
    {"1,5", false, 1},
    {"1,0000", false, 1},
    {"12345,678", false, 12345},
    {",5", false, 0},
    // Amounts in parentheses are negative.
    {"(5.00)", true, -5},
    {" (1,234.50)", true, -1234.5},
    {"(5", false, 0},
    {"(-5)", false, 0},
    // Exponents.
    {"1e3", true, 1000},
    {"2.5E-2", true, 0.025},
    {"1e", false, 1},
    {"1e-400", true, 0},
    {"1e400", false, 0},
    // Leading number of other texts.
    {"12abc", false, 12},
    {"abc", false, 0},
    {"1.2.3", false, 1.2},
    {"- 5", false, 0},
    {"5-", false, 5},
    {"12 34", false, 12},
    {".", false, 0},
    {"0x10", false, 0},
};

TEST(TextReadNumber, Table)
{
    for (const ReadCase& c : kReadCases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(IsNumeric(t), c.numeric) << '"' << c.text << '"';
        const auto d = CDbl(t);
        EXPECT_EQ(d.has_value(), c.numeric) << '"' << c.text << '"';
        if (d) {
            EXPECT_DOUBLE_EQ(*d, c.val) << '"' << c.text << '"';
        }
        EXPECT_DOUBLE_EQ(Val(t), c.val) << '"' << c.text << '"';
    }
}

// What a grid or total box shows reads back as the amount it shows.
TEST(TextReadNumber, FormattedAmountsReadBack)
{
    const double values[] = {0, 5, -5, 2.675, -2.675, 1234567.891, -1234567.891, -0.001, 999.995};
    const char* formats[] = {"0.00;(0.00)", "0.00; (0.00)", "#,##0.00;(#,##0.00)", "#,##0.00; (#,##0.00)",
                             "#0.00; (#0.00)", "Fixed", "Standard"};
    for (const char* f : formats) {
        for (double v : values) {
            const QString shown = Format(v, QString::fromUtf8(f));
            const auto back = CDbl(shown);
            ASSERT_TRUE(back.has_value()) << shown.toStdString();
            EXPECT_DOUBLE_EQ(*back, RoundHalfAway(v, 2)) << shown.toStdString();
            EXPECT_DOUBLE_EQ(Val(shown), *back) << shown.toStdString();
        }
    }
}

TEST(TextRounding, Table)
{
    struct Case {
        double value;
        int decimals;
        double away;
        double even;
    };
    const Case cases[] = {
        {2.675, 2, 2.68, 2.68},   {-2.675, 2, -2.68, -2.68}, {1.005, 2, 1.01, 1.0},
        {2.5, 0, 3, 2},           {3.5, 0, 4, 4},            {-0.5, 0, -1, 0},
        {0.125, 2, 0.13, 0.12},   {0.135, 2, 0.14, 0.14},    {123.45678, 4, 123.4568, 123.4568},
        {99.995, 2, 100, 100},    {0.1 + 0.2, 4, 0.3, 0.3},  {0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(RoundHalfAway(c.value, c.decimals), c.away) << c.value << " to " << c.decimals;
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.decimals), c.even) << c.value << " to " << c.decimals;
    }
}

TEST(TextIntegers, RoundHalfEvenAndRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::optional<std::int32_t> lng;
        std::optional<std::int16_t> sht;
    };
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {2.4999, 2, 2},
        {2.5000001, 3, 3},
        {0, 0, 0},
        {32767.4, 32767, 32767},
        {32767.5, 32768, std::nullopt},
        {-32768.5, -32768, -32768},
        {-32769, -32769, std::nullopt},
        {2147483647.4, 2147483647, std::nullopt},
        {2147483647.5, std::nullopt, std::nullopt},
        {-2147483648.5, std::numeric_limits<std::int32_t>::min(), std::nullopt},
        {-2147483649.0, std::nullopt, std::nullopt},
        {1e300, std::nullopt, std::nullopt},
        {nan, std::nullopt, std::nullopt},
        {-inf, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CLng(c.value), c.lng) << c.value;
        EXPECT_EQ(CInt(c.value), c.sht) << c.value;
    }
    EXPECT_EQ(CLng(QStringLiteral("1,000")), 1000);
    EXPECT_EQ(CLng(QStringLiteral("(2.5)")), -2);
    EXPECT_EQ(CLng(QStringLiteral(" 7 ")), 7);
    EXPECT_EQ(CLng(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(CLng(QString()), std::nullopt);
    EXPECT_EQ(CLng(QStringLiteral("3000000000")), std::nullopt);
    EXPECT_EQ(CInt(QStringLiteral("40000")), std::nullopt);
    EXPECT_EQ(CInt(QStringLiteral("12abc")), std::nullopt);
}

TEST(TextLocale, MachineLocaleChangesNothing)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Format(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    EXPECT_EQ(CDbl(QStringLiteral("1,234.50")), 1234.5);
    EXPECT_EQ(Format(QDate(2024, 3, 5), QStringLiteral("mmmm dd, yyyy")), QStringLiteral("March 05, 2024"));
    QLocale::setDefault(saved);
}

} // namespace
