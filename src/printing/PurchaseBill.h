#pragma once
// The printed purchase bill without sales tax `PurchaseBill`, shown by PurchaseBillsSimple
// after a save with its print action:
//
//   Parent->DocType = 22;
//   Parent->VoucherRst = the saved lines (blank rows dropped, numbered from 1);
//   app::ShowLayout("PurchaseBill");
//
// It reads the open window "PurchaseBillsSimple" by its controls' names: the logo of the
// company (or the four company lines centred across the page without one), the header fields,
// the six bill totals re-formatted, the amount in words, the cancelled mark, the captions with
// the currency symbol and the preparer; it prints one line per handed row with the column
// sums, and releases Parent->VoucherRst when its preview closes. No letterhead mode.

#include "printing/DocumentPrintHeader.h"

#include "documents/DocumentTypes.h"

#include "platform/db/Sql.h"

namespace printing {

const PrintHeaderFrame& PurchaseBillSimpleFrame();

// The rows the bill prints, for the layout-design check: the stored lines of the bill keys[0]
// (TranNo) in serial order.
db::Sql PurchaseBillLines(const app::LayoutArgs& args);

class PurchaseBill {
public:
    static constexpr const char* kName =  // as the type table names it
        documents::LayoutOf(documents::DocumentTypeOf(documents::kPurchaseBillSimpleType));
    static constexpr const char* kDesign = ":/layouts/PurchaseBill.json";
    static bool Show(const app::LayoutArgs& args);
    static void Register();
};

} // namespace printing
