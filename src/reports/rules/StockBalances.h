#pragma once
// The stock balances (`InventoryBalances`), as plain functions: one line per item of the
// session's company and year with its balance before the from-date (`OpBal`), the quantities
// received and issued from the from-date to the to-date (`QtyIn`, `QtyOut`), the balance at
// the to-date (`ClBal`), its unit, its unit cost (`ValuationCost2`) and the closing value
// (`ItemValues`); lines with a closing balance of 0 are left out, items by code.
//
// Counted lines are those of posted, not cancelled documents that count stock (`InvLedger`
// No); a Null quantity counts 0. A run keeps its order: the weighted-average costing of the
// period first (so the unit costs are those of the period's receipts), then the balances.
//
// The query makes one grouped pass over the year's movements: each adds to the opening side
// when dated before the from-date and to the closing side when dated up to the to-date, and
// the period's quantities are the closing side less the opening side. The window and the run
// read the per-day item totals by location (StockBalancesQuickSql), which give the rows of the
// pass over the lines (StockBalancesSql) without reading every line: the four sums are made
// per item code in a derived table of the totals up to the to-date, and the catalogue is
// joined to the grouped rows.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace reports {

struct StockBalanceFilter {
    enum class Items {
        All,          // every item outside the category 'Service'
        Category,     // `category`
        SubCategory,  // `subCategory`
        Range,        // codeFrom..codeTo, compared as text, both ends included (services too)
        Grouped,      // the lines of the grouped print: every item with a brand (BrandID above
                      //   0, or brandId), with its CatID and SubCatID
    };
    Items items = Items::All;
    QString category;
    QString subCategory;
    QString codeFrom;
    QString codeTo;
    std::optional<std::int64_t> brandId;     // SelectSub
    std::optional<std::int64_t> locationId;  // LocationOpt: only that location's movements
    QDate from;
    QDate to;
    int companyId = 0;
    int fyid = 0;
};

db::Sql StockBalancesSql(const StockBalanceFilter& filter);
// The same lines from the per-day item totals by location (`StockDayTotals`), which the
// triggers keep of the counted lines: the rows of StockBalancesSql, without the scan of the
// year's lines and their documents.
db::Sql StockBalancesQuickSql(const StockBalanceFilter& filter);
// The grouped print: categories (all but 'Service', or `category`), their sub categories (all,
// or `subCategory` when set) and their lines (Items::Grouped), related by CatID and SubCatID
// through the chapters `level2` and `level3`.
db::Sql StockBalancesShapeSql(const StockBalanceFilter& filter);

// The costing of the period, then the balances into *lines (a static copy).
db::Status RunStockBalances(db::Connection& connection, const StockBalanceFilter& filter, db::Recordset* lines);

// The total value of the lines (`ItemValues`), read without moving the current line.
double StockBalancesValue(const db::Recordset& lines);

} // namespace reports
