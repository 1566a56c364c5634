#pragma once
// The Administration menu's windows of this library: "&Financial Years" opens FinancialYears
// modally (the menu has let only the administrator through); the Maintain menu's "&Accounts
// Opening Balances" (and the drill-down of a report's opening-balance row) opens
// OpeningBalancesAcc as a child window, whose pending invoice buttons show "OBInvoices" and
// "OBBills" modally. Called once at start-up (main.cpp) and by tests.

namespace admin {

void registerAdminWindows();

} // namespace admin
