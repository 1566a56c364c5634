#pragma once
// Invoices made by conversion, as plain values: what a source's save captured, and the
// invoice (`TranType` 31 or 32) the tick writes from it: its header, its ledger lines, its
// stock lines and its receivable row. The quotation's two invoice conversions are here; the
// delivery challan's use the same invoice (ChallanConversion.h).
//
// A converted invoice is a credit sale dated on the day of the conversion, with its whole
// amount open in the receivables, and it posts like one typed in: the "Sales" credit (and
// every amount of the invoice without tax) is the sum of the lines' values after their
// discounts, so its debits equal its credits also when the lines carry discounts.

#include "sales/SaleRules.h"

#include "documents/DocumentConversion.h"
#include "documents/StockLines.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sales {

inline constexpr const char* kSalesTaxInvoiceMark = "Sales Tax Invoice No. ";
inline constexpr const char* kNonTaxInvoiceMark = "Invoice (Non Tax) No. ";
inline constexpr const char* kQuotationCancelledText =
    "This quotation is cancelled. A cancelled quotation cannot be converted.";
inline constexpr const char* kConversionBadCustomer = "Select a correct customer.";

// What an invoice made by conversion takes from its source, as the source was saved: its header
// (customer, terms, remarks, references, employee, job, location, Cancel, the totals GST, SED and
// TInc) and its kept lines in their order. The source's rules set what the invoice takes
// otherwise (a quotation's references are empty, a challan's number stands in `D2`).
using InvoiceSource = documents::TradeHeader;

// What differs between the sources of a converted invoice.
struct ConvertedInvoiceOptions {
    // The lines carry `ProductSerials` (the challan's) or not (the quotation's).
    bool copyProductSerials = false;
};

// The lines of a grid that a save keeps: those with an item code, in grid order.
std::vector<documents::StockLine> KeptLines(const std::vector<documents::StockLine>& rows);

// The source's header and kept lines as the target's (shared with the purchase conversions).
using documents::ConvertedHeader;
using documents::ConvertedLines;

// The sum of the lines' values after their discounts (`ItemValue`, each to two decimals, as its
// cell shows it), as money.
double NetLineValue(const std::vector<documents::StockLine>& lines);

// The invoice of type 31 or 32 with its serial, dated `today`, posted as the session posts: the
// header (income 40001001, the whole amount open), ledger lines (customer debit; sales tax and
// further tax credits on the tax invoice, a negative total debited; "Sales" credited with the net
// line value; the narration of the lines), one stock line per source line (numbered 1..n,
// without packing, without taxes on the invoice without tax) and the receivable row (none for a
// cancelled source).
documents::Document ConvertedInvoice(const InvoiceSource& source, int invoiceType, std::int64_t serial,
                                     const QDate& today, const SaleSession& session,
                                     const ConvertedInvoiceOptions& options = {});

// A conversion into an invoice of `type` (31 or 32): its new-document right and window from the
// type table, its mark `mark` and the serial in the source's `markColumn`.
documents::ConversionTarget InvoiceConversionInstance(int type, std::uint8_t afterSave, const char* markColumn,
                                                      const char* mark);

// ---- Quotation to invoice ------------------------------------------------------------------------

// The quotation's invoice conversions: "Convert Invoice (Tax)" and "Convert Invoice".
inline constexpr std::uint8_t kQuotationToTaxInvoice = 3;
inline constexpr std::uint8_t kQuotationToInvoice = 2;

// What the quotation's save captures for an invoice conversion: the entry saved, its kept lines.
InvoiceSource CaptureQuotation(const SaleEntry& saved);

// The refusal of a quotation whose customer code is no account ("Select a correct customer.").
std::optional<documents::Refusal> QuotationCustomerRefusal(const QString& partyCode,
                                                           const std::shared_ptr<db::Database>& database =
                                                               db::Database::Current());

// The two conversions (right, code, target, mark) of the quotation window.
documents::ConversionTarget QuotationTaxInvoiceInstance();
documents::ConversionTarget QuotationInvoiceInstance();

// The invoice of a captured quotation at the session's location, with job 0 and the session's
// posting and stock flags.
documents::Document QuotationInvoice(const InvoiceSource& quotation, int invoiceType, std::int64_t serial,
                                     const QDate& today, const SaleSession& session);

} // namespace sales
