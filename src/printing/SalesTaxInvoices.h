#pragma once
// The printed sales tax invoices `Invoice1` (sales tax and further tax) and `Invoice3` (sales
// tax), shown by the sales tax invoice window after a save with its print action:
//
//   Parent->DocType = 31;
//   SubTran.recordset().TryClone(&Parent->VoucherRst);   // the saved lines
//   app::ShowLayout(sales::SaleLayoutName(31, Parent->InvoiceTypeTax));   // "Invoice1", ...
//
// Each reads the open window "SaleInvoices" by its controls' names, prints the handed lines
// and releases Parent->VoucherRst when its preview closes. The two differ only in their
// designs (layouts/Invoice1.json, layouts/Invoice3.json).

#include "printing/DocumentPrintHeader.h"

#include "documents/DocumentTypes.h"

#include "platform/db/Sql.h"

namespace printing {

// The frame's values of the four sales tax invoice layouts: the window SaleInvoices, the logo
// and six company lines, Parent.InvoiceTypeTax 1 to 4 or 11 to 14 with Parent.InvoiceTMTax.
const PrintHeaderFrame& SalesTaxInvoiceFrame();

// The rows a sales tax invoice prints, for the layout-design check: the stored lines of the
// invoice keys[0] (TranNo), or the empty lines of a new invoice.
db::Sql SalesTaxInvoiceLines(const app::LayoutArgs& args);

class Invoice1 {
public:
    static constexpr const char* kName =  // as the type table names it
        documents::LayoutOf(documents::DocumentTypeOf(documents::kSaleInvoiceType), 1);
    static constexpr const char* kDesign = ":/layouts/Invoice1.json";
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

class Invoice3 {
public:
    static constexpr const char* kName =  // as the type table names it
        documents::LayoutOf(documents::DocumentTypeOf(documents::kSaleInvoiceType), 3);
    static constexpr const char* kDesign = ":/layouts/Invoice3.json";
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace printing
