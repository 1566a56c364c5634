#include "reports/rules/CatalogueReports.h"

#include "reports/rules/ItemReportRules.h"

namespace reports {

namespace {

// Each item's balance from the per-day stock totals of the company and year (which the
// triggers keep of the counted lines: posted, not cancelled, counted in stock), summed by item
// before the catalogue is joined; then the items compared with their level. `%1` is the extra
// select column, `%3` the range of codes of one of a split list's selects, which the day totals'
// key reads apart.
const char* const kBalances =
    "SELECT StockLevel3.ItemCode, D.TBal, StockLevel3.ReorderLevel, StockLevel3.Unit, StockLevel3.ItemName%1 FROM "
    "(SELECT StockDayTotals.ItemCode, Sum(StockDayTotals.StockIn) - Sum(StockDayTotals.StockOut) AS TBal FROM "
    "StockDayTotals WHERE StockDayTotals.FYID = ? AND StockDayTotals.CompanyID = ?%3 GROUP BY StockDayTotals.ItemCode) "
    "AS D INNER JOIN StockLevel3 ON StockLevel3.ItemCode = D.ItemCode WHERE (((StockLevel3.CatID) Not like "
    "'Service') And ((StockLevel3.Status) = No) And ((D.TBal) <= [StockLevel3].[ReorderLevel])%2) ORDER BY "
    "StockLevel3.ItemCode";

QString balances(bool withCategory, bool showAll, const char* range = "")
{
    return QString::fromLatin1(kBalances)
        .arg(withCategory ? QStringLiteral(", StockLevel3.catid") : QString(),
             showAll ? QString() : QStringLiteral(" AND ((StockLevel3.ReorderLevel)>0)"), QLatin1String(range));
}

} // namespace

db::Sql BelowReorderSql(int companyId, int fyId, bool showAll, const ItemCodeRange& range)
{
    if (range.through)
        return db::Sql(balances(false, showAll, " AND StockDayTotals.ItemCode <= ?"), {fyId, companyId, *range.through});
    if (range.after)
        return db::Sql(balances(false, showAll, " AND StockDayTotals.ItemCode > ?"), {fyId, companyId, *range.after});
    return db::Sql(balances(false, showAll), {fyId, companyId});
}

db::Status BelowReorderSelects(int companyId, int fyId, bool showAll, int items, db::Connection& connection,
                               std::vector<db::Sql>* selects)
{
    *selects = {BelowReorderSql(companyId, fyId, showAll)};
    std::optional<QString> through;
    if (const db::Status s = FirstItemsThrough(companyId, fyId, items, kBelowReorderFirstLines, connection, &through);
        !s || !through)
        return s;
    *selects = {BelowReorderSql(companyId, fyId, showAll, {.through = through}),
                BelowReorderSql(companyId, fyId, showAll, {.after = through})};
    return db::Status();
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
    // The lines with serials first, through their own index (StockFlow_ProductSerials), then
    // their documents and types: the year, company, document and type through "+", so that
    // neither the year's documents by date nor the types' documents lead, whatever the file's
    // statistics say.
    return db::Sql(
        "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, [Trantype].[short] & ' ' & "
        "[Transactions].[docno] AS TranRefShort, Transactions.TranType, Transactions.Text1, Transactions.Text2, "
        "Transactions.Text3, Transactions.FYID, StockFlow.ItemCode, StockFlow.ItemName, StockFlow.ProductSerials FROM "
        "TranType INNER JOIN (Transactions INNER JOIN StockFlow ON Transactions.TranNo = (+StockFlow.TranNo)) ON "
        "TranType.TranType = (+Transactions.TranType) WHERE (((+Transactions.FYID)=?) AND ((+Transactions.CompanyID)=?) "
        "AND ((StockFlow.ProductSerials) Is Not Null) AND ((StockFlow.ProductSerials) like '%' & ? & '%')) ORDER BY "
        "Transactions.TranDate, Transactions.TranNo",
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
