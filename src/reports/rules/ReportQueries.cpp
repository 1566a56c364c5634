#include "reports/rules/ReportQueries.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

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
    return db::Sql(" AND ((+Transactions.FYID)=?) AND ((+Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) "
                   "AND ((Transactions.Cancel)=No)",
                   {fyId, companyId});
}

db::Sql PartyConditionsSql(const PartyConditions& c)
{
    db::Sql sql;
    const auto add = [&sql](const std::optional<db::Value>& value, const char* condition) {
        if (value)
            sql += db::Sql(condition, {*value});
    };
    add(c.party, " AND ((Transactions.PartyCode2)=?)");
    add(c.mainRegion, " AND ((AccLevel3.Region1ID)=?)");
    add(c.subRegion, " AND ((AccLevel3.Region2ID)=?)");
    add(c.sector, " AND ((AccLevel3.SectorID)=?)");
    add(c.department, " AND ((Employees.Department) like ?)");
    add(c.employee, " AND ((Transactions.Empid)=?)");
    if (c.period)
        sql += c.steered ? db::Sql(" And ((+Transactions.TranDate)>=? And (+Transactions.TranDate)<=?)", {c.from, c.to})
                         : db::Sql(" And ((Transactions.TranDate)>=? And (Transactions.TranDate)<=?)", {c.from, c.to});
    return sql;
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

std::vector<double> SumOfFields(const db::Recordset& rows, const QStringList& fields)
{
    std::vector<db::money::Sum> sums(static_cast<size_t>(fields.size()));
    std::vector<int> index;
    for (const QString& f : fields)
        index.push_back(rows.FieldIndex(f));
    for (int i = 0; i < rows.RecordCount(); ++i) {
        for (size_t f = 0; f < index.size(); ++f) {
            const db::Value v = rows.ValueAt(i, index[f]);
            if (v.isNull())
                continue;
            const std::optional<double> n = v.number();
            sums[f].add(n ? *n : text::Val(v.toString()));
        }
    }
    std::vector<double> totals;
    for (const db::money::Sum& s : sums)
        totals.push_back(s.value());
    return totals;
}

QString FailureText(const db::Status& status)
{
    QString text = QStringLiteral("The report could not be completed.");
    if (!status.message().isEmpty())
        text += QStringLiteral("\n") + status.message();
    return text;
}

} // namespace reports
