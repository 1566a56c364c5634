#pragma once
// The closing-stock document `ClosingStockDocument`: the year's document of type 51 whose two
// lines debit the closing inventory (13001001) and credit 50001006 with the value of the stock
// in hand. The trial balance, the balance sheet and the income statement rewrite it for their
// report day before they read balances.
//
// The stock value on a day is the sum, over every item outside the 'Service' category, of the
// quantity in hand on that day (in less out over the stock lines of posted, not cancelled
// documents of the company and year that are counted in stock, InvLedger No) times the item's
// stored cost (ValuationCost2, or ValuationCost1 for the opening value of a period), read from
// the per-day stock totals (`StockDayTotals`) that the triggers keep of those lines. An item
// whose cost is empty counts 0. A negative quantity lowers the value. A value worked out once
// is kept with the change counts of the stock lines and items it was worked out on
// (app::ReadCostCounts, db/schema.sql's StockValues) and read from there while they stand.
//
// The document is found by its year and company: another company's document is never touched;
// a company without one gets it made, dated on the day and worth the value. Only the header's
// date and the two amounts change, in one transaction.

#include "documents/DocumentTypes.h"
#include "documents/YearDocuments.h"
#include "platform/db/Connection.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>

namespace reports {

using documents::kClosingStockType;
using documents::kClosingInventoryAccount;
using documents::kClosingStockContraAccount;

enum class StockCost {
    Closing,  // ValuationCost2, lines dated on or before the day
    Opening,  // ValuationCost1, lines dated before the day
};

// The valuation rows: one per item with stock lines up to the day (ItemCode, the cost, CatID,
// SumOfBal, the quantity in hand, and BalValue), services left out, in item order.
db::Sql StockValuationSql(StockCost cost, const QDate& day, int companyId, int fyId);

// The value of the stock in hand (the sum of BalValue, empty values as 0), in one transaction:
// the value kept for the same cost, day, company and year on the same change counts, or else
// the valuation's, then kept.
db::Status StockValue(db::Connection& connection, StockCost cost, const QDate& day, int companyId, int fyId,
                      double* value);

// What a rewrite found and wrote.
struct ClosingStockRewrite {
    bool found = false;       // the company had a closing-stock document for the year
    bool created = false;     // it had none, and the rewrite made it
    long long tranNo = 0;
    double value = 0;         // the amount written into both lines
};

// Dates the company's closing-stock document on `day` and writes `value` into the debit of its
// 13001001 line and the credit of its 50001006 line (one transaction). No document: the
// document is made so (*out says so).
db::Status RewriteClosingStock(db::Connection& connection, const QDate& day, double value, int companyId, int fyId,
                               ClosingStockRewrite* out = nullptr);

// UpdateClosingStock: values the stock on `day` (ValuationCost2) and rewrites the document with
// it, in one transaction.
db::Status UpdateClosingStock(db::Connection& connection, const QDate& day, int companyId, int fyId,
                              ClosingStockRewrite* out = nullptr);

} // namespace reports
