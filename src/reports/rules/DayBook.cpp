#include "reports/rules/DayBook.h"

#include "reports/rules/ReportQueries.h"

#include "platform/text/Text.h"

namespace reports {

db::Sql DayBookSql(const QDate& first, const QDate& last, int companyId, int fyId)
{
    return db::Sql(
        "SELECT Transactions.TranNo, Transactions.TranDate, Transactions.TranType, [Trantype].[Name] & ' No. ' & "
        "[Transactions].[docno] AS TranRefLong, [Trantype].[short] & ' ' & [Transactions].[docno] AS TranRefShort, "
        "SubTransactions.AccCode, SubTransactions.AccName, SubTransactions.Desc, SubTransactions.Debit, "
        "SubTransactions.Credit, Transactions.FYID, Transactions.CompanyID, Transactions.Posted, Transactions.Cancel "
        "FROM TranType INNER JOIN (Transactions INNER JOIN SubTransactions ON Transactions.TranNo = "
        "SubTransactions.TranNo) ON TranType.TranType = Transactions.TranType WHERE (((Transactions.TranDate)>=?) AND "
        "((Transactions.TranDate)<=?) AND (((SubTransactions.Debit)<>0) Or ((SubTransactions.Credit)<>0)) AND "
        "((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?)) ORDER BY Transactions.TranDate, [Trantype].[short] "
        "& ' ' & [Transactions].[docno], SubTransactions.Debit desc, SubTransactions.Credit desc",
        {first, last, fyId, companyId});
}

const QStringList& DayBookTotalFields()
{
    static const QStringList fields{QStringLiteral("Debit"), QStringLiteral("Credit")};
    return fields;
}

DayBookTotals SumDayBook(const db::Recordset& rows)
{
    const std::vector<double> t = SumOfFields(rows, DayBookTotalFields());
    return {t[0], t[1]};
}

QString DayBookTotalText(double total)
{
    return text::Format(total, QStringLiteral("0.00;(0.00)"));
}

} // namespace reports
