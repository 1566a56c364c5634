#include "app/MainMenus.h"

#include "documents/DocumentTypes.h"

namespace app {

namespace {

constexpr MenuRule R = MenuRule::Right;
constexpr MenuRule A = MenuRule::AdminOnly;
constexpr MenuRule E = MenuRule::EveryUser;
constexpr MenuRule N = MenuRule::None;
constexpr OpenWay C = OpenWay::Child;
constexpr OpenWay M = OpenWay::Modal;
constexpr OpenWay S = OpenWay::Shown;

MenuItemDef Sep(const char* array, int index)
{
    return {array, index, "-", N, 0, "", C, "", nullptr};
}
MenuItemDef Item(const char* array, int index, const char* caption, int right,
                 const char* window, OpenWay way)
{
    return {array, index, caption, R, right, window, way, "", nullptr};
}
// A document window's item: a new document, under the add right the type table gives the window.
MenuItemDef Doc(const char* array, int index, const char* caption, const char* window)
{
    const documents::DocumentType* type = documents::FindDocumentWindow(window);
    Q_ASSERT_X(type, "Doc", window);
    return Item(array, index, caption, type ? type->addRight : 0, window, C);
}
MenuItemDef Admin(int index, const char* caption, const char* window, const char* refusal)
{
    return {"Gen", index, caption, A, 0, window, M, refusal, nullptr};
}

QList<MenuItemDef> BuildItems()
{
    return {
        // Administration
        {"Gen", 10, "&Welcome Screen", MenuRule::Welcome, 0, "Navigation", C, "", nullptr},
        Admin(20, "&My Company", "CompanyInfo", "You do not have access to edit business details."),
        Admin(25, "My L&ogo", "LogoSetting", "You do not have access to edit logo."),
        Admin(30, "&List of Companies", "Companies", "You do not have access to access logo settings."),
        Sep("Gen", 40),
        Admin(50, "&User Logins", "UserLogins", "You do not have access to edit user logins."),
        Admin(60, "User Ri&ghts", "UserRights", "You do not have access to edit user rights."),
        {"Gen", 70, "&Passwords", E, 0, "Password", M, "", nullptr},
        Sep("Gen", 80),
        Admin(90, "&Financial Years", "FinancialYears", "You do not have access to edit financial years."),
        Admin(95, "Clear &Transactions", "ClearTransactions", "You do not have access to clear transactions."),
        Admin(100, "&Currency", "CurrencySettings", "You do not have access to edit currency settings."),
        Sep("Gen", 110),
        {"Gen", 120, "&Back-Up Utility", E, 0, "", M, "", nullptr},
        Sep("Gen", 130),
        {"Gen", 140, "E&xit", E, 0, "", M, "", nullptr},

        // Maintain
        Item("Maintain", 10, "&Chart of Accounts", 12, "ModifyAccounts", M),
        Item("Maintain", 12, "Customers", 12, "ModifyCustomers", M),
        Item("Maintain", 14, "Vendors / Suppliers", 12, "ModifySuppliers", M),
        Item("Maintain", 16, "Bank Accounts", 12, "ModifyBanks", M),
        Item("Maintain", 20, "&Accounts Opening Balances", 14, "OpeningBalancesAcc", C),
        Sep("Maintain", 30),
        Item("Maintain", 40, "Chart of &Inventory", 22, "ModifyInventory", M),
        Item("Maintain", 50, "Inventory &Opening Balances", 24, "OpeningBalancesInv", C),
        Item("Maintain", 55, "Inventory Brands", 25, "InvBrands", M),
        Item("Maintain", 60, "Inventory &Locations", 26, "InvLocations", M),
        Item("Maintain", 70, "Items &Price Settings", 28, "InvPrices", M),
        Item("Maintain", 75, "Items Sales Ta&x Rates", 30, "InvTaxes", M),
        Item("Maintain", 80, "Items &Re-Order Levels", 32, "InvReorderSettings", M),
        Item("Maintain", 90, "Items Cost &Valuation Method", 34, "InvValuation", M),
        Sep("Maintain", 94),
        Item("Maintain", 96, "Chart of Services", 22, "ModifyServices", M),
        Sep("Maintain", 100),
        Item("Maintain", 102, "Voucher Posting Preferences", 36, "PostingOption", M),
        Item("Maintain", 104, "Inventory Movement Settings", 38, "InventorySettings", M),
        Sep("Maintain", 110),
        Item("Maintain", 120, "Customer Regions", 41, "Regions", M),
        Item("Maintain", 130, "Business Sectors", 42, "Sectors", M),
        Item("Maintain", 140, "&Employees", 43, "Employees", M),
        Item("Maintain", 150, "&Jobs", 44, "Jobs", M),

        // Purchases
        Doc("PurchMod", 10, "Purchase &Orders", "PurchaseOrders"),
        Sep("PurchMod", 20),
        Doc("PurchMod", 30, "&Purchases (Sales Tax)", "PurchaseBills"),
        Doc("PurchMod", 35, "Purchases (&Non Tax)", "PurchaseBillsSimple"),
        Doc("PurchMod", 40, "Purchase &Returns / Debit Notes", "PurchaseReturns"),
        Sep("PurchMod", 50),
        Doc("PurchMod", 60, "Ca&sh Payments", "CashPayments"),
        Doc("PurchMod", 70, "&Bank Payments", "BankPayments"),

        // Sales
        Doc("SalMod", 4, "Customer Follow Up", "Events"),
        Sep("SalMod", 6),
        Doc("SalMod", 10, "&Quotations", "Quotations"),
        Doc("SalMod", 20, "Sale &Orders", "SaleOrders"),
        Sep("SalMod", 30),
        Doc("SalMod", 40, "Delivery &Challans", "DeliveryChallans"),
        Doc("SalMod", 50, "Sales Tax &Invoices", "SaleInvoices"),
        Doc("SalMod", 55, "S&ale Invoices (Non Tax)", "SaleInvoicesSimple"),
        Doc("SalMod", 60, "Sale &Returns / Credit Notes", "SaleReturns"),
        Sep("SalMod", 70),
        Doc("SalMod", 80, "Ca&sh Receipts", "CashReceipts"),
        Doc("SalMod", 90, "&Bank Receipts", "BankReceipts"),

        // Store
        Doc("AdjMod", 10, "Purchase Requisitions", "PurchaseRequisitions"),
        Sep("AdjMod", 15),
        Doc("AdjMod", 20, "Inwards &Gate Passes", "GatePassesIn"),
        Doc("AdjMod", 22, "Outwards &Gate Passes", "GatePassesOut"),
        Sep("AdjMod", 24),
        Doc("AdjMod", 26, "Bill of Materials", "BillofMaterial"),
        Sep("AdjMod", 28),
        Doc("AdjMod", 30, "Material Issue Notes", "MaterialIssues"),
        Doc("AdjMod", 40, "Production Notes", "ProductionNotes"),
        Doc("AdjMod", 50, "Production and Assembly", "Production"),
        Sep("AdjMod", 60),
        Doc("AdjMod", 70, "Inventory &Transfers", "InventoryTransfers"),
        Sep("AdjMod", 80),
        Doc("AdjMod", 90, "&Add Inventory Adjustments", "AddInventory"),
        Doc("AdjMod", 100, "&Reduce Inventory Adjustments", "ReduceInventory"),

        // Adjustments
        Doc("AccAdj", 10, "General &Journal Voucher", "GeneralJournal"),

        // Reports
        Item("Reports", 10, "&Journal Report", 180, "DailyJournal", C),
        Item("Reports", 20, "Prin&t Vouchers", 184, "PrintVouchers", M),
        Sep("Reports", 30),
        Item("Reports", 35, "Product Serials Tracking", 186, "ProductSerial", S),
        Item("Reports", 40, "I&tems Below Re-Order Level", 188, "InvBelowReorder", C),
        Sep("Reports", 45),
        Item("Reports", 50, "Purchase Orders Tracking", 190, "PurchaseOrdersTracking", C),
        Item("Reports", 52, "Sale Orders Tracking", 191, "SaleOrdersTracking", C),
        Sep("Reports", 55),
        {"Reports", 60, "&Purchase Reports", N, 0, "", C, "", "PurReports"},
        Sep("Reports", 90),
        Item("Reports", 94, "Material Consumption Report", 206, "ConsumptionReport", C),
        Item("Reports", 96, "Production Report", 208, "ProductionReport", C),
        Sep("Reports", 98),
        {"Reports", 100, "Sale Reports", N, 0, "", C, "", "SalReports"},
        Sep("Reports", 140),
        Item("Reports", 150, "&View Inventory &Ledgers", 232, "InventoryLedgers", C),
        Item("Reports", 160, "Print Inventory &Ledgers", 232, "PrintBins", M),
        Item("Reports", 165, "Item-&Wise Profit / (Loss)", 224, "ItemSaleProfit", C),
        Item("Reports", 170, "Inventory &Balances", 236, "InventoryBalances", C),
        Sep("Reports", 178),
        Item("Reports", 180, "Jobs Ledgers", 230, "JobLedgers", C),
        Sep("Reports", 182),
        Item("Reports", 190, "View Accounts Le&dgers", 240, "AccLedgers", C),
        Item("Reports", 200, "Pr&int Accounts Ledger", 240, "PrintLedgers", M),
        Item("Reports", 210, "Cash && Bank Balances", 242, "CashBalances", C),
        Item("Reports", 220, "Customers' Balances", 244, "CustomerBalances", C),
        Item("Reports", 230, "Vendors' Balances", 246, "VendorBalances", C),
        Item("Reports", 240, "Trial Balan&ce", 248, "AccBalances", C),
        Sep("Reports", 250),
        Item("Reports", 260, "Inco&me Statement", 252, "IncomeStatement", M),
        Item("Reports", 270, "Balance Sh&eet", 254, "BalanceSheet", M),

        // Purchase Reports
        Item("PurReports", 10, "Purchase Summary", 192, "PurchaseReport", C),
        Item("PurReports", 20, "Purchase Register", 192, "PurchaseReportRegister", C),
        Item("PurReports", 30, "Party Purchase Summary", 192, "PurchaseReportParty", C),
        Item("PurReports", 40, "Payments Report", 193, "PaymentReport", C),
        Item("PurReports", 50, "Purchase Activity Report - Invoice Wise", 198, "PurchaseActivityReportInvoice", C),
        Item("PurReports", 60, "Purchase Activity Report - Party Wise", 199, "PurchaseActivityReportParty", C),
        Item("PurReports", 70, "Items Purchase Summary", 192, "PurchaseReportItem", C),
        Item("PurReports", 80, "Items Purc&hase Analysis", 196, "InventoryPurchAnalysis", C),
        Item("PurReports", 90, "Accounts Payable A&ging", 200, "AgingCreditors", C),

        // Sale Reports
        Item("SalReports", 10, "Sale Summary", 212, "SaleReport", C),
        Item("SalReports", 20, "Sale Register", 212, "SaleReportRegister", C),
        Item("SalReports", 30, "Party Sale Summary", 212, "SaleReportParty", C),
        Item("SalReports", 40, "Recovery / Receipts Report", 213, "ReceiptReport", C),
        Item("SalReports", 50, "Sale Activity Report - Invoice Wise", 214, "SaleActivityReportInvoice", C),
        Item("SalReports", 60, "Sale Activity Report - Party Wise", 214, "SaleActivityReportParty", C),
        Item("SalReports", 70, "Items Sale Summary", 212, "SaleReportItem", C),
        Item("SalReports", 80, "Items Sale Anal&ysis", 216, "InventorySaleAnalysis", C),
        Item("SalReports", 90, "Services Analysis", 216, "ServicesAnalysis", C),
        Item("SalReports", 100, "Accounts Recei&vable Aging", 220, "AgingDebtors", C),

        // About
        {"Hlp", 10, "&About Telquist Financials", N, 0, "About", M, "", nullptr},
    };
}

} // namespace

const QList<TopMenuDef>& TopMenus()
{
    static const QList<TopMenuDef> menus = {
        {"General", "&Administration", "Gen"},
        {"Main", "&Maintain", "Maintain"},
        {"PurchaseMod", "&Purchases", "PurchMod"},
        {"SaleMod", "&Sales", "SalMod"},
        {"AdjustmentMod", "S&tore", "AdjMod"},
        {"AccAdjMod", "A&djustments", "AccAdj"},
        {"Report", "&Reports", "Reports"},
        {"Help", "A&bout", "Hlp"},
    };
    return menus;
}

const QList<MenuItemDef>& MenuItems()
{
    static const QList<MenuItemDef> items = BuildItems();
    return items;
}

QList<MenuItemDef> MenuItemsOf(const QString& array)
{
    QList<MenuItemDef> out;
    for (const MenuItemDef& item : MenuItems())
        if (QLatin1String(item.array) == array)
            out.append(item);
    return out;
}

const MenuItemDef* FindMenuItem(const QString& array, int index)
{
    for (const MenuItemDef& item : MenuItems())
        if (item.index == index && QLatin1String(item.array) == array)
            return &item;
    return nullptr;
}

QString ShownCaption(const char* caption)
{
    const QString marked = QString::fromUtf8(caption);
    QString shown;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (marked[i] == QLatin1Char('&') && ++i == marked.size())
            break;
        shown += marked[i];
    }
    return shown;
}

QString RightCaption(int right)
{
    for (const MenuItemDef& item : MenuItems())
        if (item.rule == MenuRule::Right && item.right == right)
            return ShownCaption(item.caption);
    for (const documents::DocumentType& type : documents::DocumentTypes())
        if (type.addRight == right || type.editRight == right)
            return QString::fromLatin1(type.caption);
    return {};
}

const MenuItemDef* MenuItemOpening(const QString& window)
{
    for (const MenuItemDef& item : MenuItems())
        if (QLatin1String(item.window) == window)
            return &item;
    return nullptr;
}

} // namespace app
