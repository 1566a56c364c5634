#pragma once
// The widths of the columns and boxes that show a party's name or an item's or account's code in
// a 9-point face, in the document windows, the finders and the reports: a name of 30 characters in
// capitals, wide ones among them ("MEHMOOD MOTORS WORKSHOP MULTAN", wider than "ABDUL GHAFOOR &
// SONS KARACHI P"), and the widest code of the catalogue's shape (a category of four letters,
// its sub category's two digits and the item's four, as "FOOD010001") show whole with the
// margins of a grid's cell or a text box (ProgramWindowsTest); so do the widest codes of a
// category ("FOOD") and a sub category ("FOOD01"), and the widest account code of the chart's
// shape (eight digits, as "40001001"). A window short of room takes it from a name or
// description column. A text box that shows a party's or an account's name is at least as wide
// as that name with the box's frame and margins, and one that takes an account's code as wide as
// the code; a window short of room takes it from a code box beside the name that is wider than
// its code or from the boxes of its other half.

namespace documents {

inline constexpr int kPartyNameColumnWidth = 3825;  // twips
inline constexpr int kPartyNameBoxWidth = 3900;     // twips: a text box's least width
inline constexpr int kItemCodeWidth = 1515;         // twips: a grid's column or a code box
inline constexpr int kCategoryCodeWidth = 825;      // twips: a grid's column
inline constexpr int kSubCategoryCodeWidth = 1050;  // twips: a grid's column
inline constexpr int kAccountCodeBoxWidth = 1050;   // twips: a text box of an account's code

} // namespace documents
