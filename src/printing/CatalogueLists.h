#pragma once
// The printed catalogue: the chart of items `StockList1` and the price list `StockList2`
// (categories, their sub categories and their items, inactive items too, services never), the
// brand's price list `StockList3` and the services rate list `StockList4` (active items only),
// and the bar-code labels of an item, one small label `BarCodesPrint` or an A4 sheet of 24
// `BarCodesPrint2`. Their designs are layouts/<name>.json.
//
// The catalogue editors' print buttons open them by name, with the codes of their panel as
// keys; a code is compared with `like` and keeps its wildcards:
//
//   app::ShowLayout("StockList1");                               // every category but 'Service'
//   app::ShowLayout("StockList2", {.keys = {catCode}});              // one category
//   app::ShowLayout("StockList1", {.keys = {catCode, subCatCode}});  // one sub category
//   app::ShowLayout("StockList3", {.keys = {brandId}});              // one brand (Null: none; no key: all)
//   app::ShowLayout("StockList4");                                 // every service sub category
//   app::ShowLayout("StockList4", {.keys = {subCatCode}});           // one of them
//   app::ShowLayout("BarCodesPrint", {.keys = {itemCode}});          // the labels of the item
//
// Each opens its rows (SHAPE commands on Parent->KrovconnShape, the labels' query on
// Parent->Krovconn), sets the company name, the user and the currency symbol, previews or
// prints, and releases the rows. A code that names nothing prints an empty layout.

#include "app/WindowRegistry.h"

#include "platform/db/Sql.h"
#include "platform/report/Layout.h"

namespace printing {

// The rows of a catalogue layout for its keys.
db::Sql CatalogueListQuery(const QString& layout, const app::LayoutArgs& args);
// The layout as it opens, over its rows. Throws report::Error when its design is missing.
report::Layout OpenCatalogueList(const QString& layout, db::Recordset& rows);

// Registers the six layouts with app::ShowLayout.
void RegisterCatalogueLists();

} // namespace printing
