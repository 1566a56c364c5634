#include "reports/StockBalances.h"

#include "app/ItemCosting.h"
#include "app/SessionRules.h"

#include "platform/db/Money.h"

namespace reports {

db::Sql StockBalancesSql(const StockBalanceFilter& f)
{
    using Items = StockBalanceFilter::Items;
    const QString in = QStringLiteral("IIf(IsNull(StockFlow.StockIn),0,StockFlow.StockIn)");
    const QString out = QStringLiteral("IIf(IsNull(StockFlow.StockOut),0,StockFlow.StockOut)");
    const auto side = [](const QString& quantity, const char* op) {
        return QStringLiteral("Sum(IIf(Transactions.TranDate %1 ?, %2, 0))").arg(QLatin1String(op), quantity);
    };
    const QString opIn = side(in, "<");
    const QString opOut = side(out, "<");
    const QString clIn = side(in, "<=");
    const QString clOut = side(out, "<=");
    QString sql = QStringLiteral("SELECT StockLevel3.ItemCode, StockLevel3.ItemName, (%1 - %2) AS OpBal, "
                                 "(%3 - %1) AS QtyIn, (%4 - %2) AS QtyOut, (%3 - %4) AS ClBal, StockLevel3.Unit, "
                                 "StockLevel3.ValuationCost2, (%3 - %4) * StockLevel3.ValuationCost2 AS ItemValues "
                                 "FROM StockLevel3 INNER JOIN (StockFlow INNER JOIN Transactions ON "
                                 "StockFlow.TranNo = Transactions.TranNo) ON StockLevel3.ItemCode = StockFlow.ItemCode "
                                 "WHERE Transactions.FYID = ? AND Transactions.CompanyID = ? AND Transactions.Posted = "
                                 "Yes AND Transactions.Cancel = No AND Transactions.InvLedger = No")
                      .arg(opIn, opOut, clIn, clOut);
    // The dates of the select list in the order of its placeholders: OpBal (from, from), QtyIn
    // (to, from), QtyOut (to, from), ClBal (to, to), ItemValues (to, to).
    db::Params params{f.from, f.from, f.to, f.from, f.to, f.from, f.to, f.to, f.to, f.to};
    params.push_back(f.fyid);
    params.push_back(f.companyId);
    if (f.locationId) {
        sql += QStringLiteral(" AND StockFlow.LocationID = ?");
        params.push_back(*f.locationId);
    }
    switch (f.items) {
    case Items::All:
        sql += QStringLiteral(" AND StockLevel3.CatID <> 'Service'");
        break;
    case Items::Category:
        sql += QStringLiteral(" AND StockLevel3.CatID = ?");
        params.push_back(f.category);
        break;
    case Items::SubCategory:
        sql += QStringLiteral(" AND StockLevel3.SubCatID = ?");
        params.push_back(f.subCategory);
        break;
    case Items::Range:
        sql += QStringLiteral(" AND StockLevel3.ItemCode >= ? AND StockLevel3.ItemCode <= ?");
        params.push_back(f.codeFrom);
        params.push_back(f.codeTo);
        break;
    }
    if (f.brandId) {
        sql += QStringLiteral(" AND StockLevel3.BrandID = ?");
        params.push_back(*f.brandId);
    }
    sql += QStringLiteral(" GROUP BY StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.Unit, "
                          "StockLevel3.ValuationCost2 HAVING (%1 - %2) <> 0 ORDER BY StockLevel3.ItemCode")
               .arg(clIn, clOut);
    params.push_back(f.to);
    params.push_back(f.to);
    return db::Sql(sql, params);
}

db::Status RunStockBalances(db::Connection& connection, const StockBalanceFilter& f, db::Recordset* lines)
{
    // The unit costs of the period first: the values below multiply by them.
    if (db::Status s = app::RunWeightedAverageCosting(connection, f.companyId, f.fyid, app::CostStartDateText(f.from),
                                                      app::CostEndDateText(f.to));
        !s)
        return s;
    lines->Close();
    return lines->TryOpen(StockBalancesSql(f), connection, db::adOpenStatic, db::adLockReadOnly);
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
