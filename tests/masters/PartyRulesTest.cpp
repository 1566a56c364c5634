// The rules of the party editors: the order of the save checks, the columns a save writes,
// the composed bank account name and the credit limit's key filter.
#include "masters/ChartRules.h"
#include "masters/PartyRules.h"

#include <gtest/gtest.h>

using namespace masters;

namespace {

// An entry that passes every check of every editor.
AccountEntry validEntry()
{
    AccountEntry e;
    e.hasRows = true;
    e.accCode = "12001002";
    e.accName = "Crescent Traders";
    e.subCode = "12001";
    e.boxes[12] = "0";
    e.regionMatches = e.subRegionMatches = e.sectorMatches = e.managerMatches = true;
    e.region1Id = 2;
    e.region2Id = 3;
    e.sectorId = 4;
    e.empId = 5;
    return e;
}

struct SaveCase {
    const char* what;
    void (*spoil)(AccountEntry&);
    const char* customer;   // the message of the customer editor
    SaveFocus customerFocus;
    const char* supplier;   // of the supplier editor (nullptr: passes)
    const char* bank;
};

// Each row spoils one more field than the row below it, so that every row shows the first
// refusal in the order of the checks.
const SaveCase kSaveCases[] = {
    {"no row and not adding",
     [](AccountEntry& e) { e = AccountEntry(); e.boxes[12] = "x"; },
     "Click on Add Button before adding customer.", SaveFocus::Stay,
     "Click on Add Button before adding supplier.", "Click on Add Button before adding bank."},
    {"full type",
     [](AccountEntry& e) { e.adding = true; e.hasRows = true; e.accCode.clear(); e.accName.clear(); e.isDefault = true; },
     "You have added maximum number of customers in the selected sub account type.", SaveFocus::Name,
     "You have added maximum number of suppliers in the selected sub account type.",
     "You have added maximum number of banks in the selected sub account type."},
    {"empty name",
     [](AccountEntry& e) { e.accName.clear(); e.isDefault = true; e.regionMatches = false; },
     "Enter customer name to save.", SaveFocus::Name, "Enter supplier name to save.", "Enter bank name to save."},
    {"default account",
     [](AccountEntry& e) { e.isDefault = true; e.regionMatches = false; e.boxes[12].clear(); },
     "This is a default account. You cannot edit it.", SaveFocus::Name,
     "This is a default account. You cannot edit it.", "This is a default account. You cannot edit it."},
    {"region", [](AccountEntry& e) { e.regionMatches = false; e.subRegionMatches = false; e.boxes[12].clear(); },
     "Select correct region name.", SaveFocus::Region, "Enter numeric credit limit.", "Enter numeric credit limit."},
    {"sub region", [](AccountEntry& e) { e.subRegionMatches = false; e.sectorMatches = false; },
     "Select correct sub region name.", SaveFocus::SubRegion, nullptr, nullptr},
    {"sector", [](AccountEntry& e) { e.sectorMatches = false; e.managerMatches = false; },
     "Select correct sector name.", SaveFocus::Sector, nullptr, nullptr},
    {"account manager", [](AccountEntry& e) { e.managerMatches = false; e.boxes[12] = "1-2"; },
     "Select correct account manager name.", SaveFocus::AccountManager, "Enter numeric credit limit.",
     "Enter numeric credit limit."},
    {"credit limit", [](AccountEntry& e) { e.boxes[12].clear(); },
     "Enter numeric credit limit.", SaveFocus::CreditLimit, "Enter numeric credit limit.",
     "Enter numeric credit limit."},
};

} // namespace

TEST(PartyRules, AccountSaveChecksComeInTheirOrder)
{
    for (const SaveCase& c : kSaveCases) {
        AccountEntry e = validEntry();
        c.spoil(e);
        const auto customer = CheckAccountSave(PartyKind::Customer, e);
        ASSERT_TRUE(customer) << c.what;
        EXPECT_EQ(customer->message, c.customer) << c.what;
        EXPECT_EQ(customer->focus, c.customerFocus) << c.what;
        for (auto [kind, text] : {std::pair{PartyKind::Supplier, c.supplier}, std::pair{PartyKind::Bank, c.bank}}) {
            const auto r = CheckAccountSave(kind, e);
            if (!text) {
                EXPECT_FALSE(r) << c.what;
                continue;
            }
            ASSERT_TRUE(r) << c.what;
            EXPECT_EQ(r->message, text) << c.what;
        }
    }
    EXPECT_FALSE(CheckAccountSave(PartyKind::Customer, validEntry()));
    // The supplier's and the bank's hidden credit limit keeps the focus where it was.
    AccountEntry e = validEntry();
    e.boxes[12] = "";
    EXPECT_EQ(CheckAccountSave(PartyKind::Supplier, e)->focus, SaveFocus::Stay);
    // A number with a decimal point is a credit limit.
    e.boxes[12] = "250.5";
    EXPECT_FALSE(CheckAccountSave(PartyKind::Customer, e));
}

TEST(PartyRules, TypeSaveChecksComeInTheirOrder)
{
    SubTypeEntry e;
    EXPECT_EQ(CheckSubTypeSave(PartyKind::Customer, e)->message, "Click on Add Button before adding sub account types.");
    e.adding = true;
    EXPECT_EQ(CheckSubTypeSave(PartyKind::Customer, e)->message,
              "You have added maximum number of sub account types in customers.");
    EXPECT_EQ(CheckSubTypeSave(PartyKind::Supplier, e)->message,
              "You have added maximum number of sub account types in suppliers.");
    EXPECT_EQ(CheckSubTypeSave(PartyKind::Bank, e)->message,
              "You have added maximum number of sub account types in banks.");
    e.subCode = "12002";
    EXPECT_EQ(CheckSubTypeSave(PartyKind::Customer, e)->message, "Enter sub account type to save.");
    e.name = "Retailers";
    EXPECT_FALSE(CheckSubTypeSave(PartyKind::Customer, e));
}

TEST(PartyRules, SavedColumnsOfEachEditor)
{
    AccountEntry e = validEntry();
    for (int i = 0; i < 15; ++i)
        e.boxes[static_cast<size_t>(i)] = QStringLiteral("b%1").arg(i);
    const QStringList columns = chart::AccountColumns();
    ASSERT_EQ(columns.size(), 24);
    auto at = [&](const db::Params& v, const char* c) { return v[static_cast<size_t>(columns.indexOf(c))]; };

    const db::Params customer = PartyAccountValues(PartyKind::Customer, e);
    ASSERT_EQ(customer.size(), 24u);
    EXPECT_EQ(at(customer, "Level1ID").toInt(), 120);
    EXPECT_EQ(at(customer, "Level2ID").toString(), "12001");
    EXPECT_EQ(at(customer, "Contact").toString(), "b0");
    EXPECT_EQ(at(customer, "Remarks").toString(), "b14");
    EXPECT_EQ(at(customer, "EmpID").toInt(), 5);
    EXPECT_EQ(at(customer, "SectorID").toInt(), 4);
    EXPECT_EQ(at(customer, "Region1ID").toInt(), 2);
    EXPECT_EQ(at(customer, "Region2ID").toInt(), 3);

    for (auto [kind, type] : {std::pair{PartyKind::Supplier, 210}, std::pair{PartyKind::Bank, 110}}) {
        const db::Params v = PartyAccountValues(kind, e);
        EXPECT_EQ(at(v, "Level1ID").toInt(), type);
        EXPECT_EQ(at(v, "CreditTerms").toString(), "b13");
        EXPECT_EQ(at(v, "EmpID").toInt(), 0);
        EXPECT_EQ(at(v, "SectorID").toInt(), 1);
        EXPECT_EQ(at(v, "Region1ID").toInt(), 1);
        EXPECT_EQ(at(v, "Region2ID").toInt(), 1);
    }
}

TEST(PartyRules, BankAccountName)
{
    EXPECT_EQ(ComposeBankAccountName("North Bank", "0042"), "North Bank (Acc No. 0042)");
    EXPECT_EQ(ComposeBankAccountName("North Bank", ""), "North Bank");
    EXPECT_EQ(ComposeBankAccountName("", "0042"), " (Acc No. 0042)");
    EXPECT_EQ(ComposeBankAccountName("", ""), "");
}

TEST(PartyRules, CreditLimitKeys)
{
    struct Case {
        int key;
        const char* text;
        bool passes;
    } cases[] = {
        {'5', "", true},   {'0', "12", true},   {'9', "1", true},     {8, "12", true},  // digits, Backspace
        {'.', "12", true}, {'.', "12.5", false}, {'/', "1", false},   {'-', "", false},
        {',', "1", false}, {' ', "1", false},    {'a', "1", false},   {'A', "", false},
        {1, "", false},    {13, "1", false},     {':', "1", false},
        {'5', "123456789012345", false},         {8, "123456789012345", true},  // longer than 14
        {'5', "12345678901234", true},           // 14: still typed (the box's length stops it)
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterCreditLimitKey(c.key, c.text) != 0, c.passes) << c.key << " after " << c.text;
    EXPECT_EQ(FilterCreditLimitKey('7', ""), '7');
}
