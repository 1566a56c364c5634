#include "reports/rules/TrialBalance.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

#include <cmath>

namespace reports {

namespace {

// The account filter over a source's columns (OBQry, AccLevel3, the quick form's Q), bound.
db::Sql trialFilterOn(const TrialFilter& f, const QString& source, const QString& codeSource)
{
    switch (f.accounts) {
    case TrialAccounts::All:
        return db::Sql(QStringLiteral("((%1.Level1ID) > 0)").arg(source));
    case TrialAccounts::MainType:
        return db::Sql(QStringLiteral("((%1.Level1ID) = ?)").arg(source), {f.typeId});
    case TrialAccounts::SubType:
        return db::Sql(QStringLiteral("((%1.Level2ID) = ?)").arg(source), {f.level2Id});
    case TrialAccounts::Range:
        break;
    }
    return db::Sql(QStringLiteral("(((%1.AccCode) >= ?) AND ((%1.AccCode) <= ?))").arg(codeSource),
                   {f.codeFrom, f.codeTo});
}

// ABal: the counted lines dated before (or up to) a day.
db::Sql trialLinesBefore(bool upTo, const QDate& day, int companyId, int fyId)
{
    db::Sql sql("(SELECT Transactions.TranDate, SubTransactions.AccCode, SubTransactions.Debit, SubTransactions.Credit "
                "FROM Transactions INNER JOIN SubTransactions ON Transactions.TranNo=SubTransactions.TranNo WHERE ");
    sql += db::Sql(upTo ? "((Transactions.TranDate)<=?)" : "((Transactions.TranDate)<?)", {day});
    sql += db::Sql(" And (Transactions.FYID)=? And (Transactions.CompanyID)=? AND (Transactions.Posted)=Yes And "
                   "(Transactions.Cancel)=No) AS ABal",
                   {fyId, companyId});
    return sql;
}

const char* const kTrialSums =
    "Sum(IIf(IsNull([debit]),0,[debit])) AS %1Debits, Sum(IIf(IsNull([credit]),0,[credit])) AS %1Credits, "
    "[%1Debits]-[%1Credits] AS %1Diff, Abs([%1Diff]) AS %1Balance, IIf([%1Diff]<0,'Credit','Debit') AS %1Status";

QString trialSums(const char* prefix)
{
    return QString::fromLatin1(kTrialSums).arg(QLatin1String(prefix));
}

// OBQry or CBQry over the chart; `levels` the level columns selected and grouped.
db::Sql trialBalanceQuery(bool closing, const QDate& day, int companyId, int fyId, const QString& levels,
                          const db::Sql& where = db::Sql(), const QString& join = QString())
{
    const QString from = join.isEmpty() ? QStringLiteral("AccLevel3 LEFT JOIN ") : join;
    db::Sql sql(QStringLiteral("(SELECT AccLevel3.AccCode, AccLevel3.AccName, %1, %2 FROM %3")
                    .arg(trialSums(closing ? "C" : "O"), levels, from));
    sql += trialLinesBefore(closing, day, companyId, fyId);
    sql += " ON AccLevel3.AccCode = ABal.AccCode";
    if (!join.isEmpty())
        sql += ")" ;
    if (!join.isEmpty())
        sql += " ON AccLevel1.TypeID = AccLevel3.Level1ID";
    if (!where.isEmpty()) {
        sql += " ";
        sql += where;
    }
    sql += db::Sql(QStringLiteral(" GROUP BY AccLevel3.AccCode, AccLevel3.AccName, %1) AS %2")
                       .arg(levels, closing ? QStringLiteral("CBQry") : QStringLiteral("OBQry")));
    return sql;
}

const char* const kSixColumnHead =
    "SELECT OBQry.AccCode, OBQry.AccName, OBQry.ODiff, OBQry.OBalance, OBQry.OStatus, [Cdebits]-[odebits] AS Debits, "
    "[Ccredits]-[ocredits] AS Credits, CBQry.CDiff, CBQry.CBalance, CBQry.CStatus";

// The quick form's per-account sums: OD, OC before the first day, CD, CC up to the last day.
db::Sql trialAccountSums(const TrialPeriod& p, int companyId, int fyId, BalanceSource source, bool openingToo)
{
    // When the first day is not after the last, every line summed lies up to the last day: the
    // closing sums need no test of their own, and the opening ones are the only ones tested.
    const bool closingTested = openingToo && !(p.first <= p.last);
    if (source == BalanceSource::DayTotals) {
        db::Sql sql("(SELECT AccDayTotals.AccCode, ");
        if (openingToo)
            sql += db::Sql("Sum(IIf(AccDayTotals.TranDate<?,AccDayTotals.Debit,0)) AS OD, "
                           "Sum(IIf(AccDayTotals.TranDate<?,AccDayTotals.Credit,0)) AS OC, ",
                           {p.first, p.first});
        if (closingTested)
            sql += db::Sql("Sum(IIf(AccDayTotals.TranDate<=?,AccDayTotals.Debit,0)) AS CD, "
                           "Sum(IIf(AccDayTotals.TranDate<=?,AccDayTotals.Credit,0)) AS CC ",
                           {p.last, p.last});
        else
            sql += "Sum(AccDayTotals.Debit) AS CD, Sum(AccDayTotals.Credit) AS CC ";
        sql += db::Sql("FROM AccDayTotals WHERE ((AccDayTotals.CompanyID)=?) AND ((AccDayTotals.FYID)=?) AND ",
                       {companyId, fyId});
        if (closingTested)
            sql += db::Sql("(((AccDayTotals.TranDate)<?) Or ((AccDayTotals.TranDate)<=?))", {p.first, p.last});
        else
            sql += db::Sql("((AccDayTotals.TranDate)<=?)", {p.last});
        sql += " GROUP BY AccDayTotals.AccCode) AS S";
        return sql;
    }
    db::Sql sql("(SELECT SubTransactions.AccCode, ");
    if (openingToo)
        sql += db::Sql("Sum(IIf(Transactions.TranDate<?,IIf(IsNull([Debit]),0,[Debit]),0)) AS OD, "
                       "Sum(IIf(Transactions.TranDate<?,IIf(IsNull([Credit]),0,[Credit]),0)) AS OC, ",
                       {p.first, p.first});
    if (closingTested)
        sql += db::Sql("Sum(IIf(Transactions.TranDate<=?,IIf(IsNull([Debit]),0,[Debit]),0)) AS CD, "
                       "Sum(IIf(Transactions.TranDate<=?,IIf(IsNull([Credit]),0,[Credit]),0)) AS CC ",
                       {p.last, p.last});
    else
        sql += "Sum(IIf(IsNull([Debit]),0,[Debit])) AS CD, Sum(IIf(IsNull([Credit]),0,[Credit])) AS CC ";
    sql += db::Sql("FROM Transactions INNER JOIN SubTransactions ON Transactions.TranNo = SubTransactions.TranNo "
                   "WHERE ((Transactions.CompanyID)=?) AND ((Transactions.FYID)=?) AND ((Transactions.Posted)=Yes) AND "
                   "((Transactions.Cancel)=No) AND ",
                   {companyId, fyId});
    if (closingTested)
        sql += db::Sql("(((Transactions.TranDate)<?) Or ((Transactions.TranDate)<=?))", {p.first, p.last});
    else
        sql += db::Sql("((Transactions.TranDate)<=?)", {p.last});
    sql += " GROUP BY SubTransactions.AccCode) AS S";
    return sql;
}

// The per-account sums of one side, for lists that keep the two apart: before the first day
// (AS O: AccCode, OD, OC) or up to the last (AS S: AccCode, CD, CC). Each pass sums only its own
// rows (an opening of the year's first day reads none), instead of testing every row's date in
// each of four sums.
db::Sql trialSideSums(bool opening, const TrialPeriod& p, int companyId, int fyId, BalanceSource source,
                      const db::Sql& within)
{
    const char* const names = opening ? "AS OD, %1 AS OC" : "AS CD, %1 AS CC";
    const bool days = source == BalanceSource::DayTotals;
    const QString code = days ? QStringLiteral("AccDayTotals.AccCode") : QStringLiteral("SubTransactions.AccCode");
    db::Sql sql(days ? QStringLiteral("(SELECT AccDayTotals.AccCode, Sum(AccDayTotals.Debit) %1 FROM AccDayTotals WHERE "
                                      "((AccDayTotals.CompanyID)=?) AND ((AccDayTotals.FYID)=?) AND ")
                           .arg(QString::fromLatin1(names).arg(QStringLiteral("Sum(AccDayTotals.Credit)")))
                     : QStringLiteral("(SELECT SubTransactions.AccCode, Sum(IIf(IsNull([Debit]),0,[Debit])) %1 FROM "
                                      "Transactions INNER JOIN SubTransactions ON Transactions.TranNo = "
                                      "SubTransactions.TranNo WHERE ((Transactions.CompanyID)=?) AND "
                                      "((Transactions.FYID)=?) AND ((Transactions.Posted)=Yes) AND "
                                      "((Transactions.Cancel)=No) AND ")
                           .arg(QString::fromLatin1(names).arg(QStringLiteral("Sum(IIf(IsNull([Credit]),0,[Credit]))"))),
                {companyId, fyId});
    const QString date = days ? QStringLiteral("AccDayTotals.TranDate") : QStringLiteral("Transactions.TranDate");
    sql += opening ? db::Sql(QStringLiteral("((%1)<?)").arg(date), {p.first})
                   : db::Sql(QStringLiteral("((%1)<=?)").arg(date), {p.last});
    if (!within.isEmpty())
        sql += db::Sql(QStringLiteral(" AND ((%1) In (SELECT AccLevel3.AccCode FROM AccLevel3 WHERE ").arg(code)) + within +
               db::Sql("))");
    sql += db::Sql(QStringLiteral(" GROUP BY %1) AS %2").arg(code, opening ? QStringLiteral("O") : QStringLiteral("S")));
    return sql;
}

const char* const kTrialTwoColumnSums =
    "Sum(IIf(IsNull([Debit]),0,[Debit])) AS Debit1, Sum(IIf(IsNull([Credit]),0,[Credit])) AS Credit1, "
    "[Debit1]-[Credit1] AS Diff, IIf(([Diff]>=0),[diff]) AS Debits, IIf(([Diff]<0),abs([diff])) AS Credits";
const char* const kTrialTwoColumnFrom =
    " FROM Transactions INNER JOIN (AccLevel3 INNER JOIN SubTransactions ON AccLevel3.AccCode = SubTransactions.AccCode) "
    "ON Transactions.TranNo = SubTransactions.TranNo Where (";
const char* const kTrialTwoColumnHaving =
    " Having (Sum(IIf(IsNull([Debit]),0,[Debit]))<> Sum(IIf(IsNull([Credit]),0,[Credit])))";

db::Sql trialTwoColumnWhere(const db::Sql& filter, const TrialPeriod& p, int companyId, int fyId)
{
    db::Sql sql = filter;
    sql += db::Sql(" AND ((Transactions.TranDate) <= ?) And ((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?) "
                   "And ((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No))",
                   {p.last, fyId, companyId});
    return sql;
}

// T: the closing totals of a main type or sub type over its accounts' lines up to the last day.
QString trialLevelSums()
{
    return trialSums("T");
}

} // namespace

BalanceSource AvailableBalanceSource(const std::shared_ptr<db::Database>& database)
{
    if (database && !database->TableColumns(QStringLiteral("AccDayTotals")).isEmpty())
        return BalanceSource::DayTotals;
    return BalanceSource::Lines;
}

db::Sql SixColumnSql(const TrialFilter& filter, const TrialPeriod& period, int companyId, int fyId)
{
    db::Sql sql(kSixColumnHead);
    sql += ", OBQry.Level1ID, OBQry.Level2ID FROM ";
    sql += trialBalanceQuery(false, period.first, companyId, fyId,
                             QStringLiteral("AccLevel3.Level1ID, AccLevel3.Level2ID"));
    sql += " INNER JOIN ";
    sql += trialBalanceQuery(true, period.last, companyId, fyId, QStringLiteral("AccLevel3.Level1ID"));
    sql += " ON OBQry.AccCode = CBQry.AccCode Where ";
    sql += trialFilterOn(filter, QStringLiteral("OBQry"), QStringLiteral("OBQry"));
    sql += " AND (((CBQry.CBalance)<>0)) ORDER BY OBQry.Acccode";
    return sql;
}

db::Sql TwoColumnSql(const TrialFilter& filter, const TrialPeriod& period, int companyId, int fyId)
{
    db::Sql sql("SELECT SubTransactions.AccCode, AccLevel3.AccName, ");
    sql += kTrialTwoColumnSums;
    sql += kTrialTwoColumnFrom;
    sql += trialTwoColumnWhere(trialFilterOn(filter, QStringLiteral("AccLevel3"), QStringLiteral("SubTransactions")),
                               period, companyId, fyId);
    sql += " GROUP BY SubTransactions.AccCode, AccLevel3.AccName";
    sql += kTrialTwoColumnHaving;
    return sql;
}

namespace {

// Q over the chart, its sums from `sums` (the derived table S: AccCode, OD, OC, CD, CC), or the
// opening ones from `opening` when given (O: AccCode, OD, OC; S then holds CD, CC).
db::Sql sixColumnAccounts(const db::Sql& sums, const QString& columns, const QString& accounts,
                          const db::Sql& opening = {})
{
    const QLatin1String o(opening.isEmpty() ? "S" : "O");
    db::Sql sql(QStringLiteral(
                    "(SELECT AccLevel3.AccCode, AccLevel3.AccName, "
                    "IIf(IsNull([%3].[OD]),0,[%3].[OD]) AS ODebits, IIf(IsNull([%3].[OC]),0,[%3].[OC]) AS OCredits, "
                    "[ODebits]-[OCredits] AS ODiff, Abs([ODiff]) AS OBalance, IIf([ODiff]<0,'Credit','Debit') AS "
                    "OStatus, IIf(IsNull([S].[CD]),0,[S].[CD]) AS CDebits, IIf(IsNull([S].[CC]),0,[S].[CC]) AS "
                    "CCredits, [CDebits]-[ODebits] AS Debits, [CCredits]-[OCredits] AS Credits, [CDebits]-[CCredits] "
                    "AS CDiff, Abs([CDiff]) AS CBalance, IIf([CDiff]<0,'Credit','Debit') AS CStatus, %1 FROM %4%2 LEFT "
                    "JOIN ")
                    .arg(columns, accounts, o, opening.isEmpty() ? QString() : QStringLiteral("(")));
    sql += sums;
    sql += " ON AccLevel3.AccCode = S.AccCode";
    if (!opening.isEmpty()) {
        sql += ") LEFT JOIN ";
        sql += opening;
        sql += " ON AccLevel3.AccCode = O.AccCode";
    }
    sql += ") AS Q";
    return sql;
}

// The 6-column list over `sums` (S with OD, OC, CD, CC).
db::Sql sixColumnList(const TrialFilter& filter, const db::Sql& sums)
{
    db::Sql sql("SELECT Q.AccCode, Q.AccName, Q.ODiff, Q.OBalance, Q.OStatus, Q.Debits, Q.Credits, Q.CDiff, "
                "Q.CBalance, Q.CStatus, Q.Level1ID, Q.Level2ID FROM ");
    sql += sixColumnAccounts(sums, QStringLiteral("AccLevel3.Level1ID, AccLevel3.Level2ID"),
                             QStringLiteral("AccLevel3"));
    sql += " Where ";
    sql += trialFilterOn(filter, QStringLiteral("Q"), QStringLiteral("Q"));
    sql += " AND (((Q.CBalance)<>0)) ORDER BY Q.AccCode";
    return sql;
}

// The 2-column list over `sums` (S with CD, CC).
db::Sql twoColumnList(const TrialFilter& filter, const db::Sql& sums)
{
    db::Sql sql("SELECT S.AccCode, AccLevel3.AccName, S.CD AS Debit1, S.CC AS Credit1, [Debit1]-[Credit1] AS Diff, "
                "IIf(([Diff]>=0),[diff]) AS Debits, IIf(([Diff]<0),abs([diff])) AS Credits FROM AccLevel3 INNER JOIN ");
    sql += sums;
    sql += " ON AccLevel3.AccCode = S.AccCode Where ";
    sql += trialFilterOn(filter, QStringLiteral("AccLevel3"), QStringLiteral("S"));
    sql += " AND ((S.CD)<>(S.CC)) ORDER BY S.AccCode";
    return sql;
}

// The sums KeepTrialSums keeps for the connection.
const char* const kKeptSumsTable = "TrialSums";

} // namespace

db::Sql SixColumnAccountsSql(const TrialPeriod& period, int companyId, int fyId, BalanceSource source,
                             const QString& columns, const QString& accounts, const db::Sql& within)
{
    return sixColumnAccounts(trialSideSums(false, period, companyId, fyId, source, within), columns, accounts,
                             trialSideSums(true, period, companyId, fyId, source, within));
}

db::Sql SixColumnQuickSql(const TrialFilter& filter, const TrialPeriod& period, int companyId, int fyId,
                          BalanceSource source)
{
    return sixColumnList(filter, trialAccountSums(period, companyId, fyId, source, true));
}

db::Sql TwoColumnQuickSql(const TrialFilter& filter, const TrialPeriod& period, int companyId, int fyId,
                          BalanceSource source)
{
    return twoColumnList(filter, trialAccountSums(period, companyId, fyId, source, false));
}

db::Status KeepTrialSums(db::Connection& connection, const TrialPeriod& period, int companyId, int fyId,
                         BalanceSource source)
{
    const std::shared_ptr<db::Database> database = connection.database();
    if (!database)
        return db::Status::Fail(db::ErrorCode::NotOpen, QStringLiteral("No database is open."));
    db::Sql sums("SELECT S.AccCode, S.OD, S.OC, S.CD, S.CC FROM ");
    sums += trialAccountSums(period, companyId, fyId, source, true);
    QString native;
    db::Status s = database->TryTranslate(sums.text(), &native);
    if (s)
        s = database->TryExecuteNative(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QLatin1String(kKeptSumsTable)), {});
    if (s)
        s = database->TryExecuteNative(
            QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(QLatin1String(kKeptSumsTable), native), sums.params());
    return s;
}

db::Sql SixColumnKeptSql(const TrialFilter& filter)
{
    return sixColumnList(filter, db::Sql(QStringLiteral("(SELECT %1.AccCode, %1.OD, %1.OC, %1.CD, %1.CC FROM %1) AS S")
                                             .arg(QLatin1String(kKeptSumsTable))));
}

db::Sql TwoColumnKeptSql(const TrialFilter& filter)
{
    return twoColumnList(filter, db::Sql(QStringLiteral("(SELECT %1.AccCode, %1.CD, %1.CC FROM %1) AS S")
                                             .arg(QLatin1String(kKeptSumsTable))));
}

db::Sql GroupedPrintSql(const TrialFilter& filter, const TrialPeriod& period, bool sixColumns, int companyId,
                        int fyId)
{
    const bool subType = filter.accounts == TrialAccounts::SubType;
    db::Sql sql;
    // Level 1: the main types with their closing totals.
    if (subType) {
        sql += db::Sql(QStringLiteral("SHAPE {SELECT AccLevel1.TypeID, AccLevel1.Type, %1 FROM (AccLevel1 INNER JOIN "
                                      "AccLevel2 ON AccLevel1.TypeID = AccLevel2.TypeID) INNER JOIN (AccLevel3 LEFT JOIN ")
                           .arg(trialLevelSums()));
        sql += trialLinesBefore(true, period.last, companyId, fyId);
        sql += db::Sql(" ON AccLevel3.AccCode = ABal.AccCode) ON AccLevel2.Level2ID = AccLevel3.Level2ID GROUP BY "
                       "AccLevel1.TypeID, AccLevel1.Type, AccLevel2.Level2ID Having (((AccLevel2.Level2ID) = ?))",
                       {filter.level2Id});
    } else {
        sql += db::Sql(QStringLiteral("SHAPE {SELECT AccLevel1.TypeID, AccLevel1.Type, %1 FROM AccLevel1 INNER JOIN "
                                      "(AccLevel3 LEFT JOIN ")
                           .arg(trialLevelSums()));
        sql += trialLinesBefore(true, period.last, companyId, fyId);
        sql += " ON AccLevel3.AccCode = ABal.AccCode) ON AccLevel1.TypeID = AccLevel3.Level1ID GROUP BY "
               "AccLevel1.TypeID, AccLevel1.Type";
        if (filter.accounts == TrialAccounts::MainType)
            sql += db::Sql(" Having (((AccLevel1.TypeID) = ?)) ORDER BY AccLevel1.TypeID", {filter.typeId});
        else
            sql += " ORDER BY AccLevel1.TypeID";
    }
    sql += "} AS Level1 APPEND (( SHAPE ";
    // Level 2: the sub types.
    sql += db::Sql(QStringLiteral("{SELECT AccLevel2.Level2ID, AccLevel2.L2AccName, AccLevel2.TypeID, %1 FROM AccLevel2 "
                                  "INNER JOIN (AccLevel3 LEFT JOIN ")
                       .arg(trialLevelSums()));
    sql += trialLinesBefore(true, period.last, companyId, fyId);
    sql += " ON AccLevel3.AccCode = ABal.AccCode) ON AccLevel2.Level2ID = AccLevel3.Level2ID GROUP BY "
           "AccLevel2.Level2ID, AccLevel2.L2AccName, AccLevel2.TypeID";
    if (subType)
        sql += db::Sql(" Having (((AccLevel2.Level2ID) = ?))", {filter.level2Id});
    else
        sql += " ORDER BY AccLevel2.Level2ID";
    sql += "} AS Level2 APPEND (";
    // Level 3: the accounts.
    if (sixColumns) {
        sql += "{";
        sql += kSixColumnHead;
        sql += ", OBQry.Level2ID FROM ";
        const db::Sql withSubType(" Where (((AccLevel3.Level2ID) > 0))");
        sql += trialBalanceQuery(false, period.first, companyId, fyId, QStringLiteral("AccLevel3.Level2ID"), withSubType);
        sql += " INNER JOIN ";
        sql += trialBalanceQuery(true, period.last, companyId, fyId, QStringLiteral("AccLevel3.Level2ID"), withSubType);
        sql += " ON OBQry.AccCode = CBQry.AccCode WHERE (((CBQry.CBalance)<>0)) ORDER BY OBQry.AccCode";
    } else {
        sql += "{SELECT SubTransactions.AccCode, AccLevel3.AccName, AccLevel3.Level1ID, AccLevel3.Level2ID, ";
        sql += kTrialTwoColumnSums;
        sql += ", IIf(([Diff]>=0),[diff], 0) AS Debits2, IIf(([Diff]<0),abs([diff]), 0) AS Credits2";
        sql += kTrialTwoColumnFrom;
        sql += db::Sql("((Transactions.TranDate) <= ?) And ((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?) "
                       "And ((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No))",
                       {period.last, fyId, companyId});
        sql += " GROUP BY SubTransactions.AccCode, AccLevel3.AccName, AccLevel3.Level1ID, AccLevel3.Level2ID";
        sql += kTrialTwoColumnHaving;
    }
    sql += "} AS Level3 RELATE 'level2ID' TO 'level2ID') AS level3) AS level2 RELATE 'typeID' TO 'typeID') AS level2";
    return sql;
}

db::Sql RangePrintSql(const TrialFilter& filter, const TrialPeriod& period, bool sixColumns, int companyId, int fyId)
{
    if (sixColumns) {
        db::Sql sql(kSixColumnHead);
        sql += ", OBQry.Level1ID FROM ";
        const QString join = QStringLiteral("AccLevel1 INNER JOIN (AccLevel3 LEFT JOIN ");
        sql += trialBalanceQuery(false, period.first, companyId, fyId, QStringLiteral("AccLevel3.Level1ID"), {}, join);
        sql += " INNER JOIN ";
        sql += trialBalanceQuery(true, period.last, companyId, fyId, QStringLiteral("AccLevel3.Level1ID"));
        sql += db::Sql(" ON OBQry.AccCode = CBQry.AccCode Where ((OBQry.AccCode) >= ?) AND ((OBQry.AccCode) <= ?) AND "
                       "(((CBQry.CBalance)<>0)) ORDER BY OBQry.Acccode",
                       {filter.codeFrom, filter.codeTo});
        return sql;
    }
    db::Sql sql("SELECT SubTransactions.AccCode, AccLevel3.AccName, ");
    sql += kTrialTwoColumnSums;
    sql += ", IIf(([Diff]>=0),[diff], 0) AS Debits2, IIf(([Diff]<0),abs([diff]), 0) AS Credits2";
    sql += kTrialTwoColumnFrom;
    sql += trialTwoColumnWhere(db::Sql("(((SubTransactions.AccCode) >= ?) AND ((SubTransactions.AccCode) <= ?))",
                                       {filter.codeFrom, filter.codeTo}),
                               period, companyId, fyId);
    sql += " GROUP BY SubTransactions.AccCode, AccLevel3.AccName";
    sql += kTrialTwoColumnHaving;
    return sql;
}

SixColumnTotals SumSixColumn(const db::Recordset& rows)
{
    db::money::Sum open, debits, credits, close;
    const int o = rows.FieldIndex(QStringLiteral("ODiff"));
    const int d = rows.FieldIndex(QStringLiteral("Debits"));
    const int c = rows.FieldIndex(QStringLiteral("Credits"));
    const int cd = rows.FieldIndex(QStringLiteral("CDiff"));
    for (int i = 0; i < rows.RecordCount(); ++i) {
        open.add(rows.ValueAt(i, o).toDouble());
        debits.add(rows.ValueAt(i, d).toDouble());
        credits.add(rows.ValueAt(i, c).toDouble());
        close.add(rows.ValueAt(i, cd).toDouble());
    }
    return {open.value(), debits.value(), credits.value(), close.value()};
}

TwoColumnTotals SumTwoColumn(const db::Recordset& rows)
{
    db::money::Sum debits, credits;
    const int d = rows.FieldIndex(QStringLiteral("Debits"));
    const int c = rows.FieldIndex(QStringLiteral("Credits"));
    for (int i = 0; i < rows.RecordCount(); ++i) {
        // Empty cells are skipped.
        if (const db::Value v = rows.ValueAt(i, d); !v.isNull())
            debits.add(v.toDouble());
        if (const db::Value v = rows.ValueAt(i, c); !v.isNull())
            credits.add(v.toDouble());
    }
    return {debits.value(), credits.value()};
}

QString TrialAmountText(double amount)
{
    return text::Format(amount, QStringLiteral("0.00; (0.00)"));
}

QString TrialBalanceText(double total)
{
    if (!db::money::IsNegative(total))
        return TrialAmountText(total) + QStringLiteral("  Debit ");
    return TrialAmountText(std::fabs(total)) + QStringLiteral(" Credit ");
}

} // namespace reports
