#pragma once
// The printed sales tax invoices, shown by the sales tax invoice window after a save with its
// print action, by Parent.InvoiceTypeTax:
//
//   Parent->DocType = 31;
//   SubTran.recordset().TryClone(&Parent->VoucherRst);   // the saved lines
//   app::ShowLayout(sales::SaleLayoutName(31, Parent->InvoiceTypeTax));   // "Invoice1", ...
//
// `Invoice1` (sales tax and further tax) and `Invoice3` (sales tax) print each line with its
// taxes; the commercial invoices `Invoice2` (sales tax and further tax) and `Invoice4` (sales tax)
// print each line without them and the taxes only as sums in the totals box. Each reads the
// open window "SaleInvoices" by its controls' names, prints the handed lines and releases
// Parent->VoucherRst when its preview closes; within a pair they differ only in their designs
// (layouts/Invoice1.json ... layouts/Invoice4.json).

#include "printing/DocumentPrintHeader.h"

#include "documents/DocumentTypes.h"

#include "platform/db/Sql.h"

namespace printing {

// The frame's values of the sales tax invoice layouts: the window SaleInvoices, the logo and six
// company lines, Parent.InvoiceTypeTax 1 to 4 or 11 to 14 with Parent.InvoiceTMTax.
const PrintHeaderFrame& SalesTaxInvoiceFrame();
// The same with the captions of the commercial invoices' totals box (the taxes as sums).
const PrintHeaderFrame& CommercialInvoiceFrame();

// The rows a sale invoice prints, for the layout-design check: the stored lines of the
// invoice keys[0] (TranNo), or the empty lines of a new invoice.
db::Sql SalesTaxInvoiceLines(const app::LayoutArgs& args);

// The four layouts: their names as the type table gives them for print settings 1 to 4, and
// their designs.
inline constexpr const documents::DocumentType& kSalesTaxInvoiceRow = documents::DocumentTypeOf(documents::kSaleInvoiceType);
struct Invoice1 {
    static constexpr const char* kName = documents::LayoutOf(kSalesTaxInvoiceRow, 1);
    static constexpr const char* kDesign = ":/layouts/Invoice1.json";
};
struct Invoice2 {
    static constexpr const char* kName = documents::LayoutOf(kSalesTaxInvoiceRow, 2);
    static constexpr const char* kDesign = ":/layouts/Invoice2.json";
};
struct Invoice3 {
    static constexpr const char* kName = documents::LayoutOf(kSalesTaxInvoiceRow, 3);
    static constexpr const char* kDesign = ":/layouts/Invoice3.json";
};
struct Invoice4 {
    static constexpr const char* kName = documents::LayoutOf(kSalesTaxInvoiceRow, 4);
    static constexpr const char* kDesign = ":/layouts/Invoice4.json";
};

// Registers the four layouts by their names.
void RegisterSalesTaxInvoices();

} // namespace printing
