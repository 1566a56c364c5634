#include "app/DailyFigures.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace app {

namespace {

db::Status ReadOne(db::Connection& connection, const db::Sql& query, db::Recordset* rs)
{
    return rs->TryOpen(query, connection, db::adOpenStatic, db::adLockReadOnly);
}

db::Value FieldOrNull(db::Recordset& rs, const char* name)
{
    db::Value v;
    if (!rs.TryGet(QString::fromLatin1(name), &v))
        return db::Value();
    return v;
}

} // namespace

db::Status QueryDailySales(db::Connection& connection, int companyId, int fyId, const QDate& day,
                           db::Value* totSales)
{
    *totSales = db::Value();
    db::Recordset rs;
    const db::Status s = ReadOne(
        connection,
        db::Sql("SELECT Sum(IIf([Transactions].[TranType]=35,-[TrAmount],[TrAmount])) AS TotSales From Transactions "
                "WHERE (((Transactions.TranType)=31 Or (Transactions.TranType)=32 Or (Transactions.TranType)=35) AND "
                "((Transactions.TranDate)=?) AND ((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No) AND "
                "((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?))",
                {day, fyId, companyId}),
        &rs);
    if (!s)
        return s;
    *totSales = FieldOrNull(rs, "totsales");
    rs.Close();
    return db::Status();
}

db::Status QueryDailyBalances(db::Connection& connection, int companyId, int fyId, const QDate& day,
                              DailyBalances* balances)
{
    *balances = DailyBalances();
    // Per main type: the sum over its accounts of what each account's balance before the day,
    // movements of the day and balance at its end would give, read from the ledger's day
    // totals (which hold the same sums as the lines of posted, not cancelled documents).
    db::Recordset rs;
    const db::Status s = ReadOne(
        connection,
        db::Sql("SELECT AccLevel3.Level1ID, Sum(IIf([AccDayTotals].[TranDate]<?,[Debit]-[Credit],0)) AS OBalance, "
                "Sum(IIf([AccDayTotals].[TranDate]=?,[Debit],0)) AS Debits, "
                "Sum(IIf([AccDayTotals].[TranDate]=?,[Credit],0)) AS Credits, Sum([Debit]-[Credit]) AS CBalance "
                "FROM AccDayTotals INNER JOIN AccLevel3 ON AccDayTotals.AccCode = AccLevel3.AccCode "
                "WHERE ((AccLevel3.Level1ID)=100 Or (AccLevel3.Level1ID)=110 Or (AccLevel3.Level1ID)=120 Or "
                "(AccLevel3.Level1ID)=210) AND ((AccDayTotals.TranDate)<=?) AND ((AccDayTotals.FYID)=?) AND "
                "((AccDayTotals.CompanyID)=?) GROUP BY AccLevel3.Level1ID",
                {day, day, day, day, fyId, companyId}),
        &rs);
    if (!s)
        return s;
    // Adds a main type's sum into its block's (cash and banks add two types).
    auto add = [](db::Value& into, const db::Value& v) {
        if (v.isNull())
            return;
        if (into.isNull()) {
            into = v;
            return;
        }
        db::money::Sum sum;
        sum.add(into.toDouble());
        sum.add(v.toDouble());
        into = sum.value();
    };
    for (; !rs.EOF(); rs.MoveNext()) {
        const std::int64_t type = FieldOrNull(rs, "Level1ID").toLongLong();
        BlockFigures* block = type == 120 ? &balances->receivables
                              : type == 210 ? &balances->payables
                                            : &balances->cashAndBanks;
        add(block->obalance, FieldOrNull(rs, "obalance"));
        add(block->debits, FieldOrNull(rs, "debits"));
        add(block->credits, FieldOrNull(rs, "credits"));
        add(block->cbalance, FieldOrNull(rs, "cbalance"));
    }
    rs.Close();
    return db::Status();
}

db::Status QueryItemsBelowReorder(db::Connection& connection, int companyId, int fyId, int* count)
{
    *count = 0;
    db::Recordset rs;
    const db::Status s = ReadOne(
        connection,
        // The year's balance of each item with stock lines, then the active items other than
        // services at or below their re-order level (an item without lines has no balance
        // and is not counted). The balances come from the per-day stock totals, which hold
        // the counted lines (posted, not cancelled, counting stock) of every location.
        db::Sql("SELECT Q1.ItemCode, Q1.TBal, StockLevel3.ReorderLevel FROM (SELECT StockDayTotals.ItemCode, "
                "Sum([StockIn]-[StockOut]) AS TBal FROM StockDayTotals WHERE (((StockDayTotals.FYID)=?) AND "
                "((StockDayTotals.CompanyID)=?)) GROUP BY StockDayTotals.ItemCode) AS Q1 "
                "INNER JOIN StockLevel3 ON Q1.ItemCode = StockLevel3.ItemCode WHERE (((StockLevel3.CatID) Not like "
                "'Service') AND ((StockLevel3.Status)=No) AND ((Q1.TBal)<=[StockLevel3].[ReorderLevel]))",
                {fyId, companyId}),
        &rs);
    if (!s)
        return s;
    *count = rs.RecordCount();
    rs.Close();
    return db::Status();
}

QString FigureCaption(const db::Value& value, bool negate, const QString& currencySymbol)
{
    const std::optional<double> n = value.number();
    if (!n || *n == 0.0)
        return QStringLiteral("NIL");
    return currencySymbol + QLatin1Char(' ') + text::Format(negate ? -*n : *n, QStringLiteral("#,##0;(#,##0)"));
}

} // namespace app
