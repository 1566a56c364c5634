#pragma once
// The printed quotation with its tax columns `Quotation0`, shown by the quotation window after a
// save with its print action when Parent.QuoteType is 1 or 11:
//
//   Parent->DocType = 91;
//   Parent->VoucherRst = the saved lines (blank rows dropped, numbered from 1);
//   app::ShowLayout("Quotation0");
//
// It reads the open window "Quotations" by its controls' names: the customer and reference
// blocks, the subject line (centred, wrapping), the amount in words, the terms and conditions
// and the cancelled mark. Each line prints its product serial numbers under the item's name
// and both tax rates as stored beside a "%" of their own. On Parent.QuoteType 11 or 12 the page
// starts Parent.QuoteTM twips down on the company's own letterhead, with no logo, company lines
// or rule; on 1 or 2 the logo (or the four lines centred without one) is printed. The layout
// has no title of its own and releases Parent->VoucherRst when its preview closes.

#include "printing/DocumentPrintHeader.h"

#include "documents/DocumentTypes.h"

namespace printing {

const PrintHeaderFrame& Quotation0Frame();

class Quotation0 {
public:
    static constexpr const char* kName =  // as the type table names it for print setting 1
        documents::LayoutOf(documents::DocumentTypeOf(documents::kQuotationType), 1);
    static constexpr const char* kDesign = ":/layouts/Quotation0.json";
    static void Register();
};

} // namespace printing
