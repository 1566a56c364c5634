#pragma once
// The opening balances of accounts and the unpaid invoices and bills at the year start, as
// plain rules: the lines of the year's opening-balance document (type 11), the checks of their
// cells and what a save writes. The windows `OpeningBalancesAcc`, `OBInvoices` and `OBBills`
// read their grids through these; none of them touches a widget.
//
// The accounts' balances are `SubTransactions` lines of the opening document; a customer's
// unpaid invoices are its `AgingDr` rows, a supplier's unpaid bills its `AgingCr` rows, each a
// full open item (settlement columns 0). The grid of each window is a client-side batch
// recordset padded with blank rows, written back by one batch update.

#include "documents/AccountLines.h"
#include "documents/DocumentTypes.h"

#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Status.h"
#include "platform/forms/ColumnDef.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace admin {

// ---- The opening document and its account lines -----------------------------------------

// The year's opening document of the company (its first row's TranNo is kept).
db::Sql OpeningDocumentSql(int fyid, int companyId);
// The document's ledger lines in serial order (the grid's record source).
db::Sql OpeningLinesSql(std::int32_t tranNo);
// The number of accounts whose main type exists (`NoofAcc`): the grid holds that many
// rows plus kOpeningBlankRows.
db::Sql AccountCountSql();
inline constexpr int kOpeningBlankRows = 500;
// Every ledger line of the opening document (the Delete button's statement).
db::Sql DeleteOpeningLinesSql(std::int32_t tranNo);

inline constexpr const char* kLineDescription = "Balance Brought Forward";
inline constexpr const char* kNoOpeningDocumentTitle = "Record Not Found";
inline constexpr const char* kNoOpeningDocumentText =
    "The opening balances document of this financial year was not found. Nothing can be saved.";

// The columns of the accounts grid (an account lines grid, documents/AccountLines.h).
QList<forms::ColumnDef> OpeningLinesColumns();

// Readies the lines for the batch update: a row without an account is removed (a blank row
// vanishes, a stored one is deleted by the update); every other row gets the document's
// TranNo and the description "Balance Brought Forward". Ends on the first row.
db::Status PrepareOpeningLines(db::Recordset& lines, std::int32_t tranNo);

// The search of the accounts grid: the next line, from the current one (`fromNext`: the row
// after it; a recordset past its last row starts again at the first), whose account name
// contains the text, without regard to case; '*' and '%' in the text match any run. A text
// holding a quote names no line. Not found: the recordset stands past its last row.
db::Status FindAccountLine(db::Recordset& lines, const QString& text, bool fromNext);

// The pending invoice buttons: which main type a row's account code must start with.
enum class OpeningPartyCheck { NoAccount, Opens, WrongType };
OpeningPartyCheck CheckOpeningParty(const QString& accountCell, int mainType);

// ---- The unpaid invoices and bills ---------------------------------------------------------

enum class OpeningAgingSide { Invoices, Bills };  // AgingDr for a customer, AgingCr for a supplier

struct OpeningAgingConfig {
    OpeningAgingSide side;
    const char* window;       // "OBInvoices" / "OBBills"
    const char* caption;
    const char* label;
    const char* table;        // "AgingDr" / "AgingCr"
    const char* numberField;  // grid column 0: DocNo / VendorInvNo
    int mainType;             // 120 customers, 210 suppliers
    int accountsColumn;       // where the total goes in the accounts grid: Debit / Credit
    const char* wrongTypeTitle;
    const char* wrongTypeText;
};
const OpeningAgingConfig& OpeningAgingOf(OpeningAgingSide side);

inline constexpr int kOpeningAgingRows = 100;
inline constexpr double kOpeningAgingLimit = 99999999;
inline constexpr int kVendorInvNoLength = 250;
inline constexpr const char* kSelectInvoiceTitle = "Select Invoice No.";

// The party's rows of the opening document, in serial order.
db::Sql OpeningAgingSql(OpeningAgingSide side, std::int32_t tranNo, long long partyCode);
QList<forms::ColumnDef> OpeningAgingColumns(OpeningAgingSide side);

// The messages that refuse the edit of a cell, in order (none: the edit goes on): the date
// needs the number, the amount and the sales tax need the number and the date.
QStringList CheckOpeningAgingEdit(int column, const QString& numberCell, const QString& dateCell);
// Whether a typed value is taken (refusals are silent): column 0 a number up to 99999999 (bills:
// any text up to 250 characters), column 1 a date, columns 2 and 3 a number up to 99999999.
bool AcceptOpeningAgingValue(OpeningAgingSide side, int column, const QString& typed);
// The date a typed text names: as the grid shows dates (dd-MM-yyyy), or any date text.
std::optional<QDate> OpeningAgingDate(const QString& typed);

// Readies the rows for the batch update: a row without number or date is removed; every
// other is an opening row of the party (table under the window) with its settlement 0, the
// item of an opening balance (`DocType` 11).
struct OpeningAgingKeys {
    std::int32_t tranNo = 0;
    long long partyCode = 0;
    int fyid = 0;
    int companyId = 0;
};
db::Status PrepareOpeningAging(db::Recordset& rows, OpeningAgingSide side, const OpeningAgingKeys& keys);

// `Tot` and `Tot2`: the sums of TrAmount and TrAmountExTax over every row, "0.00; (0.00)".
struct OpeningAgingTotals {
    QString Tot;
    QString Tot2;
};
OpeningAgingTotals ComputeOpeningAgingTotals(const db::Recordset& rows);

} // namespace admin
