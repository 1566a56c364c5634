#pragma once
// Weighted-average costing: for a period, every weighted-average item's cost of receipt,
// written into StockLevel3.ValuationCost2, which the stock documents take as their rates and
// the stock reports as unit costs.
//
// What counts: the receiving stock lines (StockIn not Null) of items outside the service
// category, in posted, not cancelled documents of the company and year that are counted in
// stock (InvLedger No), of the types 11 (opening balances), 21 and 22 (purchases), 42
// (production) and 45 (add inventory), dated within the period. Per item: value / quantity
// when the quantity is above 0, else 0. Items costed by hand (ValuationType No), items
// without counted lines and services keep their cost; so does an item whose counted lines
// all lack a value.
//
// The period comes as the session keeps it (CostStartDate / CostEndDate, see SessionRules.h):
// " AND ((Transactions.TranDate)>=#07-01-2023#)" and " AND ((Transactions.TranDate)<=#06-30-2024#)".
// Only that exact form is accepted; its date is taken out and bound, never pasted into SQL.
//
// The receipts are read from their per-day totals (`ItemReceiptDayTotals`, kept by triggers of
// the same lines, see db/schema.sql), grouped by item before the catalogue is joined. The run
// is that one grouped query and then one update per item, all in one transaction: a failure
// leaves every cost as it was. A run that would write what the catalogue holds from the same
// run before is not made (CostItems).

#include "platform/db/Connection.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace app {

struct SessionValues;

// One bound of the period: the comparison (">=" or "<=") and the date.
struct CostBound {
    QString op;
    QDate date;
};
// Reads a period condition in the session's form; nullopt for any other text (or a date
// that does not exist).
std::optional<CostBound> ParseCostCondition(const QString& condition);
// The condition as a fragment with its date bound.
db::Sql CostConditionSql(const CostBound& bound);

// The grouped costs of the counted receipts dated within the bounds (each ">=" or "<="), one
// row per weighted-average item outside the service category that has receipts: ItemCode,
// Quantity, ItemValues, ValuedLines (the receipts with a value) and WeightedCosts.
db::Sql WeightedCostsSql(int companyId, int fyId, const QList<CostBound>& bounds);

// The cost column a run writes: ValuationCost2 (the costs of the period) or ValuationCost1
// (the opening costs of a statement's period).
enum class WeightedCostColumn { Closing, Opening };
// Its number in the tables that keep runs per column: 1 ValuationCost1, 2 ValuationCost2.
int CostColumnNumber(WeightedCostColumn column);
// Writes the rows of a WeightedCostsSql query into the column, one transaction; items whose
// receipts all lack a value are skipped. *itemsWritten receives the rows changed.
db::Status WriteWeightedCosts(db::Connection& connection, const db::Sql& costsSql, WeightedCostColumn column,
                              int* itemsWritten = nullptr);

// Whether the file keeps the change counts (db/schema.sql, the block of CostRuns): a file not
// yet repaired lacks some of their tables or triggers.
db::Status KeepsChangeCounts(db::Connection& connection, bool* kept);

// The change counts that tell whether a cost run or a stock value of a cost column would come
// out as it did before (db/schema.sql, CostRuns): the changes of the stock lines of the company
// and year, and those of the items that bear on that column. `kept` is false on a file without
// them (not yet repaired): then nothing may be taken as unchanged. Read them before the work
// they are kept with, inside its transaction.
struct CostCounts {
    bool kept = false;
    long long lines = 0;
    long long items = 0;
};
db::Status ReadCostCounts(db::Connection& connection, int companyId, int fyId, WeightedCostColumn column,
                          CostCounts* counts);

// The costing of a column for a company, year and bounds, made only when it could write
// something new (one transaction). It is not made again while the column's last run
// (db/schema.sql, CostRuns) was for the same company, year and days and, since it, no stock
// line or stock document of that company and year and no item's code, category, method or
// cost has changed (their change counts, read before the run): the catalogue then holds
// what it would write. A file without the counts (not yet repaired) costs every time.
// *itemsWritten receives the rows changed (0 when nothing was costed), *costed whether the
// costing was made.
db::Status CostItems(db::Connection& connection, int companyId, int fyId, const QList<CostBound>& bounds,
                     WeightedCostColumn column, int* itemsWritten = nullptr, bool* costed = nullptr);

// Runs the costing of ValuationCost2 (CostItems). *itemsWritten receives the number of items
// whose cost was written, *costed whether it was costed. Refuses (and writes nothing) when
// either condition is not in the session's form.
db::Status RunWeightedAverageCosting(db::Connection& connection, int companyId, int fyId,
                                     const QString& costStartDate, const QString& costEndDate,
                                     int* itemsWritten = nullptr, bool* costed = nullptr);

// The same for the session: Parent.Krovconn, CompanyID, FYID, CostStartDate, CostEndDate;
// after a run the shared item list (Parent.InvListRst) is read again, with the new costs.
// The main window's CostTimer_Timer calls it while its timer is enabled. No message is shown.
void WeightedAverageCosting(SessionValues& session);

} // namespace app
