#include "reports/rules/CatalogueReports.h"

namespace reports {

namespace {

// The balance of each item over the counted lines of the company and year, then the items
// compared with their level; `%1` is the extra select column, `%2` the extra grouping column.
const char* const kBalances =
    "SELECT StockLevel3.ItemCode, Sum(Q1.Bal) AS TBal, StockLevel3.ReorderLevel, StockLevel3.Unit, "
    "StockLevel3.ItemName%1 FROM (SELECT StockFlow.ItemCode, IIf(IsNull([StockIn]),0,[StockIn]) AS StocksIn, "
    "IIf(IsNull([Stockout]),0,[Stockout]) AS Stocksout, [Stocksin]-[Stocksout] AS Bal FROM Transactions INNER JOIN "
    "StockFlow ON Transactions.TranNo = StockFlow.TranNo WHERE (((Transactions.FYID)=?) AND "
    "((Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No) AND "
    "((Transactions.invledger)=No))) AS Q1 RIGHT JOIN StockLevel3 ON Q1.ItemCode = StockLevel3.ItemCode Where "
    "(((stocklevel3.CatID) Not like 'Service') And ((stocklevel3.Status) = No)) GROUP BY StockLevel3.ItemCode, "
    "StockLevel3.ReorderLevel, StockLevel3.Unit, StockLevel3.ItemName%2 Having (((Sum(Q1.Bal)) <= "
    "[stocklevel3].[reorderlevel])%3)";

QString balances(bool withCategory, bool showAll)
{
    const QString cat = withCategory ? QStringLiteral(", StockLevel3.catid") : QString();
    return QString::fromLatin1(kBalances)
        .arg(cat, cat, showAll ? QString() : QStringLiteral(" AND ((StockLevel3.ReorderLevel)>0)"));
}

} // namespace

db::Sql BelowReorderSql(int companyId, int fyId, bool showAll)
{
    return db::Sql(balances(false, showAll), {fyId, companyId});
}

db::Sql BelowReorderByCategorySql(int companyId, int fyId, bool showAll)
{
    return db::Sql(balances(true, showAll), {fyId, companyId});
}

db::Sql BelowReorderPrintSql(int companyId, int fyId, bool showAll)
{
    return db::Sql(QStringLiteral("SHAPE {select * from stocklevel1 where catid not like 'Service' order by catid} AS "
                                  "Level1 APPEND ({") +
                       balances(true, showAll) + QStringLiteral("} AS Level3 RELATE 'catID' TO 'catid') AS level3"),
                   {fyId, companyId});
}

db::Sql SerialSearchSql(int companyId, int fyId, const QString& serial)
{
    return db::Sql(
        "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, [Trantype].[short] & ' ' & "
        "[Transactions].[docno] AS TranRefShort, Transactions.TranType, Transactions.Text1, Transactions.Text2, "
        "Transactions.Text3, Transactions.FYID, StockFlow.ItemCode, StockFlow.ItemName, StockFlow.ProductSerials FROM "
        "TranType INNER JOIN (Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo) ON "
        "TranType.TranType = Transactions.TranType WHERE (((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?) "
        "AND ((StockFlow.ProductSerials) like '%' & ? & '%')) ORDER BY Transactions.TranDate, Transactions.TranNo",
        {fyId, companyId, serial});
}

QString RecordsFoundText(int count)
{
    return QString::number(count) + QStringLiteral(" Records Found.");
}

QString DaysPassedText(const QDate& documentDate, const QDate& today)
{
    return QStringLiteral("No of days Passed ") + QString::number(documentDate.daysTo(today));
}

} // namespace reports
