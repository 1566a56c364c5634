#pragma once
// The printed opening balances of accounts, the page layout `AccOB` ("Accounts Opening
// Balances"): the year's opening lines grouped by main type and sub type, each group with its
// balance and whether it is a debit or a credit, and the sums of the lines' debits and credits.
// The window OpeningBalancesAcc opens its public recordset AOB on Query (keys: year, company
// and the opening document's TranNo) and hands it over:
//
//   app::ShowLayout("AccOB", {.keys = {fyid, companyId, tranNo}, .rows = &AOB});
//
// which prints it and closes it when the preview closes. Without rows it opens its own.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace reports {

class AccOB {
public:
    static constexpr const char* kName = "AccOB";
    static constexpr const char* kDesign = ":/layouts/AccOB.json";

    // The SHAPE command: Level1 (main types) over level2 (sub types) over level3 (the lines of
    // the opening document). The groups sum every type-11 line of the year and company; no keys:
    // the session's year and company and their opening document.
    static db::Sql Query(const app::LayoutArgs& args);
    // The layout as it opens over the rows: company, "As On " and the year's start, the
    // currency captions and the user. Throws report::Error without its design.
    static report::Layout Open(const db::Recordset& rows);
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace reports
