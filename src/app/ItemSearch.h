#pragma once
// The item search of the welcome window: the items of the catalogue whose code, name, category,
// sub category or brand holds the typed text, with their selling price, rack, unit and stock
// balance in the company and year.
//
//   db::Recordset rows;
//   rows.Open(ItemSearchSql(SearchBox.text(), fyid, companyId), db);
//
// Only items whose category, sub category (matched on its category too) and brand exist are
// listed, active or not, services too, one row per item in code order. The balance
// (`SumOfBal`) is the quantity in less the quantity out over the item's lines of posted, not
// cancelled documents of the year and company that count in stock; Null without such lines.

#include "platform/db/Sql.h"

#include <QString>

namespace app {

// The text is matched as typed, inside "%...%": a '%' or '_' typed acts as the pattern's
// wildcard, a quote is only a quote, letter case aside.
db::Sql ItemSearchSql(const QString& text, int fyid, int companyId);

} // namespace app
