#include "reports/frame/DrillDown.h"

#include "reports/accounts/AccLedgers.h"
#include "reports/stock/InventoryLedgerWindow.h"

#include "app/Parent.h"
#include "app/WindowRegistry.h"
#include "documents/DocumentTypes.h"

namespace reports {

namespace {

DrillEntry drillDocument(const documents::DocumentType& t)
{
    return {t.number, t.editRight, QString::fromUtf8(t.window), QString::fromUtf8(t.caption), DrillKind::Document};
}

// A report row shows a document whose lines are in a ledger: one that posts to the accounts
// (it has a post right) or moves stock.
bool drillReaches(const documents::DocumentType& t)
{
    return t.postRight != 0 || t.movesStock;
}

QList<DrillEntry> drillMapOf(DrillEntry openingBalances, bool (*reaches)(const documents::DocumentType&))
{
    QList<DrillEntry> map = {std::move(openingBalances)};
    for (const documents::DocumentType& t : documents::DocumentTypes())
        if (reaches(t))
            map.append(drillDocument(t));
    return map;
}

} // namespace

const QList<DrillEntry>& DocumentDrillMap()
{
    static const QList<DrillEntry> map =
        drillMapOf({documents::kOpeningBalanceType, 14, QStringLiteral("OpeningBalancesAcc"),
                    QStringLiteral("Accounts Opening Balances"), DrillKind::OpeningBalances},
                   drillReaches);
    return map;
}

QList<DrillEntry> DrillMapWithoutGatePasses()
{
    QList<DrillEntry> map;
    for (const DrillEntry& e : DocumentDrillMap())
        if (e.tranType != documents::kGatePassInType && e.tranType != documents::kGatePassOutType)
            map.append(e);
    return map;
}

QList<DrillEntry> StockLedgerDrillMap()
{
    return drillMapOf({documents::kOpeningBalanceType, 24, QStringLiteral("OpeningBalancesInv"),
                       QStringLiteral("Inventory Opening Balances"), DrillKind::OpeningBalances},
                      [](const documents::DocumentType& t) { return t.movesStock; });
}

QList<DrillEntry> DrillMapOf(const QList<int>& types)
{
    QList<DrillEntry> map;
    for (const DrillEntry& e : DocumentDrillMap())
        if (types.contains(e.tranType))
            map.append(e);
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

void BindDrillBoxes(forms::TextBox& tranNo, forms::TextBox& tranType, const forms::DataSource& rows)
{
    tranNo.setDataSource(rows);
    tranNo.setDataField(QStringLiteral("tranno"));
    tranType.setDataSource(rows);
    tranType.setDataField(QStringLiteral("trantype"));
}

void LedgerControls::bind(db::Recordset& lines) const
{
    grid.setDataSource(lines);
    heading.setDataSource(lines);
    heading.setDataField(headingField);
    BindDrillBoxes(tranNo, tranType, lines);
}

void LedgerControls::unbind() const
{
    grid.setDataSource(nullptr);
    heading.setDataSource(nullptr);
    tranNo.setDataSource(nullptr);
    tranType.setDataSource(nullptr);
}

namespace {

// The ledger window loaded afresh on a code: the code handed over, the flag raised, the window
// closed when it is open and shown again; its load takes the code for the whole year.
template <class Ledger>
bool showLedgerAfresh(QString& handOver, const QString& code)
{
    handOver = code;
    ::Parent->BOpen = true;
    if (Ledger* open = forms::loadedChild<Ledger>())
        open->unload();
    forms::showChild<Ledger>();
    return true;
}

} // namespace

bool DrillDownLedger(const QString& accCode)
{
    if (!::Parent || !::Parent->RightsCheck(240) || accCode.isEmpty())
        return false;
    return showLedgerAfresh<AccLedgers>(::Parent->AccCodeRef, accCode);
}

bool DrillDownStockLedger(const QString& itemCode)
{
    if (itemCode.isEmpty() || !::Parent || !::Parent->RightsCheck(232))
        return false;
    return showLedgerAfresh<InventoryLedgers>(::Parent->BalCodeRef, itemCode);
}

} // namespace reports
