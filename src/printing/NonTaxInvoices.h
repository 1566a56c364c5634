#pragma once
// The full-page printed invoices without sales tax, shown by the window SaleInvoicesSimple after
// a save with its print action, by Parent.InvoiceType:
//
//   Parent->DocType = 32;
//   SubTran.recordset().TryClone(&Parent->VoucherRst);   // the saved lines
//   app::ShowLayout(sales::SaleLayoutName(32, Parent->InvoiceType));   // "Invoice" for 1, 11
//
// `Invoice` (1 and 11) prints each line with its gross amount, discount and net amount, and
// its totals box from the invoice discount down to the balance; `Invoice0` (2 and 12) prints
// each line with its gross amount only, gathers the line discounts and the invoice discount into
// the box's first row, and drops that row and the gross total when there is no discount at all.
// Each reads the open window "SaleInvoicesSimple" by its controls' names and releases
// Parent->VoucherRst when its preview closes.

#include "printing/DocumentPrintHeader.h"

#include "documents/DocumentTypes.h"

namespace printing {

// The frame's values of `Invoice`: the window SaleInvoicesSimple, the logo and four company
// lines, Parent.InvoiceType 1, 2 or 11, 12 with Parent.InvoiceTM.
const PrintHeaderFrame& NonTaxInvoiceFrame();
// Those of `Invoice0`: the same, its first totals row "Discount" with the line discounts added,
// and the collapse of the discount and gross total rows when both discounts are 0.
const PrintHeaderFrame& NonTaxInvoiceNoDiscountFrame();

inline constexpr const documents::DocumentType& kNonTaxInvoiceRow = documents::DocumentTypeOf(documents::kSimpleInvoiceType);
struct Invoice {
    static constexpr const char* kName = documents::LayoutOf(kNonTaxInvoiceRow, 1);
    static constexpr const char* kDesign = ":/layouts/Invoice.json";
};
struct Invoice0 {
    static constexpr const char* kName = documents::LayoutOf(kNonTaxInvoiceRow, 2);
    static constexpr const char* kDesign = ":/layouts/Invoice0.json";
};

// Registers the two layouts by their names.
void RegisterNonTaxInvoices();

} // namespace printing
