#include "reports/rules/MultiLedgers.h"

#include "reports/rules/ReportQueries.h"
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

namespace {

// Whether each chosen account's chapter holds every walked line of the account from the first
// after its opening up to its last printed one, in walking order, so that the lines' running
// balances follow from the chapter alone: every document of the file has its TranType row (the
// lines of one without are walked, not printed), and the chapters walk on from the opening
// (OpeningStartsTheWalk).
db::Status chaptersHoldTheWalk(db::Connection& connection, const QDate& openingBefore,
                               const std::optional<TrialPeriod>& printed, int companyId, int fyId, bool* hold)
{
    *hold = false;
    bool typed = false;
    if (db::Status s = EveryDocumentHasItsType(connection, &typed); !s || !typed)
        return s;
    return OpeningStartsTheWalk(connection, openingBefore,
                                printed ? std::optional<QDate>(printed->first) : std::nullopt, companyId, fyId, hold);
}

} // namespace

db::Status OpenMultiLedgers(db::Connection& connection, const TrialFilter& accounts, const QDate& openingBefore,
                            const std::optional<TrialPeriod>& printed, int companyId, int fyId, db::Recordset* out,
                            StaleBalances* stale)
{
    // Stale balances are worked out from the chapters when those hold the whole walk, else from
    // a walk of the chosen accounts' lines, put in by each line's Serial.
    bool fromChapters = false;
    db::Status s;
    if (stale)
        s = chaptersHoldTheWalk(connection, openingBefore, printed, companyId, fyId, &fromChapters);
    const BalanceSource source = AvailableBalanceSource(connection.database());
    if (s)
        s = out->TryOpen(
            MultiLedgersSql(accounts, openingBefore, printed, companyId, fyId, source, stale && !fromChapters),
            connection, db::adOpenStatic, db::adLockReadOnly);
    if (s && stale && fromChapters) {
        // Each account from its opening balance when a period prints, from nothing when the
        // whole year does.
        const int opening = out->FieldIndex(QStringLiteral("OpBalance"));
        const int side = out->FieldIndex(QStringLiteral("OpStatus"));
        s = WalkChaptersFrom(
            *out, QStringLiteral("ChildCmd"),
            [&](int i) {
                const double balance = printed ? out->ValueAt(i, opening).toDouble() : 0.0;
                return out->ValueAt(i, side).toString() == QLatin1String("Credit") ? -balance : balance;
            },
            QStringLiteral("Debit"), QStringLiteral("Credit"), stale->instance());
    } else if (s && stale) {
        const WalkedBalances* walked = nullptr;
        s = stale->walked(&walked);
        if (s)
            s = walked->putIntoChapters(*out, QStringLiteral("ChildCmd"), stale->instance());
    }
    if (s)
        CloseMultiLedgers(*out);
    return s;
}

} // namespace reports
