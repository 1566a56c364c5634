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

#include "platform/db/Connection.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace reports {

// One of a split list's selects: the items up to the code `through`, or those after `after`.
struct ItemCodeRange {
    std::optional<QString> through;
    std::optional<QString> after;
};

// The list on screen; `showAll` false leaves out the items whose level is 0 or less.
db::Sql BelowReorderSql(int companyId, int fyId, bool showAll, const ItemCodeRange& range = {});
// The list in the selects it is read in, so that its first items come at once instead of after
// every item's balance: the catalogue's first `items` items (FirstItemsThrough, however many
// lines they hold up to kBelowReorderFirstLines), then the rest, each select summing the day
// totals of its own codes alone. Together they are the rows of the one select in its order; one
// select when no item comes after the first ones.
db::Status BelowReorderSelects(int companyId, int fyId, bool showAll, int items, db::Connection& connection,
                               std::vector<db::Sql>* selects);
// A screen of the catalogue and more, which a busy year's day totals give at once.
inline constexpr int kBelowReorderFirstItems = 40;
inline constexpr int kBelowReorderFirstLines = 400000;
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
