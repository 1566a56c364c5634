#pragma once
// The widths of the columns and boxes that show a party's name, a vendor's invoice number or an
// item's or account's code, in the document windows, the finders and the reports: a party's name
// of 30 characters in capitals, the widest of the shops' and traders' names the tests hold
// (tests/support/PartyNames.h: wide letters W and M among them, as "MOHAMMAD WAQAS WOMEN WEAR
// MART" and "MOHAMMAD MUMTAZ WOMEN WEAR MKT", wider than "MEHMOOD MOTORS WORKSHOP MULTAN"), in a
// grid's 9 points or in the finders' 8.25 points Arial; a vendor's invoice number as typed from
// the vendor's bill, the widest of three capitals, a dash and four digits ("WWW-0000"); the widest
// code of the catalogue's shape (a category of four letters, its sub category's two digits and the
// item's four, as "FOOD010001"), of a category ("FOOD") and a sub category ("FOOD01"), and the
// widest account code of the chart's shape (eight digits, as "40001001"): each shows whole with
// the margins of a grid's cell or a text box (ProgramWindowsTest). A window short of room takes it
// from a name or description column, or, where its width is fixed, its grid scrolls sideways. A
// text box that shows a party's or an account's name is at least as wide as that name with the
// box's frame and margins, and one that takes an account's code as wide as the code; a window
// short of room takes it from a code box beside the name that is wider than its code or from the
// boxes of its other half.

namespace documents {

inline constexpr int kPartyNameColumnWidth = 3915;       // twips: a grid's column of 9 points
inline constexpr int kSmallPartyNameColumnWidth = 3510;  // twips: a grid's column of 8.25 points
inline constexpr int kVendorInvoiceNoWidth = 1155;       // twips: a grid's column of 9 points
inline constexpr int kPartyNameBoxWidth = 3900;          // twips: a text box's least width
inline constexpr int kItemCodeWidth = 1515;         // twips: a grid's column or a code box
inline constexpr int kCategoryCodeWidth = 825;      // twips: a grid's column
inline constexpr int kSubCategoryCodeWidth = 1050;  // twips: a grid's column
inline constexpr int kAccountCodeBoxWidth = 1050;   // twips: a text box of an account's code

} // namespace documents
