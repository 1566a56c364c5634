// Telquist Financials: starts in the working folder with the login window.
#include "app/Navigation.h"
#include "app/Program.h"
#include "app/SessionRules.h"
#include "masters/ModifyAccounts.h"
#include "masters/PartyWindows.h"
#include "vouchers/VoucherWindows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(app::kProductTitle));

    // Each business library attaches the windows its menu items open, before the login
    // window starts.
    app::registerWelcomeAndAboutWindows();
    masters::registerMastersChartWindows();
    masters::registerMastersPartyWindows();
    vouchers::registerVoucherWindows();

    return app::RunProgram();
}
