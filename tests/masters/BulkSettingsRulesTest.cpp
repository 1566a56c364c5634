#include "masters/BulkSettingsRules.h"

#include <gtest/gtest.h>

namespace {

using namespace masters::bulk;

TEST(BulkSettingsRulesTest, EachColumnCheckTakesOnlyItsValues)
{
    struct Case {
        CellCheck check;
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {CellCheck::Bounded, "99999999", true},  {CellCheck::Bounded, "99999999.01", false},
        {CellCheck::Bounded, "-1", true},        {CellCheck::Bounded, "12.5", true},
        {CellCheck::Bounded, "abc", false},      {CellCheck::Bounded, "", false},
        {CellCheck::Number, "150", true},        {CellCheck::Number, "1e9", true},
        {CellCheck::Number, "x1", false},        {CellCheck::Refused, "5", false},
        {CellCheck::Locked, "5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CellTaken(c.check, QString::fromLatin1(c.text)), c.taken);
    }
}

TEST(BulkSettingsRulesTest, TheUpdateBoxesAreCheckedInOrder)
{
    EXPECT_EQ(CheckMarginText(QStringLiteral("2a")), QStringLiteral("Enter profit margin in numeric."));
    EXPECT_EQ(CheckMarginText(QStringLiteral("-5")), std::nullopt);
    EXPECT_EQ(CheckTaxRateText(QStringLiteral("")), QStringLiteral("Enter G.S.T. rate in numeric."));
    EXPECT_EQ(CheckTaxRateText(QStringLiteral("100")), QStringLiteral("G.S.T. rate must be smaller than 100%."));
    EXPECT_EQ(CheckTaxRateText(QStringLiteral("99.99")), std::nullopt);
}

TEST(BulkSettingsRulesTest, ARateThatCanPriceNoLineIsRefusedInTheBoxAndInTheGrid)
{
    // What the update box says of each text, and what the grid's rate column says (none: taken,
    // or for a text that reads as no number, beyond a double's range included, refused without
    // a word).
    const QString numeric = QStringLiteral("Enter G.S.T. rate in numeric.");
    const QString negative = QStringLiteral("G.S.T. rate cannot be negative.");
    const QString tooHigh = QStringLiteral("G.S.T. rate must be smaller than 100%.");
    struct Case {
        const char* text;
        std::optional<QString> box;
        std::optional<QString> cell;
        bool taken;
    };
    const Case cases[] = {
        {"-1e308", negative, negative, false}, {"-0.01", negative, negative, false},
        {"1e400", numeric, std::nullopt, false}, {"-1e400", numeric, std::nullopt, false},
        {"nan", numeric, std::nullopt, false}, {"inf", numeric, std::nullopt, false},
        {"0", std::nullopt, std::nullopt, true}, {"17", std::nullopt, std::nullopt, true},
        {"99.99", std::nullopt, std::nullopt, true}, {"100", tooHigh, std::nullopt, true},
        // weighed as the column keeps them, to 4 decimals
        {"99.99994", std::nullopt, std::nullopt, true}, {"99.99995", tooHigh, std::nullopt, true},
        {"99.99999", tooHigh, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(CheckTaxRateText(text), c.box);
        EXPECT_EQ(CellRefusalText(CellCheck::Number, text), c.cell);
        EXPECT_EQ(CellTaken(CellCheck::Number, text), c.taken);
    }
    EXPECT_EQ(CellRefusalText(CellCheck::Bounded, QStringLiteral("-1e400")), std::nullopt);
}

TEST(BulkSettingsRulesTest, MarginsAndValuationFlips)
{
    EXPECT_DOUBLE_EQ(MarginPrice(db::Value(150.0), 20).toDouble(), 180.0);
    EXPECT_DOUBLE_EQ(MarginPrice(db::Value(10.0), -5).toDouble(), 9.5);
    EXPECT_TRUE(MarginPrice(db::Value(), 20).isNull());
    EXPECT_EQ(ToggledValuation(db::Value(true)).toBool(), false);
    EXPECT_EQ(ToggledValuation(db::Value(false)).toBool(), true);
    EXPECT_TRUE(ToggledValuation(db::Value()).isNull());
}

TEST(BulkSettingsRulesTest, CategoryAndBrandChoicesReloadOnlyWithAnEntryShown)
{
    EXPECT_TRUE(ChoiceReloads(Choice::All, false));
    EXPECT_FALSE(ChoiceReloads(Choice::Category, false));
    EXPECT_TRUE(ChoiceReloads(Choice::Brand, true));
}

} // namespace
