#pragma once
// The widths of the report columns and boxes that show a party's name or an item's code: a name
// of 30 characters in capitals, wide ones among them ("MEHMOOD MOTORS WORKSHOP MULTAN", wider
// than "ABDUL GHAFOOR & SONS KARACHI P"), and the widest code of the catalogue (a category of
// four letters, its sub category's two digits and the item's four, as "FOOD010001") show whole
// in the grids' and boxes' font with their margins (ProgramWindowsTest). A window short of room
// takes it from a name column.

namespace reports {

inline constexpr int kPartyNameColumnWidth = 3825;  // twips
inline constexpr int kItemCodeWidth = 1515;         // twips: a grid's column or a code box

} // namespace reports
