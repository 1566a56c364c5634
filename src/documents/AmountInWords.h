#pragma once
// The amount in English words: the one routine behind the "Amount in Words:" label of every
// document window and the `Transactions.WordsAmt` text that the printed documents show.
//
// The whole part is spelled in groups of three digits with thousand, million, billion and
// trillion; the fraction is written as hundredths, "and 56/100". The text is lower case and has
// no sign; the callers put the currency name in front (on screen) and " only." behind.
//
//   AmountInWords(1234.56)  ->  "one thousand, two hundred thirty-four and 56/100"

#include <QString>

namespace documents {

// The words of an amount, or "#Error#" when the amount is not a finite number or its whole
// part has more than fifteen digits. A negative amount is spelled by its absolute value; a
// fraction that rounds to a full hundred hundredths is carried into the whole part.
QString AmountInWords(double amount);

// The caption of `AmtWords`: the currency name, a blank, the words and " only.".
QString AmountWordsCaption(const QString& currencyName, double amount);

// What a save stores in `Transactions.WordsAmt`: the words and " only.".
QString StoredAmountWords(double amount);

} // namespace documents
