#include "reports/rules/LedgerRows.h"

#include "reports/rules/ReportQueries.h"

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

namespace {

// The ledger's select up to its conditions: the columns the grid, the labels, the print, the
// export and the opening of a line read.
constexpr const char* kLedgerLinesSelect =
    "SELECT Transactions.TranNo, Transactions.TranDate, Transactions.TranType, Transactions.d1, "
    "[Trantype].[Name] & ' No. ' & [Transactions].[docno] AS TranRefLong, "
    "[Trantype].[short] & ' ' & [Transactions].[docno] AS TranRefShort, SubTransactions.Desc, "
    "SubTransactions.Debit, SubTransactions.Credit, SubTransactions.Balance, SubTransactions.Status FROM TranType "
    "INNER JOIN (Transactions INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo) ON "
    "TranType.TranType = Transactions.TranType Where (";

// The ledger's order.
constexpr const char* kLedgerOrder = " ORDER BY Transactions.TranDate, SubTransactions.Serial";

// The account's counted lines through its own index, the dates given before them.
db::Sql accountLines(db::Sql sql, const db::Value& accCode, int companyId, int fyId)
{
    sql += db::Sql("((SubTransactions.AccCode) = ?) And (((SubTransactions.Debit)<>0) or ((SubTransactions.Credit)<>0)) "
                   "AND ((+Transactions.FYID) = ?) AND ((+Transactions.CompanyID) = ?) And ((Transactions.Posted) = Yes) "
                   "And ((Transactions.Cancel) = No))",
                   {accCode, fyId, companyId});
    sql += kLedgerOrder;
    return sql;
}

// Documents a ledger's first days may walk through before its first rows show.
constexpr int kFirstDaysDocuments = 4000;
// The days with lines that the first part may span.
constexpr int kFirstDays = 8;

} // namespace

db::Sql LedgerLinesSql(const db::Value& accCode, const std::optional<LedgerPeriod>& period, int companyId, int fyId)
{
    // The year, company and dates are compared through "+": they cannot lead SQLite onto the
    // year's date index, so the account's own lines (its index) are read first and their
    // documents looked up, instead of every document of the year searched for the account.
    db::Sql sql(kLedgerLinesSelect);
    if (period)
        sql += db::Sql("(((+Transactions.TranDate) >= ?) And (+Transactions.TranDate) <= ?) And ",
                       {period->first, period->last});
    return accountLines(std::move(sql), accCode, companyId, fyId);
}

db::Sql LedgerLinesAfterSql(const db::Value& accCode, const QDate& after, const std::optional<QDate>& last,
                            int companyId, int fyId)
{
    db::Sql sql(kLedgerLinesSelect);
    sql += db::Sql("((+Transactions.TranDate) > ?) And ", {after});
    if (last)
        sql += db::Sql("((+Transactions.TranDate) <= ?) And ", {*last});
    return accountLines(std::move(sql), accCode, companyId, fyId);
}

db::Sql LedgerLinesOnDaysSql(const db::Value& accCode, const std::optional<QDate>& first, const QDate& last,
                             int companyId, int fyId)
{
    // Here the year's documents are walked by date (its index) and their lines looked up, the
    // account compared through "+" so that its own index does not lead: the days' documents are
    // few, and their lines come in date order without the account's every line being sorted.
    db::Sql sql(kLedgerLinesSelect);
    sql += db::Sql("((Transactions.CompanyID) = ?) And ((Transactions.FYID) = ?) And ", {companyId, fyId});
    if (first)
        sql += db::Sql("((Transactions.TranDate) >= ?) And ", {*first});
    sql += db::Sql("((Transactions.TranDate) <= ?) And ((+SubTransactions.AccCode) = ?) And "
                   "(((SubTransactions.Debit)<>0) or ((SubTransactions.Credit)<>0)) And ((Transactions.Posted) = Yes) "
                   "And ((Transactions.Cancel) = No))",
                   {last, accCode});
    sql += kLedgerOrder;
    return sql;
}

db::Status LedgerSplitSelects(const db::Value& accCode, const std::optional<LedgerPeriod>& period, int companyId,
                              int fyId, db::Connection& connection, std::optional<LedgerSplit>* split)
{
    split->reset();
    // The account's first days with lines, from the per-day totals (their key's order).
    db::Sql daysSql("SELECT AccDayTotals.TranDate FROM AccDayTotals WHERE ((AccDayTotals.CompanyID = ?) And "
                    "(AccDayTotals.FYID = ?) And (AccDayTotals.AccCode = ?)",
                    {companyId, fyId, accCode});
    if (period)
        daysSql += db::Sql(" And (AccDayTotals.TranDate >= ?) And (AccDayTotals.TranDate <= ?)", {period->first, period->last});
    daysSql += ") ORDER BY AccDayTotals.TranDate";
    std::vector<QDate> days;
    if (const db::Status s = FirstDates(daysSql, kFirstDays, connection, &days); !s)
        return s;
    const std::optional<QDate> from = period ? std::optional<QDate>(period->first) : std::nullopt;
    std::optional<QDate> upTo;
    if (const db::Status s = DaysWithinReach(days, from, kFirstDaysDocuments, companyId, fyId, connection, &upTo);
        !s || !upTo)
        return s;
    const std::optional<QDate> last = period ? std::optional<QDate>(period->last) : std::nullopt;
    *split = LedgerSplit{LedgerLinesOnDaysSql(accCode, from, *upTo, companyId, fyId),
                         LedgerLinesAfterSql(accCode, *upTo, last, companyId, fyId)};
    return db::Status();
}

QString BalanceSide(double balance)
{
    return db::money::IsNegative(balance) ? QStringLiteral("Credit") : QStringLiteral("Debit");
}

LedgerSums RunningBalances(db::Recordset& lines, double opening)
{
    LedgerRunning running(opening);
    running.walk(lines);
    return running.sums();
}

LedgerRunning::LedgerRunning(double opening) : balance_(db::money::Round(opening)) {}

LedgerSums LedgerRunning::sums() const
{
    LedgerSums t;
    t.debit = debits_.value();
    t.credit = credits_.value();
    t.balance = balance_;
    t.status = status_;
    return t;
}

void LedgerRunning::walk(db::Recordset& lines)
{
    double& b = balance_;
    db::money::Sum& debits = debits_;
    db::money::Sum& credits = credits_;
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
        status_ = BalanceSide(b);
        sides.emplace_back(status_);
        debits.add(debit);
        credits.add(credit);
    }
    (void)lines.TrySetComputedColumn(balanceField, balances);
    (void)lines.TrySetComputedColumn(statusField, sides);
}

} // namespace reports
