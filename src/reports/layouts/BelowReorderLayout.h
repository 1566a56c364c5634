#pragma once
// The page layout `InvBelowReorderRep` ("Inventory Below Re-Order Level Quantity"): every
// category but 'Service', in code order, each in a box with its column headings, and under it
// its items at or below their re-order level (CatalogueReports.h); a category without such an
// item prints its headings alone. Its design is layouts/InvBelowReorderRep.json.
//
// The list window opens the rows itself into Parent->DetailRepRst, from this layout's query
// for its mode, and hands them over; the layout prints them and closes them when it closes:
//
//   app::LayoutArgs args{.keys = {showAll}, .rows = &Parent->DetailRepRst};
//
// Keys: whether every listed item prints (true, the default) or only those whose level is
// above 0.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace reports {

class InvBelowReorderRep {
public:
    static constexpr const char* kName = "InvBelowReorderRep";
    static constexpr const char* kDesign = ":/layouts/InvBelowReorderRep.json";
    static db::Sql Query(const app::LayoutArgs& args);
    // The layout with its captions over the rows; throws report::Error without its design.
    static report::Layout Open(db::Recordset& rows);
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace reports
