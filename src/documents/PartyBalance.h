#pragma once
// The ledger balance of the party (customer or vendor) of a sales or purchase document, as
// the `PartyBal` box beside the party shows it: the account's debits less credits over the
// ledger lines of the posted, not cancelled documents of every type of the current company
// and financial year.
//
//   const PartyBalanceFigure b = PartyBalance(Parent->Krovconn, PartyCodeTxt.text(),
//                                             Parent->FYID, Parent->CompanyID);
//   if (b.ok) {
//       PartyBal.setText(b.text);
//       if (b.amount) PartyBalanceAmount = *b.amount;
//   }

#include "platform/db/Connection.h"
#include "platform/db/Sql.h"

#include <QString>

#include <optional>

namespace documents {

struct PartyBalanceFigure {
    bool ok = true;  // false: the query failed; the window changes nothing
    // "0.00" when the code is empty or not numeric or the account has no counted line;
    // otherwise the absolute difference with two decimals and " Dr" (above zero) or " Cr".
    QString text = QStringLiteral("0.00");
    // Debits less credits (0 when no line counts); nullopt when no query was made (an empty or
    // non-numeric code), so the window's kept figure stays as it was.
    std::optional<double> amount;
};

// The query of one account's balance: one row (AccCode, Debits, Credits) or none.
db::Sql PartyBalanceSql(long long accCode, int fyid, int companyId);

// The balance for the text of the party code box. A numeric text that is not a plain account
// code ("1,000", "1e3", "-5") names no account: "0.00" and 0.
PartyBalanceFigure PartyBalance(db::Connection& connection, const QString& codeText, int fyid, int companyId);

} // namespace documents
