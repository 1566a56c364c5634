#pragma once
// The rules of the chart of accounts, kept apart from the account editor's window: the
// program-assigned codes of main types, sub types and accounts, the fixed main types, the
// hidden details an account's Save writes back, the 24 columns of that Save, and the
// ledger-line check that guards an account's Delete.
//
// Codes are positional: a sub type's code is its main type's code and two digits (01 to 99),
// an account's code is its sub type's code and three digits (001 to 999). A new code is the
// highest sibling's code plus one; a level whose highest code already ends in 99 or 999 is
// full and gets an empty code; gaps left by deleted rows are never filled.

#include "platform/db/Connection.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace masters::chart {

// ---- Fixed main types -----------------------------------------------------------------------

// The main types the rest of the system relies on; none of them can be deleted.
inline constexpr std::array<int, 11> kFixedMainTypes{100, 110, 120, 130, 140, 210,
                                                     220, 320, 400, 500, 600};
bool IsFixedMainType(std::int64_t typeId);

// ---- Codes ----------------------------------------------------------------------------------

// The natures that share the code range of their main types: {10, 11}, {20, 21}, {30},
// {40}, {50}, {60}, {61, 62, 65}. Empty for a nature outside these eleven.
QList<int> NatureGroup(int natureId);

// A main type as the numbering sees it.
struct MainTypeCode {
    std::int64_t typeId = 0;
    std::optional<int> natureId;
};

// The code of a new main type of the chosen nature (nullopt: the nature box's text matches
// no entry of its list, which gives an empty code). The highest TypeID among the main types
// of the nature's group, plus one; empty when it ends in 99. A nature outside the groups
// counts every main type. A group without any main type yet starts at its first nature
// times ten (natures 61, 62 and 65 start at 610).
QString NextMainTypeCode(std::optional<int> natureId, const QList<MainTypeCode>& mainTypes);

// The code after the highest sibling: its code plus one, empty when it ends in the last
// value of `digits` digits; the parent's code and the first value ("01", "001") when there
// is no sibling.
QString NextChildCode(std::optional<std::int64_t> highestSibling, const QString& parentCode, int digits);
inline QString NextSubTypeCode(std::optional<std::int64_t> highestSubType, const QString& mainCode)
{
    return NextChildCode(highestSubType, mainCode, 2);
}
inline QString NextAccountCode(std::optional<std::int64_t> highestAccount, const QString& subCode)
{
    return NextChildCode(highestAccount, subCode, 3);
}

// ---- An account's Save ------------------------------------------------------------------------

// The hidden detail boxes of the account editor, by index: 0 Contact, 1 Address, 2 Branch,
// 3 AccountTitle, 4 AccountNo, 5 Phone, 6 Mobile, 7 Fax, 8 EMail, 9 Website,
// 10 SalesTaxRegnNo, 11 NTN, 12 CreditLimit, 13 CreditTerms, 14 Remarks, 15 EmpID,
// 16 Region1ID, 17 Region2ID, 18 SectorID.
inline constexpr int kDetailBoxes = 19;
using DetailBoxes = std::array<QString, kDetailBoxes>;
// The column each detail box is bound to.
const std::array<const char*, kDetailBoxes>& DetailBoxColumns();

// The hidden values made storable: the credit limit and the account manager become "0", the
// two regions and the sector "1", when their text is not numeric (an empty text is not).
DetailBoxes NormalizeDetailBoxes(DetailBoxes boxes);

// The 24 columns of an account, in the order every full write lists them.
QStringList AccountColumns();
// Their values for the account editor's Save: the code, the name, the main type and sub
// type in hand, the detail boxes as they stand (normalized first) and the Default flag.
db::Params AccountValues(const QString& accCode, const QString& accName, const QString& mainCode,
                         const QString& subCode, const DetailBoxes& boxes, bool isDefault);

// ---- An account's Delete ----------------------------------------------------------------------

// Whether any ledger line of any company, year, posting or cancel state carries the code.
db::Status AccountHasLedgerLines(db::Connection& connection, std::int64_t accCode, bool* has);

} // namespace masters::chart
