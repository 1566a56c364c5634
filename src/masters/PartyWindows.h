#pragma once
// The menu items of the party windows: "Customers", "Vendors / Suppliers", "Bank Accounts",
// "Customer Regions", "Business Sectors", "Employees" and "Jobs" of the Maintain menu open
// ModifyCustomers, ModifySuppliers, ModifyBanks, Regions, Sectors, Employees and Jobs modally
// (the menu has checked the item's right). Called once at start-up (main.cpp) and by tests.

namespace masters {

void registerMastersPartyWindows();

} // namespace masters
