#pragma once
// The four page layouts of the trial balance (AccBalances.PrintBalances), registered by name
// with app::ShowLayout; their designs are layouts/<name>.json (portrait, 10080 twips):
//
//   AccBalRpt        six columns, grouped by main type and sub type, the accounts of a non-zero
//                    closing balance; the window's opening and closing totals as it shows them,
//                    the sums of the debits and credits without thousands separators.
//   AccBalRpt2       two columns (the balance under Debit or Credit), grouped the same, with
//                    the sub types' totals; the sums add the zero-filled fields.
//   AccBalRptRange   six columns, the accounts of a code range, flat.
//   AccBalRptRange2  two columns, the accounts of a code range, flat.
//
// Each starts through ReportHeader.h: "From  <first>  To  <last>" from BalDt, "Totals  " and the
// currency symbol; the grouped ones are titled "Accounts Balances" unless "All Accounts" is
// chosen. Each closes PrintBalances when its preview closes (a recordset already closed stays
// so); without the window it shows nothing.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace reports {

class AccBalances;

enum class TrialLayout { Grouped, Grouped2, Range, Range2 };

class TrialBalanceLayout {
public:
    static QString Name(TrialLayout layout);
    // The rows of all accounts (grouped) or of every code (range) for the year.
    static db::Sql Query(TrialLayout layout);
    // The layout as it opens over the window; throws report::Error without its design.
    static report::Layout Open(const AccBalances& window, TrialLayout layout);
    static bool Show(TrialLayout layout, const app::LayoutArgs& args);
    // Registers the four layouts.
    static void Register();
};

} // namespace reports
