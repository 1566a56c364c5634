#include "reports/MultiBins.h"

namespace reports {

namespace {

// The counted lines of the printed range, as the condition of a Where (Transactions joined
// to StockFlow).
db::Sql countedBinLines(const std::optional<TrialPeriod>& printed, int companyId, int fyId)
{
    db::Sql sql("(");
    if (printed)
        sql += db::Sql("(((Transactions.TranDate) >= ?) And (Transactions.TranDate) <= ?) And ",
                       {printed->first, printed->last});
    sql += db::Sql("((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?) And ((Transactions.Posted) = Yes) And "
                   "((Transactions.Cancel) = No) And ((Transactions.InvLedger) = No))",
                   {fyId, companyId});
    return sql;
}

db::Sql binItems(const BinChoice& c)
{
    switch (c.items) {
    case BinChoice::Items::All:
        break;
    case BinChoice::Items::Category:
        return db::Sql(" AND StockLevel3.CatID like ?", {c.category});
    case BinChoice::Items::SubCategory:
        return db::Sql(" AND StockLevel3.SubCatID like ?", {c.subCategory});
    case BinChoice::Items::Range:
        return db::Sql(" AND StockLevel3.ItemCode>=? and StockLevel3.ItemCode<=?", {c.codeFrom, c.codeTo});
    }
    return db::Sql();
}

} // namespace

db::Sql MultiBinsSql(const BinChoice& choice, const QDate& openingBefore, const std::optional<TrialPeriod>& printed,
                     int companyId, int fyId)
{
    // The opening from the per-day totals of the counted lines (every location); the closing
    // from the last counted line of each item in the range.
    db::Sql sql("Shape {SELECT StockLevel3.ItemCode, StockLevel3.ItemName, (StockLevel3.ItemCode & '   ' & "
                "StockLevel3.ItemName) AS InvName, IIf(IsNull(ABal.OpBalance), 0, ABal.OpBalance) AS OpBalance, "
                "IIf(IsNull(LastBal.Balance), IIf(IsNull(ABal.OpBalance), 0, ABal.OpBalance), LastBal.Balance) AS "
                "ClBalance FROM (StockLevel3 LEFT JOIN (SELECT StockDayTotals.ItemCode, Sum(StockDayTotals.StockIn) - "
                "Sum(StockDayTotals.StockOut) AS OpBalance FROM StockDayTotals WHERE StockDayTotals.TranDate < ? AND "
                "StockDayTotals.FYID = ? AND StockDayTotals.CompanyID = ? GROUP BY StockDayTotals.ItemCode) AS ABal ON "
                "ABal.ItemCode = StockLevel3.ItemCode) LEFT JOIN (SELECT SubBal.ItemCode, Last(SubBal.Balance) AS Balance FROM "
                "(SELECT StockFlow.ItemCode, Transactions.TranDate, StockFlow.FlowId, StockFlow.Balance FROM "
                "Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo Where ",
                {openingBefore, fyId, companyId});
    sql += countedBinLines(printed, companyId, fyId);
    sql += " ORDER BY StockFlow.ItemCode, Transactions.TranDate, StockFlow.FlowId) AS SubBal GROUP BY SubBal.ItemCode) "
           "AS LastBal ON LastBal.ItemCode = StockLevel3.ItemCode WHERE StockLevel3.CatID not like 'Service'";
    sql += binItems(choice);
    sql += " ORDER BY StockLevel3.ItemCode} as ParentCmd append ({SELECT Transactions.TranNo, Transactions.TranType, "
           "Transactions.TranDate, [Trantype].[short] & ' ' & [Transactions].[docno] AS TranRefShort, Transactions.Text1, "
           "StockFlow.ItemCode, StockFlow.StockIn, StockFlow.StockOut, StockFlow.Unit, StockFlow.Rate, "
           "StockFlow.GrossAmt, StockFlow.DiscRate, StockFlow.DiscAmt, StockFlow.ItemValue, StockFlow.Balance, "
           "StockLocation.LocationName FROM (TranType INNER JOIN (Transactions INNER JOIN StockFlow ON "
           "Transactions.TranNo = StockFlow.TranNo) ON TranType.TranType = Transactions.TranType) INNER JOIN "
           "StockLocation ON StockFlow.LocationID = StockLocation.LocationID Where ";
    sql += countedBinLines(printed, companyId, fyId);
    sql += " ORDER BY Transactions.TranDate, StockFlow.FlowId} as ChildCmd relate ItemCode to ItemCode) as ChildCmd";
    return sql;
}

db::Status OpenMultiBins(db::Connection& connection, const BinChoice& choice, const QDate& openingBefore,
                         const std::optional<TrialPeriod>& printed, int companyId, int fyId, db::Recordset* out)
{
    return out->TryOpen(MultiBinsSql(choice, openingBefore, printed, companyId, fyId), connection, db::adOpenStatic,
                        db::adLockReadOnly);
}

} // namespace reports
