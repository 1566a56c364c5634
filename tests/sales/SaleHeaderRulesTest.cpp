// The typed header amounts of the sales windows: the key rule (digits, one point, the minus sign
// in Carriage only, only Backspace from the limit on), what a box shows on entry and on leaving,
// and when a box the window hides shows all the same.
#include "sales/SaleHeaderRules.h"

#include <gtest/gtest.h>

namespace {

using sales::AmountBox;

TEST(SaleAmountKey, KeysByBoxAndText)
{
    constexpr int kBackspace = 8;
    struct Case {
        AmountBox box;
        const char* text;
        int key;
        bool taken;
    };
    const Case cases[] = {
        {AmountBox::Received, "12", '5', true},
        {AmountBox::Received, "12", '.', true},
        {AmountBox::Received, "12.5", '.', false},    // a second point
        {AmountBox::Received, "0.00", '.', false},    // also inside a selection the key replaces
        {AmountBox::Received, "12", '-', false},      // the minus sign only in Carriage
        {AmountBox::Discount, "12", '-', false},
        {AmountBox::AddTax, "12", '-', false},
        {AmountBox::Carriage, "12", '-', true},       // anywhere, and more than once
        {AmountBox::Carriage, "-12", '-', true},
        {AmountBox::Carriage, "0.00", '-', true},
        {AmountBox::Received, "12", 'a', false},
        {AmountBox::Received, "12", '/', false},
        {AmountBox::Received, "12", 13, false},       // Enter
        {AmountBox::Received, "12", 1, false},        // a control character
        {AmountBox::Received, "12", kBackspace, true},
        {AmountBox::Received, "12", 9, true},         // Tab moves on
        {AmountBox::Received, "9999999", 9, true},
        {AmountBox::Carriage, "999999", '9', true},   // still below the limit
        {AmountBox::Carriage, "9999998", '9', true},  // the key that crosses it is taken
        {AmountBox::Carriage, "99999989", '9', false},
        {AmountBox::Carriage, "99999989", kBackspace, true},
        {AmountBox::Received, "9999999", '1', false},  // exactly the limit: Backspace only
        {AmountBox::Received, "9999999", '.', false},
        {AmountBox::Received, "9999999", kBackspace, true},
        {AmountBox::Received, "", '7', true},
        {AmountBox::Received, "abc", '7', true},       // no number at its start: value 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(sales::SaleAmountKey(QString::fromLatin1(c.text), c.key, c.box), c.taken ? c.key : 0)
            << c.text << " key " << c.key;
}

TEST(SaleAmountBoxes, EntryAndLeaving)
{
    const auto s = [](const QString& t) { return t.toStdString(); };
    EXPECT_EQ(s(sales::AmountOnLeave(QStringLiteral("5"))), "5.00");
    EXPECT_EQ(s(sales::AmountOnLeave(QStringLiteral("-5"))), " (5.00)");
    EXPECT_EQ(s(sales::AmountOnLeave(QStringLiteral("x"))), "x");
    EXPECT_EQ(s(*sales::CarriageOnLeave(QStringLiteral("-5"))), " (5.00)");
    EXPECT_EQ(s(*sales::CarriageOnLeave(QStringLiteral("12.5"))), "12.50");
    EXPECT_FALSE(sales::CarriageOnLeave(QStringLiteral("abc")));
    EXPECT_FALSE(sales::CarriageOnLeave(QStringLiteral("-")));
    EXPECT_EQ(s(sales::CarriageOnEntry(QStringLiteral(" (5.00)"))), "-5.00");
    EXPECT_EQ(s(sales::CarriageOnEntry(QStringLiteral("(12.50)"))), "-12.50");
    EXPECT_EQ(s(sales::CarriageOnEntry(QStringLiteral("abc"))), "abc");
    EXPECT_TRUE(sales::NegativeBeingTyped(QStringLiteral("-")));
    EXPECT_FALSE(sales::NegativeBeingTyped(QStringLiteral("-5")));
    EXPECT_FALSE(sales::NegativeBeingTyped(QStringLiteral("--")));
}

TEST(SaleAmountBoxes, AHiddenBoxShowsWhileItHoldsAnAmount)
{
    EXPECT_TRUE(sales::AmountBoxShown(true, QStringLiteral("0.00")));
    EXPECT_FALSE(sales::AmountBoxShown(false, QStringLiteral("0.00")));
    EXPECT_FALSE(sales::AmountBoxShown(false, QString()));
    EXPECT_TRUE(sales::AmountBoxShown(false, QStringLiteral("25.00")));
    EXPECT_TRUE(sales::AmountBoxShown(false, QStringLiteral(" (25.00)")));
}

} // namespace
