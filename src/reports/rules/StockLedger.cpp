#include "reports/rules/StockLedger.h"

#include "reports/rules/ReportQueries.h"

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

namespace {

// Documents a stock ledger's first days may walk through before its first rows show, the days
// with lines they may span, and the lines that are enough for them (a few screens): a busy
// item's first days end as soon as they hold those, so that little of the year is walked.
constexpr int kStockFirstDaysDocuments = 4000;
constexpr int kStockFirstDays = 8;
constexpr int kStockFirstLines = 100;

// The ledger's lines with the dates given (a text with its values, "" for the whole year): read
// through the item's own lines, or (byDate) through the year's documents by date.
db::Sql stockLedgerLines(const StockLedgerFilter& f, const QString& dates, const db::Params& dateParams, bool byDate)
{
    db::Params params{f.fyid, f.companyId};
    params.insert(params.end(), dateParams.begin(), dateParams.end());
    params.push_back(f.itemCode);
    stockLedgerLocationParam(f, params);
    // The columns the grid, the print, the export and the opening of a line read. The code is
    // compared as a value, so a '%' or '_' in it matches only itself. Read through
    // the item's lines, the year, company and dates are compared through "+", so that the item's
    // own lines (its index) are read first and their documents looked up, not every document of
    // the year; read by date the other way round.
    const QString year = byDate ? QStringLiteral("(((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?)")
                                : QStringLiteral("(((+Transactions.FYID)=?) AND ((+Transactions.CompanyID)=?)");
    const QString item = byDate ? QStringLiteral(" AND ((+StockFlow.ItemCode) = ?)") : QStringLiteral(" AND ((StockFlow.ItemCode) = ?)");
    return db::Sql(
        QStringLiteral(
            "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, Trantype.short & ' ' & "
            "Transactions.docno AS TranRefShort, Transactions.Text1, StockFlow.ItemName, StockFlow.StockIn, "
            "StockFlow.StockOut, StockFlow.Unit, StockFlow.Rate, StockFlow.GrossAmt, StockFlow.DiscAmt, "
            "StockFlow.ItemValue, StockFlow.Tax1Amt, StockFlow.Tax2Amt, StockFlow.TotalInclTax, StockFlow.Balance, "
            "StockLocation.LocationName FROM TranType INNER JOIN (Transactions INNER JOIN "
            "(StockFlow INNER JOIN StockLocation ON StockFlow.LocationID = StockLocation.LocationID) ON "
            "Transactions.TranNo = StockFlow.TranNo) ON TranType.TranType = Transactions.TranType WHERE ")
            + year
            + QStringLiteral(" AND ((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No) AND "
                             "((Transactions.InvLedger)=No)")
            + dates + item + stockLedgerLocationText(f) + QStringLiteral(") ORDER BY Transactions.TranDate, StockFlow.FlowId"),
        params);
}

} // namespace

db::Sql StockLedgerLinesSql(const StockLedgerFilter& f)
{
    if (f.period)
        return stockLedgerLines(f, QStringLiteral(" AND ((+Transactions.TranDate) >= ?) And ((+Transactions.TranDate) <= ?)"),
                                {f.from, f.to}, false);
    return stockLedgerLines(f, QString(), {}, false);
}

db::Status StockLedgerSplitSelects(const StockLedgerFilter& f, db::Connection& connection,
                                   std::optional<StockLedgerSplit>* split)
{
    split->reset();
    // The item's first days with lines at the locations.
    db::Params params{f.itemCode};
    stockLedgerLocationParam(f, params);
    const db::Sql items(f.oneLocation ? "((StockDayTotals.ItemCode) = ?) AND ((StockDayTotals.LocationID)=?)"
                                      : "((StockDayTotals.ItemCode) = ?) AND ((StockDayTotals.LocationID)>0)",
                        params);
    const std::optional<QDate> from = f.period ? std::optional<QDate>(f.from) : std::nullopt;
    const std::optional<QDate> to = f.period ? std::optional<QDate>(f.to) : std::nullopt;
    std::vector<QDate> days;
    if (const db::Status s = ItemFirstDays(items, f.companyId, f.fyid, from, to, kStockFirstLines, kStockFirstDays,
                                           connection, &days);
        !s)
        return s;
    std::optional<QDate> upTo;
    if (const db::Status s =
            DaysWithinReach(days, from, kStockFirstDaysDocuments, f.companyId, f.fyid, connection, &upTo);
        !s || !upTo)
        return s;
    StockLedgerSplit out;
    if (f.period)
        out.firstDays = stockLedgerLines(f, QStringLiteral(" AND ((Transactions.TranDate) >= ?) And ((Transactions.TranDate) <= ?)"),
                                         {f.from, *upTo}, true);
    else
        out.firstDays = stockLedgerLines(f, QStringLiteral(" AND ((Transactions.TranDate) <= ?)"), {*upTo}, true);
    if (f.period)
        out.rest = stockLedgerLines(f, QStringLiteral(" AND ((+Transactions.TranDate) > ?) And ((+Transactions.TranDate) <= ?)"),
                                    {*upTo, f.to}, false);
    else
        out.rest = stockLedgerLines(f, QStringLiteral(" AND ((+Transactions.TranDate) > ?)"), {*upTo}, false);
    *split = std::move(out);
    return db::Status();
}

StockLedgerTotals RunStockLedger(double opening, const std::vector<StockLedgerQuantities>& lines)
{
    StockLedgerTotals t;
    t.closing = opening;
    ContinueStockLedger(t, lines);
    return t;
}

void ContinueStockLedger(StockLedgerTotals& t, const std::vector<StockLedgerQuantities>& lines)
{
    double running = t.closing;
    t.running.reserve(t.running.size() + lines.size());
    for (const StockLedgerQuantities& l : lines) {
        const double in = stockLedgerQuantity(l.StockIn);
        const double out = stockLedgerQuantity(l.StockOut);
        running = in + running - out;
        t.running.push_back(running);
        t.totalIn += in;
        t.totalOut += out;
    }
    t.closing = running;
}

namespace {

// The lines' quantities, and their running quantity written into Balance (in the copy only;
// nothing is written back), carried on from the totals.
db::Status walkStockLedger(db::Recordset& bin, StockLedgerTotals& t)
{
    const int in = bin.FieldIndex(QStringLiteral("StockIn"));
    const int out = bin.FieldIndex(QStringLiteral("StockOut"));
    const int balance = bin.FieldIndex(QStringLiteral("Balance"));
    std::vector<StockLedgerQuantities> quantities;
    quantities.reserve(static_cast<std::size_t>(bin.RecordCount()));
    for (int i = 0; i < bin.RecordCount(); ++i)
        quantities.push_back({bin.ValueAt(i, in), bin.ValueAt(i, out)});
    const std::size_t first = t.running.size();
    ContinueStockLedger(t, quantities);
    const std::vector<db::Value> running(t.running.begin() + static_cast<std::ptrdiff_t>(first), t.running.end());
    return bin.TrySetComputedColumn(balance, running);
}

} // namespace

StockLedgerRunning::StockLedgerRunning(double opening) { totals_.closing = opening; }

db::Status StockLedgerRunning::walk(db::Recordset& part)
{
    const db::Status s = walkStockLedger(part, totals_);
    totals_.running.clear();  // each part keeps its own
    return s;
}

db::Status StockLedgerOpening(const StockLedgerFilter& f, db::Connection& connection, std::optional<double>* opening)
{
    opening->reset();
    if (!f.period)
        return db::Status();
    db::Recordset ob;
    if (const db::Status s = ob.TryOpen(StockLedgerOpeningQuickSql(f), connection, db::adOpenStatic, db::adLockReadOnly); !s)
        return s;
    if (ob.RecordCount() > 0)
        *opening = stockLedgerQuantity(ob.ValueAt(0, ob.FieldIndex(QStringLiteral("OBalance"))));
    return db::Status();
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
    db::Connection connection;
    if (const db::Status s = connection.TryOpen(database); !s)
        return failed(s);
    if (const db::Status s = StockLedgerOpening(f, connection, &ledger.opening); !s)
        return failed(s);
    if (const db::Status s =
            ledger.bin.TryOpen(StockLedgerLinesSql(f), database, db::adOpenStatic, db::adLockBatchOptimistic);
        !s)
        return failed(s);
    ledger.totals.closing = ledger.opening.value_or(0);
    if (const db::Status s = walkStockLedger(ledger.bin, ledger.totals); !s)
        return failed(s);
    if (ledger.bin.RecordCount() > 0)
        (void)ledger.bin.TryMoveFirst();
    return ledger;
}

} // namespace reports
