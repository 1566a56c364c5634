#include "reports/rules/MultiLedgers.h"

namespace reports {

namespace {

// The account condition over the accounts' figures Q.
db::Sql multiLedgerAccounts(const TrialFilter& f)
{
    switch (f.accounts) {
    case TrialAccounts::All:
        break;
    case TrialAccounts::MainType:
        return db::Sql(" Where ((Q.Level1ID) = ?)", {f.typeId});
    case TrialAccounts::SubType:
        return db::Sql(" Where ((Q.Level2ID) = ?)", {f.level2Id});
    case TrialAccounts::Range:
        return db::Sql(" Where ((Q.AccCode)>=? and (Q.AccCode)<=?)", {f.codeFrom, f.codeTo});
    }
    return db::Sql();
}

} // namespace

db::Sql MultiLedgersSql(const TrialFilter& accounts, const QDate& openingBefore,
                        const std::optional<TrialPeriod>& printed, int companyId, int fyId, BalanceSource source)
{
    db::Sql sql("Shape {SELECT Q.AccCode, Q.AccName AS AccountName, Q.OBalance AS OpBalance, Q.OStatus AS OpStatus, "
                "Q.OBalance AS ClBalance, Q.OStatus AS ClStatus FROM ");
    sql += SixColumnAccountsSql({openingBefore, openingBefore}, companyId, fyId, source);
    sql += multiLedgerAccounts(accounts);
    sql += " ORDER BY Q.AccCode} as ParentCmd append ({SELECT Transactions.TranNo, Transactions.TranDate, "
           "[Trantype].[short] & ' ' & [Transactions].[docno] AS TranRefShort, SubTransactions.AccCode, "
           "SubTransactions.Desc, SubTransactions.Debit, SubTransactions.Credit, SubTransactions.Balance, "
           "SubTransactions.Status, SubTransactions.Serial, Transactions.FYID, Transactions.CompanyID, "
           "Transactions.Posted, Transactions.Cancel FROM TranType INNER JOIN (Transactions INNER JOIN SubTransactions "
           "ON Transactions.TranNo = SubTransactions.TranNo) ON TranType.TranType = Transactions.TranType Where (";
    if (printed)
        sql += db::Sql("(((Transactions.TranDate) >= ?) And (Transactions.TranDate) <= ?) And ",
                       {printed->first, printed->last});
    sql += db::Sql("(((SubTransactions.Debit)<>0) or ((SubTransactions.Credit)<>0)) AND ((Transactions.FYID) = ?) AND "
                   "((Transactions.CompanyID) = ?) And ((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No))",
                   {fyId, companyId});
    sql += " ORDER BY Transactions.TranDate, SubTransactions.Serial} as ChildCmd relate acccode to acccode) as ChildCmd";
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
                            const std::optional<TrialPeriod>& printed, int companyId, int fyId, db::Recordset* out)
{
    const BalanceSource source = AvailableBalanceSource(connection.database());
    const db::Status s = out->TryOpen(MultiLedgersSql(accounts, openingBefore, printed, companyId, fyId, source),
                                      connection, db::adOpenStatic, db::adLockReadOnly);
    if (s)
        CloseMultiLedgers(*out);
    return s;
}

} // namespace reports
