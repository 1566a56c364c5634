// Telquist Financials: starts in the working folder with the login window.
#include "admin/AdminWindows.h"
#include "app/Navigation.h"
#include "app/Program.h"
#include "app/SessionRules.h"
#include "masters/ModifyAccounts.h"
#include "masters/ModifyInventory.h"
#include "masters/PartyWindows.h"
#include "printing/PrintingLayouts.h"
#include "reports/ReportWindows.h"
#include "vouchers/VoucherWindows.h"
#include "sales/SalesWindow.h"
#include "purchases/PurchaseWindow.h"
#include "stock/StockWindows.h"
#include "followups/FollowUpWindows.h"
#include "finders/Finders.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(app::kProductTitle));

    // Each business library attaches the windows its menu items open, the document windows
    // by type and its page layouts by name, before the login window starts.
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

    return app::RunProgram();
}
