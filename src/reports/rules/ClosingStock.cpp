#include "reports/rules/ClosingStock.h"

#include "documents/YearDocuments.h"

#include "app/ItemCosting.h"

#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"

namespace reports {

db::Sql StockValuationSql(StockCost cost, const QDate& day, int companyId, int fyId)
{
    // The two forms differ only in the cost column and the bound's comparison (fixed texts).
    const bool opening = cost == StockCost::Opening;
    db::Sql sql(opening ? "SELECT stocklevel3.ItemCode, stocklevel3.valuationCost1, stocklevel3.CatID, "
                          "Sum(Query1.Bal) AS SumOfBal, Sum([Query1].[Bal]*[stocklevel3].[valuationCost1]) AS BalValue "
                        : "SELECT stocklevel3.ItemCode, stocklevel3.valuationCost2, stocklevel3.CatID, "
                          "Sum(Query1.Bal) AS SumOfBal, Sum([Query1].[Bal]*[stocklevel3].[valuationCost2]) AS BalValue ");
    // The quantity in hand per item from the per-day stock totals, grouped before the catalogue:
    // one exact sum a day's row, the value wanting no more.
    sql += "FROM (SELECT StockDayTotals.ItemCode, Sum(StockDayTotals.StockIn-StockDayTotals.StockOut) AS Bal "
           "FROM StockDayTotals ";
    sql += db::Sql(opening ? "WHERE (((StockDayTotals.TranDate)<?) " : "WHERE (((StockDayTotals.TranDate)<=?) ", {day});
    sql += db::Sql("AND ((StockDayTotals.FYID)=?) AND ((StockDayTotals.CompanyID)=?)) GROUP BY StockDayTotals.ItemCode) "
                   "as Query1 INNER JOIN stocklevel3 ON Query1.ItemCode = stocklevel3.ItemCode ",
                   {fyId, companyId});
    sql += opening ? "GROUP BY stocklevel3.ItemCode, stocklevel3.valuationcost1, stocklevel3.CatID "
                   : "GROUP BY stocklevel3.ItemCode, stocklevel3.valuationcost2, stocklevel3.CatID ";
    sql += "HAVING (((stocklevel3.CatID) Not like 'Service')) ORDER BY stocklevel3.ItemCode";
    return sql;
}

namespace {

db::Status valueStock(db::Connection& connection, StockCost cost, const QDate& day, int companyId, int fyId,
                      double* value)
{
    db::Recordset rows;
    const db::Status s = rows.TryOpen(StockValuationSql(cost, day, companyId, fyId), connection, db::adOpenStatic,
                                      db::adLockReadOnly);
    if (!s)
        return s;
    const int field = rows.FieldIndex(QStringLiteral("BalValue"));
    db::money::Sum total;
    for (int i = 0; i < rows.RecordCount(); ++i) {
        // An item without a cost has no value to add: it counts 0.
        if (const std::optional<double> v = rows.ValueAt(i, field).number())
            total.add(*v);
    }
    *value = total.value();
    return db::Status();
}

// The value kept for the cost, day, company and year on these counts; none when there is none.
db::Status keptValue(db::Connection& connection, int column, const QString& day, int companyId, int fyId,
                     const app::CostCounts& counts, std::optional<double>* value)
{
    std::optional<db::Value> kept;
    const db::Status s = db::ReadFirstValue(
        db::Sql("SELECT Value FROM StockValues WHERE CostColumn = ? AND CompanyID = ? AND FYID = ? AND Day = ? AND "
                "LineChanges = ? AND ItemChanges = ?",
                {column, companyId, fyId, day, counts.lines, counts.items}),
        connection, &kept);
    if (s && kept)
        *value = kept->number();
    return s;
}

// Keeps the value with its counts; the rows of other counts, which are never read again, go.
db::Status keepValue(db::Connection& connection, int column, const QString& day, int companyId, int fyId,
                     const app::CostCounts& counts, double value)
{
    db::Database& database = *connection.database();
    db::Status s = database.TryExecuteNative(
        QStringLiteral("DELETE FROM StockValues WHERE (CostColumn = ?1 AND ItemChanges <> ?2) OR (CompanyID = ?3 AND "
                       "FYID = ?4 AND LineChanges <> ?5)"),
        {column, counts.items, companyId, fyId, counts.lines});
    if (s)
        s = database.TryExecuteNative(
            QStringLiteral("INSERT INTO StockValues (CostColumn, CompanyID, FYID, Day, Value, LineChanges, "
                           "ItemChanges) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (CostColumn, CompanyID, "
                           "FYID, Day) DO UPDATE SET Value = excluded.Value, LineChanges = excluded.LineChanges, "
                           "ItemChanges = excluded.ItemChanges"),
            {column, companyId, fyId, day, value, counts.lines, counts.items});
    return s;
}

} // namespace

db::Status StockValue(db::Connection& connection, StockCost cost, const QDate& day, int companyId, int fyId,
                      double* value)
{
    *value = 0;
    const app::WeightedCostColumn costColumn =
        cost == StockCost::Opening ? app::WeightedCostColumn::Opening : app::WeightedCostColumn::Closing;
    const int column = app::CostColumnNumber(costColumn);
    const QString dayText = day.toString(Qt::ISODate);
    double worked = 0;
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            // The counts first: a change written while the value is worked out is not taken as
            // seen by it.
            app::CostCounts counts;
            db::Status st = app::ReadCostCounts(connection, companyId, fyId, costColumn, &counts);
            std::optional<double> kept;
            if (st && counts.kept)
                st = keptValue(connection, column, dayText, companyId, fyId, counts, &kept);
            if (!st)
                return st;
            if (kept) {
                worked = *kept;
                return st;
            }
            st = valueStock(connection, cost, day, companyId, fyId, &worked);
            if (st && counts.kept)
                st = keepValue(connection, column, dayText, companyId, fyId, counts, worked);
            return st;
        },
        connection.database());
    if (s)
        *value = worked;
    return s;
}

db::Status RewriteClosingStock(db::Connection& connection, const QDate& day, double value, int companyId, int fyId,
                               ClosingStockRewrite* out)
{
    ClosingStockRewrite result;
    result.value = db::money::Round(value);
    const db::Status s = db::RunAtomic(
        [&]() -> db::Status {
            db::Recordset header;
            db::Status st = header.TryOpen(
                db::Sql("select tranno, trandate from transactions where trantype=? and fyid=? and companyid=? "
                        "order by tranno",
                        {kClosingStockType, fyId, companyId}),
                connection, db::adOpenStatic, db::adLockOptimistic);
            if (!st)
                return st;
            if (header.EOF()) {
                // The year's document is missing (a file of an earlier version kept it for
                // company 1 alone): it is made here, worth the value, so that the statements
                // never read a closing stock that was not written.
                documents::DocumentSession session;
                session.CompanyID = companyId;
                session.FYID = fyId;
                session.KrovUser = 1;
                const documents::SaveResult made = documents::WriteDocument(
                    documents::ClosingStockDocument(day, result.value), session, connection.database());
                if (!made.saved())
                    return made.status.ok() ? db::Status::Fail(db::ErrorCode::Argument,
                                                               made.refusal ? made.refusal->text : QString())
                                            : made.status;
                result.created = true;
                result.tranNo = made.TranNo;
                return db::Status();
            }
            result.found = true;
            result.tranNo = header.Get(QStringLiteral("tranno")).toLongLong();
            st = header.TryUpdate({QStringLiteral("trandate")}, {day});
            if (!st)
                return st;
            st = connection.TryExecute(db::Sql("UPDATE SubTransactions SET SubTransactions.Debit = ? WHERE "
                                               "(((SubTransactions.TranNo)=?) AND ((SubTransactions.AccCode)=?))",
                                               {result.value, result.tranNo, kClosingInventoryAccount}));
            if (!st)
                return st;
            return connection.TryExecute(db::Sql("UPDATE SubTransactions SET SubTransactions.Credit = ? WHERE "
                                                 "(((SubTransactions.TranNo)=?) AND ((SubTransactions.AccCode)=?))",
                                                 {result.value, result.tranNo, kClosingStockContraAccount}));
        },
        connection.database());
    if (s && out)
        *out = result;
    return s;
}

db::Status UpdateClosingStock(db::Connection& connection, const QDate& day, int companyId, int fyId,
                              ClosingStockRewrite* out)
{
    return db::RunAtomic(
        [&]() -> db::Status {
            double value = 0;
            const db::Status s = StockValue(connection, StockCost::Closing, day, companyId, fyId, &value);
            if (!s)
                return s;
            return RewriteClosingStock(connection, day, value, companyId, fyId, out);
        },
        connection.database());
}

} // namespace reports
