#pragma once
// The delivery challan's two invoice conversions, as plain values: the saved challan read back
// by its TranNo, and the sales tax invoice (31) or invoice without tax (32) made from it. The
// challan window runs the button, the save and the one-shot tick; on its tick it hands the
// saved challan's TranNo to the conversion installed by InstallChallanConversions, which writes
// the invoice and the mark (`Text10`) in one transaction and opens the invoice.

#include "sales/DeliveryChallanRules.h"
#include "sales/QuotationConversion.h"
#include "sales/SaleRules.h"

#include "documents/ConvertDocument.h"
#include "documents/DocumentLifeCycle.h"

#include "platform/db/Database.h"

#include <QDate>

#include <cstdint>
#include <memory>

namespace sales {

// The challan window's after-save codes of its invoice conversions.
inline constexpr std::uint8_t kChallanToTaxInvoice = 3;
inline constexpr std::uint8_t kChallanToInvoice = 4;

// The instance of an after-save code (3: "Convert Invoice (Tax)", right 94, `SaleInvoices`;
// 4: "Convert Invoice", right 95, `SaleInvoicesSimple`; both mark `Text10`); none for another.
std::optional<documents::ConversionInstance> ChallanInvoiceInstance(std::uint8_t afterSave);

// The stored challan `tranNo` of the company and year, as its save left it: header, kept
// lines in serial order, totals and the lines' narration.
documents::LoadResult ReadSavedChallan(std::int32_t tranNo, const SaleSession& session, InvoiceSource* challan,
                                       const std::shared_ptr<db::Database>& database = db::Database::Current());

// The invoice of a saved challan: the customer, references (`D1`, `D1Date`; the challan's
// number and date in `D2`, `D2Date`), location and job of the challan, employee 0; the invoice
// without tax keeps the challan's tax totals in `Tax1` and `Tax2`.
documents::Document ChallanInvoice(const InvoiceSource& challan, int invoiceType, std::int64_t serial,
                                   const QDate& today, const SaleSession& session);

// Converts the saved challan `tranNo` for after-save code 3 or 4 (one transaction: the invoice,
// its serial and the mark); a failure is told and leaves nothing. Other codes do nothing.
std::optional<documents::ConversionResult> ConvertSavedChallan(std::uint8_t afterSave, std::int32_t tranNo,
                                                               const SaleSession& session, const QDate& today,
                                                               const std::shared_ptr<db::Database>& database =
                                                                   db::Database::Current());

// Installs the conversions in the challan window (SetChallanConversion): codes 3 and 4 convert
// and open the invoice in its window.
void InstallChallanConversions();

} // namespace sales
