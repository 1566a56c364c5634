#pragma once
// The printed outward gate pass `OGP`, shown by GatePassesOut after a save with its print
// action:
//
//   Parent->DocType = 30;
//   Parent->VoucherRst = the saved lines (blank rows dropped, numbered from 1);
//   app::ShowLayout("OGP");
//
// It reads the open window "GatePassesOut" by its controls' names: the customer block, the
// purchase order, delivery challan and time of supply (an empty box prints its caption alone),
// and at the foot the vehicle, driver and remarks, once after the last line. Each line prints
// its quantity, unit and packing detail; no rate, amount or total. The logo (or the four
// company lines centred without one) always prints: there is no letterhead mode. It releases
// Parent->VoucherRst when its preview closes.

#include "printing/DocumentPrintHeader.h"

#include "documents/DocumentTypes.h"

namespace printing {

const PrintHeaderFrame& OGPFrame();

class OGP {
public:
    static constexpr const char* kName =  // as the type table names it
        documents::LayoutOf(documents::DocumentTypeOf(documents::kGatePassOutType));
    static constexpr const char* kDesign = ":/layouts/OGP.json";
    static void Register();
};

} // namespace printing
