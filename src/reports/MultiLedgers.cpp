#include "reports/MultiLedgers.h"

namespace reports {

namespace {

// The account condition, after the GROUP BY of the accounts' opening balances.
db::Sql multiLedgerAccounts(const TrialFilter& f)
{
    switch (f.accounts) {
    case TrialAccounts::All:
        break;
    case TrialAccounts::MainType:
        return db::Sql(" HAVING AccLevel3.Level1ID = ?", {f.typeId});
    case TrialAccounts::SubType:
        return db::Sql(" HAVING AccLevel3.Level2ID = ?", {f.level2Id});
    case TrialAccounts::Range:
        return db::Sql(" HAVING AccLevel3.AccCode>=? and AccLevel3.AccCode<=?", {f.codeFrom, f.codeTo});
    }
    return db::Sql();
}

// The printed range and the walked lines of the year and company.
db::Sql multiLedgerLines(const std::optional<TrialPeriod>& printed, int companyId, int fyId)
{
    db::Sql sql;
    if (printed)
        sql += db::Sql("(((Transactions.TranDate) >= ?) And (Transactions.TranDate) <= ?) And ",
                       {printed->first, printed->last});
    sql += db::Sql("(((SubTransactions.Debit)<>0) or ((SubTransactions.Credit)<>0)) AND ((Transactions.FYID) = ?) AND "
                   "((Transactions.CompanyID) = ?) And ((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No))",
                   {fyId, companyId});
    return sql;
}

} // namespace

db::Sql MultiLedgersSql(const TrialFilter& accounts, const QDate& openingBefore,
                        const std::optional<TrialPeriod>& printed, int companyId, int fyId)
{
    db::Sql sql(
        "Shape {SELECT MainBal.AccCode, [MainBal].[AccName] AS AccountName, MainBal.OpBalance, MainBal.OpStatus, "
        "Last(IIf(IsNull([Balance]),[OpBalance],[Balance])) AS ClBalance, "
        "Last(IIf(IsNull([Balance]),[OpStatus],[Status])) AS ClStatus FROM (SELECT AccLevel3.AccCode, "
        "AccLevel3.AccName, Sum(IIf(IsNull([debit]),0,[debit])) AS Debits, Sum(IIf(IsNull([credit]),0,[credit])) AS "
        "Credits, [Debits]-[Credits] AS Diff, Abs([diff]) AS OpBalance, IIf([diff]<0,'Credit','Debit') AS OpStatus "
        "FROM AccLevel3 LEFT JOIN [SELECT Transactions.TranDate, Transactions.Posted, Transactions.Cancel, "
        "SubTransactions.AccCode, SubTransactions.Debit, SubTransactions.Credit FROM Transactions INNER JOIN "
        "SubTransactions ON Transactions.TranNo=SubTransactions.TranNo WHERE ((Transactions.TranDate)<?",
        {openingBefore});
    sql += db::Sql(") And (Transactions.FYID)=? And (Transactions.CompanyID)=? And (Transactions.Posted)=Yes And "
                   "(Transactions.Cancel)=No]. AS ABal ON AccLevel3.AccCode = ABal.AccCode GROUP BY AccLevel3.AccCode, "
                   "AccLevel3.AccName, AccLevel3.Level2ID, AccLevel3.Level1ID",
                   {fyId, companyId});
    sql += multiLedgerAccounts(accounts);
    sql += ") as MainBal LEFT JOIN (SELECT SubTransactions.AccCode, Transactions.TranDate, SubTransactions.Serial, "
           "SubTransactions.Balance, SubTransactions.Status FROM Transactions INNER JOIN SubTransactions ON "
           "Transactions.TranNo = SubTransactions.TranNo Where (";
    sql += multiLedgerLines(printed, companyId, fyId);
    sql += " ORDER BY SubTransactions.AccCode, Transactions.TranDate, SubTransactions.Serial) as SubBal ON "
           "MainBal.AccCode = SubBal.AccCode GROUP BY MainBal.AccCode, [MainBal].[AccName], MainBal.OpBalance, "
           "MainBal.OpStatus Order By MainBal.AccCode} as ParentCmd ";
    sql += "append ({SELECT Transactions.TranNo, Transactions.TranDate, [Trantype].[short] & ' ' & "
           "[Transactions].[docno] AS TranRefShort, SubTransactions.AccCode, SubTransactions.Desc, "
           "SubTransactions.Debit, SubTransactions.Credit, SubTransactions.Balance, SubTransactions.Status, "
           "SubTransactions.Serial, Transactions.FYID, Transactions.CompanyID, Transactions.Posted, "
           "Transactions.Cancel FROM TranType INNER JOIN (Transactions INNER JOIN SubTransactions ON "
           "Transactions.TranNo = SubTransactions.TranNo) ON TranType.TranType = Transactions.TranType Where (";
    sql += multiLedgerLines(printed, companyId, fyId);
    sql += " ORDER BY Transactions.TranDate, SubTransactions.Serial} as ChildCmd relate acccode to acccode) as ChildCmd";
    return sql;
}

} // namespace reports
