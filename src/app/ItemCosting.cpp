#include "app/ItemCosting.h"

#include "app/Session.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QRegularExpression>

namespace app {

std::optional<CostBound> ParseCostCondition(const QString& condition)
{
    static const QRegularExpression form(
        QStringLiteral("^ AND \\(\\(Transactions\\.TranDate\\)(>=|<=)#(\\d\\d)-(\\d\\d)-(\\d{4})#\\)$"));
    const QRegularExpressionMatch m = form.match(condition);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(4).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return CostBound{m.captured(1), date};
}

db::Sql CostConditionSql(const CostBound& bound)
{
    // The comparison is one of two fixed texts; only the date travels as a value.
    if (bound.op == QLatin1String(">="))
        return db::Sql(" AND ((Transactions.TranDate)>=?)", {bound.date});
    return db::Sql(" AND ((Transactions.TranDate)<=?)", {bound.date});
}

db::Status RunWeightedAverageCosting(db::Connection& connection, int companyId, int fyId,
                                     const QString& costStartDate, const QString& costEndDate,
                                     int* itemsWritten)
{
    if (itemsWritten)
        *itemsWritten = 0;
    const std::optional<CostBound> start = ParseCostCondition(costStartDate);
    const std::optional<CostBound> end = ParseCostCondition(costEndDate);
    if (!start || !end)
        return db::Status::Fail(db::ErrorCode::Argument,
                                QStringLiteral("The cost period is not in the form the costing reads."));
    if (!connection.IsOpen())
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("The connection is not open."));

    db::Sql query(
        "SELECT StockCosts.ItemCode, Sum(StockCosts.StockIn) AS Quantity, Sum(StockCosts.ItemValue) AS ItemValues, "
        "IIF([Quantity]>0, [ItemValues]/[Quantity], 0) AS WeightedCosts FROM (SELECT StockFlow.ItemCode, "
        "StockFlow.StockIn, StockFlow.ItemValue FROM Transactions INNER JOIN (Stocklevel3 INNER JOIN StockFlow ON "
        "Stocklevel3.ItemCode = StockFlow.ItemCode) ON Transactions.TranNo = StockFlow.TranNo WHERE "
        "(((StockFlow.StockIn) Is Not Null) AND ((Stocklevel3.CatID) Not like 'Service') AND "
        "((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) AND "
        "((Transactions.Cancel)=No) AND ((Transactions.InvLedger)=No) AND ((Transactions.TranType)=11 Or "
        "(Transactions.TranType)=21 Or (Transactions.TranType)=22 Or (Transactions.TranType)=42 Or "
        "(Transactions.TranType)=45)",
        {fyId, companyId});
    query += CostConditionSql(*start);
    query += CostConditionSql(*end);
    query += ")) as StockCosts GROUP BY StockCosts.ItemCode";

    int written = 0;
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            db::Recordset costs;
            db::Status st = costs.TryOpen(query, connection, db::adOpenStatic, db::adLockReadOnly);
            if (!st)
                return st;
            const int codeField = costs.FieldIndex(QStringLiteral("itemcode"));
            const int valueField = costs.FieldIndex(QStringLiteral("itemvalues"));
            const int costField = costs.FieldIndex(QStringLiteral("weightedcosts"));
            for (int i = 0; i < costs.RecordCount(); ++i) {
                // Lines that all lack a value give no cost: the item keeps the one it has.
                if (costs.ValueAt(i, valueField).isNull())
                    continue;
                const db::Value cost = costs.ValueAt(i, costField);
                const std::optional<double> number = cost.number();
                if (!number)
                    continue;
                int changes = 0;
                st = connection.TryExecute(
                    db::Sql("update stocklevel3 set stocklevel3.valuationcost2=? where "
                            "stocklevel3.itemcode=? and [valuationtype]=yes",
                            {*number, costs.ValueAt(i, codeField)}),
                    &changes);
                if (!st)
                    return st;
                written += changes;
            }
            costs.Close();
            return db::Status();
        },
        connection.database());
    if (s && itemsWritten)
        *itemsWritten = written;
    return s;
}

void WeightedAverageCosting(SessionValues& session)
{
    // No message belongs to the cost run; a failure leaves the costs as they were.
    (void)RunWeightedAverageCosting(session.Krovconn, session.CompanyID, session.FYID,
                                    session.CostStartDate, session.CostEndDate);
}

} // namespace app
