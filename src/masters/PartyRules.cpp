#include "masters/PartyRules.h"

#include "platform/text/Text.h"

namespace masters {

const PartyTexts& TextsOf(PartyKind kind)
{
    static const PartyTexts customers{
        "ModifyCustomers", "Customers", "CUSTOMERS", "Customer Type", "Customer Type", "List of Customers",
        "Press:  Ctrl+N to add new customer, Ctrl+S to save changes and ESC to cancel changes",
        "You have added maximum number of sub account types in customers.",
        "There have been customers present in this sub account type. Delete them before deleting it.",
        "Click on Add Button before adding customer.",
        "You have added maximum number of customers in the selected sub account type.",
        "Enter customer name to save.",
        "There is no customer to be deleted.", "No Customer Found",
        "Are you sure, you want to delete this selected customer, ",
    };
    static const PartyTexts suppliers{
        "ModifySuppliers", "Vendors / Suppliers", "VENDORS / SUPPLIERS", "Vendor / Supplier Type", "Supplier Type",
        "List of Vendors / Suppliers",
        "Press:  Ctrl+N to add new supplier, Ctrl+S to save changes and ESC to cancel changes",
        "You have added maximum number of sub account types in suppliers.",
        "There have been suppliers present in this sub account type. Delete them before deleting it.",
        "Click on Add Button before adding supplier.",
        "You have added maximum number of suppliers in the selected sub account type.",
        "Enter supplier name to save.",
        "There is no supplier to be deleted.", "No Supplier Found",
        "Are you sure, you want to delete this selected supplier, ",
    };
    static const PartyTexts banks{
        "ModifyBanks", "Bank Accounts", "BANK ACCOUNTS", "Bank Account Type", "Account Type", "List of Bank Accounts",
        "Press:  Ctrl+N to add new bank account, Ctrl+S to save changes and ESC to cancel changes",
        "You have added maximum number of sub account types in banks.",
        "There have been banks present in this sub account type. Delete them before deleting it.",
        "Click on Add Button before adding bank.",
        "You have added maximum number of banks in the selected sub account type.",
        "Enter bank name to save.",
        "There is no bank to be deleted.", "No Bank Found",
        "Are you sure, you want to delete this selected bank, ",
    };
    switch (kind) {
    case PartyKind::Customer: return customers;
    case PartyKind::Supplier: return suppliers;
    case PartyKind::Bank: break;
    }
    return banks;
}

std::optional<Refusal> CheckSubTypeSave(PartyKind kind, const SubTypeEntry& e)
{
    if (!e.hasRows && !e.adding)
        return Refusal{kClickAddTypes, SaveFocus::Name};
    if (e.subCode.isEmpty())
        return Refusal{TextsOf(kind).typeFull, SaveFocus::Name};
    if (e.name.isEmpty())
        return Refusal{kEnterType, SaveFocus::Name};
    return std::nullopt;
}

std::optional<Refusal> CheckAccountSave(PartyKind kind, const AccountEntry& e)
{
    const PartyTexts& t = TextsOf(kind);
    if (!e.hasRows && !e.adding)
        return Refusal{t.clickAdd, SaveFocus::Stay};
    if (e.accCode.isEmpty())
        return Refusal{t.accountFull, SaveFocus::Name};
    if (e.accName.isEmpty())
        return Refusal{t.enterName, SaveFocus::Name};
    if (e.isDefault)
        return Refusal{kDefaultNoEdit, SaveFocus::Name};
    if (kind == PartyKind::Customer) {
        if (!e.regionMatches)
            return Refusal{"Select correct region name.", SaveFocus::Region};
        if (!e.subRegionMatches)
            return Refusal{"Select correct sub region name.", SaveFocus::SubRegion};
        if (!e.sectorMatches)
            return Refusal{"Select correct sector name.", SaveFocus::Sector};
        if (!e.managerMatches)
            return Refusal{"Select correct account manager name.", SaveFocus::AccountManager};
    }
    if (!text::IsNumeric(e.boxes[12]))
        return Refusal{kNumericCreditLimit,
                       kind == PartyKind::Customer ? SaveFocus::CreditLimit : SaveFocus::Stay};
    return std::nullopt;
}

db::Params PartyAccountValues(PartyKind kind, const AccountEntry& e)
{
    db::Params v;
    v.reserve(24);
    v.emplace_back(e.accCode);
    v.emplace_back(e.accName);
    v.emplace_back(MainTypeOf(kind));
    v.emplace_back(e.subCode);
    for (const QString& box : e.boxes)
        v.emplace_back(box);
    v.emplace_back(e.isDefault);
    if (kind == PartyKind::Customer) {
        v.push_back(e.empId);
        v.push_back(e.sectorId);
        v.push_back(e.region1Id);
        v.push_back(e.region2Id);
    } else {
        v.emplace_back(0);
        v.emplace_back(1);
        v.emplace_back(1);
        v.emplace_back(1);
    }
    return v;
}

QString ComposeBankAccountName(const QString& bankName, const QString& accountNo)
{
    if (accountNo.isEmpty())
        return bankName;
    return bankName + QStringLiteral(" (Acc No. ") + accountNo + QLatin1Char(')');
}

int FilterCreditLimitKey(int keyAscii, const QString& text)
{
    int key = keyAscii;
    if (text.size() <= kCreditLimitLength) {
        if (key < 8 || key > 57)
            key = 0;
        else if (key >= 9 && key <= 45)
            key = 0;
        else if (key == 46 && text.contains(QLatin1Char('.')))
            key = 0;
        else if (key == 47)
            key = 0;
    }
    if (text.size() > kCreditLimitLength && key != 8)
        key = 0;
    return key;
}

} // namespace masters
