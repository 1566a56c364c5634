#pragma once
// The columns and parameters of an item line grid (StockLineGrid.h), and the guard before a cell
// is edited, as values without a widget: what the rules of a document and its cell checks
// (LineChecks.h) read of the grid.

#include "documents/LineArithmetic.h"
#include "documents/StockLines.h"

#include "platform/forms/ColumnDef.h"

#include <QList>
#include <QString>

#include <limits>

namespace documents {

// The 18 columns, in order.
enum StockLineColumn : int {
    kLineItemCode = 0,
    kLineFlowId = 1,
    kLineItemName = 2,
    kLineQuantity = 3,
    kLineUnit = 4,
    kLineRate = 5,
    kLineGrossAmt = 6,
    kLineDiscRate = 7,
    kLineDiscAmt = 8,
    kLineItemValue = 9,
    kLineTax1RateType = 10,
    kLineTax1Rate = 11,
    kLineTax1Amt = 12,
    kLineTax2RateType = 13,
    kLineTax2Rate = 14,
    kLineTax2Amt = 15,
    kLineTotalInclTax = 16,
    kLinePacking = 17,
};
inline constexpr int kLineColumns = 18;

// The columns of the sales tax invoice, the model of every instance: fields, captions (blanks
// kept), formats, alignments and widths; hidden columns 1, 6, 7, 8, 10, 13 and 17. The quantity
// column is bound to `quantityField`.
QList<forms::ColumnDef> StockLineColumns(const QString& quantityField = QStringLiteral("StockOut"));
// Shows exactly the listed columns, hiding the others.
void ShowLineColumns(QList<forms::ColumnDef>& columns, const QList<int>& shown);

inline constexpr int kListAlwaysBelow = std::numeric_limits<int>::max();

// The parameters of one window's grid.
struct StockGridConfig {
    QString quantityField = QStringLiteral("StockOut");  // column 3: StockOut or StockIn
    QList<forms::ColumnDef> columns = StockLineColumns();
    // Whether the two tax amounts (columns 12, 15) take typed amounts; then an edit of them
    // recomputes the line keeping them (ComputeLineKeepTax).
    bool taxAmountsTyped = true;
    DiscountRounding discountRounding = DiscountRounding::TwoDecimals;
    bool untaxed = false;          // lines without taxes (ComputeUntaxedLine)
    StoredLineFilter storedLines = StoredLineFilter::All;  // which stored lines a load shows
    int listOffsetTwips = 320;     // the pick list's top under the current row's top
    int listWidthTwips = 0;        // the pick list's width (0: the code and description columns)
    // Where the pick list opens: below the current row (listOffsetTwips under its top) while
    // that row is one of the first listRowsBelow rows shown, else above it (its top
    // listAboveTwips over the row's top). kListAlwaysBelow: always below; 0: always above.
    int listRowsBelow = kListAlwaysBelow;
    int listAboveTwips = 3200;
    // Whether an item taken from the pick list is read from the list's own row (else its code
    // is looked up in the shared item list, as a typed code is).
    bool takeFromItemSource = false;
    bool productSerials = false;   // the description button opens the Product Serials panel
    bool availableStock = false;   // AvailableQty follows the current line's item
    int rows = kDocumentLineRows;
};

// ---- The edit guard (before a cell is edited) ---------------------------------------------------

inline constexpr const char* kSelectItemTitle = "Select Inventory Item";
inline constexpr const char* kDiscountErrorTitle = "Discount Error";

// Whether a cell may start being edited, given the row's item-code and discount-percent
// cells: computed columns never; the others only on a row with an item code (a code of blanks
// counts), else refused with the column's message; a discount amount only while the discount
// percent cell is empty ("0" counts as given). The discount amount makes both tests, so a line
// with neither an item nor an empty percent gets both messages, in that order.
struct LineEditMessage {
    QString text;
    QString title;
};
struct LineEditCheck {
    bool allowed = true;
    QList<LineEditMessage> messages;  // to show in order; none: a silent refusal
};
LineEditCheck CheckLineEdit(int column, const QString& itemCodeCell, const QString& discRateCell,
                            bool taxAmountsTyped);

} // namespace documents
