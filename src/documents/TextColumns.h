#pragma once
// The widths of the columns and boxes that show a party's name or an item's code in a 9-point
// face, in the document windows, the finders and the reports: a name of 30 characters in
// capitals, wide ones among them ("MEHMOOD MOTORS WORKSHOP MULTAN", wider than "ABDUL GHAFOOR &
// SONS KARACHI P"), and the widest code of the catalogue's shape (a category of four letters,
// its sub category's two digits and the item's four, as "FOOD010001") show whole with the
// margins of a grid's cell or a text box (ProgramWindowsTest); so do the widest codes of a
// category ("FOOD") and a sub category ("FOOD01"). A window short of room takes it from a name
// or description column.

namespace documents {

inline constexpr int kPartyNameColumnWidth = 3825;  // twips
inline constexpr int kItemCodeWidth = 1515;         // twips: a grid's column or a code box
inline constexpr int kCategoryCodeWidth = 825;      // twips: a grid's column
inline constexpr int kSubCategoryCodeWidth = 1050;  // twips: a grid's column

} // namespace documents
