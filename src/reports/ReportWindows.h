#pragma once
// The accounting report windows with the menus' window registry: "AccLedgers" and
// "AccBalances" open as child windows of the main window (one instance each), "BalanceSheet"
// and "IncomeStatement" modally; the statements' page layouts "BalSheet" and "IncStatement"
// are registered with app::ShowLayout. Called once at start-up (main.cpp) and by tests.

namespace reports {

void registerReportWindows();

} // namespace reports
