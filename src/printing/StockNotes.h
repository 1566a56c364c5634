#pragma once
// The printed notes of the production family and the purchase requisition, each shown by its
// window after a save with its print action:
//
//   Parent->DocType = 98;                  // 99 production notes, 90 requisitions
//   Parent->VoucherRst = the saved lines (blank rows dropped, numbered from 1);
//   app::ShowLayout("MaterialIssueNote"); // "ProductionNote", "PurchaseRequisition"
//
// One page: the logo (or the four company lines centred without one; no letterhead mode), the
// serial number, the date, the location shown in the window's list and the reference, one line
// per handed row, and once after the last line the remarks, three signature boxes and the
// user's name alone under "Prepared By".
// - `MaterialIssueNote` (window MaterialIssues): the quantity issued (`stockout`), rate and
//   amount, "Total  " and the currency symbol over the sum of the amounts, the amount in words.
// - `ProductionNote` (window ProductionNotes): the same with the quantity produced (`stockin`)
//   and the reference under "Reference No.".
// - `PurchaseRequisition` (window PurchaseRequisitions): the quantity wanted and the suggested
//   supplier (`packing`, clipped to its cell), the "Required by Date" as typed; no total and no
//   words.
// - `BOM` (window BillofMaterial; no window shows it yet): the bill of material, with the
//   combination number, the product and "10 Pcs" of it in the header, the components' quantity
//   (`stockout`), rate and amount, "Total  " and the currency symbol over the materials' sum,
//   the words of the total cost, the estimated labour, factory overhead and total cost as the
//   window shows them (formatted "#,##0.00; (#,##0.00)"); no date, location or cancelled mark,
//   so without a logo the company lines are centred across the header's rules. Its caller loads
//   the bill in the window and puts its component lines into Parent->VoucherRst.
// Each releases Parent->VoucherRst when its preview closes.

#include "printing/DocumentPrintHeader.h"

#include "documents/DocumentTypes.h"

namespace printing {

const PrintHeaderFrame& MaterialIssueNoteFrame();
const PrintHeaderFrame& ProductionNoteFrame();
const PrintHeaderFrame& PurchaseRequisitionFrame();
const PrintHeaderFrame& BOMFrame();

class MaterialIssueNote {
public:
    static constexpr const char* kName =  // as the type table names it
        documents::LayoutOf(documents::DocumentTypeOf(documents::kMaterialIssueType));
    static constexpr const char* kDesign = ":/layouts/MaterialIssueNote.json";
    static void Register();
};

class ProductionNote {
public:
    static constexpr const char* kName = documents::LayoutOf(documents::DocumentTypeOf(documents::kProductionNoteType));
    static constexpr const char* kDesign = ":/layouts/ProductionNote.json";
    static void Register();
};

class PurchaseRequisition {
public:
    static constexpr const char* kName = documents::LayoutOf(documents::DocumentTypeOf(documents::kRequisitionType));
    static constexpr const char* kDesign = ":/layouts/PurchaseRequisition.json";
    static void Register();
};

class BOM {
public:
    static constexpr const char* kName = documents::LayoutOf(documents::DocumentTypeOf(documents::kBillOfMaterialType));
    static constexpr const char* kDesign = ":/layouts/BOM.json";
    static void Register();
};

} // namespace printing
