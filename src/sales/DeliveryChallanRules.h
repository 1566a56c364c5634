#pragma once
// The delivery challan (`DeliveryChallans`, type 94) as plain values: goods sent out to a
// customer, stored as one posted header with its `StockFlow` lines (quantities in `StockOut`),
// no ledger line and no receivable row. The window reads its controls into a ChallanEntry,
// calls these functions and shows what they return; none of them touches a widget.
//
//   NewRecord:        entry = NewChallanEntry(serial, today, now, Parent->SLocation)
//   EditingRecord:    LoadChallan(Parent->LedgerRef, session, &entry)   (complete or nothing)
//   ComputeTotals:    ComputeChallanTotals(lines)
//   ValidateAndSave:  if (auto refusal = ValidateChallan(entry, session)) { show it; return; }
//                     SaveChallan(entry, session)    (one transaction, serial re-checked inside)
//   D1_LostFocus:     if (auto date = SaleOrderDate(D1.text(), session)) D1Dt = *date
//
// The same rules serve the dispatch family (sale orders, outward gate passes) by their type.

#include "documents/DocumentTypes.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/LineArithmetic.h"
#include "documents/LinkedDocumentDate.h"
#include "documents/StockLines.h"
#include "documents/TradeHeader.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Status.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sales {

using documents::kDeliveryChallanType;
using documents::kSaleOrderType;
inline constexpr int kChallanOpenRight = 92;  // Previous and Next
inline constexpr std::int64_t kChallanWalkInCustomer = 12001001;

inline constexpr const char* kChallanCannotSave = "Cannot Save";
inline constexpr const char* kChallanDuplicateSerial = documents::kSerialTakenText;
inline constexpr const char* kChallanDateBeforeYear = "Transaction date cannot be before starting date of financial year.";
inline constexpr const char* kChallanDateAfterYear = "Transaction date cannot be after ending date of financial year.";
inline constexpr const char* kChallanCustomerMissing = "Select a correct customer.";
inline constexpr const char* kChallanBadJob =
    "Select a correct job or leave it blank if you do not want to save a job reference.";
inline constexpr const char* kChallanBadLocation = "Select a correct location of inventory.";

// The session values a challan needs (from `Parent`).
struct ChallanSession : documents::DocumentSession {
    QString CurrencySymbol;  // the lines' summary
    int InvDC = 0;           // `Parent.InvDC`: the challan's `InvLedger`
    int SLocation = 0;       // the default stock location of a new challan
};

// What the challan window holds: the trade header (the customer's order in `D1` and `D1Dt`, the
// marks `Text9` and `Text10` in `ConvLbl1` and `ConvLbl2`, the hidden totals) and the challan's
// own texts.
struct ChallanEntry : documents::TradeHeader {
    ChallanEntry() { TranType = kDeliveryChallanType; }
    QString SupplyTime;  // `Text6`
    QString Vehicle;     // `Text7`
    QString Driver;      // `Text8`
};

// ---- Line arithmetic and totals ------------------------------------------------------------

// One line: amount = quantity × rate; a discount rate gives the discount with two decimals
// (else the typed discount stays); the taxes in whole units, a half to the even unit.
documents::LineResult ChallanComputeLine(const documents::LineCells& cells);
// The same keeping the two typed tax amounts.
documents::LineResult ChallanComputeLineKeepTax(const documents::LineCells& cells);

struct ChallanTotals {
    QString TExc;  // the lines' amounts before discount
    QString GST;
    QString SED;
    QString TInc;
};
ChallanTotals ComputeChallanTotals(const std::vector<documents::StockLine>& lines);

// ---- Serials, new challans -----------------------------------------------------------------

std::int64_t NextChallanSerial(const documents::DocumentSession& session, int tranType = kDeliveryChallanType,
                               const std::shared_ptr<db::Database>& database = db::Database::Current(),
                               db::Status* status = nullptr);
// A new challan: the serial, today, the supply time as text, the default location, 500 blank rows.
ChallanEntry NewChallanEntry(std::int64_t serial, const QDate& today, const QString& supplyTime,
                             std::int64_t defaultLocation, int tranType = kDeliveryChallanType);

// ---- Checks ------------------------------------------------------------------------------------

// In order: 1 duplicate serial (focus to DocNo), 2 3 date within the year, 4 numeric serial,
// 5 customer name, 6 job empty or an entry, 7 location an entry. No check on the lines.
std::optional<documents::Refusal> ValidateChallan(const ChallanEntry& entry, const documents::DocumentSession& session,
                                                  const std::shared_ptr<db::Database>& database =
                                                      db::Database::Current());
// Checks 2 to 7 (no database).
std::optional<documents::Refusal> ValidateChallanEntries(const ChallanEntry& entry,
                                                         const documents::DocumentSession& session);

// ---- The rows of a save ------------------------------------------------------------------------

// The kept rows' summary the conversions read (documents::LineNarration, with the taxes).
QString ChallanLinesText(const std::vector<documents::StockLine>& lines, const QString& currencySymbol);

// The kept rows, numbered 1..n, with the location, job, Packs and PackPcs 1, quantity in StockOut.
documents::ChildRows ComputeChallanStockLines(const ChallanEntry& entry);
// The header by the plan of the entry's type (the challan's: an update leaves the marks `Text9`
// and `Text10` as stored), with `InvLedger` `invDC`, and the lines; `sessionLocation` is the
// header's location where the plan takes the session's.
documents::Document ChallanDocument(const ChallanEntry& entry, int invDC, std::int64_t sessionLocation = 0);

// Writes the challan in one transaction: header and lines, no ledger line, no receivable row.
documents::SaveResult SaveChallan(const ChallanEntry& entry, const ChallanSession& session,
                                  const std::shared_ptr<db::Database>& database = db::Database::Current());

// Deletes the stored challan and its lines in one transaction (documents::DeleteStoredDocument).
db::Status DeleteChallan(std::int32_t tranNo, const documents::DocumentSession& session,
                         int tranType = kDeliveryChallanType,
                         const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Loading and look-ups ----------------------------------------------------------------------

// The header of a stored challan of the company and year (the lines are the grid's).
documents::LoadResult LoadChallan(std::int32_t tranNo, const documents::DocumentSession& session, ChallanEntry* loaded,
                                  int tranType = kDeliveryChallanType,
                                  const std::shared_ptr<db::Database>& database = db::Database::Current());

// The sale order a customer's order number names (its `D1`): the reference of the challans and
// of the two invoice windows.
inline documents::LinkedDocument CustomerOrderLink()
{
    return {.types = {documents::kSaleOrderType}, .match = documents::LinkedColumn::D1};
}
// The date of the first posted, not cancelled sale order of the company and year whose
// customer order number is like the typed text (bound, the whole pattern), as a short date;
// nullopt for an empty text, no such order or a failed query.
std::optional<QString> SaleOrderDate(const QString& d1, const documents::DocumentSession& session,
                                     const std::shared_ptr<db::Database>& database = db::Database::Current());

// The customer name box: unlocked only for the walk-in customer's account, locked for any
// other found account and for a text that is not numeric; a numeric code that is no account
// leaves it as it was (nullopt).
std::optional<bool> ChallanNameLocked(const QString& codeText, bool accountFound);

} // namespace sales
