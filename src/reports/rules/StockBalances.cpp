#include "reports/rules/StockBalances.h"

#include "app/ItemCosting.h"
#include "app/SessionRules.h"

#include "platform/db/Money.h"

namespace reports {

namespace {

// Where the reference form reads its movements: the stock lines with their documents.
struct StockBalanceSource {
    const char* in;
    const char* out;
    const char* date;
    const char* from;
    const char* location;
};

const StockBalanceSource kStockBalanceLines{
    "IIf(IsNull(StockFlow.StockIn),0,StockFlow.StockIn)", "IIf(IsNull(StockFlow.StockOut),0,StockFlow.StockOut)",
    "Transactions.TranDate",
    " FROM StockLevel3 INNER JOIN (StockFlow INNER JOIN Transactions ON StockFlow.TranNo = Transactions.TranNo) ON "
    "StockLevel3.ItemCode = StockFlow.ItemCode WHERE Transactions.FYID = ? AND Transactions.CompanyID = ? AND "
    "Transactions.Posted = Yes AND Transactions.Cancel = No AND Transactions.InvLedger = No",
    " AND StockFlow.LocationID = ?"};

// The conditions on the catalogue that the filter's choice of items makes, each after " AND".
QString stockBalanceItems(const StockBalanceFilter& f, db::Params* params)
{
    using Items = StockBalanceFilter::Items;
    QString sql;
    switch (f.items) {
    case Items::All:
        sql += QStringLiteral(" AND StockLevel3.CatID <> 'Service'");
        break;
    case Items::Category:
        sql += QStringLiteral(" AND StockLevel3.CatID = ?");
        params->push_back(f.category);
        break;
    case Items::SubCategory:
        sql += QStringLiteral(" AND StockLevel3.SubCatID = ?");
        params->push_back(f.subCategory);
        break;
    case Items::Range:
        sql += QStringLiteral(" AND StockLevel3.ItemCode >= ? AND StockLevel3.ItemCode <= ?");
        params->push_back(f.codeFrom);
        params->push_back(f.codeTo);
        break;
    case Items::Grouped:
        if (!f.brandId)
            sql += QStringLiteral(" AND StockLevel3.BrandID > 0");
        break;
    }
    if (f.brandId) {
        sql += QStringLiteral(" AND StockLevel3.BrandID = ?");
        params->push_back(*f.brandId);
    }
    return sql;
}

db::Sql stockBalancesFrom(const StockBalanceFilter& f, const StockBalanceSource& source)
{
    using Items = StockBalanceFilter::Items;
    const QString in = QString::fromLatin1(source.in);
    const QString out = QString::fromLatin1(source.out);
    const QString date = QString::fromLatin1(source.date);
    const auto side = [&date](const QString& quantity, const char* op) {
        return QStringLiteral("Sum(IIf(%1 %2 ?, %3, 0))").arg(date, QLatin1String(op), quantity);
    };
    const QString opIn = side(in, "<");
    const QString opOut = side(out, "<");
    const QString clIn = side(in, "<=");
    const QString clOut = side(out, "<=");
    const bool grouped = f.items == Items::Grouped;
    QString sql = QStringLiteral("SELECT StockLevel3.ItemCode, StockLevel3.ItemName, (%1 - %2) AS OpBal, "
                                 "(%3 - %1) AS QtyIn, (%4 - %2) AS QtyOut, (%3 - %4) AS ClBal, StockLevel3.Unit, "
                                 "StockLevel3.ValuationCost2, (%3 - %4) * StockLevel3.ValuationCost2 AS ItemValues")
                      .arg(opIn, opOut, clIn, clOut);
    if (grouped)
        sql += QStringLiteral(", StockLevel3.CatID, StockLevel3.SubCatID");
    sql += QString::fromLatin1(source.from);
    // The dates of the select list in the order of its placeholders: OpBal (from, from), QtyIn
    // (to, from), QtyOut (to, from), ClBal (to, to), ItemValues (to, to).
    db::Params params{f.from, f.from, f.to, f.from, f.to, f.from, f.to, f.to, f.to, f.to};
    params.push_back(f.fyid);
    params.push_back(f.companyId);
    if (f.locationId) {
        sql += QString::fromLatin1(source.location);
        params.push_back(*f.locationId);
    }
    sql += stockBalanceItems(f, &params);
    sql += QStringLiteral(" GROUP BY StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.Unit, "
                          "StockLevel3.ValuationCost2");
    if (grouped)
        sql += QStringLiteral(", StockLevel3.CatID, StockLevel3.SubCatID");
    sql += QStringLiteral(" HAVING (%1 - %2) <> 0 ORDER BY StockLevel3.ItemCode")
               .arg(clIn, clOut);
    params.push_back(f.to);
    params.push_back(f.to);
    return db::Sql(sql, params);
}

} // namespace

db::Sql StockBalancesSql(const StockBalanceFilter& f)
{
    return stockBalancesFrom(f, kStockBalanceLines);
}

db::Sql StockBalancesQuickSql(const StockBalanceFilter& f)
{
    // The four sums per item over the day totals up to the last day, grouped by item code
    // before the catalogue is joined.
    const bool grouped = f.items == StockBalanceFilter::Items::Grouped;
    QString sql = QStringLiteral(
        "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, (D.OpIn - D.OpOut) AS OpBal, (D.ClIn - D.OpIn) AS QtyIn, "
        "(D.ClOut - D.OpOut) AS QtyOut, (D.ClIn - D.ClOut) AS ClBal, StockLevel3.Unit, StockLevel3.ValuationCost2, "
        "(D.ClIn - D.ClOut) * StockLevel3.ValuationCost2 AS ItemValues");
    if (grouped)
        sql += QStringLiteral(", StockLevel3.CatID, StockLevel3.SubCatID");
    sql += QStringLiteral(
        " FROM (SELECT StockDayTotals.ItemCode, Sum(IIf(StockDayTotals.TranDate < ?, StockDayTotals.StockIn, 0)) AS "
        "OpIn, Sum(IIf(StockDayTotals.TranDate < ?, StockDayTotals.StockOut, 0)) AS OpOut, "
        "Sum(StockDayTotals.StockIn) AS ClIn, Sum(StockDayTotals.StockOut) AS ClOut FROM StockDayTotals WHERE "
        "StockDayTotals.FYID = ? AND StockDayTotals.CompanyID = ? AND StockDayTotals.TranDate <= ?");
    // Every day summed lies up to the last day: the closing sums need no test of their own.
    db::Params params{f.from, f.from, f.fyid, f.companyId, f.to};
    if (f.locationId) {
        sql += QStringLiteral(" AND StockDayTotals.LocationID = ?");
        params.push_back(*f.locationId);
    }
    sql += QStringLiteral(" GROUP BY StockDayTotals.ItemCode) AS D INNER JOIN StockLevel3 ON StockLevel3.ItemCode = "
                          "D.ItemCode WHERE (D.ClIn - D.ClOut) <> 0");
    sql += stockBalanceItems(f, &params);
    sql += QStringLiteral(" ORDER BY StockLevel3.ItemCode");
    return db::Sql(sql, params);
}

db::Sql StockBalancesShapeSql(const StockBalanceFilter& f)
{
    db::Sql sql = f.items == StockBalanceFilter::Items::All
                      ? db::Sql("SHAPE {select * from stocklevel1 where CatID Not like 'Service' order by catid} AS "
                                "Level1 APPEND (( SHAPE ")
                      : db::Sql("SHAPE {select * from stocklevel1 where CatID like ? order by catid} AS Level1 APPEND "
                                "(( SHAPE ",
                                {f.category});
    if (f.items == StockBalanceFilter::Items::SubCategory)
        sql += db::Sql("{select * from stocklevel2 Where SubCatID like ? order by subcatid} AS Level2 APPEND ({",
                       {f.subCategory});
    else
        sql += "{select * from stocklevel2 order by subcatid} AS Level2 APPEND ({";
    StockBalanceFilter lines = f;
    lines.items = StockBalanceFilter::Items::Grouped;
    sql += StockBalancesQuickSql(lines);
    sql += "} AS Level3 RELATE 'subcatID' TO 'subcatid') AS level3) AS level2 RELATE 'CatID' TO 'CatID') AS level2";
    return sql;
}

db::Status RunStockBalances(db::Connection& connection, const StockBalanceFilter& f, db::Recordset* lines)
{
    // The unit costs of the period first: the values below multiply by them.
    if (db::Status s = app::RunWeightedAverageCosting(connection, f.companyId, f.fyid, app::CostStartDateText(f.from),
                                                      app::CostEndDateText(f.to));
        !s)
        return s;
    lines->Close();
    return lines->TryOpen(StockBalancesQuickSql(f), connection, db::adOpenStatic, db::adLockReadOnly);
}

double StockBalancesValue(const db::Recordset& lines)
{
    const int field = lines.FieldIndex(QStringLiteral("ItemValues"));
    double total = 0;
    for (int i = 0; i < lines.RecordCount(); ++i)
        total = db::money::Add(total, lines.ValueAt(i, field).isNull() ? 0.0 : lines.ValueAt(i, field).toDouble());
    return total;
}

} // namespace reports
