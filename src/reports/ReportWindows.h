#pragma once
// The accounting report windows with the menus' window registry: "AccLedgers" and
// "AccBalances" open as child windows of the main window (one instance each), "BalanceSheet"
// and "IncomeStatement" modally, the stock reports "InventoryLedgers" and "InventoryBalances"
// as child windows; the page layouts of the statements and of the stock reports (StockBinRpt,
// StockBalRpt...) are registered with app::ShowLayout. Called once at start-up (main.cpp) and by tests.

namespace reports {

void registerReportWindows();

} // namespace reports
