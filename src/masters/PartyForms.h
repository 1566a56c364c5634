#pragma once
// Small pieces the party editors and registers share: reading a code box as a bound value,
// the existence checks of the deletes and the report of a write the database refused. (A list
// follows its data control and moves it by key through platform/forms: DataList::followRowOf,
// forms::MoveToChosen.)

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace masters::detail {

// A code typed or shown in a box, as the value bound into a query: the whole number it holds,
// or Null (which matches no row) when it is empty or not plain digits.
db::Value CodeValue(const QString& text);

// True when the recordset is open and on a row.
bool HasCurrentRow(const db::Recordset& rs);

// The highest value of a whole-number field over the rows of a recordset; nullopt when no
// row holds a number there.
std::optional<std::int64_t> HighestCode(const db::Recordset& rs, const QString& field);

// Whether the query (a fixed text with its values) yields at least one row on the shared
// connection; nullopt when the query failed (the caller then deletes nothing).
std::optional<bool> AnyRow(const db::Sql& query);

// Tells the user that the database refused a write or a delete; the window keeps its entries.
void ReportWriteFailure(const db::Status& status, const QString& title);

} // namespace masters::detail
