#include "reports/rules/LedgerRows.h"

#include "documents/PickLookups.h"

#include "platform/db/Money.h"

#include <cmath>
#include <vector>

namespace reports {

db::Value LedgerAccountValue(const QString& codeText)
{
    if (const std::optional<long long> code = documents::AccountCodeOf(codeText))
        return db::Value(*code);
    return db::Value();
}

namespace {

// The counted lines of the year dated before a day (parameters: the day, year, company).
constexpr const char* kLinesBefore =
    " FROM Transactions INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo Where "
    "(((Transactions.TranDate) < ?) And ((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And "
    "((Transactions.FYID) = ?) And ((Transactions.companyID) = ?))";

} // namespace

db::Sql LedgerOpeningSql(const db::Value& accCode, const QDate& firstDay, int companyId, int fyId)
{
    return db::Sql(QStringLiteral("SELECT SubTransactions.AccCode, Sum(IIf(IsNull([debit]),0,[debit])) AS DebitSum, "
                                  "Sum(IIf(IsNull([credit]),0,[credit])) AS CreditSum, [debitsum]-[creditsum] AS OBalance")
                       + QLatin1String(kLinesBefore)
                       + QLatin1String(" GROUP BY SubTransactions.AccCode HAVING SubTransactions.AccCode=?"),
                   {firstDay, fyId, companyId, accCode});
}

db::Sql LedgerOpeningQuickSql(const db::Value& accCode, const QDate& firstDay, int companyId, int fyId)
{
    return db::Sql("SELECT AccDayTotals.AccCode, Sum(AccDayTotals.Debit) AS DebitSum, Sum(AccDayTotals.Credit) AS CreditSum, "
                   "[debitsum]-[creditsum] AS OBalance FROM AccDayTotals Where (((AccDayTotals.CompanyID) = ?) And "
                   "((AccDayTotals.FYID) = ?) And ((AccDayTotals.AccCode) = ?) And ((AccDayTotals.TranDate) < ?)) "
                   "GROUP BY AccDayTotals.AccCode",
                   {companyId, fyId, accCode, firstDay});
}

db::Sql LedgerOpeningZeroLinesSql(const db::Value& accCode, const QDate& firstDay, int companyId, int fyId)
{
    return db::Sql(QStringLiteral("SELECT TOP 1 SubTransactions.AccCode") + QLatin1String(kLinesBefore)
                       + QLatin1String(" And ((SubTransactions.AccCode) = ?) And (IIf(IsNull([debit]),0,[debit]) = 0) "
                                       "And (IIf(IsNull([credit]),0,[credit]) = 0)"),
                   {firstDay, fyId, companyId, accCode});
}

db::Status LedgerOpeningBalance(const db::Value& accCode, const QDate& firstDay, int companyId, int fyId,
                                db::Connection& connection, std::optional<double>* opening)
{
    opening->reset();
    db::Recordset sums;
    db::Status s = sums.TryOpen(LedgerOpeningQuickSql(accCode, firstDay, companyId, fyId), connection,
                                db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    if (!sums.EOF()) {
        *opening = sums.Get(QStringLiteral("OBalance")).toDouble();
        return s;
    }
    db::Recordset zero;
    s = zero.TryOpen(LedgerOpeningZeroLinesSql(accCode, firstDay, companyId, fyId), connection, db::adOpenStatic,
                     db::adLockReadOnly);
    if (s && !zero.EOF())
        *opening = 0.0;
    return s;
}

db::Sql LedgerLinesSql(const db::Value& accCode, const std::optional<LedgerPeriod>& period, int companyId, int fyId)
{
    // The year, company and dates are compared through "+": they cannot lead SQLite onto the
    // year's date index, so the account's own lines (its index) are read first and their
    // documents looked up, instead of every document of the year searched for the account.
    db::Sql sql(
        "SELECT Transactions.TranNo, Transactions.TranDate, Transactions.TranType, Transactions.d1, "
        "[Trantype].[Name] & ' No. ' & [Transactions].[docno] AS TranRefLong, "
        "[Trantype].[short] & ' ' & [Transactions].[docno] AS TranRefShort, SubTransactions.AccCode, "
        "SubTransactions.Desc, SubTransactions.Debit, SubTransactions.Credit, SubTransactions.Balance, "
        "SubTransactions.Status, SubTransactions.Serial, Transactions.FYID, Transactions.CompanyID, "
        "Transactions.Posted, Transactions.Cancel FROM TranType INNER JOIN (Transactions INNER JOIN SubTransactions "
        "ON Transactions.TranNo = SubTransactions.TranNo) ON TranType.TranType = Transactions.TranType Where (");
    if (period)
        sql += db::Sql("(((+Transactions.TranDate) >= ?) And (+Transactions.TranDate) <= ?) And ",
                       {period->first, period->last});
    sql += db::Sql("((SubTransactions.AccCode) = ?) And (((SubTransactions.Debit)<>0) or ((SubTransactions.Credit)<>0)) "
                   "AND ((+Transactions.FYID) = ?) AND ((+Transactions.CompanyID) = ?) And ((Transactions.Posted) = Yes) "
                   "And ((Transactions.Cancel) = No)) ORDER BY Transactions.TranDate, SubTransactions.Serial",
                   {accCode, fyId, companyId});
    return sql;
}

QString BalanceSide(double balance)
{
    return db::money::IsNegative(balance) ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

LedgerSums RunningBalances(db::Recordset& lines, double opening)
{
    LedgerSums t;
    double b = db::money::Round(opening);
    db::money::Sum debits;
    db::money::Sum credits;
    const int debitField = lines.FieldIndex(QStringLiteral("Debit"));
    const int creditField = lines.FieldIndex(QStringLiteral("Credit"));
    const int balanceField = lines.FieldIndex(QStringLiteral("Balance"));
    const int statusField = lines.FieldIndex(QStringLiteral("Status"));
    const int n = lines.RecordCount();
    std::vector<db::Value> balances, sides;
    balances.reserve(static_cast<size_t>(n));
    sides.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double debit = lines.ValueAt(i, debitField).toDouble();
        const double credit = lines.ValueAt(i, creditField).toDouble();
        b = db::money::Round(b + debit - credit);
        balances.emplace_back(std::fabs(b));
        t.status = BalanceSide(b);
        sides.emplace_back(t.status);
        debits.add(debit);
        credits.add(credit);
    }
    (void)lines.TrySetComputedColumn(balanceField, balances);
    (void)lines.TrySetComputedColumn(statusField, sides);
    t.debit = debits.value();
    t.credit = credits.value();
    t.balance = b;
    return t;
}

} // namespace reports
