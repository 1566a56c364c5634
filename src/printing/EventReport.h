#pragma once
// The printed list of customer follow-ups, the page layout `EventReport` ("Customer Follow Ups
// List", preview "Events"): one line per follow-up with its serial, date ("dd-MM-yy"),
// customer, event type, employee (empty when none) and details, wrapped in their columns; the
// company name and title on the first page, the grey heading band, the printing date, "Page  n
// of  m" and "Printed By: " with the user on every page. Ten inches wide: landscape.
//
// The follow-up finder prints the rows it lists, in their order; they stay the finder's (the
// layout neither moves nor closes them):
//
//   app::ShowLayout("EventReport", {.rows = &TranRst.recordset()});
//
// Shown without rows, it prints the follow-ups of a financial year and company (keys: FYID,
// CompanyID; none: the session's) by date, then serial. An empty list prints the headings only.

#include "printing/DocumentPrintHeader.h"

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace printing {

class EventReport {
public:
    static constexpr const char* kName = "EventReport";
    static constexpr const char* kDesign = ":/layouts/EventReport.json";

    static db::Sql Query(const app::LayoutArgs& args);
    // The layout as it opens, over the rows: the company name and the user from the session.
    // Throws report::Error when the design is missing.
    static report::Layout Open(const db::Recordset& rows, const PrintSession& session);
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace printing
