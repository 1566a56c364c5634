#pragma once
// The sale return note `SReturn` (the credit note of a sale return), the purchase bill
// `PurchaseBill1` (a purchase bill with sales tax) and the purchase return note `PReturn` (the
// debit note of a purchase return, registered with the other line documents' layouts in
// LineDocumentLayouts.h): the same page, with the company block and
// logo, the party and reference boxes, one row per line with its sales and further tax, the
// column sums, carriage, net total, the amount in words and the preparer. Each is shown by
// its window after a save with its print action:
//
//   Parent->DocType = 35;
//   SubTran.recordset().TryClone(&Parent->VoucherRst);      // the saved lines
//   app::ShowLayout(sales::SaleLayoutName(35, 0));           // "SReturn"
//
// Each reads its open window ("SaleReturns", "PurchaseBills", "PurchaseReturns") by its controls' names and
// releases Parent->VoucherRst when its preview closes. No letterhead mode; the remarks of a
// purchase bill are not printed.

#include "printing/DocumentPrintHeader.h"

#include "documents/DocumentTypes.h"

#include "platform/db/Sql.h"

namespace printing {

const PrintHeaderFrame& SaleReturnNoteFrame();
const PrintHeaderFrame& PurchaseBillFrame();
// The debit note: the returned purchase's number and date (a date picker) beside the vendor's
// invoice, whose date text prints day-month-year when it reads as a date and as typed otherwise.
const PrintHeaderFrame& PurchaseReturnNoteFrame();

// The rows either note prints, for the layout-design check: the stored lines of the document
// keys[0] (TranNo) in serial order.
db::Sql TaxNoteLines(const app::LayoutArgs& args);

class SReturn {
public:
    static constexpr const char* kName =  // as the type table names it
        documents::LayoutOf(documents::DocumentTypeOf(documents::kSaleReturnType));
    static constexpr const char* kDesign = ":/layouts/SReturn.json";
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

class PurchaseBill1 {
public:
    static constexpr const char* kName =  // as the type table names it
        documents::LayoutOf(documents::DocumentTypeOf(documents::kPurchaseBillType));
    static constexpr const char* kDesign = ":/layouts/PurchaseBill1.json";
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace printing
