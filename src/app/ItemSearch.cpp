#include "app/ItemSearch.h"

namespace app {

db::Sql ItemSearchSql(const QString& text, int fyid, int companyId)
{
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    return db::Sql(
        "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.SellingPrice, Sum(Query1.Bal) AS SumOfBal, "
        "StockLevel3.Unit, StockLevel3.Rack, StockLevel2.SubCatName, StockLevel1.CatName, Brands.BrandName FROM "
        "((((SELECT StockFlow.ItemCode, IIf(IsNull([StockIn]),0,[StockIn]) AS StocksIn, "
        "IIf(IsNull([Stockout]),0,[Stockout]) AS Stocksout, [Stocksin]-[Stocksout] AS Bal, Transactions.FYID, "
        "Transactions.CompanyID FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo "
        "WHERE ((Transactions.FYID=?) AND (Transactions.CompanyID=?) AND (Transactions.Posted=Yes) AND "
        "(Transactions.Cancel=No) AND (Transactions.InvLedger=No))) AS Query1 "
        "RIGHT JOIN StockLevel3 ON Query1.ItemCode = StockLevel3.ItemCode) INNER JOIN StockLevel1 ON "
        "StockLevel3.CatID = StockLevel1.CatID) INNER JOIN StockLevel2 ON (StockLevel2.SubCatID = "
        "StockLevel3.SubCatID) AND (StockLevel1.CatID = StockLevel2.CatID)) INNER JOIN Brands ON StockLevel3.BrandID "
        "= Brands.BrandID GROUP BY StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.SellingPrice, "
        "StockLevel3.Unit, StockLevel3.Rack, StockLevel2.SubCatName, StockLevel1.CatName, Brands.BrandName HAVING "
        "(((StockLevel3.ItemCode) Like ?)) OR (((StockLevel3.ItemName) Like ?)) OR (((StockLevel1.CatName) Like ?)) "
        "OR (((StockLevel2.SubCatName) Like ?)) OR (((Brands.BrandName) Like ?)) ORDER BY StockLevel3.ItemCode",
        {fyid, companyId, pattern, pattern, pattern, pattern, pattern});
}

} // namespace app
