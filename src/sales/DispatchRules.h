#pragma once
// The sale order (`SaleOrders`, type 93) and the outward gate pass (`GatePassesOut`, type 30) as
// plain values: the two other documents of the delivery challan's family. Both are held in a
// ChallanEntry and share the challan's rules (one line arithmetic ChallanComputeLine and
// ChallanComputeLineKeepTax, one set of totals ComputeChallanTotals, one line summary
// ChallanLinesText, one party balance documents::PartyBalance); what follows is only what they
// do otherwise:
//
//   the sale order:  the customer's order reference `D1` required, the employee checked,
//                    `InvLedger` 1, both locations and every line at the session's location,
//                    the texts 6 to 8 empty, both marks `Text9` and `Text10` kept;
//   the gate pass:   the challan's checks with the serial of a stored gate pass compared as
//                    text, `InvLedger` from `Parent.InvOGP`, the mark `Text9` kept.
//
//   ValidateAndSave:   if (auto refusal = ValidateSaleOrder(entry, session)) { show it; return; }
//                      SaveSaleOrder(entry, session)      (one transaction, serial re-checked)
//   a conversion code: the window keeps KeepSavedDispatch(code, tranNo, entry, symbol) for
//                      the tick of the conversion's timer (SavedDispatchRows, DispatchConversion.h).

#include "sales/DeliveryChallanRules.h"

#include "documents/DocumentConversion.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace sales {

using documents::kGatePassOutType;

inline constexpr const char* kSaleOrderReferenceMissing = "Select a correct sale order customer reference no.";
// The caption of the order's delivery date box (`D1Dt`), a date kept as typed.
inline constexpr const char* kSaleOrderDeliveryDateCaption = "Delivery Date";
inline constexpr const char* kSaleOrderBadEmployee =
    "Select a correct employee or leave it blank if you do not want to save an employee reference.";

inline constexpr const char* kSaleOrderCancelledText =
    "This sale order is cancelled. A cancelled sale order cannot be converted.";
inline constexpr const char* kGatePassOutCancelledText =
    "This gate pass is cancelled. A cancelled delivery challan cannot be converted.";

// The after-save codes of the conversions, each dispatched to its timer by the save.
inline constexpr std::uint8_t kOrderToInvoice = 2;        // ConvertTimerInvoiceSimple: type 32
inline constexpr std::uint8_t kOrderToTaxInvoice = 3;     // ConvertTimerInvoice: type 31
inline constexpr std::uint8_t kOrderToChallan = 4;        // ConvertTimerDC: type 94
inline constexpr std::uint8_t kGatePassToTaxInvoice = 3;  // ConvertTimerInvoice: type 31
inline constexpr std::uint8_t kGatePassToInvoice = 4;     // ConvertTimerInvoice2: type 32

// The instance of an after-save code: on the sale order 2 "Convert Invoice" (right 95, type 32)
// and 3 "Convert Invoice (Tax)" (94, type 31), both marking `Text10`, and 4 "Convert D.C." (90,
// type 94) marking `Text9`; on the gate pass 3 and 4, the two invoices, marking `Text9`. None for
// another code.
std::optional<documents::ConversionTarget> SaleOrderConversionInstance(std::uint8_t afterSave);
std::optional<documents::ConversionTarget> GatePassConversionInstance(std::uint8_t afterSave);

// ---- Checks ------------------------------------------------------------------------------------

// The sale order's checks, in order: 1 duplicate serial (compared as numbers; focus to DocNo),
// 2 3 date within the year, 4 numeric serial, 5 `D1` not empty, 6 customer name, 7 job empty or
// an entry, 8 employee empty or an entry. An empty serial is never looked up: check 4 refuses it.
std::optional<documents::Refusal> ValidateSaleOrder(const ChallanEntry& entry,
                                                    const documents::DocumentSession& session,
                                                    const std::shared_ptr<db::Database>& database =
                                                        db::Database::Current());
// Checks 2 to 8 (no database).
std::optional<documents::Refusal> ValidateSaleOrderEntries(const ChallanEntry& entry,
                                                           const documents::DocumentSession& session);

// The gate pass's serial check: a stored gate pass whose box shows the serial as it was loaded
// (as text) keeps it; any other serial is refused when a gate pass of the company and year holds
// it, the one on screen included.
std::optional<documents::Refusal> GatePassSerialRefusal(const ChallanEntry& entry,
                                                        const documents::DocumentSession& session,
                                                        const std::shared_ptr<db::Database>& database =
                                                            db::Database::Current());
// The gate pass's checks: its serial check, then the challan's checks 2 to 7.
std::optional<documents::Refusal> ValidateGatePassOut(const ChallanEntry& entry,
                                                      const documents::DocumentSession& session,
                                                      const std::shared_ptr<db::Database>& database =
                                                          db::Database::Current());

// ---- The rows of a save ------------------------------------------------------------------------

// The sale order's document: header by its plan with `InvLedger` 1, its locations and every
// line's `sessionLocation`, `D2`, `D2Date` and the texts 6 to 8 empty.
documents::Document SaleOrderDocument(const ChallanEntry& entry, std::int64_t sessionLocation);

// Each writes its document in one transaction (header and lines; no ledger line, no
// receivable row); a stored document without its key is refused with nothing written.
documents::SaveResult SaveSaleOrder(const ChallanEntry& entry, const ChallanSession& session,
                                    const std::shared_ptr<db::Database>& database = db::Database::Current());
documents::SaveResult SaveGatePassOut(const ChallanEntry& entry, const ChallanSession& session, int invOGP,
                                      const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- What a save keeps for a conversion -------------------------------------------------------

// The saved document as its conversion's tick takes it: the code, the saved TranNo, the header
// values and lines as saved, the cancel flag, job and employee written, and the lines' summary.
struct SavedDispatch {
    std::uint8_t afterSave = 0;
    std::int32_t TranNo = 0;
    ChallanEntry entry;
    std::uint8_t SavedCancel = 0;
    std::int16_t SavedJobID = 0;  // 0 for a blank job
    std::int16_t SavedEmpID = 0;  // 0 for a blank employee (always 0 on a gate pass)
    QString LineNarration;
};
SavedDispatch KeepSavedDispatch(std::uint8_t afterSave, std::int32_t tranNo, const ChallanEntry& entry,
                                const QString& currencySymbol);

} // namespace sales
