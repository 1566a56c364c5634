#include "reports/ReportWindows.h"

#include "reports/AccBalances.h"
#include "reports/AccLedgers.h"
#include "reports/AccountLayouts.h"
#include "reports/AccountOpeningLayout.h"
#include "reports/AgingWindows.h"
#include "reports/BalanceWindows.h"
#include "reports/DailyJournal.h"
#include "reports/BalanceSheet.h"
#include "reports/DrillDown.h"
#include "reports/IncomeStatement.h"
#include "reports/InventorySaleAnalysis.h"
#include "reports/InventoryBalanceWindow.h"
#include "reports/InventoryLayouts.h"
#include "reports/InventoryLedgerWindow.h"
#include "reports/ItemSaleProfit.h"
#include "reports/ListExports.h"
#include "reports/OpeningStockList.h"
#include "reports/OrdersTracking.h"
#include "reports/PrintBins.h"
#include "reports/PrintLedgers.h"
#include "reports/RegisterReports.h"
#include "reports/ReportHooks.h"
#include "reports/StatementLayouts.h"
#include "reports/StockReportLayouts.h"

#include "app/WindowRegistry.h"

namespace reports {

ReportHooks& Hooks()
{
    static ReportHooks hooks;
    return hooks;
}

void registerReportWindows()
{
    app::RegisterChild<AccLedgers>(QStringLiteral("AccLedgers"));
    app::RegisterChild<AccBalances>(QStringLiteral("AccBalances"));
    app::RegisterChild<InventorySaleAnalysis>(QStringLiteral("InventorySaleAnalysis"));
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
}

} // namespace reports
