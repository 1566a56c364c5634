#pragma once
// The widths of the report columns and boxes that show a party's name, an item's code or a
// vendor's invoice number: those the document windows share (documents/TextColumns.h), in the
// code pickers' boxes as in the grids. A window short of room takes it from a name column.

#include "documents/TextColumns.h"

namespace reports {

using documents::kAccountCodeBoxWidth;
using documents::kItemCodeWidth;
using documents::kPartyNameBoxWidth;
using documents::kPartyNameColumnWidth;
using documents::kVendorInvoiceNoWidth;
// The code boxes of a range of items, whose codes show in bold (StyleRangeBoxes): the widest item
// code in bold with the box's frame and margins.
inline constexpr int kItemRangeCodeWidth = 1800;    // twips

} // namespace reports
