#pragma once
// The running balances beside the party box and the cash or bank box of the receipt and
// payment windows (`PartyBal`, `CBBalance`), and the party balance that other document
// windows show in the same way.
//
// The balance is the account's debits less credits over the ledger lines of every document of
// the current company and financial year that is not cancelled, posted or not, whatever its
// date. It reads "0.00" when the account has no such line, otherwise the absolute difference
// with two decimals and " Dr" (difference above zero) or " Cr" (zero or below).

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>

#include <optional>

namespace vouchers {

// The query of one account's year balance: one row (AccCode, Debits, Credits) or none.
db::Sql AccountBalanceSql(long long accCode, int fyid, int companyId);

// The shown form of a difference of debits less credits; nullopt (no counted line) is "0.00".
QString BalanceText(std::optional<double> debitsLessCredits);

// What a balance box shows for the account named by a code box and its name box: "0.00" when
// the name box is empty or the code is not an account code; otherwise the account's year
// balance, read through rs (closed first when open, closed again afterwards) on the connection.
// A query that fails gives an empty text.
QString AccountBalance(db::Recordset& rs, db::Connection& connection, const QString& nameText,
                       const QString& codeText, int fyid, int companyId);

} // namespace vouchers
