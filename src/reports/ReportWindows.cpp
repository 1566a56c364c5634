#include "reports/ReportWindows.h"

#include "reports/accounts/AccBalances.h"
#include "reports/accounts/AccLedgers.h"
#include "reports/accounts/AgingWindows.h"
#include "reports/accounts/BalanceSheet.h"
#include "reports/accounts/BalanceWindows.h"
#include "reports/accounts/DailyJournal.h"
#include "reports/accounts/IncomeStatement.h"
#include "reports/accounts/JobLedgers.h"
#include "reports/accounts/PrintLedgers.h"
#include "reports/accounts/PrintVouchers.h"
#include "reports/frame/DrillDown.h"
#include "reports/frame/ReportHooks.h"
#include "reports/layouts/AccountLayouts.h"
#include "reports/layouts/AccountOpeningLayout.h"
#include "reports/layouts/AnalysisLayouts.h"
#include "reports/layouts/BelowReorderLayout.h"
#include "reports/layouts/InventoryLayouts.h"
#include "reports/layouts/JobLedgerLayout.h"
#include "reports/layouts/OpeningStockList.h"
#include "reports/layouts/ProductionLayouts.h"
#include "reports/layouts/ReceiptListLayouts.h"
#include "reports/layouts/SalePurchaseLayouts.h"
#include "reports/layouts/SettlementLayouts.h"
#include "reports/layouts/StatementLayouts.h"
#include "reports/layouts/StockReportLayouts.h"
#include "reports/layouts/TrialBalanceLayouts.h"
#include "reports/stock/InvBelowReorder.h"
#include "reports/stock/InventoryBalanceWindow.h"
#include "reports/stock/InventoryLedgerWindow.h"
#include "reports/stock/PrintBins.h"
#include "reports/stock/ProductSerial.h"
#include "reports/stock/ProductionReports.h"
#include "reports/stock/StockExports.h"
#include "reports/trade/InventorySaleAnalysis.h"
#include "reports/trade/ItemReports.h"
#include "reports/trade/ItemSaleProfit.h"
#include "reports/trade/ListExports.h"
#include "reports/trade/OrdersTracking.h"
#include "reports/trade/RegisterReports.h"
#include "reports/trade/SettlementReports.h"
#include "reports/trade/TradeRegisters.h"

#include "app/WindowRegistry.h"

namespace reports {

ReportHooks& Hooks()
{
    static ReportHooks hooks;
    return hooks;
}

void TellExportNotAvailable(const QString& report)
{
    app::TellNotAvailable(QStringLiteral("The export of the %1 to a workbook is not available in this version, so "
                                         "nothing has been written.")
                              .arg(report));
}

void registerReportWindows()
{
    app::RegisterChild<AccLedgers>(QStringLiteral("AccLedgers"));
    app::RegisterChild<AccBalances>(QStringLiteral("AccBalances"));
    app::RegisterChild<InventorySaleAnalysis>(QStringLiteral("InventorySaleAnalysis"));
    app::RegisterChild<ServicesAnalysis>(QStringLiteral("ServicesAnalysis"));
    app::RegisterChild<InventoryPurchAnalysis>(QStringLiteral("InventoryPurchAnalysis"));
    app::RegisterChild<SaleReportItem>(QStringLiteral("SaleReportItem"));
    app::RegisterChild<PurchaseReportItem>(QStringLiteral("PurchaseReportItem"));
    RegisterAnalysisLayouts();
    app::RegisterModal<BalanceSheet>(QStringLiteral("BalanceSheet"));
    app::RegisterModal<IncomeStatement>(QStringLiteral("IncomeStatement"));
    app::RegisterChild<SaleReport>(QStringLiteral("SaleReport"));
    app::RegisterChild<PurchaseReport>(QStringLiteral("PurchaseReport"));
    SalePurchaseExport() = ExportSalePurchaseWindow;
    Hooks().openLedgerLine = [](int tranType, std::int32_t tranNo) { DrillDown(tranType, tranNo); };
    Hooks().openStockLedgerLine = [](int tranType, std::int32_t tranNo) {
        DrillDown(tranType, tranNo, StockLedgerDrillMap());
    };
    BalSheet::Register();
    IncStatement::Register();
    app::RegisterChild<InventoryLedgers>(QStringLiteral("InventoryLedgers"));
    app::RegisterChild<InventoryBalances>(QStringLiteral("InventoryBalances"));
    Hooks().stockLedgerExport = ExportStockLedgerWindow;
    Hooks().stockBalancesExport = ExportStockBalancesWindow;
    StockBinRpt::Register();
    StockBalRpt::Register();
    InvOB::Register();
    app::RegisterModal<PrintLedgers>(QStringLiteral("PrintLedgers"));
    app::RegisterChild<AgingDebtors>(QStringLiteral("AgingDebtors"));
    app::RegisterChild<AgingCreditors>(QStringLiteral("AgingCreditors"));
    app::RegisterChild<CustomerBalances>(QStringLiteral("CustomerBalances"));
    app::RegisterChild<VendorBalances>(QStringLiteral("VendorBalances"));
    app::RegisterChild<CashBalances>(QStringLiteral("CashBalances"));
    app::RegisterChild<DailyJournal>(QStringLiteral("DailyJournal"));
    RegisterAccountLayouts();
    AccOB::Register();
    app::RegisterModal<PrintBins>(QStringLiteral("PrintBins"));
    app::RegisterChild<ItemSaleProfit>(QStringLiteral("ItemSaleProfit"));
    app::RegisterChild<SaleOrdersTracking>(QStringLiteral("SaleOrdersTracking"));
    app::RegisterChild<PurchaseOrdersTracking>(QStringLiteral("PurchaseOrdersTracking"));
    RegisterStockReportLayouts();
    app::RegisterChild<InvBelowReorder>(QStringLiteral("InvBelowReorder"));
    app::RegisterChild<ProductSerial>(QStringLiteral("ProductSerial"));
    InvBelowReorderRep::Register();
    app::RegisterChild<SaleActivityReportInvoice>(QStringLiteral("SaleActivityReportInvoice"));
    app::RegisterChild<PurchaseActivityReportInvoice>(QStringLiteral("PurchaseActivityReportInvoice"));
    app::RegisterChild<SaleActivityReportParty>(QStringLiteral("SaleActivityReportParty"));
    app::RegisterChild<PurchaseActivityReportParty>(QStringLiteral("PurchaseActivityReportParty"));
    RegisterSettlementLayouts();
    app::RegisterChild<SaleReportRegister>(QStringLiteral("SaleReportRegister"));
    app::RegisterChild<PurchaseReportRegister>(QStringLiteral("PurchaseReportRegister"));
    app::RegisterChild<SaleReportParty>(QStringLiteral("SaleReportParty"));
    app::RegisterChild<PurchaseReportParty>(QStringLiteral("PurchaseReportParty"));
    app::RegisterChild<ReceiptReport>(QStringLiteral("ReceiptReport"));
    app::RegisterChild<PaymentReport>(QStringLiteral("PaymentReport"));
    RegisterSalePurchaseLayouts();
    SalePurchaseRegisterExport() = ExportRegisterWindow;
    SalePurchasePartyExport() = ExportPartySummaryWindow;
    ItemReportExport() = ExportItemReportWindow;
    app::RegisterChild<JobLedgers>(QStringLiteral("JobLedgers"));
    JobLedger::Register();
    TrialBalanceLayout::Register();
    ReceiptListLayout::Register();
    app::RegisterModal<PrintVouchers>(QStringLiteral("PrintVouchers"));
    app::RegisterChild<ProductionReport>(QStringLiteral("ProductionReport"));
    app::RegisterChild<ConsumptionReport>(QStringLiteral("ConsumptionReport"));
    ProductionLayout::Register();
}

} // namespace reports
