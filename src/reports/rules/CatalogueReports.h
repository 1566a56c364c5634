#pragma once
// The queries of the two catalogue report windows, kept apart from them:
//
//   - the items at or below their re-order level (InvBelowReorder): the active inventory items
//     whose balance in the company and year (posted, not cancelled lines of documents that
//     move stock, every location) is at most their re-order level, in code order; the Non-Zero
//     mode keeps only levels above 0. An item without a counted line has no balance and is never
//     listed. The balances are read from the per-day stock totals (`StockDayTotals`), not from
//     the lines. The print command hangs the same rows under every category but 'Service'
//     (chapter level3);
//   - the product serial search (ProductSerial): the stock lines of the company and year whose
//     serial numbers contain the typed text (a `like` pattern framed by "%", its own wildcards
//     kept), of every document type, posted or not, cancelled or not, by date and TranNo.
//
// Every value is a bound parameter.

#include "platform/db/Sql.h"

#include <QDate>
#include <QString>

namespace reports {

// The list on screen; `showAll` false leaves out the items whose level is 0 or less.
db::Sql BelowReorderSql(int companyId, int fyId, bool showAll);
// The print command: the categories (Level1) with the listed items of each (level3).
db::Sql BelowReorderPrintSql(int companyId, int fyId, bool showAll);
// The print command's child rows alone: the list with each item's category.
db::Sql BelowReorderByCategorySql(int companyId, int fyId, bool showAll);

// The search for a serial text (an empty text is never searched: the window stops first).
db::Sql SerialSearchSql(int companyId, int fyId, const QString& serial);
// "3 Records Found."
QString RecordsFoundText(int count);
// "No of days Passed 5": the days from the document's date to today.
QString DaysPassedText(const QDate& documentDate, const QDate& today);

} // namespace reports
