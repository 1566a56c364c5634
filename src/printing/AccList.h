#pragma once
// The printed chart of accounts, the page layout `AccList`: main types, their sub types and
// their accounts, in code order, from a three-level recordset put into Parent->CARst.
//
// The account and party editors' "Chart" buttons open it by name, with the codes of their
// pane as keys (whole-number codes; a Null code matches no row):
//
//   app::ShowLayout("AccList");                                  // the whole chart
//   app::ShowLayout("AccList", {.keys = {mainTypeCode}});           // one main type
//   app::ShowLayout("AccList", {.keys = {mainTypeCode, subTypeCode}});  // one sub type
//
// which closes Parent->CARst when it is open, opens the command on Parent->KrovconnShape,
// shows the layout modally (a print preview named "AccList") or prints it, and releases
// Parent->CARst afterwards.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace printing {

class AccList {
public:
    static constexpr const char* kName = "AccList";
    static constexpr const char* kDesign = ":/layouts/AccList.json";

    // The SHAPE command of the printed chart for the keys: none, every main type; one, that
    // main type; two, that sub type of that main type.
    static db::Sql Query(const app::LayoutArgs& args);
    // The layout as it opens: the company name in `CoName`, "Printed By: " and the user's name
    // in `PrintByLbl`, bound to Parent->CARst. Throws report::Error when the design is missing.
    static report::Layout Open();
    // Opens Parent->CARst on Query(args), previews or prints the layout and releases
    // Parent->CARst. False when the command could not be opened; nothing is shown then.
    static bool Show(const app::LayoutArgs& args);
    // Registers the layout with app::ShowLayout under kName.
    static void Register();
};

} // namespace printing
