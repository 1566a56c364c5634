#pragma once
// The item lines of every document with goods (`StockFlow`), as a window's line grid holds
// them and as a save writes them.
//
// A document window keeps its lines in a batch-optimistic recordset (`SubTran`) padded with
// blank rows; a row is a line when its `ItemCode` is not Null. The save reads the filled rows
// back as values (ReadStockLines; the padding is for the grid on screen) and hands the batch
// (StockLineBatch) to the posting writer, so the lines are written in the same transaction as
// the header and the ledger:
//
//   SubTran.setRecordSource(NewLinesSql());                 // or StoredLinesSql(tranNo)
//   SubTran.refresh();
//   PadLines(SubTran.recordset(), kDocumentLineRows);
//   ...
//   doc.children.push_back(StockLineBatch(ReadStockLines(SubTran.recordset()),
//                                         {.quantityField = "StockOut", .LocationID = loc, .JobID = job}));
//
// A line counts in a stock balance only when its document is posted, not cancelled and counts
// stock (`InvLedger` No), in the current company and year.

#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace documents {

// Rows of a document's line grid: 500 in the trade documents, 200 in the stock adjustment and
// transfer windows.
inline constexpr int kDocumentLineRows = 500;
inline constexpr int kStockDocumentLineRows = 200;

// One row of a line grid, as its recordset holds it. FlowId is the stored line's key (0 for a
// new row).
struct StockLine {
    std::int64_t FlowId = 0;
    db::Value ItemCode;  // Null: a blank row, dropped by the save
    db::Value ItemName;
    db::Value ProductSerials;
    db::Value Packing;
    db::Value StockIn;
    db::Value StockOut;
    db::Value Unit;
    db::Value Rate;
    db::Value GrossAmt;
    db::Value DiscRate;
    db::Value DiscAmt;
    db::Value ItemValue;
    db::Value Tax1RateType;
    db::Value Tax1Rate;
    db::Value Tax1Amt;
    db::Value Tax2RateType;
    db::Value Tax2Rate;
    db::Value Tax2Amt;
    db::Value TotalInclTax;

    bool isLine() const { return !ItemCode.isNull(); }
};

// The record sources of a line recordset: no row (a new document), or the stored lines of a
// document in serial order, all of them or one side of a document that moves stock both ways.
enum class StoredLineFilter {
    All,
    StockOutNotNull,  // the outgoing lines of a transfer
    StockInNull,      // the materials of a production run
    StockOutNull,     // its products
};
db::Sql NewLinesSql();
db::Sql StoredLinesSql(std::int32_t tranNo);
db::Sql StoredLinesSql(std::int32_t tranNo, StoredLineFilter filter);

// Appends blank rows (every field Null) until the recordset holds `total` rows, then makes the
// first row current; a recordset already holding that many gets none.
db::Status PadLines(db::Recordset& lines, int total);

// The rows of a line recordset in its order, up to the last one loaded or written into: the
// blank rows padding the grid after it are left out (a blank row between lines is read, blank).
// Rows are read by their place, so the grid's current row stays where it is. Missing fields
// read Null.
std::vector<StockLine> ReadStockLines(const db::Recordset& lines);

// What a save stamps on every line.
struct LineStamp {
    QString quantityField = QStringLiteral("StockOut");  // the document's quantity column
    db::Value LocationID;  // the document's location (Null when none is chosen)
    db::Value JobID;       // the document's job; Null is stored as 0
};

// The batch of a save: the rows with an item code, in grid order, numbered `Serial` 1..n, each
// with the document's location and job and `Packs` and `PackPcs` 1; a stored line keeps its
// FlowId, and stored lines not in the batch (blank rows, cleared codes) are deleted by the
// writer. Only the document's quantity column is written from the grid (the other is Null).
ChildRows StockLineBatch(const std::vector<StockLine>& lines, const LineStamp& stamp);

// The stock lines of a receipt written whole from other rows (an order received, another year's
// stock brought forward): `StockFlow` rows by FlowId with every line column but ProductSerials,
// Packing and StockOut, from Serial to JobID in the table's order.
ChildRows ReceivedStockLines();

// The sums of the lines' amounts, Null fields adding nothing; every row counts, with or
// without an item code.
struct LineSums {
    double GrossAmt = 0;
    double DiscAmt = 0;
    double ItemValue = 0;
    double Tax1Amt = 0;
    double Tax2Amt = 0;
    double TotalInclTax = 0;
    int lines = 0;  // rows with an item code
};
LineSums SumLines(const std::vector<StockLine>& lines);

// The narration of a document's lines, as its ledger lines and conversions carry it: for each
// line with an item code, in grid order, "(" name " - " quantity unit " @" symbol rate " =Rs."
// value, with `withTaxes` also " +S.Tax Rs." taxes " =Rs." value including tax, then ") ".
// Numbers are written in their plain form (50, 8.5), whether the cell holds a number or the text
// of one; a Null value adds nothing, and the tax sum adds nothing when either tax is Null. The
// quantity is the document's own column (`StockOut` or `StockIn`).
QString LineNarration(const std::vector<StockLine>& lines, const QString& currencySymbol,
                      const QString& quantityField = QStringLiteral("StockOut"), bool withTaxes = true);

// The query of an item's stock in hand: stock in less stock out over the posted, not cancelled,
// stock-counting documents of the company and year, of every type. The code is compared as a
// value, so a quote, '%' or '_' in it matches only itself. One row (ItemCode, stocksin,
// stocksout, Ibalance) or none.
db::Sql ItemBalanceSql(const QString& itemCode, int companyId, int fyid);

// The stock in hand of an item as its balance query reads it: `moved` is false when the item
// has no counted movement (its balance then 0).
struct ItemStock {
    double balance = 0.0;
    bool moved = false;
};
// nullopt when the query cannot run.
std::optional<ItemStock> ItemStockInHand(const QString& itemCode, int companyId, int fyid,
                                         const std::shared_ptr<db::Database>& database = db::Database::Current());
// The balance alone (0 when the item has no counted movement).
std::optional<double> ItemBalance(const QString& itemCode, int companyId, int fyid,
                                  const std::shared_ptr<db::Database>& database = db::Database::Current());

// `AvailableQty` of a line: the item's stock in hand plus the quantity the line's record holds
// (0 when Null), since a stored posted line is already counted in the balance; 0 for an item
// with no counted movement, whose line is counted nowhere.
double AvailableQuantity(const ItemStock& stock, const db::Value& lineQuantity);

} // namespace documents
