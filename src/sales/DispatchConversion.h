#pragma once
// The dispatch documents made by conversion, as plain values: a quotation's sale order (93) and
// delivery challan (94), a posted sale invoice's delivery challan (94) and outward gate pass (30),
// a sale order's delivery challan and a delivery challan's outward gate pass. Each is a posted
// header with the source's customer and its saved lines, no ledger line and no receivable row.
// Here too are the invoices of a saved sale order and of a saved outward gate pass
// (ConvertedInvoice). The source windows run them through documents::ConvertDocument: the button
// (the right, the Cancel box, the source's refusals and question), the save (which captures the
// entry saved) and the one-shot tick, which writes the target and the mark on the source in one
// transaction and opens the target.
//
//   the quotation's save:  convert.capture(AfterSave, saved.TranNo,
//                                          QuotationDispatchRows(*target, CaptureQuotation(entry)));
//   the invoice's save:    convert.capture(AfterSave, saved.TranNo,
//                                          InvoiceDispatchRows(*target, CaptureQuotation(entry)));
//   the order's or the gate pass's save:
//                          convert.capture(AfterSave, saved.TranNo, SavedDispatchRows(kept, session));

#include "sales/DispatchRules.h"
#include "sales/QuotationConversion.h"
#include "sales/SaleRules.h"

#include "documents/DocumentConversion.h"
#include "documents/DocumentLifeCycle.h"
#include "documents/WriteDocument.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace app {
struct SessionValues;
}

namespace sales {

// The after-save codes of the dispatch conversions: on the quotation window "Convert Order" 5
// and "Convert D.C." 4; on the sale invoice windows "Convert D.C." 4 and "Convert O.G.P." 5.
inline constexpr std::uint8_t kQuotationToOrder = 5;
inline constexpr std::uint8_t kQuotationToChallan = 4;
inline constexpr std::uint8_t kInvoiceToChallan = 4;
inline constexpr std::uint8_t kInvoiceToGatePass = 5;

inline constexpr const char* kOrderMark = "Order No. ";
inline constexpr const char* kChallanMark = "D.C. No. ";
inline constexpr const char* kGatePassMark = "O.G.P. No. ";

inline constexpr const char* kInvoiceCancelledText =
    "This sale invoice is cancelled. A cancelled sale invoice cannot be converted.";
inline constexpr const char* kInvoiceNotPostedText =
    "This sale invoice has not been posted. An un-posted invoice cannot be converted.";
inline constexpr const char* kConvertConfirmationText =
    "This transaction has already been posted. Any changes made would be cancelled before converting. Do you want "
    "to continue?";
inline constexpr const char* kConvertConfirmationTitle = "Convert Confirmation";

// The session values the dispatch targets take (from `Parent`).
struct DispatchSession : SaleSession {
    int InvDC = 0;   // `Parent.InvDC`: the challan's `InvLedger`
    int InvOGP = 0;  // `Parent.InvOGP`: the gate pass's `InvLedger`
};
DispatchSession DispatchSessionOf(const app::SessionValues& session);

// The instances (right, code, target type and window, mark): the quotation's order (`Text9`
// "Order No. ") and challan (`Text10` "D.C. No. "); the invoice's challan (its number in `D2`,
// the day in `D2Date`) and gate pass (`Text10` "O.G.P. No. ").
documents::ConversionTarget QuotationOrderInstance();
documents::ConversionTarget QuotationChallanInstance();
documents::ConversionTarget InvoiceChallanInstance();
documents::ConversionTarget InvoiceGatePassInstance();
// The instance of an after-save code on each source; none for another code.
std::optional<documents::ConversionTarget> QuotationDispatchInstance(std::uint8_t afterSave);
std::optional<documents::ConversionTarget> InvoiceDispatchInstance(std::uint8_t afterSave);

// The invoice buttons' refusal after the right and the Cancel box: an invoice whose Posted box is
// clear. Then whether they ask "Convert Confirmation" first: the user may not post (the Post
// button is disabled) and documents are not saved posted.
std::optional<documents::Refusal> InvoiceDispatchRefusal(bool posted);
bool InvoiceDispatchAsks(bool postButtonEnabled, int autoPost);

// The target of a captured quotation (93 or 94), dated `today`, posted: the customer, terms and
// remarks of the quotation, no references; the order with the quotation's employee, an empty
// `Text6` and `InvLedger` 1, the challan with employee 0, the time of supply in `Text6` and
// `InvLedger` `InvDC`; `TrAmount` and `Balance` the total excluding tax, its words; the session's
// location in the header and on the lines; the lines 1..n as saved, job 0, without product
// serials or packing.
documents::Document QuotationDispatch(const InvoiceSource& quotation, int targetType, std::int64_t serial,
                                      const QDate& today, const DispatchSession& session);

// The target of a captured sale invoice (94 or 30), dated `today`, posted: the invoice's customer,
// terms, remarks, customer order (`D1`, `D1Date`), job and location, employee 0, the time of
// supply in `Text6`; the challan with `TrAmount` and words of the net total, empty `D2` and
// `D2Date` and `InvLedger` `InvDC`; the gate pass with `TrAmount` and words of the total excluding
// tax, the invoice's challan reference in `D2` and `D2Date` and `InvLedger` `InvOGP`; `Balance`
// the total excluding tax; the lines 1..n as saved with their product serials, at the session's
// location, with the invoice's job, without packing.
documents::Document InvoiceDispatch(const InvoiceSource& invoice, int targetType, std::int64_t serial,
                                    const QDate& today, const DispatchSession& session);

// The rows a tick writes for `target` from the captured source, with the session of the tick.
documents::ConversionRows QuotationDispatchRows(const documents::ConversionTarget& target, InvoiceSource quotation,
                                                std::function<DispatchSession()> session);
documents::ConversionRows InvoiceDispatchRows(const documents::ConversionTarget& target, InvoiceSource invoice,
                                              std::function<DispatchSession()> session);

// ---- The sale order's and the outward gate pass's conversions ---------------------------------

// The invoice (31 or 32) of a saved sale order, a credit sale dated `today` (ConvertedInvoice):
// the order's employee and job as its save wrote them, its customer order reference in `D1` with
// the order's date in `D1Date`, `D2` and `D2Date` empty, the session's location in the header and
// on the lines, the lines without product serials, and on the invoice without tax 0 in `Tax1` and
// `Tax2`.
documents::Document SaleOrderInvoice(const SavedDispatch& order, int invoiceType, std::int64_t serial,
                                     const QDate& today, const SaleSession& session);
// The invoice (31 or 32) of a saved outward gate pass: employee 0, the pass's job, location and
// references (`D1`, `D1Date`, `D2`, `D2Date`), the lines with their product serials, and the pass's
// tax totals in `Tax1` and `Tax2` on both kinds.
documents::Document GatePassInvoice(const SavedDispatch& pass, int invoiceType, std::int64_t serial,
                                    const QDate& today, const SaleSession& session);
// The delivery challan (94) of a saved sale order, dated `today`, posted: employee 0, the order's
// job, `D1` the customer's order reference, `D1Date` and `D2Date` the order's date, `D2` the order's
// serial, the time of the conversion in `Text6`, the session's location, `TrAmount` and `Balance`
// the total excluding tax, `InvLedger` `InvDC`; the lines 1..n with their taxes, without product
// serials or packing.
documents::Document SaleOrderChallan(const SavedDispatch& order, std::int64_t serial, const QDate& today,
                                     const DispatchSession& session);
// A stored delivery challan (its header and kept lines) as its conversions take it: its serial and
// date as the target's `D2` and `D2Date` (the date as its box shows it), no employee, the job as
// stored, and the totals as its lines give them.
InvoiceSource SavedChallanSource(const ChallanEntry& challan);
// The outward gate pass (30) of a stored delivery challan (its header and kept lines), dated `today`, posted: employee 0, the challan's job and location (header and lines),
// `D1` and `D1Date` the customer's order, `D2` and `D2Date` the challan's serial and date, the
// time of supply, vehicle and driver in `Text6` to `Text8`, `TrAmount` and `Balance` the total
// excluding tax, `InvLedger` `InvOGP`; the lines 1..n with their taxes and product serials.
documents::Document ChallanGatePass(const ChallanEntry& challan, std::int64_t serial, const QDate& today,
                                    const DispatchSession& session);
// The rows the tick of the challan's "Convert O.G.P." writes from the stored challan.
documents::ConversionRows ChallanGatePassRows(const ChallanEntry& challan, std::function<DispatchSession()> session);

// The rows the tick of `kept.afterSave` writes from a saved sale order (2, 3: the invoices; 4: the
// challan) or outward gate pass (3, 4: the invoices), with the session of the tick; empty for
// another code.
documents::ConversionRows SavedDispatchRows(const SavedDispatch& kept, std::function<DispatchSession()> session);

} // namespace sales
