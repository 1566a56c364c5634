#pragma once
// The stock ledger of one item (`InventoryLedgers`), as plain functions: the opening quantity
// brought forward before a period, the item's counted lines of the year or the period in date
// and storage order, and the running quantity after each line.
//
// A line counts when its document is of the session's company and year, posted, not cancelled
// and counts stock (`InvLedger` No), at the chosen location or at any location with an id
// above 0; a Null quantity counts 0. Listed lines also need their document type's `TranType`
// row and their `StockLocation` row; the opening quantity does not.
//
//   StockLedgerFilter f{.itemCode = "A1", .companyId = 1, .fyid = 1};
//   const std::optional<StockLedger> ledger = LoadStockLedger(f);   // nullopt: the query failed

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace reports {

struct StockLedgerFilter {
    QString itemCode;
    int companyId = 0;
    int fyid = 0;
    bool period = false;  // DateOpt: from..to with an opening line; else the whole year
    QDate from;
    QDate to;
    bool oneLocation = false;  // LocationOpt
    std::int64_t locationId = 0;
};

// The item's quantity in less out before `from` (one row: ItemCode, SumIn, SumOut, OBalance),
// or no row when it has no counted line before the period.
db::Sql StockLedgerOpeningSql(const StockLedgerFilter& filter);
// The same row from the per-day item totals by location (`StockDayTotals`), which the
// triggers keep of the counted lines; LoadStockLedger reads this one.
db::Sql StockLedgerOpeningQuickSql(const StockLedgerFilter& filter);
// The ledger's lines (the columns of `InventoryLedgers.bin`), by date and FlowId.
db::Sql StockLedgerLinesSql(const StockLedgerFilter& filter);

// One line's quantities as stored (Null when the column is Null).
struct StockLedgerQuantities {
    db::Value StockIn;
    db::Value StockOut;
};
struct StockLedgerTotals {
    std::vector<double> running;  // the quantity after each line
    double totalIn = 0;           // the lines only, not the opening
    double totalOut = 0;
    double closing = 0;           // opening + in - out
};
StockLedgerTotals RunStockLedger(double opening, const std::vector<StockLedgerQuantities>& lines);
// Goes on from totals.closing over more lines, appending the quantity after each to running.
void ContinueStockLedger(StockLedgerTotals& totals, const std::vector<StockLedgerQuantities>& lines);

// The running quantity of a ledger read in parts (shown as it is read): each part's Balance
// written with the quantity after each of its lines, carried on from the part before; totals()
// is then RunStockLedger's for every line so far (without the running list).
class StockLedgerRunning {
public:
    explicit StockLedgerRunning(double opening = 0);
    db::Status walk(db::Recordset& part);
    const StockLedgerTotals& totals() const { return totals_; }

private:
    StockLedgerTotals totals_;
};

// The quantity brought forward before the period (StockLedgerOpeningQuickSql): unset without a
// period or without counted lines before it.
db::Status StockLedgerOpening(const StockLedgerFilter& filter, db::Connection& connection, std::optional<double>* opening);

// A busy item's ledger read in two parts so that its first rows come at once (as the account
// ledger's LedgerSplit): the lines of its first days through the year's documents by date, then
// the lines after them through the item's own lines; together, in this order, the lines of
// StockLedgerLinesSql. Unset when that one select is as quick.
struct StockLedgerSplit {
    db::Sql firstDays;
    db::Sql rest;
};
db::Status StockLedgerSplitSelects(const StockLedgerFilter& filter, db::Connection& connection,
                                   std::optional<StockLedgerSplit>* split);

struct StockLedger {
    std::optional<double> opening;  // set only for a period with counted lines before it
    db::Recordset bin;              // the lines, `Balance` overwritten with the running quantity
    StockLedgerTotals totals;
};
// Both queries and the running quantity; the recordset is complete or not returned at all.
std::optional<StockLedger> LoadStockLedger(const StockLedgerFilter& filter,
                                           const std::shared_ptr<db::Database>& database = db::Database::Current(),
                                           db::Status* status = nullptr);

} // namespace reports
