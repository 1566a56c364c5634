#pragma once
// The start-up repair before the login window: RepairAndUpgrade (StartupRepair.h) runs on the
// worker, on its own handle. A file that needs a long rebuild (the day totals of a busy file
// without them) shows a small window while it lasts, with what the repair is doing ("Filling
// the stock day totals") over a bar of its counted steps, so the user sees the program working
// before the login window appears; a quick repair shows nothing. A failure
// is passed over, as the login window's own step passes it over.

namespace app {

// Returns once the repair is done (the window, when shown, closed again).
void RunStartupRepairWithProgress();

// How long the repair runs before the window shows.
inline constexpr int kStartupProgressDelayMs = 400;

} // namespace app
