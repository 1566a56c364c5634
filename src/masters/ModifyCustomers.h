#pragma once
// The customer editor `ModifyCustomers` ("Customers"): customer types (the sub types of main
// type 120) and their customers, with contact, address, telephones, tax numbers, credit limit
// and terms, remarks, and four pick lists: region, sub region (of the chosen region), business
// sector and account manager, each with a ".." button to its register. Shown modally from the
// Maintain menu, the "New Customer" buttons of the sales, dispatch and follow-up windows and
// the account editor's details link (which it closes as it loads).

#include "masters/PartyEditor.h"
#include "platform/forms/DataList.h"

#include <functional>

namespace masters {

class ModifyCustomers : public PartyEditor {
    Q_OBJECT
public:
    explicit ModifyCustomers(QWidget* parent = nullptr);
    ~ModifyCustomers() override;

    // The lists of the pick lists, on the shared connection, from load to unload.
    db::Recordset RegionRst;  // "SELECT * FROM regions1 ORDER BY region1name"
    db::Recordset EmpRst;     // "SELECT empid, empname FROM employees ORDER BY empname"
    db::Recordset SectorRst;  // "SELECT * FROM bizsectors ORDER BY sectorname"
    // The sub regions of the chosen region.
    forms::DataControl R2Rst{QStringLiteral("R2Rst"), db::adLockOptimistic,
                             db::Sql("SELECT * from Regions2 order by Region2Name")};

    forms::Label RegionLbl1{QStringLiteral("Region")};
    forms::DataCombo RegionList1{forms::DataCombo::dbcDropdownCombo};
    forms::CommandButton RegionBttn{QStringLiteral("..")};
    forms::Label RegionLbl2{QStringLiteral("Sub-Region")};
    forms::DataCombo RegionList2{forms::DataCombo::dbcDropdownCombo};
    forms::Label SectorLbl{QStringLiteral("Business Sector")};
    forms::DataCombo SectorList{forms::DataCombo::dbcDropdownCombo};
    forms::CommandButton SectorBttn{QStringLiteral("..")};
    forms::Label EmpLbl{QStringLiteral("Acc. Manager")};
    forms::DataCombo EmpList{forms::DataCombo::dbcDropdownCombo};
    forms::CommandButton EmpBttn{QStringLiteral("..")};

public slots:
    void RegionList1_Change();
    void RegionList1_GotFocus();
    void RegionList2_GotFocus();
    void SectorList_GotFocus();
    void EmpList_GotFocus();
    void RegionBttn_Click();
    void SectorBttn_Click();
    void EmpBttn_Click();

public:
    // Account box 12's KeyPress.
    void CreditLimit_KeyPress(int& keyAscii);

protected:
    void openLists() override;
    void closeLists() override;
    void readPickLists(AccountEntry& entry) override;
    void focusRefused(SaveFocus focus) override;

private:
    void UpdateCustomerFrame() { UpdatePartyFrame(); }
    // Reads a pick list's rows again, keeping the entry its box shows.
    void reread(forms::DataCombo& box, db::Recordset& rs, const char* query);
    // Runs reread (which reads the box's rows again) and chooses the entry it showed again.
    void keepChoice(forms::DataCombo& box, const std::function<void()>& reread);
};

} // namespace masters
