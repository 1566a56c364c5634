#pragma once
// Registers every report window and report layout with the window registry of app/: the
// report windows open as child windows of the main window (one instance each), the statements
// ("BalanceSheet", "IncomeStatement") and the batch prints ("PrintLedgers", "PrintBins",
// "PrintVouchers") modally; each page layout is registered under its name for app::ShowLayout,
// and the export hooks of the windows are set. Called once at start-up (main.cpp) and by tests.

namespace reports {

void registerReportWindows();

} // namespace reports
