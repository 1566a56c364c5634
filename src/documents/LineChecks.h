#pragma once
// The check a line grid makes when the user finishes editing a cell, and the look-up of a
// typed item code in the shared item list, as plain functions over the texts of the line:
// written once for the sales, purchase, order, dispatch and stock windows, each of which
// gives its own LineCheckConfig.
//
// The grid reads the current row's 18 cells and the typed text, calls CheckCell and, when the
// edit is accepted, keeps `text` in the edited cell and writes the other cells of `row` (the
// item's cells after a look-up, and the amounts of the line recomputed as its after-update
// step would); when it is refused the cell takes back its old text, silently. A message is
// shown either way:
//
//   LineRow row = ...the current row's cell texts...;
//   const CellCheck c = CheckCell(LineCheckConfig::SaleInvoices(), col, typed, row, AvailableQty,
//                                 Parent->InvListRst);
//   if (c.message) forms::MsgBox(c.message->text, vbInformation + vbOKOnly, c.message->title);
//   if (!c.accepted) { cancel = true; return; }
//   ...write c.text into the cell, the changed cells of c.row into the line...
//
// Numbers are read one way for the test and the value (text::IsNumeric and text::CDbl):
// "1,000" passes and is 1000, "(5)" is -5. A typed number is kept in its plain form ("1000").

#include "documents/LineArithmetic.h"
#include "documents/StockGridConfig.h"

#include "platform/db/Recordset.h"

#include <QString>

#include <array>
#include <optional>

namespace documents {

// The cell texts of one line, indexed by column (StockLineColumn).
using LineRow = std::array<QString, kLineColumns>;

// What differs between the windows' cell checks (the grid's own parameters are its
// StockGridConfig; taxAmountsTyped and discountRounding must agree with it).
struct LineCheckConfig {
    QString priceField = QStringLiteral("SellingPrice");  // the item field the rate takes on a look-up
    bool copyTax1Rate = true;      // false: the first tax rate is "0.00" after a look-up
    bool taxAmountsTyped = true;   // columns 12 and 15 take typed amounts (then kept by the line
                                   // computation); false: every edit of them is refused
    bool shortStockWarning = false;  // a quantity above the stock in hand is warned about
    DiscountRounding discountRounding = DiscountRounding::TwoDecimals;  // of ComputeLine
    bool untaxed = false;          // lines without taxes (ComputeUntaxedLine)
    bool rateTypeRequired = false; // a tax rate is refused while its rate type reads as neither
                                   // true nor false (else any type but "True" is per unit)
    // An item without a price empties the rate of the line it is taken into (else the line keeps
    // the rate it had, a previous item's).
    bool clearRateWithoutPrice = false;
    double numberCap = 99999999;   // the largest quantity, rate and tax amount
    int textLength = 250;          // the longest description and packing details

    static LineCheckConfig SaleInvoices();        // type 31
    static LineCheckConfig SaleInvoicesSimple();  // 32
    static LineCheckConfig SaleReturns();         // 35
    static LineCheckConfig Quotations();          // 91
    static LineCheckConfig PurchaseBills();       // rate from PurchasePrice, no short-stock warning
                                                  // (21, and the return 25)
    static LineCheckConfig PurchaseBillsSimple(); // 22: as 21, no first tax rate, no typed tax amounts
    static LineCheckConfig StockDocuments();      // the stock documents: rate from ValuationCost2,
                                                  // no taxes, no short-stock warning
};

// The short-stock warning (information icon, OK).
inline constexpr const char* kShortStockText = "You do not have required balance of this item in hand.";
inline constexpr const char* kShortStockTitle = "Short Item Balance";

struct LineMessage {
    QString text;
    QString title;
};

// What the item of a typed code writes into its line: the code as stored, name, unit, the
// window's price (none when the item's price is empty: the rate cell keeps its text), the rate
// types as "True" / "False" ("" when the item has none) and the first tax rate (or "0.00");
// quantity, discount amount and further-tax rate go back to "0.00". Discount percent and
// packing details keep what they hold.
struct LineItemFill {
    QString ItemCode;
    QString ItemName;
    QString Quantity = QStringLiteral("0.00");
    QString Unit;
    std::optional<QString> Rate;
    QString DiscAmt = QStringLiteral("0.00");
    QString Tax1RateType;
    QString Tax1Rate;
    QString Tax2RateType;
    QString Tax2Rate = QStringLiteral("0.00");

    void writeInto(LineRow& row) const;
};

// Looks a typed code up in the shared item list (every item in code order): the first row
// whose code equals the text without regard to case; for a text ending in '*' or '%' after at
// least one other character, the first whose code begins with the rest; for a text with one
// of them at each end and something between ("*01*", "%01%"), the first whose code holds
// that text. Every other character ('_', a quote, an inner or lone leading wildcard) stands
// for itself; the text is not trimmed.
// nullopt for an empty text, an unknown code or a closed or empty list. The list is left on
// the row found (past the last row when none is).
std::optional<LineItemFill> LookupLineItem(const LineCheckConfig& config, db::Recordset& items,
                                           const QString& typed);

// What the item on the current row of an item list writes into a line (the shared list's row
// a typed code found, or the pick list's row the user took). A field the row holds as Null, or
// does not hold, gives the empty text (the price: none, the rate cell keeping its text).
LineItemFill LineItemFromRow(const LineCheckConfig& config, const db::Recordset& item);

// The outcome of a cell check.
struct CellCheck {
    bool accepted = false;
    QString text;  // accepted: what the edited cell keeps
    LineRow row;   // accepted: the whole line as it must now read
    std::optional<LineMessage> message;  // to show, whether accepted or not
};

// Checks the text typed into `column` of a line whose cells are `row` (the edited cell still
// holding its old text). `availableQty` is the stock in hand of the line's item, read only
// for the short-stock warning; `items` the shared item list, read only for column 0.
//   0 item code      a code LookupLineItem finds; the line takes the item
//   2, 17 texts      at most textLength characters
//   3 quantity, 5 rate   a number up to numberCap; a quantity whose value is above
//                    availableQty warns (shortStockWarning, not for the code "Service" in any
//                    letter case) whether it is taken or not
//   7 discount %     empty, or a number up to 100
//   8 discount       a number up to the gross amount [6], kept rounded to two decimals
//   11, 14 tax rate  a number up to 100 when its type [10] / [13] is "True", else up to the
//                    value excluding tax [9]
//   12, 15 tax amount  a number up to numberCap and up to [9] (taxAmountsTyped), else never;
//                    kept rounded to two decimals
//   1 line key       anything; 4, 6, 9, 10, 13, 16 never
//   a column outside 0..17   anything, the line unchanged
// No lower bound: zero and negative numbers pass.
// An accepted edit is refused after all when the line it gives cannot be computed (a tax or
// discount in whole units beyond the 32-bit range), silently and with the line unchanged.
CellCheck CheckCell(const LineCheckConfig& config, int column, const QString& typed, const LineRow& row,
                    double availableQty, db::Recordset& items);

} // namespace documents
