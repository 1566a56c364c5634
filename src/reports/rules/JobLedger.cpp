#include "reports/rules/JobLedger.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <vector>

namespace reports {

db::Sql JobListSql()
{
    return db::Sql("SELECT Jobs.JobID, Jobs.JobNo, (Jobs.JobNo & ' (' & Jobs.JobDesc &')') as Job, Jobs.JobDate, "
                   "Jobs.ExpDeliveryDate, Jobs.CustomerName, Jobs.EstimatedCost, Jobs.ValueofWork, Employees.EmpName, "
                   "Jobs.Status, Jobs.CompletionDate FROM Jobs LEFT JOIN Employees ON Jobs.InchargeID = "
                   "Employees.EmpID ORDER BY Jobs.JobNo");
}

JobCheck JobChoiceCheck(bool jobMatchesEntry)
{
    return {!jobMatchesEntry, QStringLiteral("Select a valid job to view ledger."), QStringLiteral("Select Job")};
}

db::Sql JobLedgerSql(const db::Value& jobId, int companyId, int fyId)
{
    return db::Sql(
        "SELECT Transactions.TranNo, Transactions.TranDate, [Trantype].[Name] & ' No. ' & [Transactions].[docno] AS "
        "TranRefLong, [Trantype].[short] & ' ' & [Transactions].[docno] AS TranRefShort, AccLevel3.AccCode, "
        "AccLevel3.AccName, SubTransactions.Desc, SubTransactions.Debit, SubTransactions.Credit, "
        "SubTransactions.Balance, TranType.TranType FROM TranType INNER JOIN (Transactions INNER JOIN ((AccLevel3 "
        "INNER JOIN AccLevel1 ON AccLevel3.Level1ID = AccLevel1.TypeID) INNER JOIN SubTransactions ON "
        "AccLevel3.AccCode = SubTransactions.AccCode) ON Transactions.TranNo = SubTransactions.TranNo) ON "
        "TranType.TranType = Transactions.TranType Where ((((SubTransactions.Debit) <> 0) OR ((SubTransactions.Credit) "
        "<> 0)) And ((Transactions.JobIDFrom) = ?) And ((AccLevel1.NatureID) >= 40) And ((Transactions.FYID) = ?) AND "
        "((Transactions.CompanyID)=?) And ((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No)) ORDER BY "
        "Transactions.TranDate, SubTransactions.Serial",
        {jobId, fyId, companyId});
}

JobLedgerSums RunningProfit(db::Recordset& lines)
{
    JobLedgerRunning running;
    running.walk(lines);
    return running.sums();
}

void JobLedgerRunning::walk(db::Recordset& lines)
{
    const int debitField = lines.FieldIndex(QStringLiteral("Debit"));
    const int creditField = lines.FieldIndex(QStringLiteral("Credit"));
    const int balanceField = lines.FieldIndex(QStringLiteral("Balance"));
    const int n = lines.RecordCount();
    std::vector<db::Value> balances;
    balances.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double debit = lines.ValueAt(i, debitField).toDouble();
        const double credit = lines.ValueAt(i, creditField).toDouble();
        profit_ = db::money::Round(profit_ + credit - debit);
        balances.emplace_back(profit_);
        debits_.add(debit);
        credits_.add(credit);
    }
    (void)lines.TrySetComputedColumn(balanceField, balances);
}

JobLedgerSums JobLedgerRunning::sums() const
{
    return {debits_.value(), credits_.value(), profit_};
}

QString JobLedgerAmountText(double amount)
{
    return text::Format(amount, QStringLiteral("0.00;(0.00)"));
}

} // namespace reports
