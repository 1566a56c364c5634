#pragma once
// The page layouts of the line documents that print their saved lines with the document frame
// (DocumentPrintHeader): the quotation `Quotation`, the sale order `SaleOrder`, the delivery
// challan `DeliveryChallan`, the inward gate pass `IGP`, the purchase return note `PReturn`, the
// purchase order `PurchaseOrder`, the inventory adjustment notes `AddInvAdjustment` and
// `RedInvAdjustment`, the transfer note `InvTransfer` and the production and assembly note
// `ProdAssembly`. Each is shown by its window after a save with its print action:
//
//   Parent->DocType = 93;
//   Parent->VoucherRst = the saved lines (blank rows dropped, numbered from 1);
//   app::ShowLayout("SaleOrder");
//
// and reads the open window by its controls' names, the session's company block (or, in the
// quotation, the purchase order and the challan, the empty room of the own letterhead by the
// company's layout number), and releases Parent->VoucherRst when its preview closes.

#include "printing/DocumentPrintHeader.h"

#include "platform/db/Sql.h"

#include <cstdint>
#include <span>

namespace printing {

struct LineDocumentLayout {
    int tranType;                       // the document type printed
    const char* name;                   // the registered name (the type table's)
    const char* design;                 // ":/layouts/<name>.json"
    const PrintHeaderFrame& (*frame)(); // what it reads and fills
    db::Sql (*rows)(std::int32_t tranNo); // the rows its window hands over, for the design check
};

// The ten layouts, in the order they are registered.
std::span<const LineDocumentLayout> LineDocumentLayouts();
// The layout of a name, or null.
const LineDocumentLayout* FindLineDocumentLayout(const QString& name);

// Registers the ten layouts by name with app::ShowLayout.
void RegisterLineDocumentLayouts();

} // namespace printing
