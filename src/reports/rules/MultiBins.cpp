#include "reports/rules/MultiBins.h"

#include "reports/rules/ReportQueries.h"
#include "reports/rules/StoredBalances.h"

#include "platform/db/RowReader.h"

#include <QHash>

namespace reports {

namespace {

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

// " And" the column among the chosen items (outside the category 'Service'); nothing when all
// items print.
db::Sql chosenItems(const char* column, const BinChoice& choice)
{
    if (choice.items == BinChoice::Items::All)
        return db::Sql();
    db::Sql sql(QStringLiteral(" And ((%1) In (SELECT StockLevel3.ItemCode FROM StockLevel3 WHERE StockLevel3.CatID not "
                               "like 'Service'")
                    .arg(QLatin1String(column)));
    sql += binItems(choice);
    sql += "))";
    return sql;
}

// The counted lines of the chosen items in the printed range, as the condition of a Where
// (Transactions joined to StockFlow). When only some items print, their lines are sought
// through the items' index, the documents' date index left aside; all items read the year's
// documents by date.
db::Sql countedBinLines(const BinChoice& choice, const std::optional<TrialPeriod>& printed, int companyId, int fyId)
{
    const bool byItem = choice.items != BinChoice::Items::All;
    db::Sql sql("(");
    if (printed)
        sql += db::Sql(byItem ? "(((+Transactions.TranDate) >= ?) And (+Transactions.TranDate) <= ?) And "
                              : "(((Transactions.TranDate) >= ?) And (Transactions.TranDate) <= ?) And ",
                       {printed->first, printed->last});
    sql += db::Sql(byItem ? "((+Transactions.FYID) = ?) And ((+Transactions.CompanyID) = ?) And "
                          : "((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?) And ",
                   {fyId, companyId});
    sql += "((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And ((Transactions.InvLedger) = No))";
    sql += chosenItems("StockFlow.ItemCode", choice);
    return sql;
}

} // namespace

db::Sql MultiBinsSql(const BinChoice& choice, const QDate& openingBefore, const std::optional<TrialPeriod>& printed,
                     int companyId, int fyId)
{
    // The opening from the per-day totals of the counted lines (every location); ClBalance
    // holds it too until CloseMultiBins puts in the stored quantity of each item's last line.
    db::Sql sql("Shape {SELECT StockLevel3.ItemCode, StockLevel3.ItemName, (StockLevel3.ItemCode & '   ' & "
                "StockLevel3.ItemName) AS InvName, IIf(IsNull(ABal.OpBalance), 0, ABal.OpBalance) AS OpBalance, "
                "IIf(IsNull(ABal.OpBalance), 0, ABal.OpBalance) AS ClBalance FROM StockLevel3 LEFT JOIN (SELECT "
                "StockDayTotals.ItemCode, Sum(StockDayTotals.StockIn) - Sum(StockDayTotals.StockOut) AS OpBalance FROM "
                "StockDayTotals WHERE StockDayTotals.TranDate < ? AND StockDayTotals.FYID = ? AND "
                "StockDayTotals.CompanyID = ?",
                {openingBefore, fyId, companyId});
    sql += chosenItems("StockDayTotals.ItemCode", choice);
    sql += " GROUP BY StockDayTotals.ItemCode) AS ABal ON ABal.ItemCode = StockLevel3.ItemCode WHERE "
           "StockLevel3.CatID not like 'Service'";
    sql += binItems(choice);
    sql += " ORDER BY StockLevel3.ItemCode} as ParentCmd append ({";
    sql += MultiBinLinesSql(choice, printed, companyId, fyId);
    sql += "} as ChildCmd relate ItemCode to ItemCode) as ChildCmd";
    return sql;
}

db::Sql MultiBinLinesSql(const BinChoice& choice, const std::optional<TrialPeriod>& printed, int companyId, int fyId)
{
    // A line carries what the card shows, its item for its chapter, and its place in the walking
    // order for the closing (the date and FlowId); the amounts, the location's name and the
    // document's key and type print nowhere on the card and are left unread. The location is
    // sought among the locations, not joined: joined, the few locations (a new file counts one)
    // lead, and the items' lines are read once for each of them.
    db::Sql sql("SELECT Transactions.TranDate, [Trantype].[short] & ' ' & [Transactions].[docno] AS TranRefShort, "
                "Transactions.Text1, StockFlow.ItemCode, StockFlow.StockIn, StockFlow.StockOut, StockFlow.Unit, "
                "StockFlow.Balance, StockFlow.FlowId FROM TranType INNER JOIN (Transactions INNER JOIN StockFlow ON "
                "Transactions.TranNo = StockFlow.TranNo) ON TranType.TranType = Transactions.TranType Where "
                "((StockFlow.LocationID) In (SELECT StockLocation.LocationID FROM StockLocation)) And ");
    sql += countedBinLines(choice, printed, companyId, fyId);
    sql += " ORDER BY Transactions.TranDate, StockFlow.FlowId";
    return sql;
}

db::Sql MultiBinChosenLines(const BinChoice& choice) { return chosenItems("StockFlow.ItemCode", choice); }

db::Sql UnprintedBinLinesSql(const BinChoice& choice, const std::optional<TrialPeriod>& printed, int companyId,
                             int fyId)
{
    db::Sql sql("SELECT StockFlow.ItemCode, Transactions.TranDate, StockFlow.FlowId, StockFlow.Balance FROM ((Transactions "
                "INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo) LEFT JOIN TranType ON "
                "TranType.TranType = Transactions.TranType) LEFT JOIN StockLocation ON StockFlow.LocationID = "
                "StockLocation.LocationID Where ((TranType.TranType Is Null) Or (StockLocation.LocationID Is Null)) And ");
    sql += countedBinLines(choice, printed, companyId, fyId);
    sql += " ORDER BY Transactions.TranDate, StockFlow.FlowId";
    return sql;
}

namespace {

// A counted line's place in the walking order.
struct BinLine {
    QDate date;
    qint64 flowId = -1;
    db::Value balance;
    bool after(const BinLine& other) const
    {
        return other.flowId < 0 || date > other.date || (date == other.date && flowId > other.flowId);
    }
};

} // namespace

void CloseMultiBins(db::Recordset& bins, const db::Recordset& unprinted)
{
    QHash<QString, BinLine> lastUnprinted;
    const int uItem = unprinted.FieldIndex(QStringLiteral("ItemCode"));
    const int uDate = unprinted.FieldIndex(QStringLiteral("TranDate"));
    const int uFlow = unprinted.FieldIndex(QStringLiteral("FlowId"));
    const int uBalance = unprinted.FieldIndex(QStringLiteral("Balance"));
    for (int i = 0; i < unprinted.RecordCount(); ++i)
        lastUnprinted.insert(unprinted.ValueAt(i, uItem).toString().toCaseFolded(),
                             {unprinted.ValueAt(i, uDate).toDate(), unprinted.ValueAt(i, uFlow).toLongLong(),
                              unprinted.ValueAt(i, uBalance)});
    const int item = bins.FieldIndex(QStringLiteral("ItemCode"));
    const int clBalance = bins.FieldIndex(QStringLiteral("ClBalance"));
    for (int i = 0; i < bins.RecordCount(); ++i) {
        BinLine last;
        db::Recordset lines;
        if (bins.TryMoveTo(i) && bins.TryChapter(QStringLiteral("ChildCmd"), &lines) && lines.RecordCount() > 0) {
            const int r = lines.RecordCount() - 1;
            last = {lines.ValueAt(r, lines.FieldIndex(QStringLiteral("TranDate"))).toDate(),
                    lines.ValueAt(r, lines.FieldIndex(QStringLiteral("FlowId"))).toLongLong(),
                    lines.ValueAt(r, lines.FieldIndex(QStringLiteral("Balance")))};
        }
        const auto other = lastUnprinted.constFind(bins.ValueAt(i, item).toString().toCaseFolded());
        if (other != lastUnprinted.constEnd() && other->after(last))
            last = *other;
        if (last.flowId >= 0 && !last.balance.isNull())
            (void)bins.TrySetValueAt(i, clBalance, last.balance);
    }
    if (bins.RecordCount() > 0)
        (void)bins.TryMoveFirst();
}

namespace {

// Whether every counted line of the printed items in the range is in its item's chapter: the
// lines each item's per-day totals count in the range against its chapter's lines. The totals
// leave out the lines of documents without a date, so a year with such a document says no.
db::Status everyCountedLinePrints(db::Connection& connection, db::Recordset& bins, const BinChoice& choice,
                                  const std::optional<TrialPeriod>& printed, int companyId, int fyId, bool* every)
{
    *every = false;
    db::Status s;
    if (!printed) {
        bool undated = false;
        if (s = HasUndatedDocuments(companyId, fyId, connection, &undated); !s || undated)
            return s;
    }
    db::Sql sql("SELECT StockDayTotals.ItemCode, Sum(StockDayTotals.Lines) AS Counted FROM StockDayTotals WHERE "
                "StockDayTotals.FYID = ? AND StockDayTotals.CompanyID = ?",
                {fyId, companyId});
    if (printed)
        sql += db::Sql(" AND StockDayTotals.TranDate >= ? AND StockDayTotals.TranDate <= ?",
                       {printed->first, printed->last});
    sql += chosenItems("StockDayTotals.ItemCode", choice);
    sql += " GROUP BY StockDayTotals.ItemCode";
    db::Recordset rows;
    s = rows.TryOpen(sql, connection, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    QHash<QString, long long> counted;
    for (int i = 0; i < rows.RecordCount(); ++i)
        counted.insert(rows.ValueAt(i, 0).toString().toCaseFolded(), rows.ValueAt(i, 1).toLongLong());
    const int item = bins.FieldIndex(QStringLiteral("ItemCode"));
    for (int i = 0; i < bins.RecordCount(); ++i) {
        db::Recordset lines;
        if (!bins.TryMoveTo(i) || !bins.TryChapter(QStringLiteral("ChildCmd"), &lines))
            return db::Status();
        if (counted.value(bins.ValueAt(i, item).toString().toCaseFolded()) != lines.RecordCount())
            return db::Status();
    }
    *every = true;
    return db::Status();
}

} // namespace

db::Status OpenMultiBins(db::Connection& connection, const BinChoice& choice, const QDate& openingBefore,
                         const std::optional<TrialPeriod>& printed, int companyId, int fyId, db::Recordset* out,
                         StaleBalances* stale)
{
    db::Status s = out->TryOpen(MultiBinsSql(choice, openingBefore, printed, companyId, fyId), connection,
                                db::adOpenStatic, db::adLockReadOnly);
    // The lines that do not print are read only when some counted line is missing from the
    // chapters.
    bool every = false;
    if (s)
        s = everyCountedLinePrints(connection, *out, choice, printed, companyId, fyId, &every);
    db::Recordset unprinted;
    if (s && !every)
        s = unprinted.TryOpen(UnprintedBinLinesSql(choice, printed, companyId, fyId), connection, db::adOpenStatic,
                              db::adLockReadOnly);
    // Stale quantities: the chapters that hold every counted line of their item in the range walk
    // on from the item's opening (a period that starts on the day the opening is summed before,
    // in a year without undated documents, whose lines are walked first and summed in no opening),
    // else the walk of the chosen items' lines stands in the lines that print and in those that
    // only close their item.
    bool fromChapters = false;
    if (s && stale && every)
        s = OpeningStartsTheWalk(connection, openingBefore,
                                 printed ? std::optional<QDate>(printed->first) : std::nullopt, companyId, fyId,
                                 &fromChapters);
    if (s && stale && fromChapters) {
        const int opening = out->FieldIndex(QStringLiteral("OpBalance"));
        s = WalkChaptersFrom(
            *out, QStringLiteral("ChildCmd"), [&](int i) { return printed ? out->ValueAt(i, opening).toDouble() : 0.0; },
            QStringLiteral("StockIn"), QStringLiteral("StockOut"), stale->instance());
    } else if (s && stale) {
        const WalkedBalances* walked = nullptr;
        s = stale->walked(&walked);
        if (s)
            s = walked->putIntoChapters(*out, QStringLiteral("ChildCmd"), stale->instance());
        if (s && unprinted.IsOpen() && unprinted.RecordCount() > 0)
            s = walked->putInto(unprinted, stale->instance());
    }
    if (s)
        CloseMultiBins(*out, unprinted);
    return s;
}

} // namespace reports
