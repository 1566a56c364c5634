#pragma once
// The allocation grid `AgingGrid` of the receipt and payment windows, as plain rules: one grid
// in two configurations (receipts allocate over a customer's open invoices, `AgingDr`; payments
// over a supplier's open bills, `AgingCr`). The window reads its cells as text, asks these
// functions and writes back what they return.
//
// An edit, in the order of the grid's events:
//   CheckAllocationEdit     may the cell enter editing (with the message when it may not);
//   FindOpenItem            the invoice or bill a typed number names among the party's open
//                           items, and FillFromOpenItem, the cells it writes into the row;
//   AcceptAllocationValue   the check of a typed rate or amount;
//   DeductionsAfterEdit     the deductions an edited cell recomputes, each by DeductionText,
//                           whether or not the typed value was taken;
//   AllocationPayment       the row's cash or bank amount once a value is taken.

#include "vouchers/VoucherRecords.h"

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/forms/ColumnDef.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace vouchers {

// The columns of the grid, the same index in all four windows; the payment grid has the
// sixteenth (our own bill number).
enum AllocationColumn : int {
    kAgInvoiceNo = 0,      // receipts DocNo, payments VendorInvNo
    kAgInvoiceDate = 1,    // TranDate
    kAgPayment = 2,        // cash or bank amount (computed)
    kAgWHTaxRt = 3,
    kAgWHTax = 4,
    kAgFloodTaxRt = 5,     // hidden
    kAgFloodTax = 6,       // hidden
    kAgSTRt = 7,
    kAgSTax = 8,
    kAgAdvAdj = 9,
    kAgDiscount = 10,
    kAgTotPayment = 11,    // total credited (receipts) or debited (payments) to the party
    kAgPartyCode = 12,     // hidden
    kAgTrAmountExTax = 13, // hidden: the invoice's sales tax, base of the sales tax withheld
    kAgDocType = 14,       // hidden: the type of the invoice or bill (with its number, the document)
    kAgDocNo = 15,         // hidden, payments only: our bill number
};

// The largest amount and rate a cell takes.
inline constexpr double kAllocationAmountLimit = 99999999;
inline constexpr double kAllocationRateLimit = 100;

// The pending dialogs F4 opens, and the message when no party is chosen yet.
inline constexpr const char* kPendingInvoicesWindow = "PendingInvoices";
inline constexpr const char* kPendingBillsWindow = "PendingBills";
inline constexpr const char* kSelectCustomerTitle = "Select Customer";
inline constexpr const char* kSelectCustomerText = "Select correct customer to view pending invoices.";
inline constexpr const char* kSelectVendorTitle = "Select Vendor";
inline constexpr const char* kSelectVendorText = "Select correct vendor to view pending invoices.";
inline constexpr const char* kF4Hint = "Press F4 to view pending invoices.";

// The grid's columns: bindings, captions, formats, widths, alignments, the hidden ones.
QList<forms::ColumnDef> AllocationGridColumns(VoucherType type);

// Whether a cell of the current row may enter editing; when it may not, the message to show
// (an empty message: refused silently).
struct AllocationEditCheck {
    bool allowed = true;
    QString title;
    QString message;
};
AllocationEditCheck CheckAllocationEdit(bool receipt, int column, const QString& invoiceNo);

// The check of a typed rate (3, 5, 7: empty, or a number up to 100) or amount (4, 6, 8 to 11:
// a number up to 99999999); the date and payment cells take nothing; the hidden ones anything.
// The invoice number is checked by FindOpenItem.
bool AcceptAllocationRate(const QString& typed);
bool AcceptAllocationAmount(const QString& typed);
bool AcceptAllocationValue(int column, const QString& typed);

// A deduction from a rate: base x (rate / 100), rounded to a whole unit, halves to the even
// neighbour, as "0.00". Nothing (the cell keeps its text) when the base or the rate is not a
// number, or when the whole unit falls outside the signed 32-bit range.
std::optional<QString> DeductionText(const QString& base, const QString& rate);

// The deductions an edited column recomputes, in order: target cell, its base and its rate.
struct DeductionStep {
    int target;
    int base;
    int rate;
};
std::vector<DeductionStep> DeductionsAfterEdit(int column);

// The cash or bank amount of a row from the cells as shown: the total less withholding tax,
// flood tax, sales tax and advance adjusted (each its leading number: "(50.00)" reads 0) and
// less the discount (signed: "(5.00)" raises the amount).
double AllocationPayment(const QString& totPayment, const QString& whTax, const QString& floodTax,
                         const QString& sTax, const QString& advAdj, const QString& discount);

// One open invoice or bill of the party (a row of `PendingRst`).
struct OpenItem {
    db::Value DocNo;
    db::Value VendorInvNo;  // payments only
    db::Value TranDate;
    db::Value PartyCode;
    db::Value TrAmountsExTax;
    db::Value BalAmt;
    db::Value DocType;
};
// Every row of the open-item list, in its order (date, then number); the list's position stays.
std::vector<OpenItem> ReadOpenItems(const db::Recordset& pending);

// The first open item the typed text names, or -1. Receipts: the invoice whose number equals
// the typed number (plain digits; "0012" names 12). Payments: the first bill whose supplier
// number matches the typed text as a pattern, without regard to case; a trailing `*` or `%`
// matches any ending. A text holding a quote names nothing. The list is by date, so a number
// open twice names the earlier-dated item.
int FindOpenItem(const std::vector<OpenItem>& items, bool receipt, const QString& typed);

// The cells an open item writes into a row, in order: number, date, its balance as payment and
// total, zero deductions, the party, the sales tax, the document type and (payments) our bill
// number. The rates
// keep what they hold.
struct AllocationCell {
    int column;
    db::Value value;
};
std::vector<AllocationCell> FillFromOpenItem(const OpenItem& item, bool receipt);

} // namespace vouchers
