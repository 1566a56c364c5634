#pragma once
// The delivery challan's conversions, as plain values: the saved challan read back by its
// TranNo, and the sales tax invoice (31), the invoice without tax (32) or the outward gate pass
// (30) made from it. The challan window runs them through documents::ConvertDocument: the
// button, the save (which reads the saved challan back for the target's rows) and the one-shot
// tick, which writes the target and the mark (`Text10` for an invoice, `Text9` for the gate
// pass) in one transaction and opens the target.

#include "sales/DeliveryChallanRules.h"
#include "sales/DispatchConversion.h"
#include "sales/QuotationConversion.h"  // the marks
#include "sales/SaleRules.h"

#include "documents/DocumentConversion.h"
#include "documents/DocumentLifeCycle.h"

#include "platform/db/Database.h"

#include <QDate>

#include <cstdint>
#include <memory>
#include <optional>

namespace sales {

// The challan window's after-save codes of its conversions.
inline constexpr std::uint8_t kChallanToTaxInvoice = 3;
inline constexpr std::uint8_t kChallanToInvoice = 4;
inline constexpr std::uint8_t kChallanToGatePass = 5;

// The instance of an after-save code (3: "Convert Invoice (Tax)", right 94, `SaleInvoices`;
// 4: "Convert Invoice", right 95, `SaleInvoicesSimple`; both mark `Text10`; 5: "Convert
// O.G.P.", right 156, `GatePassesOut`, marking `Text9` "O.G.P. No. "); none for another.
std::optional<documents::ConversionTarget> ChallanConversionInstance(std::uint8_t afterSave);
// The invoice instances alone (3 and 4).
std::optional<documents::ConversionTarget> ChallanInvoiceInstance(std::uint8_t afterSave);

// The stored challan `tranNo` of the company and year, as its save left it: header and kept
// lines in serial order.
documents::LoadResult ReadSavedChallan(std::int32_t tranNo, const documents::DocumentSession& session,
                                       ChallanEntry* challan,
                                       const std::shared_ptr<db::Database>& database = db::Database::Current());

// The invoice of a saved challan, a credit sale dated `today` with its whole amount open: the
// customer, references (`D1`, `D1Date`; the challan's number and date in `D2`, `D2Date`),
// location and job of the challan, employee 0, the challan's tax totals in `Tax1` and `Tax2`;
// the customer debited, on the tax invoice the taxes credited (a negative total debited), and
// "Sales" credited with the lines' values after their discounts; the lines numbered 1..n with
// their serials and without packing (and without taxes on the invoice without tax); the whole
// amount open in the receivables (no row for a cancelled challan's invoice).
documents::Document ChallanInvoice(const ChallanEntry& challan, int invoiceType, std::int64_t serial,
                                   const QDate& today, const SaleSession& session);

// The rows of the target of after-save code 3, 4 or 5 from the saved challan `tranNo`, read back
// as its save left it; empty for another code, or when the challan is not stored or cannot be
// read (the cause in *failure).
documents::ConversionRows SavedChallanConversion(std::uint8_t afterSave, std::int32_t tranNo,
                                                 const DispatchSession& session,
                                                 const std::shared_ptr<db::Database>& database, db::Status* failure);

// Converts the saved challan `tranNo` for after-save code 3 or 4 (one transaction: the invoice,
// its serial and the mark); a failure leaves nothing. Other codes do nothing.
std::optional<documents::ConversionResult> ConvertSavedChallan(std::uint8_t afterSave, std::int32_t tranNo,
                                                               const SaleSession& session, const QDate& today,
                                                               const std::shared_ptr<db::Database>& database =
                                                                   db::Database::Current());

} // namespace sales
