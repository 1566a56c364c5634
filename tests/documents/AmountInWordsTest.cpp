#include "documents/AmountInWords.h"

#include <gtest/gtest.h>

#include <limits>

using documents::AmountInWords;

namespace {

struct WordsCase {
    double amount;
    const char* words;
};

class AmountInWordsTable : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AmountInWordsTable, SpellsTheAmount)
{
    EXPECT_EQ(AmountInWords(GetParam().amount), QString::fromLatin1(GetParam().words));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountInWordsTable,
    ::testing::Values(
        WordsCase{0, "zero and 00/100"},
        WordsCase{0.5, "zero and 50/100"},
        WordsCase{0.01, "zero and 01/100"},
        WordsCase{7, "seven and 00/100"},
        WordsCase{10, "ten and 00/100"},
        WordsCase{13, "thirteen and 00/100"},
        WordsCase{19.99, "nineteen and 99/100"},
        WordsCase{20, "twenty and 00/100"},
        WordsCase{21.05, "twenty-one and 05/100"},
        WordsCase{100, "one hundred and 00/100"},
        WordsCase{110, "one hundred ten and 00/100"},
        WordsCase{115, "one hundred fifteen and 00/100"},
        WordsCase{999, "nine hundred ninety-nine and 00/100"},
        WordsCase{1000, "one thousand and 00/100"},
        WordsCase{1001, "one thousand, one and 00/100"},
        WordsCase{1234.56, "one thousand, two hundred thirty-four and 56/100"},
        WordsCase{10000, "ten thousand and 00/100"},
        WordsCase{17000, "seventeen thousand and 00/100"},
        WordsCase{250000.5, "two hundred fifty thousand and 50/100"},
        WordsCase{1000500, "one million, five hundred and 00/100"},
        WordsCase{2500000, "two million, five hundred thousand and 00/100"},
        WordsCase{12000000, "twelve million and 00/100"},
        WordsCase{99999999, "ninety-nine million, nine hundred ninety-nine thousand, nine hundred ninety-nine and 00/100"},
        WordsCase{99999999.99, "ninety-nine million, nine hundred ninety-nine thousand, nine hundred ninety-nine and 99/100"},
        WordsCase{3000000000.0, "three billion and 00/100"},
        WordsCase{4000000000001.0, "four trillion, one and 00/100"},
        WordsCase{999999999999999.0,
                  "nine hundred ninety-nine trillion, nine hundred ninety-nine billion, nine hundred ninety-nine "
                  "million, nine hundred ninety-nine thousand, nine hundred ninety-nine and 00/100"},
        WordsCase{0.05, "zero and 05/100"},
        WordsCase{5, "five and 00/100"},
        WordsCase{15, "fifteen and 00/100"},
        WordsCase{21, "twenty-one and 00/100"},
        WordsCase{101, "one hundred one and 00/100"},
        WordsCase{1100, "one thousand, one hundred and 00/100"},
        WordsCase{1234.5, "one thousand, two hundred thirty-four and 50/100"},
        WordsCase{11000, "eleven thousand and 00/100"},
        WordsCase{21000, "twenty-one thousand and 00/100"},
        WordsCase{100500, "one hundred thousand, five hundred and 00/100"},
        WordsCase{1000000, "one million and 00/100"},
        WordsCase{1000001, "one million, one and 00/100"},
        WordsCase{1001000, "one million, one thousand and 00/100"},
        WordsCase{9999999, "nine million, nine hundred ninety-nine thousand, nine hundred ninety-nine and 00/100"},
        WordsCase{1000000000000.0, "one trillion and 00/100"},
        // A fraction rounding to a whole hundred hundredths is carried into the whole part.
        WordsCase{12.999, "thirteen and 00/100"},
        // A negative total is spelled by its absolute value: the words carry no sign.
        WordsCase{-150.25, "one hundred fifty and 25/100"}));

TEST(AmountInWords, FailsAsErrorText)
{
    EXPECT_EQ(AmountInWords(std::numeric_limits<double>::quiet_NaN()), "#Error#");
    EXPECT_EQ(AmountInWords(std::numeric_limits<double>::infinity()), "#Error#");
    EXPECT_EQ(AmountInWords(1e15), "#Error#");
}

TEST(AmountInWords, CaptionAndStoredText)
{
    EXPECT_EQ(documents::AmountWordsCaption("Rupees", 1234.56),
              "Rupees one thousand, two hundred thirty-four and 56/100 only.");
    EXPECT_EQ(documents::AmountWordsCaption("Rupees", std::numeric_limits<double>::quiet_NaN()),
              "Rupees #Error# only.");
    EXPECT_EQ(documents::StoredAmountWords(0), "zero and 00/100 only.");
}

} // namespace
