#include "admin/AdminWindows.h"

#include "admin/ClearTransactions.h"
#include "admin/CompanySettings.h"
#include "admin/CompanyWindows.h"
#include "admin/CurrencySettings.h"
#include "admin/FinancialYears.h"
#include "admin/LogoSetting.h"
#include "admin/OBInvoices.h"
#include "admin/OpeningBalancesAcc.h"
#include "admin/OpeningFY.h"
#include "admin/Password.h"
#include "admin/PrintSettings.h"
#include "admin/UserLogins.h"
#include "admin/UserRights.h"
#include "app/WindowRegistry.h"

#include "platform/db/Status.h"
#include "platform/forms/MsgBox.h"

namespace admin {

void registerAdminWindows()
{
    app::RegisterModal<FinancialYears>(QStringLiteral("FinancialYears"));
    app::RegisterModal<ClearTransactions>(QStringLiteral("ClearTransactions"));
    app::RegisterChild<OpeningBalancesAcc>(QStringLiteral("OpeningBalancesAcc"));
    app::RegisterModal<OBInvoices>(QStringLiteral("OBInvoices"));
    app::RegisterModal<OBBills>(QStringLiteral("OBBills"));
    app::RegisterModal<CompanyInfo>(QStringLiteral("CompanyInfo"));
    app::RegisterModal<Companies>(QStringLiteral("Companies"));
    app::RegisterModal<UserLogins>(QStringLiteral("UserLogins"));
    app::RegisterModal<UserRights>(QStringLiteral("UserRights"));
    app::RegisterModal<InventorySettings>(QStringLiteral("InventorySettings"));
    app::RegisterModal<PostingOption>(QStringLiteral("PostingOption"));
    app::RegisterModal<Password>(QStringLiteral("Password"));
    app::RegisterModal<CurrencySettings>(QStringLiteral("CurrencySettings"));
    app::RegisterModal<LogoSetting>(QStringLiteral("LogoSetting"));
    registerPrintSettingsWindows();
    registerYearImportWindows();
}

void TellChangeNotSaved(const db::Status& failure)
{
    QString text = QStringLiteral("The change could not be saved, and nothing of it has been written. "
                                  "Your entries are kept on the screen.");
    if (!failure.message().isEmpty())
        text += QStringLiteral("\n\n") + failure.message();
    forms::MsgBox(text, forms::vbExclamation, QStringLiteral("Cannot Save"));
}

} // namespace admin
