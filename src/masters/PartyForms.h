#pragma once
// Small pieces the master-data windows share: reading a code box as a bound value, the
// existence checks of the deletes, the report of a write the database refused and the search
// box of the finders. (A list
// follows its data control and moves it by key through platform/forms: DataList::followRowOf,
// forms::MoveToChosen.)

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/FormLayout.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace masters::detail {

// A code typed or shown in a box, as the value bound into a query: the whole number it holds,
// or Null (which matches no row) when it is empty or not plain digits.
db::Value CodeValue(const QString& text);

// Reads the rows of a data control again and moves them to the row whose key field holds the
// code (as CodeValue reads it): a chart editor's Cancel of a stored row.
void ReloadAtCode(forms::DataControl& rows, const QString& key, const QString& code);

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

// The last step of a delete, once its checks have passed: the question asked (Yes/No, titled
// "Delete Confirmation"), then the current row deleted and the rows read again. False when the
// user says No, and when the database refuses (said as ReportWriteFailure does, titled "Cannot
// Delete"; the rows are then not read again).
bool ConfirmAndDelete(forms::DataControl& rows, const QString& question);

// The search box of a finder, on a key released in it: with a text, the loaded rows narrowed
// (no new query, the order kept) by the criterion, whose every '?' takes "%", the text and
// "%"; with none, the rows read again (dropping any sort) and the box cleared. Nothing while
// no row is shown (a search that matched nothing stays until the rows are read again).
void SearchLoadedRows(forms::DataControl& rows, forms::TextBox& box, const QString& criterion);
// A finder's Refresh: the rows read again (no filter, no sort) and the search box cleared.
void ReloadSearchedRows(forms::DataControl& rows, forms::TextBox& box);
// A finder's window: the title, then the search caption, box and Refresh in a row, then the
// grid of rows under them, all named; the box takes the width left.
void LayOutFinder(QWidget& window, const forms::Named& title, const forms::Named& searchCaption,
                  const forms::Named& searchBox, const forms::Named& refresh, const forms::Named& grid);

// The keys of an editor whose lowest panel takes Ctrl+N (add) and Ctrl+S (save), with Ctrl
// alone, and Esc (cancel, with any shift state), only while that panel is enabled: the window's
// Form_KeyDown. Ctrl+N does nothing while the panel's Add button is disabled (a row is being
// added, and must not be stored unchecked); Save and Cancel act also while theirs are. A key
// taken is consumed.
struct LowestPanelKeys {
    const QWidget& panel;
    const QWidget& addButton;
    std::function<void()> add;
    std::function<void()> save;
    std::function<void()> cancel;
};
void LowestPanelKeyDown(int& keyCode, int shift, const LowestPanelKeys& keys);

} // namespace masters::detail
