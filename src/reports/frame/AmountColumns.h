#pragma once
// The width of a report grid's amount column under "0.00;(0.00)": a seven-digit amount,
// 1234567.89, shows whole in the grid's font with the cell's margins (AmountColumnsTest). A
// narrower amount column cuts such an amount; a window short of room takes it from a name column.

namespace reports {

inline constexpr int kAmountColumnWidth = 1200;  // twips

} // namespace reports
