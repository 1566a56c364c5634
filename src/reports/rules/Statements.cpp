#include "reports/rules/Statements.h"

#include "reports/rules/ClosingStock.h"

#include "app/ItemCosting.h"
#include "app/SessionRules.h"

#include "platform/db/Database.h"
#include "platform/db/Money.h"
#include "platform/db/Recordset.h"

namespace reports {

namespace {

// Every cost query of the year starts after this day: the revaluations without a lower bound
// give it as theirs.
const QDate kStatementNoLowerBound(1900, 1, 1);

// " AND ((Transactions.TranDate)>=?)" and / or "<=?" for the dates given.
db::Sql statementDateCondition(const std::optional<QDate>& first, const std::optional<QDate>& last,
                               const char* table = "Transactions")
{
    db::Sql sql;
    if (first)
        sql += db::Sql(QStringLiteral(" AND ((%1.TranDate)>=?)").arg(QLatin1String(table)), {*first});
    if (last)
        sql += db::Sql(QStringLiteral(" AND ((%1.TranDate)<=?)").arg(QLatin1String(table)), {*last});
    return sql;
}

// S: the debits (SD) and credits (SC) of each account over the counted lines within the dates.
db::Sql statementAccountSums(const IncomeDates& dates, int companyId, int fyId, BalanceSource source)
{
    if (source == BalanceSource::DayTotals) {
        db::Sql sql("(SELECT AccDayTotals.AccCode, Sum(AccDayTotals.Debit) AS SD, Sum(AccDayTotals.Credit) AS SC FROM "
                    "AccDayTotals WHERE ((AccDayTotals.CompanyID)=?) AND ((AccDayTotals.FYID)=?)",
                    {companyId, fyId});
        sql += statementDateCondition(dates.first, dates.last, "AccDayTotals");
        sql += " GROUP BY AccDayTotals.AccCode) AS S";
        return sql;
    }
    db::Sql sql("(SELECT SubTransactions.AccCode, Sum(IIf(IsNull([Debit]),0,[Debit])) AS SD, "
                "Sum(IIf(IsNull([Credit]),0,[Credit])) AS SC FROM Transactions INNER JOIN SubTransactions ON "
                "Transactions.TranNo = SubTransactions.TranNo WHERE ((Transactions.CompanyID)=?) AND "
                "((Transactions.FYID)=?) AND ((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No)",
                {companyId, fyId});
    sql += statementDateCondition(dates.first, dates.last);
    sql += " GROUP BY SubTransactions.AccCode) AS S";
    return sql;
}

// Bal: each main type's credits less debits (dif) from the per-account sums.
db::Sql statementTypeSums(const IncomeDates& dates, int companyId, int fyId, BalanceSource source)
{
    db::Sql sql("(SELECT Sum(S.SD) AS SumDr, Sum(S.SC) AS SumCr, [SumCr]-[SumDr] AS dif, AccLevel3.Level1Id FROM "
                "AccLevel3 INNER JOIN ");
    sql += statementAccountSums(dates, companyId, fyId, source);
    sql += " ON AccLevel3.AccCode = S.AccCode GROUP BY AccLevel3.Level1ID) AS Bal";
    return sql;
}

db::Status statementOpeningCosts(db::Connection& connection, int companyId, int fyId, const QDate& upTo)
{
    return app::CostItems(connection, companyId, fyId, {app::CostBound{QStringLiteral("<="), upTo}},
                          app::WeightedCostColumn::Opening);
}

} // namespace

// ---- Balance sheet --------------------------------------------------------------------------

db::Sql ProfitSql(const std::optional<QDate>& upTo, int companyId, int fyId)
{
    db::Sql sql("SELECT Sum(IIf(IsNull([debit]),0,[debit])) AS Dr, Sum(IIf(IsNull([credit]),0,[credit])) AS Cr, "
                "[Cr]-[Dr] AS PL FROM Transactions INNER JOIN ((FS INNER JOIN FSNature ON FS.FSID = FSNature.FSID) "
                "INNER JOIN ((AccLevel1 INNER JOIN AccLevel3 ON AccLevel1.TypeID = AccLevel3.Level1ID) INNER JOIN "
                "SubTransactions ON AccLevel3.AccCode = SubTransactions.AccCode) ON FSNature.NatureID = "
                "AccLevel1.NatureID) ON Transactions.TranNo = SubTransactions.TranNo Where (");
    if (upTo)
        sql += db::Sql("((Transactions.TranDate)<=?) AND ", {*upTo});
    sql += db::Sql("((FS.FSID)>=3) And ((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And "
                   "((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?))",
                   {fyId, companyId});
    return sql;
}

db::Sql BalanceSheetTypesSql(const std::optional<QDate>& upTo, int companyId, int fyId)
{
    db::Sql sql("SELECT AccLevel1.Type, AccLevel1.NatureID, IIf(IsNull([dif]),0,[dif]) AS Diff, "
                "IIf([fsid]=1,-[diff],[diff]) AS BalValue, AccLevel1.TypeId FROM FSNature INNER JOIN (AccLevel1 LEFT "
                "JOIN (SELECT Sum(IIf(IsNull([debit]),0,[debit])) AS SumDr, Sum(IIf(IsNull([credit]),0,[credit])) AS "
                "SumCr, [SumCr]-[SumDr] AS dif, AccLevel3.Level1Id FROM Transactions INNER JOIN (AccLevel3 INNER JOIN "
                "SubTransactions ON AccLevel3.AccCode = SubTransactions.AccCode) ON Transactions.TranNo = "
                "SubTransactions.TranNo Where (((Transactions.Posted) = Yes) and ((Transactions.Cancel) = No) and "
                "((Transactions.FYID)=?) and ((Transactions.CompanyID)=?)",
                {fyId, companyId});
    if (upTo)
        sql += db::Sql(" AND (Transactions.TranDate)<=?", {*upTo});
    sql += ") GROUP BY AccLevel3.Level1Id) AS Bal ON AccLevel1.TypeId = Bal.Level1Id) ON FSNature.NatureID = "
           "AccLevel1.NatureID Where (((FSNature.FSID) = 1 Or (FSNature.FSID) = 2)) ORDER BY AccLevel1.TypeId";
    return sql;
}

db::Status BalanceSheetRows(db::Connection& connection, const std::optional<QDate>& upTo, int companyId, int fyId,
                            QList<TempBSRow>* rows)
{
    rows->clear();
    db::Sql sql("SELECT AccLevel1.TypeID, AccLevel1.Type, AccLevel1.NatureID, FSNature.FSID, FS.FSID AS HeadID, "
                "IIf(IsNull([Bal].[dif]),0,[Bal].[dif]) AS Diff FROM (FSNature LEFT JOIN FS ON FSNature.FSID = "
                "FS.FSID) INNER JOIN (AccLevel1 LEFT JOIN ");
    sql += statementTypeSums({std::nullopt, upTo}, companyId, fyId, AvailableBalanceSource(connection.database()));
    sql += " ON AccLevel1.TypeID = Bal.Level1ID) ON FSNature.NatureID = AccLevel1.NatureID ORDER BY AccLevel1.TypeID";
    db::Recordset types;
    const db::Status s = types.TryOpen(sql, connection, db::adOpenStatic, db::adLockReadOnly);
    if (!s)
        return s;
    const int typeId = types.FieldIndex(QStringLiteral("TypeID"));
    const int type = types.FieldIndex(QStringLiteral("Type"));
    const int nature = types.FieldIndex(QStringLiteral("NatureID"));
    const int side = types.FieldIndex(QStringLiteral("FSNature.FSID"));
    const int head = types.FieldIndex(QStringLiteral("HeadID"));
    const int diff = types.FieldIndex(QStringLiteral("Diff"));
    db::money::Sum profit;
    QList<TempBSRow> sheet;
    for (int i = 0; i < types.RecordCount(); ++i) {
        const double d = types.ValueAt(i, diff).toDouble();
        const db::Value h = types.ValueAt(i, head);
        if (!h.isNull() && h.toLongLong() >= 3)
            profit.add(d);
        const long long fs = types.ValueAt(i, side).toLongLong();
        if (fs == 1 || fs == 2)
            sheet << TempBSRow{types.ValueAt(i, typeId).toInt(), types.ValueAt(i, nature).toInt(),
                               types.ValueAt(i, type).toString(), fs == 1 ? db::money::Round(-d) : d};
    }
    rows->append(TempBSRow{kProfitTypeId, kProfitNatureId, QStringLiteral("Profit / (Loss) For The Period"),
                           profit.value()});
    rows->append(sheet);
    return db::Status();
}

db::Status FillTempBS(db::Connection& connection, const QList<TempBSRow>& rows)
{
    return db::RunAtomic(
        [&]() -> db::Status {
            db::Status s = connection.TryExecute(db::Sql("delete * from TempBS"));
            for (const TempBSRow& r : rows) {
                if (!s)
                    return s;
                s = connection.database()->TryInsert(QStringLiteral("TempBS"),
                                                     {QStringLiteral("TypeID"), QStringLiteral("NatureID"),
                                                      QStringLiteral("Type"), QStringLiteral("Balance")},
                                                     {r.typeId, r.natureId, r.type, r.balance});
            }
            return s;
        },
        connection.database());
}

db::Status PrepareBalanceSheet(db::Connection& connection, int companyId, int fyId, const QDate& reportDate,
                               const QDate& revaluationBound, const std::optional<QDate>& upTo)
{
    return db::RunAtomic(
        [&]() -> db::Status {
            db::Status s = RevalueForStatement(connection, companyId, fyId, {std::nullopt, revaluationBound},
                                               std::nullopt);
            if (s)
                s = UpdateClosingStock(connection, reportDate, companyId, fyId);
            QList<TempBSRow> rows;
            if (s)
                s = BalanceSheetRows(connection, upTo, companyId, fyId, &rows);
            if (s)
                s = FillTempBS(connection, rows);
            return s;
        },
        connection.database());
}

db::Sql BalanceSheetShapeSql()
{
    return db::Sql("SHAPE {select * from fs where fsid=1 or fsid=2 order by fsid}  AS FSCmd APPEND (( SHAPE {select * "
                   "from FSNature where FSID=1 or FSID=2 order by natureID}  AS NatureCmd APPEND ({select * from TempBS "
                   "order by typeid}  AS DetailCmd RELATE 'NatureID' TO 'NatureID') AS DetailCmd) AS NatureCmd RELATE "
                   "'FSID' TO 'FSID') AS NatureCmd");
}

// ---- Income statement ----------------------------------------------------------------------

db::Status RevalueForStatement(db::Connection& connection, int companyId, int fyId, const IncomeDates& costDates,
                               const std::optional<QDate>& openingCostsUpTo)
{
    return db::RunAtomic(
        [&]() -> db::Status {
            const QDate last = costDates.last.value_or(QDate::currentDate());
            db::Status s = app::RunWeightedAverageCosting(connection, companyId, fyId,
                                                          app::CostStartDateText(costDates.first.value_or(
                                                              kStatementNoLowerBound)),
                                                          app::CostEndDateText(last));
            if (s && openingCostsUpTo)
                s = statementOpeningCosts(connection, companyId, fyId, *openingCostsUpTo);
            return s;
        },
        connection.database());
}

db::Status IncomeClosingStock(db::Connection& connection, int companyId, int fyId, const QDate& lastDay,
                              const std::optional<QDate>& periodFirst, double* written)
{
    return db::RunAtomic(
        [&]() -> db::Status {
            double closing = 0;
            double opening = 0;
            db::Status s = StockValue(connection, StockCost::Closing, lastDay, companyId, fyId, &closing);
            if (s && periodFirst)
                s = StockValue(connection, StockCost::Opening, *periodFirst, companyId, fyId, &opening);
            if (!s)
                return s;
            const double value = db::money::Round(closing - opening);
            if (written)
                *written = value;
            return RewriteClosingStock(connection, lastDay, value, companyId, fyId);
        },
        connection.database());
}

db::Status PrepareIncomeStatement(db::Connection& connection, int companyId, int fyId, const IncomeDates& costDates,
                                  const std::optional<QDate>& openingCostsUpTo, const QDate& lastDay,
                                  const std::optional<QDate>& periodFirst, double* written)
{
    return db::RunAtomic(
        [&]() -> db::Status {
            db::Status s = RevalueForStatement(connection, companyId, fyId, costDates, openingCostsUpTo);
            if (s)
                s = IncomeClosingStock(connection, companyId, fyId, lastDay, periodFirst, written);
            return s;
        },
        connection.database());
}

db::Sql IncomeStatementShapeSql(const IncomeDates& dates, int companyId, int fyId)
{
    db::Sql sql("SHAPE {select * from FS where fsid=3 or fsid=4 order by FSID} AS MainHeads APPEND (( SHAPE {select * "
                "from fsnature order by natureid} AS Heads APPEND ({SELECT AccLevel1.Type, AccLevel1.NatureID, "
                "IIf(IsNull([dif]),0,[dif]) AS Diff FROM AccLevel1 LEFT JOIN (SELECT Sum(IIf(IsNull([debit]),0,[debit])) "
                "AS SumDr, Sum(IIf(IsNull([credit]),0,[credit])) AS SumCr, [SumCr]-[SumDr] AS dif, AccLevel3.Level1Id "
                "FROM Transactions INNER JOIN (AccLevel3 INNER JOIN SubTransactions ON AccLevel3.AccCode = "
                "SubTransactions.AccCode) ON Transactions.TranNo = SubTransactions.TranNo WHERE "
                "(((Transactions.Posted)=Yes) and ((Transactions.Cancel)=No) and (Transactions.fyid)=? and "
                "(Transactions.companyID)=?",
                {fyId, companyId});
    sql += statementDateCondition(dates.first, dates.last);
    sql += ") GROUP BY AccLevel3.Level1ID) AS Bal ON AccLevel1.TypeId =Bal.Level1Id} AS ChildCmd RELATE 'NatureID' TO "
           "'NatureID') AS ChildCmd) AS Heads RELATE 'FSID' TO 'FSID') AS Heads";
    return sql;
}

db::Sql IncomeStatementQuickShapeSql(const IncomeDates& dates, int companyId, int fyId, BalanceSource source)
{
    db::Sql sql("SHAPE {select * from FS where fsid=3 or fsid=4 order by FSID} AS MainHeads APPEND (( SHAPE {select * "
                "from fsnature order by natureid} AS Heads APPEND ({SELECT AccLevel1.Type, AccLevel1.NatureID, "
                "IIf(IsNull([dif]),0,[dif]) AS Diff FROM AccLevel1 LEFT JOIN ");
    sql += statementTypeSums(dates, companyId, fyId, source);
    sql += " ON AccLevel1.TypeId =Bal.Level1Id} AS ChildCmd RELATE 'NatureID' TO 'NatureID') AS ChildCmd) AS Heads "
           "RELATE 'FSID' TO 'FSID') AS Heads";
    return sql;
}

} // namespace reports
