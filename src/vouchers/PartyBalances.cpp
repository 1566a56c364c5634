#include "vouchers/PartyBalances.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"
#include "documents/PickLookups.h"

#include <cmath>

namespace vouchers {

using documents::AccountCodeOf;

db::Sql AccountBalanceSql(long long accCode, int fyid, int companyId)
{
    // Filtering on the account, year, company and cancel flag before summing gives the same
    // single row as grouping by them; the account's lines come by its index.
    return db::Sql(
        "SELECT SubTransactions.AccCode, Sum(IIf(IsNull([debit]),0,[debit])) AS Debits, "
        "Sum(IIf(IsNull([credit]),0,[credit])) AS Credits "
        "FROM Transactions INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo "
        "WHERE (((SubTransactions.AccCode)=?) AND ((Transactions.Cancel)=No) AND ((Transactions.FYID)=?) "
        "AND ((Transactions.CompanyID)=?)) GROUP BY SubTransactions.AccCode",
        {accCode, fyid, companyId});
}

QString BalanceText(std::optional<double> debitsLessCredits)
{
    if (!debitsLessCredits)
        return QStringLiteral("0.00");
    const double dif = db::money::Round(*debitsLessCredits);
    return text::Format(std::fabs(dif), QStringLiteral("Fixed"))
           + (db::money::IsPositive(dif) ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

QString AccountBalance(db::Recordset& rs, db::Connection& connection, const QString& nameText,
                       const QString& codeText, int fyid, int companyId)
{
    if (nameText.isEmpty())
        return QStringLiteral("0.00");
    const std::optional<long long> code = AccountCodeOf(codeText);
    if (!code)
        return QStringLiteral("0.00");
    rs.Close();
    if (!rs.TryOpen(AccountBalanceSql(*code, fyid, companyId), connection, db::adOpenStatic, db::adLockReadOnly))
        return QString();
    std::optional<double> dif;
    if (!rs.EOF()) {
        db::Value debits, credits;
        if (!rs.TryGet(QStringLiteral("Debits"), &debits) || !rs.TryGet(QStringLiteral("Credits"), &credits)) {
            rs.Close();
            return QString();
        }
        dif = debits.toDouble() - credits.toDouble();
    }
    rs.Close();
    return BalanceText(dif);
}

} // namespace vouchers
