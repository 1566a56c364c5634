#pragma once
// The pick lists' rules, without a widget: the configuration of a list (its query, the fields it
// shows and binds, how a typed code is looked up), the look-up of a typed code in a shared list,
// and the account and item lists' queries and codes. PickList.h runs them for a window.

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace documents {
// The fixed main types of the chart of accounts (`AccLevel3.Level1ID`).
inline constexpr int kCashType = 100;
inline constexpr int kBankType = 110;
inline constexpr int kCustomerType = 120;
inline constexpr int kSupplierType = 210;

// The longest text an account code box holds (an account code has 8 digits).
inline constexpr int kCodeBoxLength = 8;

// The rows a list offers for a typed text; the empty text gives the full list.
using PickQuery = std::function<db::Sql(const QString& typed)>;

// What a pick list is over.
struct PickConfig {
    PickQuery query;
    QString listField;    // the field the list shows
    QString boundColumn;  // the list's bound column: the code a box or grid takes from a row
    QString nameField;    // the name a box or grid takes, from a row or a looked-up code

    // The look-up of a typed code: the shared list (all rows in code order), the value a text
    // names (none: the text names no code) and the criterion with one '?' for it.
    std::function<db::Recordset*()> sharedList;
    std::function<std::optional<db::Value>(const QString& text)> codeOf;
    QString lookupCriterion;
    // The found row's fields the detail boxes of a code box take, in order.
    QStringList detailFields;

    int codeBoxLength = 0;    // the code box's longest text (0: the box's own)
    int listHeight = 2985;    // twips; the width follows the box or the grid
    int timerInterval = 0;    // ms of the list timer (0: the timer's own)
    // Whether the grid shows the list when its row source has no rows.
    bool openEmpty = true;
};

// The outcome of looking a code box's text up in a shared list.
struct PickLookup {
    enum Result {
        Found,      // the shared list's current row is the code's row
        NotFound,   // no such code, or the text names no code
        NotLoaded,  // a code, but the shared list has no rows yet: no look-up was made
    };
    Result result = NotFound;
    QString code;  // the found row's code as stored
    QString name;  // the found row's name
    // A field of the found row, by name without regard to case ("" for Null or no field).
    QString text(const QString& field) const { return fields.value(field.toLower()); }
    QHash<QString, QString> fields;  // keys in lower case
};

// Looks the text up in the shared list: a code is searched from the first row with the
// configuration's criterion; the list's current row is left where the search ends. A closed
// list counts as one without rows.
PickLookup LookupCode(const PickConfig& pick, db::Recordset& sharedList, const QString& text);

// ---- Accounts and parties -------------------------------------------------------------------

// The account code a box's text names: a whole number written in plain digits (blanks around
// allowed). Any other text, numeric or not ("1,000", "1e3", "(5)", "12.5", ""), names no code.
std::optional<long long> AccountCodeOf(const QString& text);

// The rows of the account list: acccode, accname and Account (the code, two blanks and the
// name), in code order, of the given main types (every account when there is none). With a
// typed text, only the accounts whose code or name contains it, without regard to case; the
// text is bound as typed, so a '%' or '_' in it acts as a wildcard, and an apostrophe narrows
// like any other character.
db::Sql AccountListSql(const QList<int>& mainTypes, const QString& typed = QString());
PickQuery AccountQuery(const QList<int>& mainTypes);

// The account list of the given main types (all when none), a typed code looked up by number
// ("AccCode = "), without its shared list (AccountPick of PickList.h adds Parent->AccListRst).
PickConfig AccountListPick(const QList<int>& mainTypes = {});

// An account look-up with the account's columns by name.
struct AccountLookup : PickLookup {
    QString accName;
    QString empId;
    QString address;
    QString phone;
};

// Looks the text up in the shared account list (all accounts in code order).
AccountLookup LookupAccount(db::Recordset& accountList, const QString& codeText);

// ---- Items ------------------------------------------------------------------------------

// Which item list a window shows. Every one lists the active items (Status No) in code order,
// each shown as InvItem: the code, two blanks and the name in parentheses.
enum class ItemQuery {
    Sales,           // with the selling price, description and category (sub-category) name;
                     // only items whose sub-category and category exist
    SaleReturns,     // StockLevel3 alone, with the selling price
    Stock,           // StockLevel3 alone, with the cost ValuationCost2
    BillOfMaterial,  // as Stock, without the two tax rates
    Purchases,       // as Sales, with the purchase price in place of the selling price
    PurchaseReturns, // StockLevel3 alone, with the purchase price
};

// An item code a box's text names: any text but the empty one, as typed.
std::optional<db::Value> ItemCodeOf(const QString& text);

// The rows of the item list; with a typed text, only the items whose InvItem contains it,
// without regard to case (bound as typed, so '%' and '_' act as wildcards).
db::Sql ItemListSql(ItemQuery query, const QString& typed = QString());

} // namespace documents
