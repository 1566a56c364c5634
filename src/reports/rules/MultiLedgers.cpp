#include "reports/rules/MultiLedgers.h"

#include "reports/rules/StoredBalances.h"

namespace reports {

namespace {

// The chosen accounts of the accounts' figures Q (or the chart): none for all of them.
db::Sql chosenAccounts(const TrialFilter& f, const QString& source)
{
    switch (f.accounts) {
    case TrialAccounts::All:
        break;
    case TrialAccounts::MainType:
        return db::Sql(QStringLiteral("((%1.Level1ID) = ?)").arg(source), {f.typeId});
    case TrialAccounts::SubType:
        return db::Sql(QStringLiteral("((%1.Level2ID) = ?)").arg(source), {f.level2Id});
    case TrialAccounts::Range:
        return db::Sql(QStringLiteral("((%1.AccCode)>=? and (%1.AccCode)<=?)").arg(source), {f.codeFrom, f.codeTo});
    }
    return db::Sql();
}

// The same as the condition of a select.
db::Sql multiLedgerAccounts(const TrialFilter& f, const QString& source = QStringLiteral("Q"))
{
    const db::Sql chosen = chosenAccounts(f, source);
    return chosen.isEmpty() ? chosen : " Where " + chosen;
}

} // namespace

db::Sql MultiLedgersSql(const TrialFilter& accounts, const QDate& openingBefore,
                        const std::optional<TrialPeriod>& printed, int companyId, int fyId, BalanceSource source,
                        bool lineIds)
{
    db::Sql sql("Shape {SELECT Q.AccCode, Q.AccName AS AccountName, Q.OBalance AS OpBalance, Q.OStatus AS OpStatus, "
                "Q.OBalance AS ClBalance, Q.OStatus AS ClStatus FROM ");
    // Only the chosen accounts' lines are summed.
    sql += SixColumnAccountsSql({openingBefore, openingBefore}, companyId, fyId, source,
                                QStringLiteral("AccLevel3.Level1ID, AccLevel3.Level2ID"), QStringLiteral("AccLevel3"),
                                chosenAccounts(accounts, QStringLiteral("AccLevel3")));
    sql += multiLedgerAccounts(accounts);
    sql += " ORDER BY Q.AccCode} as ParentCmd append ({";
    sql += MultiLedgerLinesSql(accounts, printed, companyId, fyId, lineIds);
    sql += "} as ChildCmd relate acccode to acccode) as ChildCmd";
    return sql;
}

db::Sql MultiLedgerLinesSql(const TrialFilter& accounts, const std::optional<TrialPeriod>& printed, int companyId,
                            int fyId, bool lineIds)
{
    // Some accounts: their lines through the accounts' index, the documents' date index left
    // aside; all accounts: the year's documents by date. A line carries what the print shows and
    // the closing reads, and its account for its chapter; the document's key, the serial (only
    // sorted on, unless the print puts walked balances in by it), and the year, company, posting
    // and cancelling (the same on every line, by the conditions) are left unread: over a busy
    // account's year they cost as much as the sort.
    const bool byAccount = accounts.accounts != TrialAccounts::All;
    db::Sql sql("SELECT Transactions.TranDate, [Trantype].[short] & ' ' & [Transactions].[docno] AS "
                "TranRefShort, SubTransactions.AccCode, SubTransactions.Desc, SubTransactions.Debit, "
                "SubTransactions.Credit, SubTransactions.Balance, SubTransactions.Status");
    if (lineIds)
        sql += ", SubTransactions.Serial";
    sql += " FROM TranType INNER JOIN (Transactions INNER JOIN SubTransactions ON Transactions.TranNo = "
           "SubTransactions.TranNo) ON TranType.TranType = Transactions.TranType Where (";
    if (printed)
        sql += db::Sql(byAccount ? "(((+Transactions.TranDate) >= ?) And (+Transactions.TranDate) <= ?) And "
                                 : "(((Transactions.TranDate) >= ?) And (Transactions.TranDate) <= ?) And ",
                       {printed->first, printed->last});
    sql += db::Sql(byAccount ? "(((SubTransactions.Debit)<>0) or ((SubTransactions.Credit)<>0)) AND "
                               "((+Transactions.FYID) = ?) AND ((+Transactions.CompanyID) = ?) And "
                             : "(((SubTransactions.Debit)<>0) or ((SubTransactions.Credit)<>0)) AND "
                               "((Transactions.FYID) = ?) AND ((Transactions.CompanyID) = ?) And ",
                   {fyId, companyId});
    sql += "((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No))";
    sql += MultiLedgerChosenLines(accounts);
    sql += " ORDER BY Transactions.TranDate, SubTransactions.Serial";
    return sql;
}

db::Sql MultiLedgerChosenLines(const TrialFilter& accounts)
{
    if (accounts.accounts == TrialAccounts::All)
        return db::Sql();
    db::Sql sql(" And ((SubTransactions.AccCode) In (SELECT AccLevel3.AccCode FROM AccLevel3");
    sql += multiLedgerAccounts(accounts, QStringLiteral("AccLevel3"));
    sql += "))";
    return sql;
}

void CloseMultiLedgers(db::Recordset& ledgers)
{
    const int clBalance = ledgers.FieldIndex(QStringLiteral("ClBalance"));
    const int clStatus = ledgers.FieldIndex(QStringLiteral("ClStatus"));
    for (int i = 0; i < ledgers.RecordCount(); ++i) {
        db::Recordset lines;
        if (!ledgers.TryMoveTo(i) || !ledgers.TryChapter(QStringLiteral("ChildCmd"), &lines) || lines.RecordCount() == 0)
            continue;
        const int last = lines.RecordCount() - 1;
        const db::Value balance = lines.ValueAt(last, lines.FieldIndex(QStringLiteral("Balance")));
        if (balance.isNull())
            continue;
        (void)ledgers.TrySetValueAt(i, clBalance, balance);
        (void)ledgers.TrySetValueAt(i, clStatus, lines.ValueAt(last, lines.FieldIndex(QStringLiteral("Status"))));
    }
    (void)ledgers.TryMoveFirst();
}

db::Status OpenMultiLedgers(db::Connection& connection, const TrialFilter& accounts, const QDate& openingBefore,
                            const std::optional<TrialPeriod>& printed, int companyId, int fyId, db::Recordset* out,
                            const WalkedBalances* walked)
{
    const BalanceSource source = AvailableBalanceSource(connection.database());
    db::Status s = out->TryOpen(MultiLedgersSql(accounts, openingBefore, printed, companyId, fyId, source, walked),
                                connection, db::adOpenStatic, db::adLockReadOnly);
    if (s && walked)
        s = walked->putIntoChapters(*out, QStringLiteral("ChildCmd"), RunningBalanceFor(QStringLiteral("PrintLedgers")));
    if (s)
        CloseMultiLedgers(*out);
    return s;
}

} // namespace reports
