#pragma once
// The find dialogs of the document types, each a FindDialog with its own setup (a row of
// FindSetups()), registered by the names the document windows' Find buttons open:
//
//   finders::registerFinderWindows();        // main.cpp and tests
//   Parent->OpenWindow("FindPurchasesSimple"); // what PurchaseBillsSimple's Find does
//
// FindSales opens into SaleInvoices (type 31), FindPurchases into PurchaseBills (21),
// FindPurchasesSimple into PurchaseBillsSimple (22), FindPReturns into PurchaseReturns (25)
// and FindPurchaseRequisitions into PurchaseRequisitions (90), each after its own open right;
// these five have classes of their own, and so has FindEvents (customer follow-ups, 100, into
// Events after right 81), a variant with filter boxes, a period and Print (FindEvents.h). The others (FindBankReceipts, FindGJV, FindPO,
// FindBillMaterial, ...) are shown as FindDialog(*FindSetupNamed(name)).

#include "finders/FindDialog.h"
#include "finders/FindEvents.h"

namespace finders {

class FindSales : public FindDialog {
    Q_OBJECT
public:
    FindSales() : FindDialog(FindSalesSetup()) {}
};

class FindPurchases : public FindDialog {
    Q_OBJECT
public:
    FindPurchases() : FindDialog(FindPurchasesSetup()) {}
};

class FindPurchasesSimple : public FindDialog {
    Q_OBJECT
public:
    FindPurchasesSimple() : FindDialog(FindPurchasesSimpleSetup()) {}
};

class FindPReturns : public FindDialog {
    Q_OBJECT
public:
    FindPReturns() : FindDialog(FindPReturnsSetup()) {}
};

class FindPurchaseRequisitions : public FindDialog {
    Q_OBJECT
public:
    FindPurchaseRequisitions() : FindDialog(FindPurchaseRequisitionsSetup()) {}
};

// Registers every finder as a modal window under its name.
void registerFinderWindows();

} // namespace finders
