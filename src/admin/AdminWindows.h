#pragma once
// The Administration menu's windows of this library: "&Financial Years" opens FinancialYears
// modally (the menu has let only the administrator through). Called once at start-up
// (main.cpp) and by tests.

namespace admin {

void registerAdminWindows();

} // namespace admin
