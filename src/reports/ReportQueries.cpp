#include "reports/ReportQueries.h"

namespace reports {

bool TodayWithinYear(const QDate& today, const QDate& fyStart, const QDate& fyEnd)
{
    return fyStart <= today && today <= fyEnd;
}

QDate DayWithinYear(const QDate& today, const QDate& fyStart, const QDate& fyEnd)
{
    return TodayWithinYear(today, fyStart, fyEnd) ? today : fyEnd;
}

db::Sql CountedDocuments(int companyId, int fyId)
{
    return db::Sql(" AND ((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) "
                   "AND ((Transactions.Cancel)=No)",
                   {fyId, companyId});
}

db::Status ReopenRecordset(db::Recordset& rs, const db::Sql& query, db::Connection& connection,
                           db::LockTypeEnum lock)
{
    if (rs.IsOpen())
        rs.Close();
    return rs.TryOpen(query, connection, db::adOpenStatic, lock);
}

db::Status ReopenRecordset(db::Recordset& rs, const db::Sql& query, const QString& connectionString,
                           db::LockTypeEnum lock)
{
    if (rs.IsOpen())
        rs.Close();
    return rs.TryOpen(query, connectionString, db::adOpenStatic, lock);
}

QString FailureText(const db::Status& status)
{
    QString text = QStringLiteral("The report could not be completed.");
    if (!status.message().isEmpty())
        text += QStringLiteral("\n") + status.message();
    return text;
}

} // namespace reports
