#pragma once
// The arithmetic of one item line of a document's line grid, and the document totals under
// it: plain functions over the texts the cells and boxes show, written once for the sales,
// purchase, order, dispatch and stock windows.
//
// A line: gross = quantity × rate (two decimals, a half away from zero); the discount from its
// percentage when one is given (rounded as the window says), else as typed; value = gross −
// discount; each tax a percentage of the value (rate type "True") or an amount per unit
// (rate type "False"), rounded to whole units, a half to the even unit; value including tax =
// tax 1 + value + tax 2 (two decimals).
//
//   LineCells cells = ...read from the grid's current row...;
//   const LineResult r = ComputeLine(cells, DiscountRounding::WholeUnits);
//   if (r.ok) write r.GrossAmt, r.DiscAmt, ... into their cells (nullopt: leave the cell).

#include "documents/StockLines.h"

#include <QString>

#include <optional>

namespace documents {

// The cells of a line that take part, as the grid shows them.
struct LineCells {
    QString Quantity;      // column 3
    QString Rate;          // 5
    QString GrossAmt;      // 6
    QString DiscRate;      // 7
    QString DiscAmt;       // 8
    QString ItemValue;     // 9
    QString Tax1RateType;  // 10: "True", "False" or anything else (not recomputed)
    QString Tax1Rate;      // 11
    QString Tax1Amt;       // 12
    QString Tax2RateType;  // 13
    QString Tax2Rate;      // 14
    QString Tax2Amt;       // 15
    QString TotalInclTax;  // 16
};

enum class DiscountRounding {
    WholeUnits,   // the two invoice windows: half to the even unit
    TwoDecimals,  // returns, quotations, purchase documents: half away from zero
};

// What a computation writes; a cell left nullopt is not touched. `ok` false: a whole-unit
// amount beyond the signed 32-bit range, so the line cannot be computed and the edit that led
// to it is refused (nothing is written).
struct LineResult {
    bool ok = true;
    std::optional<QString> GrossAmt;
    std::optional<QString> DiscAmt;
    std::optional<QString> ItemValue;
    std::optional<QString> Tax1Amt;
    std::optional<QString> Tax2Amt;
    std::optional<QString> TotalInclTax;

    // The cells after the result is written into them.
    LineCells applied(LineCells cells) const;
};

// Every amount of the line, the two tax amounts included.
LineResult ComputeLine(const LineCells& cells, DiscountRounding discountRounding);
// Every amount but the two tax amounts, which stay as typed; the discount from a percentage
// is rounded to two decimals.
LineResult ComputeLineKeepTax(const LineCells& cells);

// The line of a document without taxes (the stock documents): gross and discount as
// ComputeLine with two-decimal rounding, the value in its plain form ("7.5"), both tax amounts
// "0" and the value including tax the value to two decimals.
LineResult ComputeUntaxedLine(const LineCells& cells);

// A cell's number when its text is one, else nullopt ("1,000" reads 1000; "(5.00)" -5).
std::optional<double> CellNumber(const QString& text);

// Whole-unit rounding: to the nearest whole currency unit, a half to the even unit; nullopt
// beyond the signed 32-bit range or for a value that is not a finite number.
std::optional<double> WholeUnits(double value);
// Two-decimal rounding, a half away from zero on the decimal value (1 × 2.675 gives 2.68).
double TwoDecimals(double value);

// ---- Document totals ----------------------------------------------------------------------------

// The texts a computed total box shows: two decimals, a negative after a blank in parentheses.
inline constexpr const char* kTotalFormat = "0.00; (0.00)";
QString TotalText(double amount);

// The line totals strip: the six sums.
struct LineTotals {
    QString GrTot;
    QString Disc;
    QString TExc;
    QString GST;
    QString SED;
    QString TInc;
};
LineTotals ComputeLineTotals(const LineSums& sums);

// The invoice form of the totals (invoices, returns, purchase bills): the line totals, then
// the chain additional tax, additional discount, gross total, carriage, net total, amount
// received and balance. Typed boxes that hold no number become "0.00"; for the walk-in party
// (`walkInCode`, when not 0) the amount received is the net total.
struct TypedAmounts {
    QString AddTax;
    QString Discount;
    QString Carriage;
    QString Received;
    QString PartyCode;  // the party code box
};
struct InvoiceTotals {
    LineTotals lines;
    QString AddTax;    // the typed boxes as they must now read
    QString Discount;
    QString Carriage;
    QString Received;
    QString GTotal;
    QString NetTotal;
    QString Balance;
    double wordsAmount = 0;  // the net total read as a plain number (a total in parentheses reads 0)
};
InvoiceTotals ComputeInvoiceTotals(const LineSums& sums, const TypedAmounts& typed, long long walkInCode);

// The quotation form: TExc the gross total, then the two taxes and the value including tax;
// the words are those of TInc.
struct QuotationTotals {
    QString TExc;
    QString GST;
    QString SED;
    QString TInc;
    double wordsAmount = 0;
};
QuotationTotals ComputeQuotationTotals(const LineSums& sums);

} // namespace documents
