#pragma once
// The rules of the store documents, without widgets: additions to stock (`AddInventory`, type
// 45), reductions of stock (`ReduceInventory`, type 47), transfers between locations and jobs
// (`InventoryTransfers`, type 43), and the two notes that move value between two accounts of
// the user's choice: material issue notes (`MaterialIssues`, type 98, stock out) and production
// notes (`ProductionNotes`, type 99, stock in).
//
// A window reads its controls into a StockEntry, checks it (ValidateStock) and saves it
// (SaveStock), which builds the whole document as values (StockDocument) and hands it to the
// one posting writer, so header, stock lines and ledger lines are written in one transaction:
//
//   - an adjustment is its header, its lines (quantity in StockIn or StockOut) and two ledger
//     lines carrying the total between 50001002 "Purchases" and 50001005 "Cost of Inventory
//     Adjusted";
//   - a note is its header (with the reference `D1` and the two accounts in `PartyCode` and
//     `PartyCode2`), its lines and two ledger lines: `CodeFrom` debited and `CodeTo` credited
//     with the total, written whatever the Posted and Cancel boxes say and whatever the total;
//   - a transfer posts nothing to the ledger and stores every line twice: the out line at the
//     From location and job (kept by FlowId across edits) and its mirror, an in line at the To
//     location and job with the same serial, re-created by each save (TransferInLines).

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentTypes.h"
#include "documents/StockLines.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace stock {

enum class StockDocKind { Add, Reduce, Transfer, MaterialIssue, ProductionNote };

// What the type table (documents/DocumentTypes.h) does not say of a kind: its type and the
// grid's quantity column, and for the notes the caption of the reference box `D1` and the two
// accounts. Rights, captions, the find dialog and the layout are the table's.
struct StockDocRules {
    int tranType;
    const char* quantityField;
    bool accounts = false;            // the note's debit and credit accounts
    const char* referenceCaption = "";  // the caption of `D1` (none: no reference box)
};
const StockDocRules& StockDocRulesOf(StockDocKind kind);

// The fixed accounts of an adjustment's two ledger lines.
inline constexpr int kPurchasesAccount = 50001002;
inline constexpr int kAdjustedCostAccount = 50001005;
inline constexpr const char* kPurchasesAccountName = "Purchases";
inline constexpr const char* kAdjustedCostAccountName = "Cost of Inventory Adjusted";

// Messages of the checks (title "Cannot Save").
inline constexpr const char* kStockDuplicateSerial = documents::kSerialTakenText;
inline constexpr const char* kStockDateBeforeYear = "Transaction date cannot be before starting date of financial year.";
inline constexpr const char* kStockDateAfterYear = "Transaction date cannot be after ending date of financial year.";
inline constexpr const char* kStockBadLocation = "Select a correct location of inventory.";
inline constexpr const char* kStockBadJob =
    "Select a correct job or leave it blank if you do not want to save a job reference.";
inline constexpr const char* kStockBadEmployee =
    "Select a correct employee or leave it blank if you do not want to save an employee reference.";
inline constexpr const char* kTransferBadFromLocation = "Select a correct location of inventory to transfer from.";
inline constexpr const char* kTransferBadToLocation = "Select a correct location of inventory to transfer to.";
inline constexpr const char* kTransferBadFromJob =
    "Select a correct job to transfer from or leave it blank if you do not want to save a job reference.";
inline constexpr const char* kNoteBadDebitAccount = "Select a correct account to be debited.";
inline constexpr const char* kNoteBadCreditAccount = "Select a correct account to be credited.";
inline constexpr const char* kTransferBadToJob =
    "Select a correct job to transfer to or leave it blank if you do not want to save a job reference.";

// The document on screen. An adjustment and a note use the From lists only (`LocationList`,
// `JobList`); only a note has the reference and the accounts (each code box with the name its
// code names in the chart, empty when it names none).
struct StockEntry {
    StockDocKind kind = StockDocKind::Add;
    bool Adding = true;
    std::int32_t TranNo = 0;   // the stored document (editing)
    QString LoadedDocNo;       // its stored serial
    QString DocNo;
    QDate TrDate;
    documents::PickListValue LocationFrom;  // LocationList / LocationList1
    documents::PickListValue LocationTo;    // LocationList2
    documents::PickListValue JobFrom;       // JobList / JobList1
    documents::PickListValue JobTo;         // JobList2
    documents::PickListValue EmpList;
    QString Desc;
    QString D1;
    QString CodeFrom;  // the account debited, and its name
    QString AccFrom;
    QString CodeTo;    // the account credited
    QString AccTo;
    bool CancelOption = false;
    bool PostOpt = false;
    QString TInc;  // the total as shown ("0.00; (0.00)")
    std::vector<documents::StockLine> lines;
};

// Whether a kind is one of the two notes.
bool IsStockNote(StockDocKind kind);

// A new document: the next serial (NextSerialOfType of the kind's type), the date, the default
// location in both location lists, the Posted box from the posting preference.
std::int64_t NextStockSerial(StockDocKind kind, const documents::DocumentSession& session,
                             const std::shared_ptr<db::Database>& database = db::Database::Current());
StockEntry NewStockEntry(StockDocKind kind, std::int64_t serial, const QDate& today, std::int64_t defaultLocation,
                         int autoPost);

// The checks in their order; the first refusal, or none.
std::optional<documents::Refusal> ValidateStockEntries(const StockEntry& entry,
                                                       const documents::DocumentSession& session);
std::optional<documents::Refusal> ValidateStock(const StockEntry& entry, const documents::DocumentSession& session,
                                                const std::shared_ptr<db::Database>& database = db::Database::Current());

// The rows of a save.
documents::HeaderColumns ComputeStockHeader(const StockEntry& entry);
// The two ledger lines of an adjustment or a note (none for a transfer).
std::vector<documents::LedgerLine> ComputeAdjustmentLedger(const StockEntry& entry);
// The in line of each out line of a batch: same serial, item, quantity (into StockIn), rate and
// values, at the To location and job; always new rows.
std::vector<documents::ChildRow> TransferInLines(const documents::ChildRows& outLines, const db::Value& toLocation,
                                                 const db::Value& toJob);
documents::ChildRows ComputeStockLines(const StockEntry& entry);
documents::Document StockDocument(const StockEntry& entry);
documents::SaveResult SaveStock(const StockEntry& entry, const documents::DocumentSession& session,
                                const std::shared_ptr<db::Database>& database = db::Database::Current());

// A stored document of the kind in the session's company and year, its lines left to the grid.
documents::LoadResult LoadStock(std::int32_t tranNo, StockDocKind kind, const documents::DocumentSession& session,
                                StockEntry* loaded,
                                const std::shared_ptr<db::Database>& database = db::Database::Current());

// Deletes a stored document of the kind in the session's company and year with its lines, in
// one transaction (documents::DeleteStoredDocument): "Record Not Found" when there is none, and
// then nothing is removed.
db::Status DeleteStock(std::int32_t tranNo, StockDocKind kind, const documents::DocumentSession& session,
                       const std::shared_ptr<db::Database>& database = db::Database::Current());
// The same for any stored document of type `tranType` (the production run's delete too).
db::Status DeleteStockDocument(std::int32_t tranNo, int tranType, const documents::DocumentSession& session,
                               const std::shared_ptr<db::Database>& database);

} // namespace stock
