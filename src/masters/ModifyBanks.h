#pragma once
// The bank editor `ModifyBanks` ("Bank Accounts"): bank account types (the sub types of main
// type 110) and their bank accounts. The account's name is not typed: it is composed from the
// bank name (kept in CreditTerms, box 13) and the account number (box 4) on every key-up in
// either box. Shown modally from the Maintain menu and the account editor's details link
// (which it closes as it loads).

#include "masters/PartyEditor.h"

namespace masters {

class ModifyBanks : public PartyEditor {
    Q_OBJECT
public:
    explicit ModifyBanks(QWidget* parent = nullptr);

    // Composing the account name from the bank name and the account number.
    void ComposeAccountName();

protected:
    QWidget* addFocus() override { return &AccBox[13]; }

private:
    void UpdateBankFrame() { UpdatePartyFrame(); }
};

} // namespace masters
