#include "reports/rules/BalanceLists.h"

namespace reports {

db::Sql BalanceListSql(BalanceGroup group, const BalanceFilter& f, const TrialPeriod& period, int companyId, int fyId,
                       BalanceSource source)
{
    const bool customers = group == BalanceGroup::Customers;
    const bool byType = f.typeOn && group != BalanceGroup::CashAndBanks;
    const QString groupColumn = byType ? QStringLiteral("Q.Level2ID AS level2id") : QStringLiteral("Q.Level1ID");
    db::Sql sql(customers ? QStringLiteral("SELECT Q.AccCode, Q.AccName, Q.EmpID, Q.ODiff, Q.OBalance, Q.OStatus, "
                                           "Q.Debits, Q.Credits, Q.CDiff, Q.CBalance, Q.CStatus, %1, Q.Department, "
                                           "Q.SectorID, Q.Region1ID, Q.Region2ID FROM ")
                                .arg(groupColumn)
                          : QStringLiteral("SELECT Q.AccCode, Q.AccName, Q.ODiff, Q.OBalance, Q.OStatus, Q.Debits, "
                                           "Q.Credits, Q.CDiff, Q.CBalance, Q.CStatus, %1 FROM ")
                                .arg(groupColumn));
    // The group's accounts, on the chart or on the list: only their sums are read, and the list
    // keeps them.
    const auto groupOn = [&](const char* table) {
        const QLatin1String t(table);
        if (byType)
            return db::Sql(QStringLiteral("((%1.Level2ID) = ?)").arg(t), {f.level2Id});
        if (customers)
            return db::Sql(QStringLiteral("((%1.Level1ID) = 120)").arg(t));
        if (group == BalanceGroup::Vendors)
            return db::Sql(QStringLiteral("((%1.Level1ID) = 210)").arg(t));
        return db::Sql(QStringLiteral("(((%1.Level1ID) = 100) Or ((%1.Level1ID) = 110))").arg(t));
    };
    const db::Sql within = groupOn("AccLevel3");
    if (customers)
        sql += SixColumnAccountsSql(period, companyId, fyId, source,
                                    QStringLiteral("AccLevel3.Level1ID, AccLevel3.Level2ID, AccLevel3.EmpID, "
                                                   "Employees.Department, AccLevel3.SectorID, AccLevel3.Region1ID, "
                                                   "AccLevel3.Region2ID"),
                                    QStringLiteral("(AccLevel3 LEFT JOIN Employees ON AccLevel3.EmpID = "
                                                   "Employees.EmpID)"),
                                    within);
    else
        sql += SixColumnAccountsSql(period, companyId, fyId, source, QStringLiteral("AccLevel3.Level1ID, AccLevel3.Level2ID"),
                                    QStringLiteral("AccLevel3"), within);
    sql += " Where " + groupOn("Q");
    if (customers) {
        if (f.departmentOn)
            sql += db::Sql(" AND ((Q.Department) = ?)", {f.department});
        if (f.employeeOn)
            sql += db::Sql(" AND ((Q.Empid)=?)", {f.employee});
        if (f.sectorOn)
            sql += db::Sql(" AND ((Q.sectorid)=?)", {f.sector});
        if (f.mainRegionOn)
            sql += db::Sql(" AND ((Q.region1id)=?)", {f.mainRegion});
        if (f.subRegionOn)
            sql += db::Sql(" AND ((Q.region2id)=?)", {f.subRegion});
    }
    sql += " AND (((Q.CBalance)<>0)) ORDER BY Q.AccCode";
    return sql;
}

} // namespace reports
