#pragma once
// The supplier editor `ModifySuppliers` ("Vendors / Suppliers"): supplier types (the sub types
// of main type 210) and their suppliers, with contact, address, telephones, tax numbers,
// credit terms and remarks. Shown modally from the Maintain menu, the "New Vendor" buttons of
// the purchase windows and the account editor's details link (which it closes as it loads).

#include "masters/PartyEditor.h"

namespace masters {

class ModifySuppliers : public PartyEditor {
    Q_OBJECT
public:
    explicit ModifySuppliers(QWidget* parent = nullptr);

private:
    void UpdateSupplierFrame() { UpdatePartyFrame(); }
};

} // namespace masters
