#pragma once
// The printed chart of accounts, the page layout `AccList`: main types, their sub types and
// their accounts, in code order, from the three-level recordset the editors' "Chart" buttons
// put into Parent->CARst.
//
// An editor's "Chart" button calls PrintChartOfAccounts with the command of its pane:
//
//   masters::PrintChartOfAccounts(masters::ChartShapeWhole());                 // account editor, 0
//   masters::PrintChartOfAccounts(masters::ChartShapeOfMainType(MainCode.text()));  // pane 1
//   masters::PrintChartOfAccounts(masters::ChartShapeOfSubType(MainCode.text(), SubCode.text()));
//
// which closes Parent->CARst when it is open, opens it on Parent->KrovconnShape, shows the
// layout modally (a print preview named "AccList") and releases Parent->CARst when the
// preview closes. Codes are bound as values; a code box that holds no code matches no row.

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

#include <QString>

namespace masters {

inline constexpr const char* kAccListDesign = ":/layouts/AccList.json";

// The SHAPE commands of the printed chart: every main type; one main type T; one sub type S
// of main type T. Main types, sub types and accounts come in code order.
db::Sql ChartShapeWhole();
db::Sql ChartShapeOfMainType(const QString& mainTypeCode);
db::Sql ChartShapeOfSubType(const QString& mainTypeCode, const QString& subTypeCode);

class AccList {
public:
    // The layout as it opens: the company name in `CoName`, "Printed By: " and the user's name
    // in `PrintByLbl`, bound to Parent->CARst. Throws report::Error when the design is missing.
    static report::Layout Open();
    // Shows the layout modally over Parent->CARst and releases Parent->CARst afterwards.
    static void Show();
};

// A "Chart" button: steps 1 to 3 of printing the chart (see the comment at the top). False
// when the command could not be opened; nothing is shown then.
bool PrintChartOfAccounts(const db::Sql& shape);

} // namespace masters
