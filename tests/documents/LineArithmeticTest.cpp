#include "documents/LineArithmetic.h"

#include <gtest/gtest.h>

using namespace documents;

namespace {

struct LineCase {
    const char* what;
    LineCells cells;
    DiscountRounding rounding;
    bool keepTax;
    // expected cells after the computation ("-" when the cell is not written)
    const char* gross;
    const char* discount;
    const char* value;
    const char* tax1;
    const char* incl;
};

LineCells arithCells(const char* qty, const char* rate, const char* discRate = "", const char* type1 = "",
                     const char* rate1 = "", const char* tax1 = "", const char* discAmt = "")
{
    LineCells c;
    c.Quantity = QString::fromUtf8(qty);
    c.Rate = QString::fromUtf8(rate);
    c.DiscRate = QString::fromUtf8(discRate);
    c.DiscAmt = QString::fromUtf8(discAmt);
    c.Tax1RateType = QString::fromUtf8(type1);
    c.Tax1Rate = QString::fromUtf8(rate1);
    c.Tax1Amt = QString::fromUtf8(tax1);
    return c;
}

QString written(const std::optional<QString>& v)
{
    return v ? *v : QStringLiteral("-");
}

} // namespace

TEST(LineArithmeticTest, ComputesEachLineAsTheWindowsRoundIt)
{
    const LineCase cases[] = {
        {"half of a cent goes away from zero", arithCells("1.5", "2.25"), DiscountRounding::WholeUnits, false,
         "3.38", "-", "3.38", "-", "3.38"},
        {"invoice discount to the even unit", arithCells("1", "1005", "50"), DiscountRounding::WholeUnits, false,
         "1005.00", "502.00", "503", "-", "503.00"},
        {"return discount to two decimals", arithCells("1", "1005", "50"), DiscountRounding::TwoDecimals, false,
         "1005.00", "502.50", "502.5", "-", "502.50"},
        {"invoice 25 % of 1030 goes to 258", arithCells("1", "1030", "25"), DiscountRounding::WholeUnits, false,
         "1030.00", "258.00", "772", "-", "772.00"},
        {"percentage tax on 250 goes to the even 62", arithCells("1", "250", "", "True", "25"),
         DiscountRounding::WholeUnits, false, "250.00", "-", "250", "62.00", "312.00"},
        {"percentage tax on 150 goes to 38", arithCells("1", "150", "", "True", "25"), DiscountRounding::WholeUnits,
         false, "150.00", "-", "150", "38.00", "188.00"},
        {"tax per unit for 3 units", arithCells("3", "0", "", "False", "2.5"), DiscountRounding::WholeUnits, false,
         "0.00", "-", "0", "8.00", "8.00"},
        {"tax per unit for 5 units", arithCells("5", "0", "", "False", "2.5"), DiscountRounding::WholeUnits, false,
         "0.00", "-", "0", "12.00", "12.00"},
        {"a typed tax stays", arithCells("1", "100", "", "True", "17", "123.45"), DiscountRounding::WholeUnits, true,
         "100.00", "-", "100", "-", "223.45"},
        {"keeping the tax rounds a discount to cents", arithCells("1", "1005", "50", "", "", "", ""),
         DiscountRounding::WholeUnits, true, "1005.00", "502.50", "502.5", "-", "502.50"},
        {"a blank rate type leaves the tax, which still counts", arithCells("2", "10", "", "", "5", "7.00"),
         DiscountRounding::WholeUnits, false, "20.00", "-", "20", "-", "27.00"},
        {"a typed discount without percentage is kept", arithCells("2", "10", "", "", "", "", "5.00"),
         DiscountRounding::WholeUnits, false, "20.00", "-", "15", "-", "15.00"},
        {"blank quantity and rate", arithCells("", "abc"), DiscountRounding::WholeUnits, false, "0.00", "-", "0",
         "-", "0.00"},
        {"a discount above the gross gives a negative value and tax",
         arithCells("1", "100", "", "True", "10", "", "150.00"), DiscountRounding::WholeUnits, false, "100.00", "-",
         "-50", "-5.00", "-55.00"},
        {"grouped digits are read as one number", arithCells("1,000", "2"), DiscountRounding::WholeUnits, false,
         "2000.00", "-", "2000", "-", "2000.00"},
        {"a half cent on the decimal value", arithCells("1", "2.675"), DiscountRounding::WholeUnits, false, "2.68",
         "-", "2.68", "-", "2.68"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const LineResult r = c.keepTax ? ComputeLineKeepTax(c.cells) : ComputeLine(c.cells, c.rounding);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(written(r.GrossAmt), QString::fromUtf8(c.gross));
        EXPECT_EQ(written(r.DiscAmt), QString::fromUtf8(c.discount));
        EXPECT_EQ(written(r.ItemValue), QString::fromUtf8(c.value));
        EXPECT_EQ(written(r.Tax1Amt), QString::fromUtf8(c.tax1));
        EXPECT_EQ(written(r.TotalInclTax), QString::fromUtf8(c.incl));
        if (c.keepTax) {
            EXPECT_FALSE(r.Tax1Amt.has_value());
            EXPECT_FALSE(r.Tax2Amt.has_value());
        }
    }
}

TEST(LineArithmeticTest, AWholeUnitAmountBeyond32BitsRefusesTheLine)
{
    // 5,000,000,000 at 50 % is a discount beyond the signed 32-bit range.
    const LineResult discount = ComputeLine(arithCells("50", "99999999", "50"), DiscountRounding::WholeUnits);
    EXPECT_FALSE(discount.ok);
    EXPECT_FALSE(discount.GrossAmt.has_value());
    const LineResult tax = ComputeLine(arithCells("99999999", "99999999", "", "True", "17"), DiscountRounding::WholeUnits);
    EXPECT_FALSE(tax.ok);
    // Two decimals have no such bound.
    EXPECT_TRUE(ComputeLine(arithCells("50", "99999999", "50"), DiscountRounding::TwoDecimals).ok);
}

TEST(LineArithmeticTest, ARecomputedLineWritesTheSameTexts)
{
    const LineCells start = arithCells("3", "19.99", "10", "True", "17");
    const LineResult first = ComputeLine(start, DiscountRounding::WholeUnits);
    const LineResult again = ComputeLine(first.applied(start), DiscountRounding::WholeUnits);
    EXPECT_EQ(first.GrossAmt, again.GrossAmt);
    EXPECT_EQ(first.DiscAmt, again.DiscAmt);
    EXPECT_EQ(first.ItemValue, again.ItemValue);
    EXPECT_EQ(first.Tax1Amt, again.Tax1Amt);
    EXPECT_EQ(first.TotalInclTax, again.TotalInclTax);
}

namespace {

LineSums arithSums(double value, double tax1, double incl)
{
    LineSums s;
    s.GrossAmt = value;
    s.ItemValue = value;
    s.Tax1Amt = tax1;
    s.TotalInclTax = incl;
    return s;
}

TypedAmounts arithTyped(const char* addTax, const char* discount, const char* carriage, const char* received,
                        const char* party = "12002001")
{
    return {QString::fromUtf8(addTax), QString::fromUtf8(discount), QString::fromUtf8(carriage),
            QString::fromUtf8(received), QString::fromUtf8(party)};
}

} // namespace

TEST(LineArithmeticTest, InvoiceTotalsFollowTheLinesAndTypedAmounts)
{
    // Lines of 100.00 and 250.50 with taxes 17.00 and 42.00, carriage 30.
    const InvoiceTotals t = ComputeInvoiceTotals(arithSums(350.50, 59.00, 409.50), arithTyped("0.00", "0.00", "30", "0.00"),
                                                 12001001);
    EXPECT_EQ(t.lines.TExc, "350.50");
    EXPECT_EQ(t.lines.GST, "59.00");
    EXPECT_EQ(t.lines.TInc, "409.50");
    EXPECT_EQ(t.NetTotal, "439.50");
    EXPECT_EQ(t.Balance, "439.50");
    EXPECT_DOUBLE_EQ(t.wordsAmount, 439.50);

    const InvoiceTotals paid =
        ComputeInvoiceTotals(arithSums(350.50, 59.00, 409.50), arithTyped("0.00", "0.00", "30", "439.50"), 12001001);
    EXPECT_EQ(paid.Balance, "0.00");
}

TEST(LineArithmeticTest, TheWalkInCustomerAlwaysPaysTheNetTotal)
{
    for (const char* typed : {"0.00", "12", "", "abc"}) {
        const InvoiceTotals t =
            ComputeInvoiceTotals(arithSums(100, 0, 100), arithTyped("0.00", "0.00", "0.00", typed, "12001001"), 12001001);
        EXPECT_EQ(t.Received, "100.00") << typed;
        EXPECT_EQ(t.Balance, "0.00") << typed;
    }
    // Another customer keeps what was typed; a window without the rule too.
    EXPECT_EQ(ComputeInvoiceTotals(arithSums(100, 0, 100), arithTyped("0.00", "0.00", "0.00", "12"), 12001001).Received, "12");
    EXPECT_EQ(ComputeInvoiceTotals(arithSums(100, 0, 100), arithTyped("0.00", "0.00", "0.00", "12", "12001001"), 0).Received,
              "12");
}

TEST(LineArithmeticTest, ClearedOrLetteredBoxesReadZeroAndNegativesShowInParentheses)
{
    const InvoiceTotals t = ComputeInvoiceTotals(arithSums(1000, 0, 1000), arithTyped("", "1050", "x", ""), 12001001);
    EXPECT_EQ(t.AddTax, "0.00");
    EXPECT_EQ(t.Carriage, "0.00");
    EXPECT_EQ(t.Received, "0.00");
    EXPECT_EQ(t.GTotal, " (50.00)");
    EXPECT_EQ(t.NetTotal, " (50.00)");
    EXPECT_EQ(t.Balance, " (50.00)");
    EXPECT_DOUBLE_EQ(t.wordsAmount, 0.0);  // the parenthesised total reads 0

    const InvoiceTotals simple = ComputeInvoiceTotals(arithSums(1000, 0, 1000), arithTyped("0.00", "50", "0.00", "0.00"), 0);
    EXPECT_EQ(simple.GTotal, "950.00");
    EXPECT_EQ(simple.NetTotal, "950.00");
}

TEST(LineArithmeticTest, QuotationTotalsShowTheGrossBeforeLineDiscounts)
{
    LineSums s;
    s.GrossAmt = 1000;
    s.DiscAmt = 100;
    s.ItemValue = 900;
    s.Tax1Amt = 153;
    s.TotalInclTax = 1053;
    const QuotationTotals q = ComputeQuotationTotals(s);
    EXPECT_EQ(q.TExc, "1000.00");
    EXPECT_EQ(q.GST, "153.00");
    EXPECT_EQ(q.TInc, "1053.00");
    EXPECT_DOUBLE_EQ(q.wordsAmount, 1053.0);
}

// ---- Lines without taxes (the stock documents) --------------------------------------------------

TEST(LineArithmeticTest, UntaxedLinesCarryNoTaxAndTheirValueIncludingTax)
{
    struct Case {
        const char* quantity;
        const char* rate;
        const char* discRate;
        const char* discBefore;
        // expected ("-": not written)
        const char* gross;
        const char* discAfter;
        const char* value;
        const char* incl;
    } cases[] = {
        {"3", "2.5", "", "0.00", "7.50", "-", "7.5", "7.50"},
        {"3", "2.5", "10", "0.00", "7.50", "0.75", "6.75", "6.75"},
        {"1", "0.125", "", "", "0.13", "-", "0.13", "0.13"},
        {"1", "0.125", "50", "0.00", "0.13", "0.07", "0.06", "0.06"},  // the discount of the rounded gross
        {"1", "100", "", "5", "100.00", "-", "95", "95.00"},
        {"1", "100", "0", "5", "100.00", "0.00", "100", "100.00"},
        {"0.00", "12.5", "", "0.00", "0.00", "-", "0", "0.00"},
        {"", "", "", "", "0.00", "-", "0", "0.00"},
        {"-2", "5", "", "", "-10.00", "-", "-10", "-10.00"},
        {"1", "2.675", "", "", "2.68", "-", "2.68", "2.68"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " x " + c.rate + " less " + c.discRate + "%");
        LineCells cells = arithCells(c.quantity, c.rate, c.discRate, "True", "17", "", c.discBefore);
        cells.Tax2RateType = QStringLiteral("False");
        cells.Tax2Rate = QStringLiteral("3");
        const LineResult r = ComputeUntaxedLine(cells);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(written(r.GrossAmt), QString::fromUtf8(c.gross));
        EXPECT_EQ(written(r.DiscAmt), QString::fromUtf8(c.discAfter));
        EXPECT_EQ(written(r.ItemValue), QString::fromUtf8(c.value));
        EXPECT_EQ(written(r.Tax1Amt), "0");  // typed tax rates change nothing
        EXPECT_EQ(written(r.Tax2Amt), "0");
        EXPECT_EQ(written(r.TotalInclTax), QString::fromUtf8(c.incl));

        // A second run on the unchanged row writes the same texts.
        const LineResult again = ComputeUntaxedLine(r.applied(cells));
        EXPECT_EQ(again.GrossAmt, r.GrossAmt);
        EXPECT_EQ(again.DiscAmt, r.DiscAmt);
        EXPECT_EQ(again.ItemValue, r.ItemValue);
        EXPECT_EQ(again.TotalInclTax, r.TotalInclTax);
    }
}
