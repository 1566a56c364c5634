#pragma once
// Carrying another financial year of the company into the current year's opening document
// (type 11), as plain rules: the year check of the import windows, the five fixed queries of the
// source year (profit, balance-sheet balances, open invoices, open bills, stock per item and
// location), the rows written as functions of their results, and the import itself in one
// transaction. The windows `OpeningFYAcc` and `OpeningFYInv` read their controls, call these
// and refresh the opening-balance window; none of them touches a widget.
//
// An import adds to what the opening document holds: importing twice adds every line and open
// item a second time. Every company has its own closing-stock document (type 51) per year, so
// the closing stock on 13001001 reaches each company's import from its own document.
//
//   const documents::SaveResult r = ImportAccountBalances(source, tranNo, session, database);
//   if (!r.saved()) ...tell r.refusal; nothing has been written...

#include "admin/OpeningBalanceRules.h"

#include "documents/DocumentLifeCycle.h"
#include "documents/WriteDocument.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/db/Value.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace admin {

// ---- The window's texts and the year check ----------------------------------------------------

inline constexpr const char* kYearImportCaption = "Import Opening Balances";
inline constexpr const char* kYearImportPrompt = "Select Financial Year to Import Balances from";
inline constexpr const char* kAccountImportNote =
    "NOTE: This will import all accounts balances from a previous year selected, irrespective of whether their "
    "opening balances have already been entered or not.";
inline constexpr const char* kStockImportNote =
    "NOTE: This will import all items balances from a previous year selected, irrespective of whether their "
    "opening balances have already been entered or not.";
inline constexpr const char* kYearImportButton = "Import Balances";
inline constexpr const char* kFinancialYearTitle = "Financial Year";
inline constexpr const char* kSelectCorrectYearText = "Select correct financial year.";
inline constexpr const char* kSameYearText = "Opening balances cannot be imported to the same financial year.";
inline constexpr const char* kImportConfirmationTitle = "Import Confirmation";
inline constexpr const char* kAccountImportQuestion = "Are you sure, you want to import accounts balances?";
inline constexpr const char* kStockImportQuestion = "Are you sure, you want to import items balances?";
// A failed import: nothing of it has been written.
inline constexpr const char* kImportFailedTitle = "Cannot Import";
QString ImportFailureText(const db::Status& failure);

// The years of the list (`FYID`, `Abbreviation`), by name.
db::Sql ImportYearsSql();

// The refusal of the chosen year (information icon), none when the import may go on: a text
// that names no year of the list, then the current year itself. Later years are accepted.
// `chosen` is whether the list's text matches an entry, `source` that entry's FYID.
std::optional<documents::Refusal> CheckImportYear(bool chosen, const db::Value& source, int currentFyid);

// ---- Accounts -----------------------------------------------------------------------------------

inline constexpr std::int64_t kClosingInventoryAccount = 13001001;
inline constexpr std::int64_t kOpeningInventoryAccount = 50001001;
inline constexpr const char* kOpeningInventoryName = "Opening Inventory";
inline constexpr std::int64_t kProfitAndLossAccount = 32001001;
inline constexpr const char* kProfitAndLossName = "Accumulated Profit & Loss";

// Adds account 32001001 "Accumulated Profit & Loss" (main type 320, sub type 32001, `Default`
// Yes) when the chart lacks it; a chart that has it is left as it is.
db::Status EnsureProfitAndLossAccount(const std::shared_ptr<db::Database>& database = db::Database::Current());

// The source year's profit over the income-statement heads (FS 3 and 4) of the company's posted,
// not cancelled documents: one row, `Dr`, `Cr` and `PL` = Cr - Dr (Null when no line counts).
db::Sql YearProfitSql(int sourceFyid, int companyId);
// The source year's balance of each balance-sheet account (FS 1 and 2), by code: `AccCode`,
// `AccName`, `Debits` (the net debit, 0 for a zero net; Null on a credit) and `Credits` (the
// net credit as a positive amount; Null otherwise).
db::Sql YearBalancesSql(int sourceFyid, int companyId);
// The invoices (types 11, 31, 32) or bills (11, 21, 22) of the source year still open, each item
// the document that opened it (`DocType` and `DocNo`, with its date and party): `TranNo`,
// `DocNo` (bills: then `VendorInvNo`), `TranDate`, `PartyCode`, `TrAmounts`, `BalAmt` > 0 and
// `DocType`, by date and number (bills: vendor's number).
db::Sql YearOpenItemsSql(OpeningAgingSide side, int sourceFyid, int companyId);

struct YearBalance {
    db::Value AccCode;
    db::Value AccName;
    db::Value Debits;
    db::Value Credits;
};
struct YearOpenItem {
    db::Value DocNo;
    db::Value VendorInvNo;  // bills only
    db::Value TranDate;
    db::Value PartyCode;
    db::Value BalAmt;
    db::Value DocType;  // the type of the document that opened the item
};
// What the account import reads of the source year.
struct YearAccounts {
    std::vector<YearBalance> balances;
    db::Value profit;  // PL of the profit query
    std::vector<YearOpenItem> receivables;
    std::vector<YearOpenItem> payables;
};

db::Status ReadYearAccounts(int sourceFyid, int companyId, const std::shared_ptr<db::Database>& database,
                            YearAccounts* out);

// The ledger lines carried: one per balance, in the query's order (13001001's on 50001001
// "Opening Inventory", on the same side), then the profit line on 32001001 (a credit, negative
// for a loss). Empty description, `Balance` 0, empty `Status`.
documents::ChildRows ImportedLedgerLines(const std::vector<YearBalance>& balances, const db::Value& profit);
// The receivable (AgingDr) or payable (AgingCr) rows carried: type 11, the item's own document
// type, number, date and party, `TrAmount` and `TrAmountExTax` its open balance, the settlement columns 0, of
// the current year and company.
documents::ChildRows ImportedOpenItems(OpeningAgingSide side, const std::vector<YearOpenItem>& items,
                                       int fyid, int companyId);

// Reads the source year and adds its lines and open items to the opening document `tranNo`, in
// one transaction. Refused ("Record Not Found") when `tranNo` is not the session's opening
// document any more; any failure writes nothing. After an import the planner's statistics are
// measured again where a table has grown past them (db::MeasureGrownTables).
documents::SaveResult ImportAccountBalances(int sourceFyid, std::int32_t tranNo,
                                            const documents::DocumentSession& session,
                                            const std::shared_ptr<db::Database>& database = db::Database::Current());

// ---- Stock --------------------------------------------------------------------------------------

// The quantity in hand of each item (services left out) and location at the end of the source
// year, over the company's posted, not cancelled documents that keep their stock in the ledger:
// `ItemCode`, `ItemName`, `LocationID`, `Bal`, `Unit`, `ValuationCost2`, `StockValue` = Bal x
// cost, `Tax1RateType`, `Tax2RateType`, by item. Zero and negative balances are returned.
db::Sql YearStockSql(int sourceFyid, int companyId);

struct YearStockBalance {
    db::Value ItemCode;
    db::Value ItemName;
    db::Value LocationID;
    db::Value Bal;
    db::Value Unit;
    db::Value ValuationCost2;
    db::Value StockValue;
    db::Value Tax1RateType;
    db::Value Tax2RateType;
};

db::Status ReadYearStock(int sourceFyid, int companyId, const std::shared_ptr<db::Database>& database,
                         std::vector<YearStockBalance>* out);

// The stock lines carried, one per balance: `Serial` 0, `StockIn` the balance, valued at the
// item's stored average cost (an empty cost gives empty values), packs 1, no discount or tax.
documents::ChildRows ImportedStockLines(const std::vector<YearStockBalance>& balances);

// As ImportAccountBalances, for the stock lines.
documents::SaveResult ImportOpeningStock(int sourceFyid, std::int32_t tranNo, const documents::DocumentSession& session,
                                         const std::shared_ptr<db::Database>& database = db::Database::Current());

} // namespace admin
