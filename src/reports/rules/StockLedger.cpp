#include "reports/rules/StockLedger.h"

namespace reports {

namespace {

// The location condition and its parameter: one location, or every location above 0.
QString stockLedgerLocationText(const StockLedgerFilter& f)
{
    return f.oneLocation ? QStringLiteral(" AND ((StockFlow.LocationID)=?)") : QStringLiteral(" AND ((StockFlow.LocationID)>0)");
}

void stockLedgerLocationParam(const StockLedgerFilter& f, db::Params& params)
{
    if (f.oneLocation)
        params.push_back(f.locationId);
}

double stockLedgerQuantity(const db::Value& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

db::Sql StockLedgerOpeningSql(const StockLedgerFilter& f)
{
    db::Params params{f.from, f.fyid, f.companyId};
    stockLedgerLocationParam(f, params);
    params.push_back(f.itemCode);
    return db::Sql(QStringLiteral("SELECT StockFlow.ItemCode, Sum(IIf(IsNull([stockin]),0,[stockin])) AS SumIn, "
                                  "Sum(IIf(IsNull([stockout]),0,[stockout])) AS SumOut, [sumin]-[sumout] AS OBalance "
                                  "FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo "
                                  "Where (((Transactions.TranDate) < ?) And ((Transactions.Posted) = Yes) And "
                                  "((Transactions.Cancel) = No) AND ((Transactions.InvLedger)=No) And "
                                  "((Transactions.FYID) = ?) AND ((Transactions.CompanyID) = ?)")
                       + stockLedgerLocationText(f)
                       + QStringLiteral(") GROUP BY StockFlow.ItemCode HAVING StockFlow.ItemCode=?"),
                   params);
}

db::Sql StockLedgerOpeningQuickSql(const StockLedgerFilter& f)
{
    db::Params params{f.from, f.fyid, f.companyId};
    stockLedgerLocationParam(f, params);
    params.push_back(f.itemCode);
    return db::Sql(QStringLiteral("SELECT StockDayTotals.ItemCode, Sum(StockDayTotals.StockIn) AS SumIn, "
                                  "Sum(StockDayTotals.StockOut) AS SumOut, [sumin]-[sumout] AS OBalance "
                                  "FROM StockDayTotals Where (((StockDayTotals.TranDate) < ?) And "
                                  "((StockDayTotals.FYID) = ?) AND ((StockDayTotals.CompanyID) = ?)")
                       + (f.oneLocation ? QStringLiteral(" AND ((StockDayTotals.LocationID)=?)")
                                        : QStringLiteral(" AND ((StockDayTotals.LocationID)>0)"))
                       + QStringLiteral(" AND ((StockDayTotals.ItemCode)=?)) GROUP BY StockDayTotals.ItemCode"),
                   params);
}

db::Sql StockLedgerLinesSql(const StockLedgerFilter& f)
{
    db::Params params{f.fyid, f.companyId};
    QString dates;
    if (f.period) {
        dates = QStringLiteral(" AND ((+Transactions.TranDate) >= ?) And ((+Transactions.TranDate) <= ?)");
        params.push_back(f.from);
        params.push_back(f.to);
    }
    params.push_back(f.itemCode);
    stockLedgerLocationParam(f, params);
    // The code is compared as a value, so a '%' or '_' in it matches only itself. The year,
    // company and dates are compared through "+", so that the item's own lines (its index) are
    // read first and their documents looked up, not every document of the year.
    return db::Sql(
        QStringLiteral(
            "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, Trantype.Name & ' No. ' & "
            "Transactions.docno AS TranRefLong, Trantype.short & ' ' & Transactions.docno AS TranRefShort, "
            "Transactions.Text1, StockFlow.ItemName, StockFlow.StockIn, StockFlow.StockOut, StockFlow.Unit, "
            "StockFlow.Rate, StockFlow.GrossAmt, StockFlow.DiscRate, StockFlow.DiscAmt, StockFlow.ItemValue, "
            "StockFlow.Tax1Rate, StockFlow.Tax1Amt, StockFlow.Tax2Rate, StockFlow.Tax2Amt, StockFlow.TotalInclTax, "
            "StockFlow.Balance, StockLocation.LocationName FROM TranType INNER JOIN (Transactions INNER JOIN "
            "(StockFlow INNER JOIN StockLocation ON StockFlow.LocationID = StockLocation.LocationID) ON "
            "Transactions.TranNo = StockFlow.TranNo) ON TranType.TranType = Transactions.TranType WHERE "
            "(((+Transactions.FYID)=?) AND ((+Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) AND "
            "((Transactions.Cancel)=No) AND ((Transactions.InvLedger)=No)")
            + dates + QStringLiteral(" AND ((StockFlow.ItemCode) = ?)") + stockLedgerLocationText(f)
            + QStringLiteral(") ORDER BY Transactions.TranDate, StockFlow.FlowId"),
        params);
}

StockLedgerTotals RunStockLedger(double opening, const std::vector<StockLedgerQuantities>& lines)
{
    StockLedgerTotals t;
    double running = opening;
    t.running.reserve(lines.size());
    for (const StockLedgerQuantities& l : lines) {
        const double in = stockLedgerQuantity(l.StockIn);
        const double out = stockLedgerQuantity(l.StockOut);
        running = in + running - out;
        t.running.push_back(running);
        t.totalIn += in;
        t.totalOut += out;
    }
    t.closing = running;
    return t;
}

std::optional<StockLedger> LoadStockLedger(const StockLedgerFilter& f, const std::shared_ptr<db::Database>& database,
                                           db::Status* status)
{
    const auto failed = [status](const db::Status& s) -> std::optional<StockLedger> {
        if (status)
            *status = s;
        return std::nullopt;
    };
    StockLedger ledger;
    if (f.period) {
        db::Recordset ob;
        if (const db::Status s = ob.TryOpen(StockLedgerOpeningQuickSql(f), database, db::adOpenStatic, db::adLockReadOnly); !s)
            return failed(s);
        if (ob.RecordCount() > 0)
            ledger.opening = stockLedgerQuantity(ob.ValueAt(0, ob.FieldIndex(QStringLiteral("OBalance"))));
    }
    if (const db::Status s =
            ledger.bin.TryOpen(StockLedgerLinesSql(f), database, db::adOpenStatic, db::adLockBatchOptimistic);
        !s)
        return failed(s);
    const int in = ledger.bin.FieldIndex(QStringLiteral("StockIn"));
    const int out = ledger.bin.FieldIndex(QStringLiteral("StockOut"));
    const int balance = ledger.bin.FieldIndex(QStringLiteral("Balance"));
    std::vector<StockLedgerQuantities> quantities;
    quantities.reserve(static_cast<std::size_t>(ledger.bin.RecordCount()));
    for (int i = 0; i < ledger.bin.RecordCount(); ++i)
        quantities.push_back({ledger.bin.ValueAt(i, in), ledger.bin.ValueAt(i, out)});
    ledger.totals = RunStockLedger(ledger.opening.value_or(0), quantities);
    // The running quantity lives in the copy only; nothing is written back.
    const std::vector<db::Value> running(ledger.totals.running.begin(), ledger.totals.running.end());
    if (const db::Status s = ledger.bin.TrySetComputedColumn(balance, running); !s)
        return failed(s);
    if (ledger.bin.RecordCount() > 0)
        (void)ledger.bin.TryMoveFirst();
    return ledger;
}

} // namespace reports
