#pragma once
// The page layout `InvOB` ("Inventory Opening Balances"): the opening stock of one location,
// grouped by item category (in category order, items in code order within each), with the
// quantities and values of each category and the total value; its design is
// layouts/InvOB.json.
//
// The opening stock window opens the rows itself (`OpeningBalancesInv.IOB`, from this layout's
// query) and hands them over; the layout prints them and closes them when it closes:
//
//   app::LayoutArgs args{.keys = {locationId, tranNo, locationName}, .rows = &IOB};
//   IOB.TryOpen(app::FindLayout("InvOB").query(args), Parent->KrovconnShape, ...);
//   app::ShowLayout("InvOB", args);
//
// Keys: the location's id (the session's default location when absent), the opening
// document's TranNo (none: no lines) and the location's name as the window shows it.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace reports {

class InvOB {
public:
    static constexpr const char* kName = "InvOB";
    static constexpr const char* kDesign = ":/layouts/InvOB.json";
    // The SHAPE command: the categories with lines at the location in the company's and
    // year's opening documents, each with its lines of the document at the location.
    static db::Sql Query(const app::LayoutArgs& args);
    // The same for a company, year, location and opening document.
    static db::Sql Query(int fyid, int companyId, const db::Value& locationId, const db::Value& tranNo);
    // The layout with its captions over the rows; throws report::Error without its design.
    static report::Layout Open(const app::LayoutArgs& args, db::Recordset& rows);
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace reports
