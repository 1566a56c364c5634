#pragma once
// The accounting report windows with the menus' window registry: "AccLedgers" and
// "AccBalances" open as child windows of the main window (one instance each), "BalanceSheet"
// and "IncomeStatement" modally, the stock reports "InventoryLedgers" and "InventoryBalances"
// as child windows, "PrintLedgers" modally, the aging windows ("AgingDebtors", "AgingCreditors"),
// the balance lists ("CustomerBalances", "VendorBalances", "CashBalances") and the day book
// ("DailyJournal") as child windows; "PrintBins" modally, "ItemSaleProfit", "SaleOrdersTracking"
// and "PurchaseOrdersTracking" as child windows; the item analyses ("InventorySaleAnalysis",
// "ServicesAnalysis", "InventoryPurchAnalysis") and item summaries ("SaleReportItem",
// "PurchaseReportItem") as child windows with their layouts (AnalysisLayouts.h); the page layouts of the statements, of the stock reports
// (StockBinRpt, StockBalRpt..., StockReportLayouts.h), of the accounting reports (AccountLayouts.h) and the
// printed opening balances of accounts (AccOB, AccountOpeningLayout.h) are registered
// with app::ShowLayout. Called once at start-up (main.cpp) and by tests.

namespace reports {

void registerReportWindows();

} // namespace reports
