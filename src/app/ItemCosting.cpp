#include "app/ItemCosting.h"

#include "app/Session.h"
#include "app/SharedLists.h"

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

db::Sql WeightedCostsSql(int companyId, int fyId, const QList<CostBound>& bounds)
{
    // Grouped by item over the day totals first; the catalogue is read once per item after.
    db::Sql sql("SELECT R.ItemCode, R.Quantity, R.ItemValues, R.ValuedLines, "
                "IIF([R].[Quantity]>0, [R].[ItemValues]/[R].[Quantity], 0) AS WeightedCosts FROM (SELECT "
                "ItemReceiptDayTotals.ItemCode, Sum(ItemReceiptDayTotals.Quantity) AS Quantity, "
                "Sum(ItemReceiptDayTotals.ItemValue) AS ItemValues, Sum(ItemReceiptDayTotals.ValuedLines) AS "
                "ValuedLines FROM ItemReceiptDayTotals WHERE ((ItemReceiptDayTotals.CompanyID)=?) AND "
                "((ItemReceiptDayTotals.FYID)=?)",
                {companyId, fyId});
    // Each comparison is one of two fixed texts; only the date travels as a value.
    for (const CostBound& bound : bounds)
        sql += db::Sql(bound.op == QLatin1String(">=") ? " AND ((ItemReceiptDayTotals.TranDate)>=?)"
                                                       : " AND ((ItemReceiptDayTotals.TranDate)<=?)",
                       {bound.date});
    sql += " GROUP BY ItemReceiptDayTotals.ItemCode) AS R INNER JOIN Stocklevel3 ON R.ItemCode = "
           "Stocklevel3.ItemCode WHERE (((Stocklevel3.CatID) Not like 'Service') AND ((Stocklevel3.ValuationType)=Yes))";
    return sql;
}

db::Status WriteWeightedCosts(db::Connection& connection, const db::Sql& costsSql, WeightedCostColumn column,
                              int* itemsWritten)
{
    int written = 0;
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            db::Recordset costs;
            db::Status st = costs.TryOpen(costsSql, connection, db::adOpenStatic, db::adLockReadOnly);
            if (!st)
                return st;
            const int codeField = costs.FieldIndex(QStringLiteral("itemcode"));
            const int valuedField = costs.FieldIndex(QStringLiteral("valuedlines"));
            const int costField = costs.FieldIndex(QStringLiteral("weightedcosts"));
            // The column is one of two fixed texts.
            const char* const update = column == WeightedCostColumn::Opening
                                           ? "update stocklevel3 set stocklevel3.valuationcost1=? where "
                                             "stocklevel3.itemcode=? and [valuationtype]=yes"
                                           : "update stocklevel3 set stocklevel3.valuationcost2=? where "
                                             "stocklevel3.itemcode=? and [valuationtype]=yes";
            for (int i = 0; i < costs.RecordCount(); ++i) {
                // Lines that all lack a value give no cost: the item keeps the one it has.
                if (costs.ValueAt(i, valuedField).toLongLong() <= 0)
                    continue;
                const std::optional<double> number = costs.ValueAt(i, costField).number();
                if (!number)
                    continue;
                int changes = 0;
                st = connection.TryExecute(db::Sql(update, {*number, costs.ValueAt(i, codeField)}), &changes);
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
    return WriteWeightedCosts(connection, WeightedCostsSql(companyId, fyId, {*start, *end}),
                              WeightedCostColumn::Closing, itemsWritten);
}

void WeightedAverageCosting(SessionValues& session)
{
    // No message belongs to the cost run; a failure leaves the costs as they were. The shared
    // item list is read again after a run, so the lines typed from now on take the new costs.
    if (RunWeightedAverageCosting(session.Krovconn, session.CompanyID, session.FYID, session.CostStartDate,
                                  session.CostEndDate))
        LoadItemList(session);
}

} // namespace app
