#include "ProgramWindows.h"

#include "admin/AdminWindows.h"
#include "app/Navigation.h"
#include "finders/Finders.h"
#include "followups/FollowUpWindows.h"
#include "masters/ModifyAccounts.h"
#include "masters/InvBulkSettings.h"
#include "masters/ModifyInventory.h"
#include "masters/PartyWindows.h"
#include "printing/PrintingLayouts.h"
#include "purchases/PurchaseWindow.h"
#include "reports/ReportWindows.h"
#include "sales/SalesWindow.h"
#include "stock/StockWindows.h"
#include "vouchers/VoucherWindows.h"

void RegisterProgramWindows()
{
    // Each business library attaches the windows its menu items open, the document windows
    // by type and its page layouts by name.
    app::registerWelcomeAndAboutWindows();
    masters::registerMastersChartWindows();
    masters::registerMastersInventoryWindows();
    masters::registerMastersPartyWindows();
    vouchers::registerVoucherWindows();
    sales::registerSalesWindows();
    purchases::registerPurchaseWindows();
    stock::registerStockWindows();
    followups::registerFollowUpWindows();
    printing::registerPrintingLayouts();
    reports::registerReportWindows();
    admin::registerAdminWindows();
    finders::registerFinderWindows();
    masters::registerBulkSettingsWindows();
}
