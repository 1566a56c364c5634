// The menus of the main window: every menu and item with its caption, the right or rule each
// item checks, and the window it opens once the check passes.
#include "app/Parent.h"
#include "app/WindowRegistry.h"

#include "platform/db/Recordset.h"
#include "support/Session.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using testsupport::Session;

struct ArrayItems {
    const char* array;
    std::vector<std::pair<int, const char*>> items;  // index, caption ("-" a separator)
};
struct RightItem {
    const char* array;
    int index;
    const char* caption;
    int right;
    const char* window;
};

const ArrayItems kStructure[] = {
    {"Gen",
     {{10, "&Welcome Screen"}, {20, "&My Company"}, {25, "My L&ogo"}, {30, "&List of Companies"},
      {40, "-"}, {50, "&User Logins"}, {60, "User Ri&ghts"}, {70, "&Passwords"}, {80, "-"},
      {90, "&Financial Years"}, {95, "Clear &Transactions"}, {100, "&Currency"}, {110, "-"},
      {120, "&Back-Up Utility"}, {130, "-"}, {140, "E&xit"}}},
    {"Maintain",
     {{10, "&Chart of Accounts"}, {12, "Customers"}, {14, "Vendors / Suppliers"},
      {16, "Bank Accounts"}, {20, "&Accounts Opening Balances"}, {30, "-"},
      {40, "Chart of &Inventory"}, {50, "Inventory &Opening Balances"}, {55, "Inventory Brands"},
      {60, "Inventory &Locations"}, {70, "Items &Price Settings"}, {75, "Items Sales Ta&x Rates"},
      {80, "Items &Re-Order Levels"}, {90, "Items Cost &Valuation Method"}, {94, "-"},
      {96, "Chart of Services"}, {100, "-"}, {102, "Voucher Posting Preferences"},
      {104, "Inventory Movement Settings"}, {110, "-"}, {120, "Customer Regions"},
      {130, "Business Sectors"}, {140, "&Employees"}, {150, "&Jobs"}}},
    {"PurchMod",
     {{10, "Purchase &Orders"}, {20, "-"}, {30, "&Purchases (Sales Tax)"},
      {35, "Purchases (&Non Tax)"}, {40, "Purchase &Returns / Debit Notes"}, {50, "-"},
      {60, "Ca&sh Payments"}, {70, "&Bank Payments"}}},
    {"SalMod",
     {{4, "Customer Follow Up"}, {6, "-"}, {10, "&Quotations"}, {20, "Sale &Orders"}, {30, "-"},
      {40, "Delivery &Challans"}, {50, "Sales Tax &Invoices"}, {55, "S&ale Invoices (Non Tax)"},
      {60, "Sale &Returns / Credit Notes"}, {70, "-"}, {80, "Ca&sh Receipts"},
      {90, "&Bank Receipts"}}},
    {"AdjMod",
     {{10, "Purchase Requisitions"}, {15, "-"}, {20, "Inwards &Gate Passes"},
      {22, "Outwards &Gate Passes"}, {24, "-"}, {26, "Bill of Materials"}, {28, "-"},
      {30, "Material Issue Notes"}, {40, "Production Notes"}, {50, "Production and Assembly"},
      {60, "-"}, {70, "Inventory &Transfers"}, {80, "-"}, {90, "&Add Inventory Adjustments"},
      {100, "&Reduce Inventory Adjustments"}}},
    {"AccAdj", {{10, "General &Journal Voucher"}}},
    {"Reports",
     {{10, "&Journal Report"}, {20, "Prin&t Vouchers"}, {30, "-"},
      {35, "Product Serials Tracking"}, {40, "I&tems Below Re-Order Level"}, {45, "-"},
      {50, "Purchase Orders Tracking"}, {52, "Sale Orders Tracking"}, {55, "-"},
      {60, "&Purchase Reports"}, {90, "-"}, {94, "Material Consumption Report"},
      {96, "Production Report"}, {98, "-"}, {100, "Sale Reports"}, {140, "-"},
      {150, "&View Inventory &Ledgers"}, {160, "Print Inventory &Ledgers"},
      {165, "Item-&Wise Profit / (Loss)"}, {170, "Inventory &Balances"}, {178, "-"},
      {180, "Jobs Ledgers"}, {182, "-"}, {190, "View Accounts Le&dgers"},
      {200, "Pr&int Accounts Ledger"}, {210, "Cash && Bank Balances"},
      {220, "Customers' Balances"}, {230, "Vendors' Balances"}, {240, "Trial Balan&ce"},
      {250, "-"}, {260, "Inco&me Statement"}, {270, "Balance Sh&eet"}}},
    {"PurReports",
     {{10, "Purchase Summary"}, {20, "Purchase Register"}, {30, "Party Purchase Summary"},
      {40, "Payments Report"}, {50, "Purchase Activity Report - Invoice Wise"},
      {60, "Purchase Activity Report - Party Wise"}, {70, "Items Purchase Summary"},
      {80, "Items Purc&hase Analysis"}, {90, "Accounts Payable A&ging"}}},
    {"SalReports",
     {{10, "Sale Summary"}, {20, "Sale Register"}, {30, "Party Sale Summary"},
      {40, "Recovery / Receipts Report"}, {50, "Sale Activity Report - Invoice Wise"},
      {60, "Sale Activity Report - Party Wise"}, {70, "Items Sale Summary"},
      {80, "Items Sale Anal&ysis"}, {90, "Services Analysis"},
      {100, "Accounts Recei&vable Aging"}}},
    {"Hlp", {{10, "&About Telquist Financials"}}},
};
const RightItem kRightItems[] = {
    {"Maintain", 10, "&Chart of Accounts", 12, "ModifyAccounts"},
    {"Maintain", 12, "Customers", 12, "ModifyCustomers"},
    {"Maintain", 14, "Vendors / Suppliers", 12, "ModifySuppliers"},
    {"Maintain", 16, "Bank Accounts", 12, "ModifyBanks"},
    {"Maintain", 20, "&Accounts Opening Balances", 14, "OpeningBalancesAcc"},
    {"Maintain", 40, "Chart of &Inventory", 22, "ModifyInventory"},
    {"Maintain", 50, "Inventory &Opening Balances", 24, "OpeningBalancesInv"},
    {"Maintain", 55, "Inventory Brands", 25, "InvBrands"},
    {"Maintain", 60, "Inventory &Locations", 26, "InvLocations"},
    {"Maintain", 70, "Items &Price Settings", 28, "InvPrices"},
    {"Maintain", 75, "Items Sales Ta&x Rates", 30, "InvTaxes"},
    {"Maintain", 80, "Items &Re-Order Levels", 32, "InvReorderSettings"},
    {"Maintain", 90, "Items Cost &Valuation Method", 34, "InvValuation"},
    {"Maintain", 96, "Chart of Services", 22, "ModifyServices"},
    {"Maintain", 102, "Voucher Posting Preferences", 36, "PostingOption"},
    {"Maintain", 104, "Inventory Movement Settings", 38, "InventorySettings"},
    {"Maintain", 120, "Customer Regions", 41, "Regions"},
    {"Maintain", 130, "Business Sectors", 42, "Sectors"},
    {"Maintain", 140, "&Employees", 43, "Employees"},
    {"Maintain", 150, "&Jobs", 44, "Jobs"},
    {"PurchMod", 10, "Purchase &Orders", 52, "PurchaseOrders"},
    {"PurchMod", 30, "&Purchases (Sales Tax)", 56, "PurchaseBills"},
    {"PurchMod", 35, "Purchases (&Non Tax)", 57, "PurchaseBillsSimple"},
    {"PurchMod", 40, "Purchase &Returns / Debit Notes", 60, "PurchaseReturns"},
    {"PurchMod", 60, "Ca&sh Payments", 68, "CashPayments"},
    {"PurchMod", 70, "&Bank Payments", 64, "BankPayments"},
    {"SalMod", 4, "Customer Follow Up", 80, "Events"},
    {"SalMod", 10, "&Quotations", 82, "Quotations"},
    {"SalMod", 20, "Sale &Orders", 86, "SaleOrders"},
    {"SalMod", 40, "Delivery &Challans", 90, "DeliveryChallans"},
    {"SalMod", 50, "Sales Tax &Invoices", 94, "SaleInvoices"},
    {"SalMod", 55, "S&ale Invoices (Non Tax)", 95, "SaleInvoicesSimple"},
    {"SalMod", 60, "Sale &Returns / Credit Notes", 98, "SaleReturns"},
    {"SalMod", 80, "Ca&sh Receipts", 106, "CashReceipts"},
    {"SalMod", 90, "&Bank Receipts", 102, "BankReceipts"},
    {"AdjMod", 10, "Purchase Requisitions", 48, "PurchaseRequisitions"},
    {"AdjMod", 20, "Inwards &Gate Passes", 152, "GatePassesIn"},
    {"AdjMod", 22, "Outwards &Gate Passes", 156, "GatePassesOut"},
    {"AdjMod", 26, "Bill of Materials", 129, "BillofMaterial"},
    {"AdjMod", 30, "Material Issue Notes", 130, "MaterialIssues"},
    {"AdjMod", 40, "Production Notes", 132, "ProductionNotes"},
    {"AdjMod", 50, "Production and Assembly", 132, "Production"},
    {"AdjMod", 70, "Inventory &Transfers", 126, "InventoryTransfers"},
    {"AdjMod", 90, "&Add Inventory Adjustments", 142, "AddInventory"},
    {"AdjMod", 100, "&Reduce Inventory Adjustments", 142, "ReduceInventory"},
    {"AccAdj", 10, "General &Journal Voucher", 122, "GeneralJournal"},
    {"Reports", 10, "&Journal Report", 180, "DailyJournal"},
    {"Reports", 20, "Prin&t Vouchers", 184, "PrintVouchers"},
    {"Reports", 35, "Product Serials Tracking", 186, "ProductSerial"},
    {"Reports", 40, "I&tems Below Re-Order Level", 188, "InvBelowReorder"},
    {"Reports", 50, "Purchase Orders Tracking", 190, "PurchaseOrdersTracking"},
    {"Reports", 52, "Sale Orders Tracking", 191, "SaleOrdersTracking"},
    {"Reports", 94, "Material Consumption Report", 206, "ConsumptionReport"},
    {"Reports", 96, "Production Report", 208, "ProductionReport"},
    {"Reports", 150, "&View Inventory &Ledgers", 232, "InventoryLedgers"},
    {"Reports", 160, "Print Inventory &Ledgers", 232, "PrintBins"},
    {"Reports", 165, "Item-&Wise Profit / (Loss)", 224, "ItemSaleProfit"},
    {"Reports", 170, "Inventory &Balances", 236, "InventoryBalances"},
    {"Reports", 180, "Jobs Ledgers", 230, "JobLedgers"},
    {"Reports", 190, "View Accounts Le&dgers", 240, "AccLedgers"},
    {"Reports", 200, "Pr&int Accounts Ledger", 240, "PrintLedgers"},
    {"Reports", 210, "Cash && Bank Balances", 242, "CashBalances"},
    {"Reports", 220, "Customers' Balances", 244, "CustomerBalances"},
    {"Reports", 230, "Vendors' Balances", 246, "VendorBalances"},
    {"Reports", 240, "Trial Balan&ce", 248, "AccBalances"},
    {"Reports", 260, "Inco&me Statement", 252, "IncomeStatement"},
    {"Reports", 270, "Balance Sh&eet", 254, "BalanceSheet"},
    {"PurReports", 10, "Purchase Summary", 192, "PurchaseReport"},
    {"PurReports", 20, "Purchase Register", 192, "PurchaseReportRegister"},
    {"PurReports", 30, "Party Purchase Summary", 192, "PurchaseReportParty"},
    {"PurReports", 40, "Payments Report", 193, "PaymentReport"},
    {"PurReports", 50, "Purchase Activity Report - Invoice Wise", 198,
     "PurchaseActivityReportInvoice"},
    {"PurReports", 60, "Purchase Activity Report - Party Wise", 199, "PurchaseActivityReportParty"},
    {"PurReports", 70, "Items Purchase Summary", 192, "PurchaseReportItem"},
    {"PurReports", 80, "Items Purc&hase Analysis", 196, "InventoryPurchAnalysis"},
    {"PurReports", 90, "Accounts Payable A&ging", 200, "AgingCreditors"},
    {"SalReports", 10, "Sale Summary", 212, "SaleReport"},
    {"SalReports", 20, "Sale Register", 212, "SaleReportRegister"},
    {"SalReports", 30, "Party Sale Summary", 212, "SaleReportParty"},
    {"SalReports", 40, "Recovery / Receipts Report", 213, "ReceiptReport"},
    {"SalReports", 50, "Sale Activity Report - Invoice Wise", 214, "SaleActivityReportInvoice"},
    {"SalReports", 60, "Sale Activity Report - Party Wise", 214, "SaleActivityReportParty"},
    {"SalReports", 70, "Items Sale Summary", 212, "SaleReportItem"},
    {"SalReports", 80, "Items Sale Anal&ysis", 216, "InventorySaleAnalysis"},
    {"SalReports", 90, "Services Analysis", 216, "ServicesAnalysis"},
    {"SalReports", 100, "Accounts Recei&vable Aging", 220, "AgingDebtors"},
};

// The windows opened, by name, while the test registers an opener for each.
struct OpenedWindows {
    QStringList names;
    OpenedWindows()
    {
        for (const RightItem& item : kRightItems)
            add(item.window);
        for (const char* name : {"Navigation", "CompanyInfo", "LogoSetting", "Companies",
                                 "UserLogins", "UserRights", "Password", "FinancialYears",
                                 "ClearTransactions", "CurrencySettings", "About"})
            add(name);
    }
    ~OpenedWindows()
    {
        for (const QString& n : registered)
            app::UnregisterWindow(n);
    }
    void add(const char* name)
    {
        const QString n = QString::fromLatin1(name);
        registered << n;
        app::RegisterOpener(n, [this, n] { names << n; });
    }
    QStringList registered;
};

QAction* Item(app::Parent& p, const char* array, int index)
{
    return p.findChild<QAction*>(QStringLiteral("%1[%2]").arg(QLatin1String(array)).arg(index));
}

TEST(MainMenus, EveryMenuAndItemWithItsCaption)
{
    Session s;
    app::Parent& p = *::Parent;
    const QStringList tops = {"&Administration", "&Maintain", "&Purchases", "&Sales",
                              "S&tore", "A&djustments", "&Reports", "A&bout"};
    QStringList shown;
    for (QAction* a : p.menuBar()->actions())
        shown << a->text();
    EXPECT_EQ(shown, tops);

    for (const ArrayItems& array : kStructure) {
        SCOPED_TRACE(array.array);
        // The items stand in their menu in index order, separators included.
        const QAction* first = Item(p, array.array, array.items.front().first);
        ASSERT_NE(first, nullptr);
        QMenu* menu = nullptr;
        for (QObject* o : first->associatedObjects())
            if ((menu = qobject_cast<QMenu*>(o)))
                break;
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> inMenu = menu->actions();
        ASSERT_EQ(inMenu.size(), static_cast<qsizetype>(array.items.size()));
        for (size_t i = 0; i < array.items.size(); ++i) {
            const auto& [index, caption] = array.items[i];
            QAction* a = Item(p, array.array, index);
            ASSERT_NE(a, nullptr) << index;
            EXPECT_EQ(inMenu[static_cast<qsizetype>(i)], a) << index;
            if (QLatin1String(caption) == QLatin1String("-")) {
                EXPECT_TRUE(a->isSeparator()) << index;
            } else {
                EXPECT_EQ(a->text(), QString::fromUtf8(caption)) << index;
            }
        }
    }
    ASSERT_NE(Item(p, "Reports", 60)->menu(), nullptr);
    EXPECT_EQ(Item(p, "Reports", 60)->menu()->objectName(), "PurReports");
    EXPECT_EQ(Item(p, "Reports", 100)->menu()->objectName(), "SalReports");
}

TEST(MainMenus, AdministratorOpensEveryWindowWithoutAQuery)
{
    Session s;
    OpenedWindows opened;
    app::Parent& p = *::Parent;
    // Even with every right denied to every operator, user 1 passes.
    s.execute(db::Sql("UPDATE userrights SET operator1 = 1, operator2 = 1"));
    for (const RightItem& item : kRightItems) {
        opened.names.clear();
        Item(p, item.array, item.index)->trigger();
        EXPECT_EQ(opened.names, QStringList{QString::fromLatin1(item.window)})
            << item.array << " " << item.index;
    }
    for (int index : {10, 20, 25, 30, 50, 60, 70, 90, 95, 100}) {
        opened.names.clear();
        Item(p, "Gen", index)->trigger();
        EXPECT_EQ(opened.names.size(), index == 10 ? 0 : 1) << index;  // 10: the welcome window
    }
    Item(p, "Hlp", 10)->trigger();
    EXPECT_EQ(opened.names.last(), "About");
    EXPECT_TRUE(s.msgBox.empty());
}

TEST(MainMenus, AnOperatorIsCheckedForTheRightOfEachItem)
{
    Session s(2);
    OpenedWindows opened;
    app::Parent& p = *::Parent;
    for (const RightItem& item : kRightItems) {
        SCOPED_TRACE(testing::Message() << item.array << " " << item.index << " " << item.caption);
        opened.names.clear();
        s.msgBox.clear();
        Item(p, item.array, item.index)->trigger();  // allowed
        EXPECT_EQ(opened.names, QStringList{QString::fromLatin1(item.window)});
        EXPECT_TRUE(s.msgBox.empty());

        s.denyRight(item.right);
        opened.names.clear();
        Item(p, item.array, item.index)->trigger();  // denied: its own right is read
        EXPECT_TRUE(opened.names.isEmpty());
        ASSERT_EQ(s.msgBox.count(), 1);
        db::Recordset rs;
        rs.Open(db::Sql("SELECT RightType FROM userrights WHERE rightid = ?", {item.right}),
                s.database());
        EXPECT_EQ(s.msgBox.last().text,
                  "You do not have access to " + rs.Get("RightType").toString());
        EXPECT_EQ(s.msgBox.last().title, "Not Allowed");
        s.denyRight(item.right, false);
    }
}

TEST(MainMenus, AnItemWhoseRightHasNoRowIsRefusedUnderItsCaption)
{
    Session s(2);
    OpenedWindows opened;
    s.execute(db::Sql("DELETE FROM userrights WHERE rightid IN (12, 30)"));
    const struct {
        const char* array;
        int index;
        const char* text;
    } cases[] = {
        {"Maintain", 14, "You do not have access to Vendors / Suppliers"},
        {"Maintain", 75, "You do not have access to Items Sales Tax Rates"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        s.msgBox.clear();
        Item(*::Parent, c.array, c.index)->trigger();
        ASSERT_EQ(s.msgBox.count(), 1);
        EXPECT_EQ(s.msgBox.last().text, c.text);
        EXPECT_EQ(s.msgBox.last().title, "Not Allowed");
    }
    EXPECT_TRUE(opened.names.isEmpty());
}

TEST(MainMenus, AdministrationItemsAreRefusedToAnOperator)
{
    Session s(3);
    OpenedWindows opened;
    app::Parent& p = *::Parent;
    const struct {
        int index;
        const char* message;
    } refused[] = {
        {20, "You do not have access to edit business details."},
        {25, "You do not have access to edit logo."},
        {30, "You do not have access to access logo settings."},
        {50, "You do not have access to edit user logins."},
        {60, "You do not have access to edit user rights."},
        {90, "You do not have access to edit financial years."},
        {95, "You do not have access to clear transactions."},
        {100, "You do not have access to edit currency settings."},
    };
    for (const auto& r : refused) {
        s.msgBox.clear();
        p.Gen_Click(r.index);
        ASSERT_EQ(s.msgBox.count(), 1) << r.index;
        EXPECT_EQ(s.msgBox.last().text, r.message);
        EXPECT_EQ(s.msgBox.last().title, "Not Allowed");
        EXPECT_EQ(s.msgBox.last().icon, forms::vbInformation);
    }
    EXPECT_TRUE(opened.names.isEmpty());

    // Passwords is open to every user, whatever the rights table holds.
    s.msgBox.clear();
    s.execute(db::Sql("UPDATE userrights SET operator2 = 1"));
    p.Gen_Click(70);
    EXPECT_EQ(opened.names, QStringList{"Password"});
    EXPECT_TRUE(s.msgBox.empty());
}

TEST(MainMenus, BillOfMaterialsNeedsItsDocumentType)
{
    Session s(2);
    OpenedWindows opened;
    s.denyRight(129);
    s.execute(db::Sql("DELETE FROM TranType WHERE TranType = 95"));
    ::Parent->AdjMod_Click(26);
    EXPECT_TRUE(s.msgBox.empty());  // no rights check either
    EXPECT_TRUE(opened.names.isEmpty());
}

// An item whose window is not built says so, naming the window; a separator and an index of
// no item do nothing.
TEST(MainMenus, AnUnregisteredWindowSaysItIsNotAvailable)
{
    Session s;
    ::Parent->SalMod_Click(50);
    ASSERT_EQ(s.msgBox.count(), 1);
    EXPECT_EQ(s.msgBox.last().title, app::kNotAvailableTitle);
    EXPECT_EQ(s.msgBox.last().text, app::WindowNotAvailableText(QStringLiteral("SaleInvoices")));
    s.msgBox.clear();
    ::Parent->SalMod_Click(30);  // a separator
    ::Parent->SalMod_Click(31);  // no such item
    EXPECT_TRUE(s.msgBox.empty());
    EXPECT_TRUE(::Parent->Krovconn.IsOpen());
}

} // namespace
