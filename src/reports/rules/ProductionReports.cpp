#include "reports/rules/ProductionReports.h"

#include "reports/rules/ItemReportRules.h"
#include "reports/rules/ReportQueries.h"

#include "platform/text/Text.h"

namespace reports {

const ProductionSide& ProductionReportSide()
{
    static const ProductionSide side{"ProductionReport", "Production Report", 208, {99, 42}, false,
                                     "PRODUCTION REPORT", "ProdRep"};
    return side;
}

const ProductionSide& ConsumptionReportSide()
{
    static const ProductionSide side{"ConsumptionReport", "Material Consumption Report", 206, {98, 42}, true,
                                     "MATERIAL CONSUMPTION REPORT", "ConsRep"};
    return side;
}

QList<ProductionCheck> ProductionChecks(const ProductionChoices& c)
{
    QList<ProductionCheck> checks = ItemChoiceChecksAs<ProductionCheck>(
        c.itemBoxes, QStringLiteral("view report"), ProductionControl::SubList, ProductionControl::Cat);
    checks.push_back({c.locationTicked && !c.locationValid, ProductionControl::None,
                      QStringLiteral("Select a correct location of inventory."), QStringLiteral("Select Location")});
    return checks;
}

namespace {

// The report rows of the side, with the filters, in the order the query takes them. The lines
// are summed per item code before the catalogue is joined (a code names one catalogue item,
// whatever its case), so that the year's lines are grouped on the code alone, not each looked
// up in the catalogue and grouped on its columns; the item choice acts on the catalogue after.
db::Sql productionRows(const ProductionSide& side, const ProductionFilter& f)
{
    const char* quantity = side.consumption ? "StockOut" : "StockIn";
    const int made = side.types.value(0);
    const int run = side.types.value(1);
    // The first items' documents through "+", so that their lines lead through the items' index.
    const QString lead = f.through ? QStringLiteral("+") : QString();
    db::Sql sql(QStringLiteral(
                    "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.CatID, StockLevel3.SubCatID, "
                    "ItemLines.Quantity, StockLevel3.Unit, ItemLines.AvgRate, ItemLines.TotAmt FROM StockLevel3 INNER "
                    "JOIN (SELECT StockFlow.ItemCode, Sum(StockFlow.%1) AS Quantity, Avg(StockFlow.Rate) AS AvgRate, "
                    "Sum(StockFlow.GrossAmt) AS TotAmt FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = "
                    "StockFlow.TranNo Where (((%2Transactions.TranType) = ? Or (%2Transactions.TranType) = ?) And "
                    "((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And ((%2Transactions.FYID) = ?) And "
                    "((%2Transactions.CompanyID) = ?")
                    .arg(QLatin1String(quantity), lead),
                {made, run, f.fyId, f.companyId});
    if (side.consumption)
        sql += ")";
    else
        sql += ") And ((StockFlow.StockIn) Is Not Null)";
    if (f.locationId)
        sql += db::Sql(" And ((StockFlow.LocationID) = ?)", {*f.locationId});
    // The period through "+": a year's production documents are few, and read through their
    // type; the date index would walk every document of the period.
    if (f.period)
        sql += db::Sql(" And ((+Transactions.TranDate)>=? And (+Transactions.TranDate)<=?)", {f.from, f.to});
    // The first items' lines of the year are many more than the side's: each is told by its
    // document's number among the side's documents (read once through the type index) before its
    // line or its document is read.
    if (f.through)
        sql += db::Sql(" And ((StockFlow.ItemCode) <= ?) And ((+StockFlow.TranNo) In (SELECT Documents.TranNo FROM "
                       "Transactions AS Documents WHERE (((Documents.TranType) = ? Or (Documents.TranType) = ?) And "
                       "((Documents.FYID) = ?) And ((Documents.CompanyID) = ?))))",
                       {*f.through, made, run, f.fyId, f.companyId});
    sql += ") GROUP BY StockFlow.ItemCode";
    // The items after the first ones: the side's lines read as the one select reads them, and
    // the items' sums after the last first one kept, so that the code is compared once an item.
    if (side.consumption)
        sql += " HAVING (Sum(StockFlow.StockOut) Is Not Null)";
    if (f.after)
        sql += db::Sql(side.consumption ? " And ((StockFlow.ItemCode) > ?)" : " HAVING ((StockFlow.ItemCode) > ?)",
                       {*f.after});
    sql += ") AS ItemLines ON StockLevel3.ItemCode = ItemLines.ItemCode WHERE ";
    sql += ItemChoiceCondition(f, QStringLiteral("stocklevel3"));
    sql += " ORDER BY StockLevel3.ItemCode";
    return sql;
}

// The categories the print groups by, for the item choice.
db::Sql productionCategories(const ProductionFilter& f)
{
    switch (f.items) {
    case ProductionFilter::Items::All:
        break;
    case ProductionFilter::Items::SubCategory:
        return db::Sql("SELECT StockLevel1.CatID, StockLevel1.CatName FROM StockLevel1 INNER JOIN stocklevel2 ON "
                       "StockLevel1.CatID = stocklevel2.CatID WHERE (((stocklevel2.SubCatID) Like ?))",
                       {f.subCategory});
    case ProductionFilter::Items::Category:
        return db::Sql("select * from stocklevel1 where catid like ? order by catid", {f.category});
    }
    return db::Sql("select * from stocklevel1 where catid not like 'Service' order by catid");
}

} // namespace

db::Sql ProductionViewSql(const ProductionSide& side, const ProductionFilter& f)
{
    return productionRows(side, f);
}

db::Sql ProductionPrintSql(const ProductionSide& side, const ProductionFilter& f)
{
    db::Sql sql("SHAPE {");
    sql += productionCategories(f);
    sql += "} AS Level1 APPEND ({";
    sql += productionRows(side, f);
    sql += "} AS Level3 RELATE 'catID' TO 'catid') AS level3";
    return sql;
}

db::Status SplitProductionReport(const ProductionSide& side, const ProductionFilter& f, long long oneSelect,
                                 int items, int lines, db::Connection& connection,
                                 std::optional<ProductionSplit>* split)
{
    split->reset();
    long long count = 0;
    if (const db::Status s = CountYearDocuments(side.types, f.companyId, f.fyId, connection, &count);
        !s || count <= oneSelect)
        return s;
    return SplitAtFirstItems(f, items, lines, connection, split);
}

QString ProductionTotalText(double total)
{
    return text::Format(total, QStringLiteral("#,##0.00; (#,##0.00)"));
}

} // namespace reports
