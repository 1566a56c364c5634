#pragma once
// The rules of the opening stock window (`OpeningBalancesInv`), as plain functions: its line
// grid's parameters, the line arithmetic and the window total, the queries of the window, the
// rows a save writes for one location, and the delete of a location's opening stock.
//
// The opening stock of a location is the set of `StockFlow` lines (stock in) of the year's
// opening document (type 11) with that `LocationID`; the document's header is the financial
// year's and is never written here. A save writes one location's lines in one transaction:
//
//   const documents::ChildRows rows = OpeningStockRows(lines().lines(), locationId);
//   const documents::SaveResult r = SaveOpeningStockLines(tranNo, rows, session);
//   if (!r.saved()) ...tell r.refusal, the entries stay on screen...

#include "documents/LineArithmetic.h"
#include "documents/StockGridConfig.h"
#include "documents/StockLines.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace stock {

// Every opening stock grid holds its lines and then blank rows up to the items of the
// catalogue plus this many.
inline constexpr int kOpeningStockBlankRows = 500;

// The messages of the window.
inline constexpr const char* kWrongLocationText = "Select a correct location of inventory.";
inline constexpr const char* kDeleteQuestion = "Are you sure, you want to delete opening balances?";
inline constexpr const char* kDeleteConfirmationTitle = "Delete Confirmation";
inline constexpr const char* kNoOpeningDocumentText =
    "This company has no opening balance document in the current financial year, so its opening stock can be "
    "neither shown nor saved.";
inline constexpr const char* kNoDefaultLocationText =
    "The default inventory location of this company is not in the list of inventory locations. Select a correct "
    "location of inventory.";
inline constexpr const char* kDeleteFailedTitle = "Cannot Delete";
inline constexpr const char* kOpeningDeleteFailedText =
    "The opening balances could not be deleted, and nothing of them has been removed.";

// The grid: the 18 line columns with Item Code, Description (with the Product Serials
// button), Quantity (`StockIn`), Unit, Rate and Amount shown, no taxes.
documents::StockGridConfig OpeningStockGridSettings();

namespace opening {

// The line arithmetic: Amount = quantity x rate to two decimals, the discount from Disc % when
// that is a number (else as it stands), the value the amount less the discount (unrounded),
// both taxes "0", the value including tax the value to two decimals. Cells that hold no number
// count 0.
documents::LineResult ComputeLine(const documents::LineCells& cells);

// The window total: the sum of the lines' amounts (`GrossAmt`, before discount) of every row,
// as the totals box shows it ("0.00; (0.00)").
QString TotalValue(const std::vector<documents::StockLine>& lines);

} // namespace opening

// ---- Queries ------------------------------------------------------------------------------------

// The year's opening document(s) of the company, the lowest serial first (`Tran`).
db::Sql OpeningDocumentSql(int companyId, int fyid);
// The count of every item of the catalogue (field `NoofItem`).
db::Sql ItemCountSql();
// The stock locations by name (`LocRst`).
db::Sql OpeningLocationsSql();
// The stored opening stock of a location in serial order (`SubTran`); a Null location shows none.
db::Sql OpeningStockLinesSql(std::int32_t tranNo, const db::Value& locationId);

// ---- Import Items -------------------------------------------------------------------------------

inline constexpr const char* kImportItemsQuestion =
    "This will import all items created in your chart of inventory in your list of opening balances so that you "
    "don'd have to enter them manually. Are you sure, you want to import all items from your chart of inventory? "
    "This will import all items irrespective of whether their opening balance has already been entered or not. In "
    "any case you can cancel the import if you do not require.";
inline constexpr const char* kImportItemsTitle = "Import Confirmation";

// The stock items of the catalogue (every category but 'Service'; inactive ones too), by code.
db::Sql ImportItemsSql();

// Import Items on the lines of the grid (the batch recordset `lines`, blank rows included):
// one line per row of `items` (ImportItemsSql, read first to last) appended after every row
// held, with quantity 0, the item's purchase price as rate and 0 amounts; then every row
// without an item code deleted and the others numbered `Serial` 1..n in grid order with the
// document `tranNo`, the location and `JobID` 0; then blank rows while fewer than n + 500.
// *padCount becomes n. Everything stays pending until the save; the first row is current.
db::Status ImportOpeningItems(db::Recordset& lines, db::Recordset& items, const db::Value& tranNo,
                              const db::Value& locationId, std::int32_t* padCount);

// ---- Writing ------------------------------------------------------------------------------------

// The rows a save writes for one location: the lines with an item code in grid order, numbered
// 1..n, each with the location, `JobID` 0 and `Packs` and `PackPcs` 1; stored lines of the
// location that are not among them (blank rows, rows deleted from the grid) are deleted. The
// lines of other locations stay as they are.
documents::ChildRows OpeningStockRows(const std::vector<documents::StockLine>& lines, const db::Value& locationId);

// Writes the rows of one location into the opening document `tranNo` in one transaction; a
// document that is no longer the session's opening document is refused ("Record Not Found").
documents::SaveResult SaveOpeningStockLines(std::int32_t tranNo, const documents::ChildRows& rows,
                                            const documents::DocumentSession& session,
                                            const std::shared_ptr<db::Database>& database = db::Database::Current());

// Deletes the opening stock of one location of the document, in one transaction; the header and
// the lines of other locations stay.
db::Status DeleteOpeningStock(std::int32_t tranNo, const db::Value& locationId,
                              const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace stock
