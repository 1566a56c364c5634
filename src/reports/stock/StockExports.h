#pragma once
// The sheets of the stock ledger (`InventoryLedgers`) and the stock balances
// (`InventoryBalances`) for ExcelExport, and the exports of the two windows (set as
// Hooks().stockLedgerExport and Hooks().stockBalancesExport).
//
// The stock ledger: A1 the item's name (box `IName`), A2 the ledger's period line by `DateOpt`,
// the brought-forward labels `OBLbl1` and `OBLbl2` in D5 and N5 (written also when empty), the
// stock lines from row 6 with the running quantity in N, and `TotalIn`, `TotalOut` and
// `Balance` in E, F and N two rows below them.
// The stock balances: "Inventory Balances", "From <first day> To <last day>" always written,
// one row per item from row 5, and two rows below them the caption of `TtlLbl` in C and the
// total value `InvValLbl` in I.
//
// Each export writes the rows on screen on the worker (StartExcelExport), the window's busy bar
// and wait picture showing and its Excel button off meanwhile.

#include "reports/frame/ExcelExport.h"

namespace reports {

class InventoryLedgers;
class InventoryBalances;

const SheetDescription& StockLedgerSheet();
const SheetDescription& StockBalancesSheet();

// The ledger on screen (`bin`, after LoadLedger), with its item, period, opening and totals.
void ExportStockLedgerWindow(InventoryLedgers& window);
// The balances on screen (`ViewRst`, after ShowReport), with their period and total value.
void ExportStockBalancesWindow(InventoryBalances& window);

} // namespace reports
