#pragma once
// The accounting report windows with the menus' window registry: "AccLedgers" and
// "AccBalances" open as child windows of the main window (one instance each), "BalanceSheet"
// and "IncomeStatement" modally, the stock reports "InventoryLedgers" and "InventoryBalances"
// as child windows, "PrintLedgers" modally, the aging windows ("AgingDebtors", "AgingCreditors"),
// the balance lists ("CustomerBalances", "VendorBalances", "CashBalances") and the day book
// ("DailyJournal") as child windows; "PrintBins" modally, "ItemSaleProfit", "SaleOrdersTracking"
// and "PurchaseOrdersTracking" as child windows; the settlement reports ("SaleActivityReportInvoice",
// "PurchaseActivityReportInvoice", "SaleActivityReportParty", "PurchaseActivityReportParty") as
// child windows with their layouts (SettlementLayouts.h); the page layouts of the statements, of the stock reports
// (StockBinRpt, StockBalRpt..., StockReportLayouts.h), of the accounting reports (AccountLayouts.h) and the
// printed opening balances of accounts (AccOB, AccountOpeningLayout.h) are registered
// with app::ShowLayout; the job ledger ("JobLedgers") and the production and consumption
// reports ("ProductionReport", "ConsumptionReport") as child windows, "PrintVouchers" modally,
// with the layouts JobLedger, AccBalRpt..., RecReport, PayReport, ProdRep and ConsRep. Called once at start-up (main.cpp) and by tests.

namespace reports {

void registerReportWindows();

} // namespace reports
