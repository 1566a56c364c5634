#pragma once
// The figures of the welcome window's dashboard for one day of the current company and
// financial year, and the way each figure is shown. Only posted, not cancelled documents of
// the company and year count.
//   - sales: the day's sales tax and non-tax invoices less its sale returns (TrAmount);
//   - cash and banks (main types 100 and 110), receivables (120), payables (210): the
//     debit-minus-credit balance before the day, the day's debits and credits, and the
//     balance at the end of the day, over the ledger lines of every account of those types;
//   - the number of active items other than services whose stock balance in the year is at
//     or below their re-order level (the day plays no part; an item without stock lines in
//     the year is not counted).

#include "platform/db/Connection.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

namespace app {

struct BlockFigures {
    db::Value obalance;  // the balance before the day (debit minus credit)
    db::Value debits;    // the day's debits
    db::Value credits;   // the day's credits
    db::Value cbalance;  // the balance at the end of the day
};

// The three balance blocks of the dashboard. A block whose accounts have no lines reads Null;
// one whose lines sum to 0 reads 0 or Null (both show "NIL").
struct DailyBalances {
    BlockFigures cashAndBanks;  // main types 100 and 110
    BlockFigures receivables;   // 120
    BlockFigures payables;      // 210
};

db::Status QueryDailySales(db::Connection& connection, int companyId, int fyId, const QDate& day,
                           db::Value* totSales);
// One pass over the year's day totals (`AccDayTotals`) up to the day, for all three blocks.
db::Status QueryDailyBalances(db::Connection& connection, int companyId, int fyId, const QDate& day,
                              DailyBalances* balances);
db::Status QueryItemsBelowReorder(db::Connection& connection, int companyId, int fyId, int* count);

// A figure as its label shows it: "NIL" when the value is Null or 0; otherwise the currency
// symbol, one blank and the value (negated when asked) in whole units, negatives in
// parentheses ("Rs. 1,235", "Rs. (500)"). The zero test is made before the negation.
QString FigureCaption(const db::Value& value, bool negate, const QString& currencySymbol);

} // namespace app
