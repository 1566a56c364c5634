#include "reports/DrillDown.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"

namespace reports {

namespace {

DrillEntry drillDocument(int type, int right, const char* window, const char* caption)
{
    return {type, right, QString::fromUtf8(window), QString::fromUtf8(caption), DrillKind::Document};
}

} // namespace

const QList<DrillEntry>& DocumentDrillMap()
{
    static const QList<DrillEntry> map = {
        {11, 14, QStringLiteral("OpeningBalancesAcc"), QStringLiteral("Accounts Opening Balances"),
         DrillKind::OpeningBalances},
        drillDocument(20, 154, "GatePassesIn", "Inwards Gate Passes"),
        drillDocument(21, 58, "PurchaseBills", "Purchases (Sales Tax)"),
        drillDocument(22, 59, "PurchaseBillsSimple", "Purchases (Non Tax)"),
        drillDocument(25, 62, "PurchaseReturns", "Purchase Returns / Debit Notes"),
        drillDocument(28, 66, "BankPayments", "Bank Payments"),
        drillDocument(29, 70, "CashPayments", "Cash Payments"),
        drillDocument(30, 158, "GatePassesOut", "Outwards Gate Passes"),
        drillDocument(31, 96, "SaleInvoices", "Sales Tax Invoices"),
        drillDocument(32, 97, "SaleInvoicesSimple", "Sale Invoices"),
        drillDocument(35, 100, "SaleReturns", "Sale Returns / Credit Notes"),
        drillDocument(38, 104, "BankReceipts", "Bank Receipts"),
        drillDocument(39, 108, "CashReceipts", "Cash Receipts"),
        drillDocument(41, 124, "GeneralJournal", "General Journal Voucher"),
        drillDocument(42, 134, "Production", "Production & Assembly"),
        drillDocument(98, 131, "MaterialIssues", "Material Issue Notes"),
        drillDocument(99, 134, "ProductionNotes", "Production Notes"),
        drillDocument(43, 128, "InventoryTransfers", "Inventory Transfers"),
        drillDocument(45, 144, "AddInventory", "Add Inventory Adjustments"),
        drillDocument(47, 144, "ReduceInventory", "Reduce Inventory Adjustments"),
        drillDocument(94, 92, "DeliveryChallans", "Delivery Challans"),
    };
    return map;
}

QList<DrillEntry> DrillMapWithoutGatePasses()
{
    QList<DrillEntry> map;
    for (const DrillEntry& e : DocumentDrillMap())
        if (e.tranType != 20 && e.tranType != 30)
            map.append(e);
    return map;
}

QList<DrillEntry> StockLedgerDrillMap()
{
    static const int stockTypes[] = {20, 21, 22, 25, 30, 31, 32, 35, 42, 98, 99, 43, 45, 47, 94};
    QList<DrillEntry> map = {{11, 24, QStringLiteral("OpeningBalancesInv"), QStringLiteral("Inventory Opening Balances"),
                              DrillKind::OpeningBalances}};
    for (const int type : stockTypes)
        if (const auto entry = FindDrillEntry(DocumentDrillMap(), QString::number(type)))
            map.append(*entry);
    return map;
}

std::optional<DrillEntry> FindDrillEntry(const QList<DrillEntry>& map, const QString& tranTypeText)
{
    for (const DrillEntry& e : map)
        if (QString::number(e.tranType) == tranTypeText)
            return e;
    return std::nullopt;
}

bool DrillDown(const QString& tranNoText, const QString& tranTypeText, const QList<DrillEntry>& map)
{
    if (tranNoText.isEmpty() || !::Parent)
        return false;
    const std::optional<DrillEntry> entry = FindDrillEntry(map, tranTypeText);
    if (!entry)
        return false;
    if (!::Parent->RightsCheck(entry->right))
        return false;

    if (entry->kind == DrillKind::OpeningBalances) {
        ::Parent->LedgerRef = 0;
        ::Parent->LOpen = false;
        const app::WindowOpener open = app::FindWindowOpener(entry->window);
        if (!open)
            return false;
        open();
        return true;
    }

    bool ok = false;
    const std::int32_t tranNo = tranNoText.trimmed().toInt(&ok);
    if (!ok || !app::IsDocumentTypeRegistered(entry->tranType))
        return false;
    return app::OpenDocument(entry->tranType, tranNo);
}

bool DrillDown(int tranType, std::int32_t tranNo)
{
    return DrillDown(QString::number(tranNo), QString::number(tranType));
}

bool DrillDown(int tranType, std::int32_t tranNo, const QList<DrillEntry>& map)
{
    return DrillDown(QString::number(tranNo), QString::number(tranType), map);
}

} // namespace reports
