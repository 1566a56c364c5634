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

#include "documents/ConvertDocument.h"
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

// What an invoice made by conversion takes from its source, as the source was saved.
struct InvoiceSource {
    QString Terms;                // `Nature`
    QString Desc;                 // remarks
    std::int64_t EmpID = 0;
    std::int64_t JobID = 0;       // the header's jobs and every line's
    std::int64_t LocationID = 0;  // the header's locations and every line's
    QString D1;
    QString D1Date;
    QString D2;
    QString D2Date;
    QString PartyCodeTxt;
    QString PartyNameTxt;
    QString PartyAddress;
    QString PartyTel;
    QString PartyGST;
    QString PartyNTN;
    // The source's totals as its boxes showed them ("0.00; (0.00)").
    QString TExc;
    QString GST;
    QString SED;
    QString TInc;
    // The invoice without tax keeps the source's tax totals in `Tax1` and `Tax2` (the
    // challan's) instead of 0 (the quotation's).
    bool keepTaxTotalsWithoutTax = false;
    // The lines carry `ProductSerials` (the challan's) or not (the quotation's).
    bool copyProductSerials = false;
    int Cancel = 0;
    QString Narration;            // the ledger lines' narration
    std::vector<documents::StockLine> lines;  // the saved lines, in their order
};

// The lines of a grid that a save keeps: those with an item code, in grid order.
std::vector<documents::StockLine> KeptLines(const std::vector<documents::StockLine>& rows);

// The sum of the lines' values after their discounts (`ItemValue`, each to two decimals, as its
// cell shows it), as money.
double NetLineValue(const std::vector<documents::StockLine>& lines);

// The invoice of type 31 or 32 with its serial, dated `today`: header, ledger lines (customer
// debit; sales tax and further tax credits on the tax invoice when their totals are above 0,
// a negative total debited; "Sales" credited with the net line value), one stock line per
// source line (numbered 1..n) and the receivable row.
documents::Document ConvertedInvoice(const InvoiceSource& source, int invoiceType, std::int64_t serial,
                                     const QDate& today, const SaleSession& session);

// ---- Quotation to invoice ------------------------------------------------------------------------

// The quotation's invoice conversions: "Convert Invoice (Tax)" and "Convert Invoice".
inline constexpr std::uint8_t kQuotationToTaxInvoice = 3;
inline constexpr std::uint8_t kQuotationToInvoice = 2;

// What the quotation's save captures for an invoice conversion: the entry saved (its boxes and
// grid rows), with the employee, cancel flag and narration that save stored.
InvoiceSource CaptureQuotation(const SaleEntry& saved, const QString& currencySymbol);

// The refusal of a quotation whose customer code is no account ("Select a correct customer.").
std::optional<documents::Refusal> QuotationCustomerRefusal(const QString& partyCode,
                                                           const std::shared_ptr<db::Database>& database =
                                                               db::Database::Current());

// The two instances (button, right, code, timer, target, mark) of the quotation window.
documents::ConversionInstance QuotationTaxInvoiceInstance(QAbstractButton* button, forms::Timer* timer);
documents::ConversionInstance QuotationInvoiceInstance(QAbstractButton* button, forms::Timer* timer);

// The invoice of a captured quotation at the session's location, with job 0 and the session's
// posting and stock flags.
documents::Document QuotationInvoice(const InvoiceSource& quotation, int invoiceType, std::int64_t serial,
                                     const QDate& today, const SaleSession& session);

} // namespace sales
