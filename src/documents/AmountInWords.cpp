#include "documents/AmountInWords.h"

#include <QStringList>

#include <cmath>

namespace documents {

namespace {

const char* const kOnes[10] = {"zero", "one", "two", "three", "four",
                               "five", "six", "seven", "eight", "nine"};
const char* const kTeens[10] = {"ten", "eleven", "twelve", "thirteen", "fourteen",
                                "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const kTens[10] = {"", "ten", "twenty", "thirty", "forty",
                               "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const kScale[5] = {"", "thousand", "million", "billion", "trillion"};

// Whole parts up to fifteen digits: the scale words end with "trillion".
constexpr double kLimit = 1e15;

} // namespace

QString AmountInWords(double amount)
{
    if (!std::isfinite(amount))
        return QStringLiteral("#Error#");
    amount = std::fabs(amount);
    double whole = std::floor(amount);
    double hundredths = std::floor((amount - whole) * 100.0 + 0.5);
    if (hundredths >= 100.0) {
        whole += 1.0;
        hundredths = 0.0;
    }
    if (whole >= kLimit)
        return QStringLiteral("#Error#");

    QString result = QStringLiteral("and ")
                     + QString::number(static_cast<int>(hundredths)).rightJustified(2, QLatin1Char('0'))
                     + QStringLiteral("/100");

    const QString digits = QString::number(static_cast<long long>(whole));
    const int n = digits.size();
    auto digitAt = [&](int position) { return digits.at(position - 1).unicode() - '0'; };  // 1 = leftmost

    bool lowerGroupShown = false;
    int i = n;
    while (i >= 1) {
        const int d = digitAt(i);
        const int column = n - i + 1;  // 1 = units
        switch (column % 3) {
        case 0:  // hundreds
            if (d > 0)
                result.prepend(QLatin1String(kOnes[d]) + QStringLiteral(" hundred "));
            break;
        case 2:  // tens (a 1 here was taken with its units digit)
            if (d > 0)
                result.prepend(QLatin1String(kTens[d]) + (digitAt(i + 1) != 0 ? QStringLiteral("-") : QStringLiteral(" ")));
            break;
        default: {  // units: the group's last word and its scale word
            QString groupWords;
            bool shown = false;
            bool teen = false;
            if (i == 1) {
                groupWords = QLatin1String(kOnes[d]) + QLatin1Char(' ');
                shown = true;
            } else if (digitAt(i - 1) == 1) {
                groupWords = QLatin1String(kTeens[d]) + QLatin1Char(' ');
                shown = true;
                teen = true;
            } else if (d > 0) {
                groupWords = QLatin1String(kOnes[d]) + QLatin1Char(' ');
                shown = true;
            } else {
                shown = digitAt(i - 1) != 0 || (i > 2 && digitAt(i - 2) != 0);
            }
            if (shown && column > 1)
                groupWords += QLatin1String(kScale[column / 3]) + (lowerGroupShown ? QStringLiteral(", ") : QStringLiteral(" "));
            if (shown)
                lowerGroupShown = true;
            result.prepend(groupWords);
            if (teen) {
                i -= 2;
                continue;
            }
            break;
        }
        }
        --i;
    }
    return result;
}

QString AmountWordsCaption(const QString& currencyName, double amount)
{
    return currencyName + QLatin1Char(' ') + AmountInWords(amount) + QStringLiteral(" only.");
}

QString StoredAmountWords(double amount)
{
    return AmountInWords(amount) + QStringLiteral(" only.");
}

} // namespace documents
