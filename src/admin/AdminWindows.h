#pragma once
// The Administration menu's windows of this library, and the Maintain menu's settings windows:
// "&Financial Years" (FinancialYears), "&My Company" (CompanyInfo), "&List of Companies"
// (Companies), "&User Logins" (UserLogins) and "User Ri&ghts" (UserRights) open modally once
// the menu has let only the administrator through; "Voucher Posting Preferences"
// (PostingOption) and "Inventory Movement Settings" (InventorySettings) once the menu's rights
// check has passed. The Maintain menu's "&Accounts Opening Balances" (and the drill-down of a
// report's opening-balance row) opens OpeningBalancesAcc as a child window, whose pending
// invoice buttons show "OBInvoices" and "OBBills" modally, and whose "Import Balances" shows
// "OpeningFYAcc" (the stock window's, "OpeningFYInv"). Called once at start-up (main.cpp)
// and by tests.
// "Clear &Transactions" (ClearTransactions), "&Currency" (CurrencySettings) and "My L&ogo"
// (LogoSetting) open modally for the administrator alone too, "&Passwords" (Password) for every
// user. The "Print Settings" buttons of the document windows show the print layout settings
// modally (InvoiceSettings, InvoiceSettingsTax, QuoteSettings, POSettings, DCSettings).

namespace db {
class Status;
}

namespace admin {

void registerAdminWindows();

// Tells the user that a change of a user, rights, company or settings window was not written
// ("Cannot Save", with the database's reason): nothing of it was stored, the session is as it
// was, and the window keeps what was typed.
void TellChangeNotSaved(const db::Status& failure);

} // namespace admin
