#include "app/ItemCosting.h"

#include "app/Session.h"
#include "app/SharedLists.h"
#include "app/StartupRepair.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/text/Text.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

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

namespace {

// What a run covers and what it found: the column, company and year, the days (the latest
// lower bound and the earliest upper bound; none: no bound) and the change counts.
struct CostRun {
    int column = 0;  // CostRuns.CostColumn: 1 ValuationCost1, 2 ValuationCost2
    int companyId = 0;
    int fyId = 0;
    db::Value firstDay;  // ISO text, or Null
    db::Value lastDay;
    long long lineChanges = 0;
    long long itemChanges = 0;

    bool operator==(const CostRun&) const = default;
};

db::Value dayText(const std::optional<QDate>& day)
{
    return day ? db::Value(day->toString(Qt::ISODate)) : db::Value();
}

CostRun runOf(int companyId, int fyId, const QList<CostBound>& bounds, WeightedCostColumn column)
{
    std::optional<QDate> first, last;
    for (const CostBound& b : bounds) {
        if (b.op == QLatin1String(">="))
            first = first ? std::max(*first, b.date) : b.date;
        else
            last = last ? std::min(*last, b.date) : b.date;
    }
    return {CostColumnNumber(column), companyId, fyId, dayText(first), dayText(last)};
}

db::Status readCount(db::Connection& connection, const db::Sql& sql, long long* count)
{
    std::optional<db::Value> value;
    const db::Status s = db::ReadFirstValue(sql, connection, &value);
    if (s)
        *count = value ? value->toLongLong() : 0;
    return s;
}

db::Sql itemChangesSql(int column)
{
    return db::Sql("SELECT Changes FROM ItemCostChanges WHERE CostColumn = ?", {column});
}

// The column's last run as kept (nullopt: none kept).
db::Status lastRun(db::Connection& connection, int column, std::optional<CostRun>* last)
{
    db::Recordset rows;
    const db::Status s = rows.TryOpen(db::Sql("SELECT CompanyID, FYID, FirstDay, LastDay, LineChanges, ItemChanges "
                                              "FROM CostRuns WHERE CostColumn = ?",
                                              {column}),
                                      connection, db::adOpenStatic, db::adLockReadOnly);
    if (!s || rows.EOF())
        return s;
    const auto day = [&](int field) {
        const db::Value v = rows.ValueAt(0, field);
        if (v.isDate())
            return db::Value(v.asDate().toString(Qt::ISODate));
        return v.isNull() ? db::Value() : db::Value(v.toString());
    };
    *last = CostRun{column, rows.ValueAt(0, 0).toInt(), rows.ValueAt(0, 1).toInt(), day(2), day(3),
                    rows.ValueAt(0, 4).toLongLong(), rows.ValueAt(0, 5).toLongLong()};
    return s;
}

db::Status keepRun(db::Connection& connection, const CostRun& run)
{
    return connection.database()->TryExecuteNative(
        QStringLiteral("INSERT INTO CostRuns (CostColumn, CompanyID, FYID, FirstDay, LastDay, LineChanges, "
                       "ItemChanges) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (CostColumn) DO UPDATE SET "
                       "CompanyID = excluded.CompanyID, FYID = excluded.FYID, FirstDay = excluded.FirstDay, "
                       "LastDay = excluded.LastDay, LineChanges = excluded.LineChanges, "
                       "ItemChanges = excluded.ItemChanges"),
        {run.column, run.companyId, run.fyId, run.firstDay, run.lastDay, run.lineChanges, run.itemChanges});
}

} // namespace

int CostColumnNumber(WeightedCostColumn column)
{
    return column == WeightedCostColumn::Opening ? 1 : 2;
}

db::Status KeepsChangeCounts(db::Connection& connection, bool* kept)
{
    *kept = false;
    // Every table and trigger of their block is there.
    static const QStringList objects = SchemaObjectNames(CostRunsSchema());
    db::Sql sql("SELECT Count(*) AS Found FROM sqlite_master WHERE type IN ('table', 'trigger') AND name IN (");
    for (qsizetype i = 0; i < objects.size(); ++i)
        sql += db::Sql(i == 0 ? "?" : ", ?", {objects[i]});
    sql += ")";
    long long found = 0;
    const db::Status s = readCount(connection, sql, &found);
    *kept = s && !objects.isEmpty() && found == objects.size();
    return s;
}

db::Status ReadCostCounts(db::Connection& connection, int companyId, int fyId, WeightedCostColumn column,
                          CostCounts* counts)
{
    *counts = CostCounts();
    bool kept = false;
    db::Status s = KeepsChangeCounts(connection, &kept);
    if (!s || !kept)
        return s;
    s = readCount(connection,
                  db::Sql("SELECT Changes FROM StockLineChanges WHERE CompanyID = ? AND FYID = ?", {companyId, fyId}),
                  &counts->lines);
    if (s)
        s = readCount(connection, itemChangesSql(CostColumnNumber(column)), &counts->items);
    counts->kept = s.ok();
    return s;
}

db::Status CostItems(db::Connection& connection, int companyId, int fyId, const QList<CostBound>& bounds,
                     WeightedCostColumn column, int* itemsWritten, bool* costed)
{
    if (itemsWritten)
        *itemsWritten = 0;
    if (costed)
        *costed = false;
    if (!connection.IsOpen())
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("The connection is not open."));
    int written = 0;
    bool made = false;
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            CostCounts counts;
            db::Status st = ReadCostCounts(connection, companyId, fyId, column, &counts);
            CostRun run = runOf(companyId, fyId, bounds, column);
            run.lineChanges = counts.lines;
            run.itemChanges = counts.items;
            std::optional<CostRun> last;
            if (st && counts.kept)
                st = lastRun(connection, run.column, &last);
            if (!st || (counts.kept && last == run))
                return st;
            made = true;
            st = WriteWeightedCosts(connection, WeightedCostsSql(companyId, fyId, bounds), column, &written);
            if (!st || !counts.kept)
                return st;
            // The run's own writes count as changes of the items: the count after them is kept.
            st = readCount(connection, itemChangesSql(run.column), &run.itemChanges);
            return st ? keepRun(connection, run) : st;
        },
        connection.database());
    if (s && itemsWritten)
        *itemsWritten = written;
    if (s && costed)
        *costed = made;
    return s;
}

db::Status RunWeightedAverageCosting(db::Connection& connection, int companyId, int fyId,
                                     const QString& costStartDate, const QString& costEndDate,
                                     int* itemsWritten, bool* costed)
{
    if (itemsWritten)
        *itemsWritten = 0;
    if (costed)
        *costed = false;
    const std::optional<CostBound> start = ParseCostCondition(costStartDate);
    const std::optional<CostBound> end = ParseCostCondition(costEndDate);
    if (!start || !end)
        return db::Status::Fail(db::ErrorCode::Argument,
                                QStringLiteral("The cost period is not in the form the costing reads."));
    return CostItems(connection, companyId, fyId, {*start, *end}, WeightedCostColumn::Closing, itemsWritten, costed);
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
