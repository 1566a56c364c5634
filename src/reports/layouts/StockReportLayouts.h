#pragma once
// The page layouts of the batch stock ledgers, the item-wise profit and the order tracking,
// registered by name with app::ShowLayout; their designs are layouts/<name>.json. Each starts
// through ReportHeader.h with its row of the instance table and opens over its window's rows
// (without its window, Show shows nothing):
//
//   StockBinRptMulti  the bin cards of the batch printing (PrintBins.MultiBinQry), a group per
//                     item; in year mode without the opening line; a new page per item when the
//                     window's box asks for it; closes the rows when the preview closes.
//   ItemProfits       the item-wise profit (Parent->DetailRepRst): a group per sub category
//                     with its items and its "Gross Total", the "Grand Total" at the end, the
//                     period of the window's run; landscape; closes the rows.
//   SOTrack, POTrack  the order lines of the tracking windows (their TrackingRst), a flat
//                     list; landscape; the rows stay with the window.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace reports {

class PrintBins;
class ItemSaleProfit;
class OrdersTracking;
struct TrackingSide;

class StockBinRptMulti {
public:
    static constexpr const char* kName = "StockBinRptMulti";
    static constexpr const char* kDesign = ":/layouts/StockBinRptMulti.json";
    static db::Sql Query(const app::LayoutArgs& args);
    static report::Layout Open(const PrintBins& window);
    static bool Show(const app::LayoutArgs& args);
};

class ItemProfits {
public:
    static constexpr const char* kName = "ItemProfits";
    static constexpr const char* kDesign = ":/layouts/ItemProfits.json";
    static db::Sql Query(const app::LayoutArgs& args);
    static report::Layout Open(const ItemSaleProfit& window);
    static bool Show(const app::LayoutArgs& args);
};

class OrderTrack {
public:
    static db::Sql Query(const TrackingSide& side);
    static report::Layout Open(const OrdersTracking& window);
    static bool Show(const TrackingSide& side, const app::LayoutArgs& args);
};

// Registers every layout above.
void RegisterStockReportLayouts();

} // namespace reports
