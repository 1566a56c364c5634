#pragma once
// The account lines grid shared by the general journal and the opening balances of accounts:
// one line per row with an account code, its name, a description and a debit or a credit,
// the rules of editing its cells, the rows read as values and the two totals with the
// difference message.

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace documents {

// The columns of the grid, in order.
enum AccountLineColumn : int {
    kLineAccCode = 0,
    kLineAccName = 1,
    kLineDesc = 2,
    kLineDebit = 3,
    kLineCredit = 4,
};
inline constexpr int kLineDescLength = 250;
inline constexpr int kLineAmountLength = 14;
inline constexpr const char* kSelectAccountTitle = "Select Account";

// One row of the grid (`SubTran`). Serial is the stored line's key (0 for a new one).
struct AccountLine {
    std::int64_t Serial = 0;
    db::Value AccCode;  // Null or blank: no account, the row is dropped by a save
    db::Value AccName;
    db::Value Desc;
    db::Value Debit;
    db::Value Credit;
};

// Whether a cell may start being edited, given the row's account code, debit and credit
// cells. A description or amount on a row without an account is refused with the message
// (titled "Select Account"); an amount on a row that carries the other side, and the account
// name, are refused silently.
struct AccountLineEditCheck {
    bool allowed = true;
    QString message;
};
AccountLineEditCheck CheckAccountLineEdit(int column, const QString& accountCell, const QString& debitCell,
                                          const QString& creditCell);

// Whether an edited description or amount is taken when committed (refusals are silent): a
// description of at most 250 characters; an empty amount (how an amount is removed) or a
// number of at most 14 characters, negative ones included. The account name is never taken;
// the account code is judged by its look-up.
bool AcceptAccountLineValue(int column, const QString& text);

// The top of the account pick list for a code cell being edited, in the window's twips: under
// the row (320 twips below its top) in the first `rowsUnder` rows shown, above it (3650 twips
// over its top) further down.
int AccountPickListTop(int rowTopTwips, int visibleRow, int rowsUnder);

// `DTot` and `CTot` ("0.00", a minus sign when negative) and `DiffLbl`: empty while the two
// texts are the same, else "There is a difference of Rs. " with the absolute difference of the
// two texts' numbers and " in totals.".
struct AccountLineTotals {
    QString DTot;
    QString CTot;
    QString DiffLbl;
};
AccountLineTotals ComputeAccountLineTotals(const std::vector<AccountLine>& lines);

// The rows of a lines recordset up to the last one loaded or written into (the blank rows
// padding the grid after it are left out), read by their place, so the grid's current row and
// an unfinished edit stay as they are; missing fields read Null.
std::vector<AccountLine> ReadAccountLines(const db::Recordset& lines);

} // namespace documents
