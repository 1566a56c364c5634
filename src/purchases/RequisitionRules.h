#pragma once
// The purchase requisition (type 90) as plain values: items asked to be bought for a stock
// location, each valued at the item's current cost (`ValuationCost2`) with a suggested supplier;
// one `Transactions` header and its `StockFlow` lines, no ledger line and no payable row. The
// window `PurchaseRequisitions` reads its controls into a RequisitionEntry, calls these
// functions and shows what they return; none of them touches a widget.
//
//   EditingRecord:    LoadRequisition(Parent->LedgerRef, session, &entry)   (complete or nothing)
//   ComputeTotals:    ComputeRequisitionTotals(lines)
//   ValidateAndSave:  if (auto refusal = ValidateRequisition(entry, session)) { show it; return; }
//                     SaveRequisition(entry, session)   (one transaction, serial re-checked inside)
//
// A requisition posts nothing and moves no stock: it is always stored posted and with
// `InvLedger` 1, so stock balances and the weighted-average costing skip its lines.

#include "documents/DocumentLifeCycle.h"
#include "documents/DocumentTypes.h"
#include "documents/LineChecks.h"
#include "documents/StockGridConfig.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Status.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace purchases {

using documents::kRequisitionType;

// Texts of the checks ("Cannot Save", information icon).
inline constexpr const char* kRequisitionSerialTaken = documents::kSerialTakenText;
inline constexpr const char* kRequisitionDateBeforeYear =
    "Transaction date cannot be before starting date of financial year.";
inline constexpr const char* kRequisitionDateAfterYear = "Transaction date cannot be after ending date of financial year.";
inline constexpr const char* kRequisitionBadLocation = "Select a correct location of inventory.";
inline constexpr const char* kRequisitionBadJob =
    "Select a correct job or leave it blank if you do not want to save a job reference.";
inline constexpr const char* kRequisitionBadEmployee =
    "Select a correct employee or leave it blank if you do not want to save an employee reference.";

// What the window holds, as the trade header: the serial, the date, the "Required by Date" as
// typed (`D1Dt`), the location, job and employee lists, the remarks, the Cancel box, the hidden
// total `TInc` (the lines' amounts before discount, as its box shows it, parentheses negative)
// and the lines. A requisition has no party, references or typed amounts.
struct RequisitionEntry : documents::TradeHeader {
    RequisitionEntry() { TranType = kRequisitionType; }
};

// ---- The line grid ------------------------------------------------------------------------------

// Code, description (with the Product Serials button), quantity in `StockIn`, unit and the
// suggested supplier (`Packing`) shown; the rate and amounts hidden, computed without taxes; the
// pick list 7800 twips wide, opening under the current row on the first seven rows shown and
// over it further down; a taken item read from the list's own row.
documents::StockGridConfig RequisitionGridConfig();
// The rate from `ValuationCost2`, no taxes, no short-stock warning.
documents::LineCheckConfig RequisitionLineChecks();

// ---- Numbering and totals -----------------------------------------------------------------------

std::int64_t NextRequisitionSerial(const documents::DocumentSession& session,
                                   const std::shared_ptr<db::Database>& database = db::Database::Current(),
                                   db::Status* status = nullptr);

// The hidden total: the sum of the lines' amounts before discount (`GrossAmt`; discounts and
// taxes do not enter it), as its box shows it ("0.00; (0.00)"), and the figure its words spell
// (the number the box begins with, so a total in parentheses is spelled as zero).
struct RequisitionTotals {
    QString TInc;
    double wordsAmount = 0;
};
RequisitionTotals ComputeRequisitionTotals(const std::vector<documents::StockLine>& lines);

// ---- Checks and the save ------------------------------------------------------------------------

// The checks in their order: 1. the serial taken by another requisition of the company and year
// (looked up only when it is a number; the focus to DocNo); 2. 3. the date within the year;
// 4. a numeric serial; 5. the location an entry of its list; 6. 7. the job and the employee
// empty or entries of their lists.
std::optional<documents::Refusal> ValidateRequisition(const RequisitionEntry& entry,
                                                      const documents::DocumentSession& session,
                                                      const std::shared_ptr<db::Database>& database =
                                                          db::Database::Current());

// The header columns but the stamps the writer adds (company, year, users, times): 43 columns,
// so that an insert writes 49 and an update 47 (it keeps `UserAdded` and `TimeAdded`). Only what
// a requisition has is taken from the entry; the party, references, texts and amounts are empty
// or 0, `TrAmount` is TInc and `WordsAmt` its words, `Posted` and `InvLedger` are 1.
documents::HeaderColumns ComputeRequisitionHeader(const RequisitionEntry& entry);
// The kept lines, numbered 1..n in grid order, each at the header's location, with its job (0
// for none), `Packs` and `PackPcs` 1.
documents::ChildRows ComputeRequisitionLines(const RequisitionEntry& entry);

documents::Document RequisitionDocument(const RequisitionEntry& entry);
// One transaction: the header and the lines, the serial checked again inside it; any failure
// rolls everything back. A stored requisition that is gone is refused with "Record Not Found".
documents::SaveResult SaveRequisition(const RequisitionEntry& entry, const documents::DocumentSession& session,
                                      const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Load ---------------------------------------------------------------------------------------

// The requisition `tranNo` of the company and year into *loaded (header only; the lines are the
// grid's). Null columns load empty; *loaded changes only when the whole row was read.
documents::LoadResult LoadRequisition(std::int32_t tranNo, const documents::DocumentSession& session,
                                      RequisitionEntry* loaded,
                                      const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace purchases
