#include "documents/PartyBalance.h"

#include "documents/PickLookups.h"

#include "platform/db/Money.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <cmath>

namespace documents {

db::Sql PartyBalanceSql(long long accCode, int fyid, int companyId)
{
    // The account's lines come by its index, each header by its key; filtering before the sum
    // gives the one row that grouping by the account, flags, year and company gives.
    return db::Sql(
        "SELECT SubTransactions.AccCode, Sum(IIf(IsNull([debit]),0,[debit])) AS Debits, "
        "Sum(IIf(IsNull([credit]),0,[credit])) AS Credits "
        "FROM Transactions INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo "
        "WHERE (((SubTransactions.AccCode)=?) AND ((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No) "
        "AND ((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?)) GROUP BY SubTransactions.AccCode",
        {accCode, fyid, companyId});
}

PartyBalanceFigure PartyBalance(db::Connection& connection, const QString& codeText, int fyid, int companyId)
{
    PartyBalanceFigure out;
    if (codeText.isEmpty() || !text::IsNumeric(codeText))
        return out;
    out.amount = 0.0;
    const std::optional<long long> code = AccountCodeOf(codeText);
    if (!code)
        return out;

    db::Recordset rs;
    if (!rs.TryOpen(PartyBalanceSql(*code, fyid, companyId), connection, db::adOpenStatic, db::adLockOptimistic)) {
        out.ok = false;
        return out;
    }
    if (rs.EOF())
        return out;
    db::Value debits, credits;
    if (!rs.TryGet(QStringLiteral("Debits"), &debits) || !rs.TryGet(QStringLiteral("Credits"), &credits)) {
        out.ok = false;
        return out;
    }
    const double dif = db::money::Subtract(debits.toDouble(), credits.toDouble());
    out.amount = dif;
    out.text = text::Format(std::fabs(dif), QStringLiteral("Fixed"))
               + (db::money::IsPositive(dif) ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
    return out;
}

} // namespace documents
