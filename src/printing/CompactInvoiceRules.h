#pragma once
// The totals block of the compact non-tax invoices (Invoice01, Invoice02, Invoice6): under the
// Totals row stand Discount, Carriage & Freight and Net Total, each removed when it carries
// nothing, the rows below moving up into its place:
//   - Discount when the line discounts plus the invoice discount are exactly 0;
//   - Carriage & Freight when the carriage is exactly 0;
//   - Net Total when the net total equals the gross sum of the lines.
// Values in, geometry out: the layout reads the window's boxes as numbers and applies the rows.

namespace printing {

// The four window numbers the collapse reads.
struct CompactTotalsInput {
    double discounts = 0;  // Disc + Discount
    double carriage = 0;   // Carriage
    double netTotal = 0;   // NetTotal
    double grossSum = 0;   // GrTot, the sum of the lines' gross amounts
};

struct CompactTotalsRow {
    bool shown = true;
    int top = 0;
    int height = 0;
};

// The three rows of one column of the block (the values or the captions).
struct CompactTotalsRows {
    CompactTotalsRow discount, carriage, net;
};

// The rows of a column whose Discount row is designed at `discountTop`, the rows with their
// design heights: the Carriage and Net Total rows take their tops from the rows above them, and a
// removed row's height becomes 0.
CompactTotalsRows CollapseCompactTotals(const CompactTotalsInput& in, int discountTop, int discountHeight,
                                        int carriageHeight, int netHeight);

} // namespace printing
