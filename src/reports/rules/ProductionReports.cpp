#include "reports/rules/ProductionReports.h"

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
    db::Sql sql(QStringLiteral(
                    "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.CatID, StockLevel3.SubCatID, "
                    "ItemLines.Quantity, StockLevel3.Unit, ItemLines.AvgRate, ItemLines.TotAmt FROM StockLevel3 INNER "
                    "JOIN (SELECT StockFlow.ItemCode, Sum(StockFlow.%1) AS Quantity, Avg(StockFlow.Rate) AS AvgRate, "
                    "Sum(StockFlow.GrossAmt) AS TotAmt FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = "
                    "StockFlow.TranNo Where (((Transactions.TranType) = ? Or (Transactions.TranType) = ?) And "
                    "((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And ((Transactions.FYID) = ?) And "
                    "((Transactions.CompanyID) = ?")
                    .arg(QLatin1String(quantity)),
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
    sql += ") GROUP BY StockFlow.ItemCode";
    if (side.consumption)
        sql += " HAVING (Sum(StockFlow.StockOut) Is Not Null)";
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

double ProductionTotal(const db::Recordset& rows)
{
    return SumOfFields(rows, {QStringLiteral("TotAmt")}).front();
}

QString ProductionTotalText(double total)
{
    return text::Format(total, QStringLiteral("#,##0.00; (#,##0.00)"));
}

} // namespace reports
