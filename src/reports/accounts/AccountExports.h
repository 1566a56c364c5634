#pragma once
// The sheets of the account ledger (`AccLedgers`) and the trial balance (`AccBalances`) for
// ExcelExport.
//
// The ledger: A1 the account's name (box `Acc`), A2 the ledger's period line by `DateOpt`, the
// brought-forward labels `OBLbl1` to `OBLbl3` in D5, G5 and H5 (written also when empty), the
// lines from row 6, and `TotalDr`, `TotalCr`, `Balance` and `Status` two rows below them.
// The trial balance: "Trial Balance", and by the shape on screen either six columns with
// "From <first day> To <last day>" or two with "As On <last day>", always written; one row
// per account from row 5, the totals boxes two rows below them.

#include "reports/frame/ExcelExport.h"

namespace reports {

const SheetDescription& AccountLedgerSheet();
// "6 Column" (BalancesRst, totals OpenBalance, TotalDr, TotalCr, CloseBalance) or "2 Column"
// (BalancesRst2, totals TDr, TCr).
const SheetDescription& TrialBalanceSheet(bool sixColumns);

} // namespace reports
