#pragma once
// The sale return (credit note, type 35) as plain values: its checks, the rows its save writes
// and the look-up of the returned invoice's date. A return is the invoice's posting mirrored:
// the income, the taxes and the carriage are debited, the customer and the cash paid back are
// credited, and its receivable row settles the credited part against the returned invoice's
// open item instead of opening one.
//
//   sales::SaleEntry e = readControls();          // TranType 35, D1 the returned invoice
//   if (auto refusal = sales::ValidateSaleReturn(e, session)) { show(*refusal); return; }
//   const documents::SaveResult r = sales::SaveSaleReturn(e, session);   // one transaction
//
// The window reaches these through ValidateSale and SaveSaleDocument (SaleRules.h), which
// dispatch on the entry's type.

#include "sales/SaleRules.h"

#include "documents/LinkedDocumentDate.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sales {

// The entries of `NoteType`, by index (stored in `Text7`).
inline constexpr const char* kStockReturnEntry = "Sale Return (Increases Inventory)";
inline constexpr const char* kRateAdjustmentEntry = "Rate Adjustment (No Change in Inventory)";

// `InvLedger` of a return: 1 (out of stock) while purchases do not move the company's inward
// stock (`InvPB` 1); the note type's index while they do (`InvPB` 0: a stock return 0 brings its
// quantities back, a rate adjustment 1 keeps its lines out of stock); 0 for any other setting.
int SaleReturnStockFlag(int invPB, int noteType);

// The number of the returned invoice typed in `D1`: digits only (a sign, a decimal point,
// grouping, an exponent or blanks make it no number); nullopt otherwise. The check, the date
// look-up and the receivable row all read it so.
std::optional<std::int64_t> SaleInvoiceNumber(const QString& d1);

// The returned invoice's date held in the entry's `D1Dt` (ISO, or "dd-MM-yyyy" as the return's
// date picker is read); nullopt when it holds no date.
std::optional<QDate> ReturnedInvoiceDateOf(const SaleEntry& entry);

// The invoice a return names by its serial (31 or 32).
inline documents::LinkedDocument ReturnedInvoiceLink()
{
    return {.types = {kSaleInvoiceType, kSimpleInvoiceType}, .match = documents::LinkedColumn::DocNo};
}
// The date of the posted, not cancelled invoice (31 or 32) of the session's company and year
// whose serial is the number in `d1`: what `D1_LostFocus` puts into `D1Dt`. Nothing when `d1`
// is no number, when no such invoice exists, or on a failed read; the first by TranNo when both
// kinds carry the number.
std::optional<QDate> ReturnedInvoiceDate(const QString& d1, const SaleSession& session,
                                         const std::shared_ptr<db::Database>& database = db::Database::Current());

// The checks of a return's save in their order; the first that fails gives its refusal (titled
// "Cannot Save"; the serial check moves the focus to `DocNo`):
//   1. the serial taken by another return of the company and year (an empty or non-numeric
//      serial is not looked up); 2. 3. the date within the financial year; 4. a numeric serial;
//   5. a numeric sale invoice number; 6. an income account; 7. a customer name; 8. nothing left
//   to the credit of the walk-in customer; 9. a location of the list; 10. 11. job and employee
//   empty or of their lists; 12. the amount paid back neither negative nor more than the net
//   total.
// Nothing checks that the invoice named in `D1` exists.
std::optional<documents::Refusal> ValidateSaleReturn(const SaleEntry& entry, const SaleSession& session,
                                                     const std::shared_ptr<db::Database>& database =
                                                         db::Database::Current());

// The header columns of a return (the writer adds the company, year, user and time stamps):
// `D1` the returned invoice's number and `D1Date` its date (ISO), `Text7` the note type's index,
// the other texts empty (a stored return's `Text10` too), `InvLedger` SaleReturnStockFlag.
documents::HeaderColumns ComputeReturnHeader(const SaleEntry& entry, const SaleSession& session);
// The ledger lines of a return, the invoice's mirrored: the income debited with `TExc`
// (always), the two taxes and a carriage charge debited, a carriage allowance credited, the
// customer debited with what is paid back when something stays to its credit, the cash credited
// with what is paid back ("<customer> - Invoice No <serial>/<invoice number>"), the customer
// credited with the net total when something stays to its credit; then, so that every return
// balances, the header discount credited to 60001002 and the additional tax debited to 22001002
// (each on the other side when negative).
std::vector<documents::LedgerLine> ComputeReturnLedgerLines(const SaleEntry& entry, const QString& narration);
// The receivable row of a return (none when cancelled): the returned invoice's number, date and
// customer, so that it joins that invoice's open item; `TrAmount` 0, `Return` the net total,
// `Payment` minus what is paid back and `TotPayment` the part credited (`Balance`), which the
// item's balance (sum of `TrAmount` less sum of `TotPayment`) loses.
documents::ChildRows ComputeReturnReceivable(const SaleEntry& entry, const SaleSession& session);
// The return as the posting writer takes it: header, lines (quantity `StockIn`, the return's
// location and job), ledger lines and receivable row; the serial re-checked inside the save.
documents::Document SaleReturnDocument(const SaleEntry& entry, const SaleSession& session);
// Writes the return (after ValidateSaleReturn accepted it) in one transaction.
documents::SaveResult SaveSaleReturn(const SaleEntry& entry, const SaleSession& session,
                                     const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace sales
