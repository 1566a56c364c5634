#pragma once
// The rules of a production run (`Production`, "Production & Assembly", type 42), without
// widgets: the materials consumed (input lines, quantities in StockOut) and the goods made
// (output lines, quantities in StockIn) at one location, the labour, factory overhead and
// outsourcing of the run, and the cost of goods manufactured.
//
// The window reads its controls into a ProductionEntry, checks it (ValidateProduction) and
// saves it (SaveProduction): the whole document is built as values (ProductionDocument) and
// written by the one posting writer in one transaction, the serial re-checked inside it:
//
//   - the header with the four cost columns (Discount materials, Carriage labour, Received
//     overhead, Balance outsourcing) and TrAmount, the cost of goods manufactured;
//   - the input and the output lines, each set numbered from 1, `InvLedger` always No;
//   - the ledger: the output account debited with the cost of goods manufactured and the
//     input account credited with the materials (both always), then labour (50002001), factory
//     overhead (50003001) and the outsourcing party credited, each only when above 0.
//
// A run whose cost of goods manufactured differs from its total cost of production (both as
// the boxes show them, to two decimals) is refused, so every saved run balances.

#include "documents/DocumentTypes.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/PrintHandOver.h"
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

using documents::kProductionType;

// The proposals of a new run and the fixed accounts of its ledger.
inline constexpr int kProductionInputAccount = 50001002;   // Purchases
inline constexpr int kProductionOutputAccount = 50001008;  // Cost of Goods Manufactured
inline constexpr int kLabourAccount = 50002001;
inline constexpr int kOverheadAccount = 50003001;
inline constexpr const char* kLabourAccountName = "Labour Wages";
inline constexpr const char* kOverheadAccountName = "Factory Overhead";
// The main type of the two account lists.
inline constexpr int kProductionAccountType = 500;

// Messages of the checks (title "Cannot Save") beside those the store documents share.
inline constexpr const char* kProductionBadInput = "Select an appropriate input account to be credited.";
inline constexpr const char* kProductionBadOutput = "Select an appropriate output account to be debited.";
inline constexpr const char* kProductionBadParty = "Select a correct production outsourced party.";
inline constexpr const char* kProductionCostMismatch =
    "Total cost of goods produced must be equal to total value of goods manufactured.";

// The run on screen. An account or party list's bound id is the account code.
struct ProductionEntry {
    bool Adding = true;
    std::int32_t TranNo = 0;  // the stored run on screen (editing)
    QString LoadedDocNo;      // its stored serial
    QString DocNo;
    QDate TrDate;
    QString Desc;
    documents::PickListValue InputAccount;   // IHead(0)
    documents::PickListValue OutputAccount;  // IHead(1)
    documents::PickListValue Party;          // PartyList
    documents::PickListValue Location;
    documents::PickListValue Job;
    documents::PickListValue Employee;
    // The cost boxes as shown ("0.00; (0.00)" for the computed ones).
    QString TotM;
    QString TotL;
    QString TotFOH;
    QString TotOS;
    QString TotCOP;
    QString TotCGM;
    bool PostOpt = false;
    bool CancelOption = false;
    std::vector<documents::StockLine> inputs;   // GridIn's rows
    std::vector<documents::StockLine> outputs;  // GridOut's rows
};

// A new run: the next serial, today, the default location, the two proposed accounts, zero
// costs, Posted as the posting preference says.
std::int64_t NextProductionSerial(const documents::DocumentSession& session,
                                  const std::shared_ptr<db::Database>& database = db::Database::Current());
ProductionEntry NewProductionEntry(std::int64_t serial, const QDate& today, std::int64_t defaultLocation,
                                   int autoPost);

// The checks after the serial's duplicate look-up, in their order; the first refusal, or none.
std::optional<documents::Refusal> ValidateProductionEntries(const ProductionEntry& entry,
                                                            const documents::DocumentSession& session);
// Every check in its order: a numeric serial is looked up first.
std::optional<documents::Refusal> ValidateProduction(const ProductionEntry& entry,
                                                     const documents::DocumentSession& session,
                                                     const std::shared_ptr<db::Database>& database =
                                                         db::Database::Current());

// The rows of a save.
documents::HeaderColumns ComputeProductionHeader(const ProductionEntry& entry);
std::vector<documents::LedgerLine> ComputeProductionLedger(const ProductionEntry& entry);
// The inputs (StockOut) and then the outputs (StockIn), each numbered 1..n in grid order.
documents::ChildRows ComputeProductionLines(const ProductionEntry& entry);
documents::Document ProductionDocument(const ProductionEntry& entry);
// Writes the run; a stored run that is no longer on screen (no TranNo) is refused with
// "Record Not Found" and nothing is written.
documents::SaveResult SaveProduction(const ProductionEntry& entry, const documents::DocumentSession& session,
                                     const std::shared_ptr<db::Database>& database = db::Database::Current());

// A stored run of the session's company and year: its header (the lines are the grids').
documents::LoadResult LoadProduction(std::int32_t tranNo, const documents::DocumentSession& session,
                                     ProductionEntry* loaded,
                                     const std::shared_ptr<db::Database>& database = db::Database::Current());

// Deletes a stored run with its stock and ledger lines, in one transaction (DeleteStockDocument):
// a run that is not the session's company's and year's is "Record Not Found", nothing removed.
db::Status DeleteProduction(std::int32_t tranNo, const documents::DocumentSession& session,
                            const std::shared_ptr<db::Database>& database = db::Database::Current());

// The rows the printed run reads (documents/PrintHandOver.h).
using documents::ProductionPrintSql;

// The key rule of the typed cost boxes (labour, overhead and outsourcing of a run; labour and
// overhead of a bill of material), judged by the number the text starts with before the key:
// up to kCostBoxLimit, Backspace, the digits and a point while the text holds none (and the minus
// sign where `minus`); above it only Backspace. Returns the key, or 0 when it is refused.
inline constexpr double kCostBoxLimit = 9999999;
int CostBoxKey(const QString& text, int keyAscii, bool minus = false);

} // namespace stock
