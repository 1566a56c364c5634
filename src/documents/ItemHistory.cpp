#include "documents/ItemHistory.h"

#include "documents/DocumentTypes.h"
#include "documents/PickLookups.h"

#include "platform/text/Text.h"

namespace documents {

std::optional<ItemHistorySetup> ItemHistorySetupOf(int tranType)
{
    ItemHistorySetup s;
    switch (tranType) {
    case kSaleInvoiceType:
    case kSimpleInvoiceType:
        s.types = {tranType};
        return s;
    case kQuotationType:
        s.types = {kSaleInvoiceType, kSimpleInvoiceType};
        return s;
    case kPurchaseBillType:
    case kPurchaseBillSimpleType:
        s.types = {tranType};
        s.quantityField = QStringLiteral("StockIn");
        s.numberCaption = QStringLiteral("  Bill No.");
        s.partyCaption = QStringLiteral("Vendor");
        s.priceCaption = QStringLiteral("Purchase Price:");
        s.priceField = QStringLiteral("PurchasePrice");
        return s;
    default:
        return std::nullopt;
    }
}

QString ItemBalanceText(const std::optional<double>& balance, const QString& unit)
{
    if (!balance)
        return QStringLiteral("0 ") + unit;
    return text::Format(*balance, QStringLiteral("General Number")) + QLatin1Char(' ') + unit;
}

QString HistoryPartyCaption(const QString& partyCode, const QString& partyName)
{
    return partyCode.isEmpty() ? QStringLiteral("All Parties") : partyName;
}

db::Sql ItemHistorySql(const ItemHistorySetup& setup, const QString& itemCode, const QString& partyCode, int fyid,
                       int companyId)
{
    // The quantity column is one of the two stock columns, never a typed text.
    const QString quantity = setup.quantityField.compare(QLatin1String("StockIn"), Qt::CaseInsensitive) == 0
                                 ? QStringLiteral("StockIn")
                                 : QStringLiteral("StockOut");
    db::Sql sql(QStringLiteral("SELECT TOP 5 Transactions.TranNo, Transactions.TranType, Transactions.docno, "
                               "Transactions.D1, Transactions.TranDate, Transactions.Text1, StockFlow.ItemCode, "
                               "StockFlow.%1, StockFlow.Unit, StockFlow.Rate, StockFlow.GrossAmt FROM Transactions "
                               "INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo WHERE "
                               "(((StockFlow.ItemCode) = ?)")
                    .arg(quantity),
                {itemCode});
    if (!partyCode.isEmpty()) {
        const std::optional<long long> party = AccountCodeOf(partyCode);
        if (party)
            sql += db::Sql(" AND ((Transactions.partycode2)=?)", {*party});
        else
            sql += " AND (1 = 0)";
    }
    sql += " AND (";
    for (size_t i = 0; i < setup.types.size(); ++i) {
        sql += i == 0 ? "(Transactions.TranType)=" : " Or (Transactions.TranType)=";
        sql.bind(setup.types[i]);
    }
    if (setup.types.empty())
        sql += "1 = 0";
    sql += db::Sql(") AND ((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No) AND ((Transactions.FYID)=?) "
                   "AND ((Transactions.CompanyID)=?)) ORDER BY Transactions.TranDate desc, Transactions.docno",
                   {fyid, companyId});
    return sql;
}

QList<forms::ColumnDef> ItemHistoryColumns(const ItemHistorySetup& setup)
{
    using forms::Align;
    return {
        // The number's caption on its one heading line, the date, a quantity and a rate of five
        // figures and an amount of six whole, the party taking what is left of the panel.
        {QStringLiteral("docno"), setup.numberCaption, 855, QString(), Align::Center},
        {QStringLiteral("TranDate"), QStringLiteral("     Date"), 1200, QStringLiteral("dd/MM/yyyy"), Align::Center},
        {QStringLiteral("text1"), setup.partyCaption, 1200, QString(), Align::Left},
        {setup.quantityField, QStringLiteral(" Quantity"), 975, QStringLiteral("0.00;(0.00)"), Align::Center},
        {QStringLiteral("Rate"), QStringLiteral("     Rate"), 975, QStringLiteral("0.00;(0.00)"), Align::Right},
        {QStringLiteral("GrossAmt"), QStringLiteral("    Amount"), 1110, QStringLiteral("0.00;(0.00)"), Align::Right},
    };
}

} // namespace documents
