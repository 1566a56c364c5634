#pragma once
// The compact printed invoices without sales tax, shown by the window SaleInvoicesSimple after
// a save with its print action, by Parent.InvoiceType, like the full-page ones (NonTaxInvoices.h):
//
//   `Invoice01` (3, and 13 on the company's own letterhead): the upper half of an A4 sheet, the
//               lines with their units and product serial numbers, and the service form;
//   `Invoice02` (4, and 14 on letterhead): a narrow column across an A4-wide sheet;
//   `Invoice6`  (6, 7, 16 and 17 alike): an 80 mm roll, its header once at the top and its totals
//               once after the last line, the company lines always printed.
//
// Each is the document frame (DocumentPrintHeader) on its design, without a logo; its additions
// fill the Discount, Carriage & Freight and Net Total rows and remove those that carry nothing
// (CollapseCompactTotals). Invoice01 and Invoice02 repeat the header and the whole totals block
// on every page.

#include "printing/DocumentPrintHeader.h"
#include "printing/NonTaxInvoices.h"

namespace printing {

const PrintHeaderFrame& HalfSheetInvoiceFrame();    // Invoice01
const PrintHeaderFrame& NarrowInvoiceFrame();       // Invoice02
const PrintHeaderFrame& PointOfSaleInvoiceFrame();  // Invoice6

struct Invoice01 {
    static constexpr const char* kName = documents::LayoutOf(kNonTaxInvoiceRow, 3);
    static constexpr const char* kDesign = ":/layouts/Invoice01.json";
};
struct Invoice02 {
    static constexpr const char* kName = documents::LayoutOf(kNonTaxInvoiceRow, 4);
    static constexpr const char* kDesign = ":/layouts/Invoice02.json";
};
struct Invoice6 {
    static constexpr const char* kName = documents::LayoutOf(kNonTaxInvoiceRow, 6);
    static constexpr const char* kDesign = ":/layouts/Invoice6.json";
};

// Registers the three layouts by their names.
void RegisterCompactInvoices();

} // namespace printing
