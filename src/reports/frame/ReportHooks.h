#pragma once
// Where the report windows hand over to work that lives elsewhere: the spreadsheet exports
// and the opening of a ledger line's document. Each is empty until its owner sets it: an empty
// export says so (TellExportNotAvailable), an empty opener does nothing. (Page layouts go through app::ShowLayout by name, the batch
// printing of ledgers through the window registry as "PrintLedgers".)

#include <QString>

#include <cstdint>
#include <functional>

namespace reports {

class InventoryLedgers;
class InventoryBalances;

struct ReportHooks {
    // InventoryLedgers.ExcelBttn_Click, after LoadLedger: writes the stock ledger on screen.
    std::function<void(InventoryLedgers&)> stockLedgerExport;
    // InventoryBalances.ExportToExcel, after the view: writes the balances on screen.
    std::function<void(InventoryBalances&)> stockBalancesExport;
    // A double-click on a ledger line: opens the document (type, TranNo) after its right check.
    std::function<void(int tranType, std::int32_t tranNo)> openLedgerLine;
    // The same from a stock ledger line, over the stock ledger's own map.
    std::function<void(int tranType, std::int32_t tranNo)> openStockLedgerLine;
};

ReportHooks& Hooks();

// Tells that the export of `report` ("stock ledger") is not there yet ("Not Available").
void TellExportNotAvailable(const QString& report);

} // namespace reports
