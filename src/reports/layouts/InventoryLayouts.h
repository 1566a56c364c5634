#pragma once
// The page layouts of the stock reports, registered by name with app::ShowLayout; their
// designs are layouts/<name>.json.
//
//   StockBinRpt        one item's stock ledger (InventoryLedgers.bin): the item, the period and
//                      the location in the header, the opening line on every page, the totals
//                      in and out and the closing quantity at the end.
//   StockBalRpt        the grouped stock balances (InventoryBalances.StockBalances2): one group
//                      per category and sub category, quantities only; StockBalRpt2 with the
//                      costs and values, their sums and the total value.
//   StockBalRptRange   the flat stock balances of a code range; StockBalRptRange2 with values.
//
// Each opens over its window's rows (the window must be loaded; without it Show shows
// nothing). The balance layouts close StockBalances2 when their preview closes; the ledger
// layout leaves `bin` as it is.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace reports {

class InventoryLedgers;
class InventoryBalances;

class StockBinRpt {
public:
    static constexpr const char* kName = "StockBinRpt";
    static constexpr const char* kDesign = ":/layouts/StockBinRpt.json";
    static db::Sql Query(const app::LayoutArgs& args);
    // The layout as it opens over the window's ledger; throws report::Error without its design.
    static report::Layout Open(const InventoryLedgers& window);
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

// The four balance layouts differ in their design and whether they carry values.
struct StockBalanceLayout {
    const char* name;
    const char* design;
    bool values;
    bool range;
};
inline constexpr StockBalanceLayout kStockBalRpt{"StockBalRpt", ":/layouts/StockBalRpt.json", false, false};
inline constexpr StockBalanceLayout kStockBalRpt2{"StockBalRpt2", ":/layouts/StockBalRpt2.json", true, false};
inline constexpr StockBalanceLayout kStockBalRptRange{"StockBalRptRange", ":/layouts/StockBalRptRange.json", false,
                                                      true};
inline constexpr StockBalanceLayout kStockBalRptRange2{"StockBalRptRange2", ":/layouts/StockBalRptRange2.json", true,
                                                       true};

class StockBalRpt {
public:
    // The rows the layout prints for the session's year (every item; the test of the designs).
    static db::Sql Query(const StockBalanceLayout& which);
    static report::Layout Open(const StockBalanceLayout& which, const InventoryBalances& window);
    static bool Show(const StockBalanceLayout& which, const app::LayoutArgs& args);
    // Registers the four layouts.
    static void Register();
};

} // namespace reports
