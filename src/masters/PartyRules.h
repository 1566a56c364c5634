#pragma once
// The rules of the party editors (customers, suppliers, bank accounts), kept apart from their
// windows (the numbering of codes is the chart's, ChartRules.h): the checks of each pane's Save and Delete
// in their order, the 24 columns an account's Save writes, the bank account's composed name
// and the credit limit's key filter. The windows read their controls, call these and write
// the result through their data controls.

#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace masters {

// The three party editors. The number is the fixed main type each one keeps.
enum class PartyKind : int { Bank = 110, Customer = 120, Supplier = 210 };

inline int MainTypeOf(PartyKind kind) { return static_cast<int>(kind); }

// ---- Texts of each editor ---------------------------------------------------------------------

struct PartyTexts {
    const char* windowName;   // ModifyCustomers, ModifySuppliers, ModifyBanks
    const char* caption;      // the window's caption
    const char* heading;      // the heading label
    const char* typeFrame;    // caption of the sub type pane
    const char* typeLabel;    // label of the sub type's name box
    const char* accountFrame; // caption of the account pane
    const char* keyHint;      // the key hint of the account pane

    // Sub type pane.
    const char* typeFull;         // Save: the main type is full
    const char* typeHasAccounts;  // Delete: the type still lists accounts

    // Account pane.
    const char* clickAdd;         // Save: no row and not adding
    const char* accountFull;      // Save: the type is full
    const char* enterName;        // Save: empty name
    const char* noAccount;        // Delete: no row
    const char* noAccountTitle;
    const char* deleteQuestion;   // followed by the account's name and "?"
};
const PartyTexts& TextsOf(PartyKind kind);

// Texts the three editors share.
inline constexpr const char* kCannotSave = "Cannot Save";
inline constexpr const char* kCannotDelete = "Cannot Delete";
inline constexpr const char* kClickAddTypes = "Click on Add Button before adding sub account types.";
inline constexpr const char* kEnterType = "Enter sub account type to save.";
inline constexpr const char* kNoType = "There is no sub account type to be deleted.";
inline constexpr const char* kNoTypeTitle = "No Sub Account Type";
inline constexpr const char* kDeleteTypeQuestion = "Are you sure, you want to delete this selected sub account type?";
inline constexpr const char* kDefaultNoEdit = "This is a default account. You cannot edit it.";
inline constexpr const char* kDefaultNoDelete = "This is a default account. You cannot delete it.";
inline constexpr const char* kLedgerLines = "There have been ledger entries recorded for the selected account, ";
inline constexpr const char* kNumericCreditLimit = "Enter numeric credit limit.";

// ---- Save checks ----------------------------------------------------------------------------

// Where the focus goes after a refusal.
enum class SaveFocus { Stay, Name, Region, SubRegion, Sector, AccountManager, CreditLimit };

struct Refusal {
    QString message;
    SaveFocus focus = SaveFocus::Stay;
};

// The sub type pane's Save: no row and not adding; the code empty (the main type is full);
// the name empty. The focus goes to the name box after each.
struct SubTypeEntry {
    bool hasRows = false;
    bool adding = false;
    QString subCode;
    QString name;
};
std::optional<Refusal> CheckSubTypeSave(PartyKind kind, const SubTypeEntry& e);

// What an account pane's Save reads of its controls.
struct AccountEntry {
    bool hasRows = false;
    bool adding = false;
    QString accCode;      // AccCode box
    QString accName;      // AccCodeTxt
    QString subCode;      // SubCode box, the current sub type
    bool isDefault = false;
    std::array<QString, 15> boxes;  // AccBox 0 to 14
    // Customers only: whether each pick list's text matches an entry of its list, and the
    // key of the entry chosen.
    bool regionMatches = false, subRegionMatches = false, sectorMatches = false, managerMatches = false;
    db::Value region1Id, region2Id, sectorId, empId;
};

// The account pane's Save checks in their order (customers nine, suppliers and banks five).
std::optional<Refusal> CheckAccountSave(PartyKind kind, const AccountEntry& e);

// The values of the 24 columns an accepted Save writes (chart::AccountColumns(), in that
// order): the editor's main type, the boxes as they stand, Default as ticked, and for
// customers the keys of the pick lists, for suppliers and banks EmpID 0 and 1 for the sector,
// region and sub region.
db::Params PartyAccountValues(PartyKind kind, const AccountEntry& e);

// ---- Bank accounts ----------------------------------------------------------------------------

// The name of a bank account: the bank name, then " (Acc No. ", the account number and ")";
// the bank name alone when there is no account number.
QString ComposeBankAccountName(const QString& bankName, const QString& accountNo);

// ---- Credit limit -----------------------------------------------------------------------------

inline constexpr int kCreditLimitLength = 14;
// The key filter of the customer's credit limit box: the character to pass on (keyAscii
// itself) or 0 to drop it, given the box's text before the key. Digits, one decimal point
// and Backspace pass; nothing passes but Backspace once the text is longer than 14.
int FilterCreditLimitKey(int keyAscii, const QString& text);

} // namespace masters
