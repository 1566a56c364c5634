#include "reports/rules/ItemProfitRules.h"

#include "reports/rules/ItemReportRules.h"

#include "platform/db/Money.h"

namespace reports {

QList<ProfitCheck> ItemProfitChecks(const ItemProfitChoices& c, bool print)
{
    const auto word = [print](const char* view, const char* printed) {
        return QString::fromLatin1(print ? printed : view);
    };
    QList<ProfitCheck> checks = ItemChoiceChecksAs<ProfitCheck>(c.itemBoxes, QStringLiteral("view analysis"),
                                                                ProfitControl::SubList, ProfitControl::Cat);
    checks += QList<ProfitCheck>{
        {c.brandTicked && !c.brandValid, ProfitControl::SubCat,
         word("Select brand name to view analysis.", "Select brand name to print analysis."),
         QStringLiteral("Select Brand Name")},
        {c.customerTicked && !c.customerChosen, ProfitControl::ACodeTxt,
         word("Select a valid party to view analysis", "Select a valid party to print analysis"),
         QStringLiteral("Invalid Party")},
        {c.employeeTicked && !c.employeeValid, ProfitControl::EmployeeList,
         word("Select a valid employee to view analysis", "Select a valid employee to print analysis"),
         QStringLiteral("Invalid Employee"), print},
    };
    return checks;
}

namespace {

// The net sales per item of the counted documents (the derived table SubSale), joined to the
// catalogue: the report row's columns, up to " WHERE (" exclusive. The first items of a split
// view compare the documents' columns through "+", so that their lines lead through the items'
// own index, not the documents'.
db::Sql itemProfitRows(const ItemProfitFilter& f)
{
    const QString lead = f.through ? QStringLiteral("+") : QString();
    db::Sql sql(QStringLiteral(
                    "SELECT StockLevel3.ItemCode, StockLevel3.ItemName, IIf(IsNull([Quantity]),0,[Quantity]) AS "
                    "QtySold, StockLevel3.Unit, IIf(IsNull([ItemValues]),0,[ItemValues]) AS SaleValue, "
                    "StockLevel3.ValuationCost2, StockLevel3.CatID, StockLevel3.SubCatID, "
                    "IIf(IsNull([ValuationCost2]),0,[ValuationCost2])*[QtySold] AS TtlCost, [SaleValue]-[TtlCost] AS "
                    "Profit FROM StockLevel3 INNER JOIN (SELECT StockFlow.ItemCode, "
                    "Sum(IIf(Transactions.Trantype=35,-[StockIn],[StockOut])) AS Quantity, "
                    "Sum(IIf(Transactions.Trantype=35,-[ItemValue],[ItemValue])) AS ItemValues FROM Transactions INNER "
                    "JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo Where (((%1Transactions.TranType) = 31 "
                    "Or (%1Transactions.TranType) = 32 Or (%1Transactions.TranType) = 35) And ((Transactions.Posted) = "
                    "Yes) And ((Transactions.Cancel) = No) And ((%1Transactions.FYID) = ?) AND "
                    "((%1Transactions.CompanyID)=?)")
                    .arg(lead),
                {f.fyId, f.companyId});
    if (f.customer)
        sql += db::Sql(QStringLiteral(" And ((%1Transactions.PartyCode2) = ?)").arg(lead), {*f.customer});
    if (f.employee)
        sql += db::Sql(QStringLiteral(" AND ((%1Transactions.Empid)=?)").arg(lead), {*f.employee});
    if (f.period)
        sql += db::Sql(QStringLiteral(" And ((%1Transactions.TranDate)>=? And (%1Transactions.TranDate)<=?)").arg(lead),
                       {f.from, f.to});
    if (f.through)
        sql += db::Sql(" And ((StockFlow.ItemCode) <= ?)", {*f.through});
    if (f.after)
        sql += db::Sql(" And ((+StockFlow.ItemCode) > ?)", {*f.after});
    sql += ") GROUP BY StockFlow.ItemCode) as SubSale ON StockLevel3.ItemCode = SubSale.ItemCode WHERE (";
    return sql;
}

db::Sql itemProfitBrand(const ItemProfitFilter& f)
{
    return f.brandId ? db::Sql(" And ((stocklevel3.BrandID) = ?)", {*f.brandId}) : db::Sql();
}

constexpr const char* kProfitListed = "((IIf(IsNull([Quantity]),0,[Quantity]))<>0)";

} // namespace

db::Sql ItemProfitSql(const ItemProfitFilter& f)
{
    db::Sql sql = itemProfitRows(f);
    sql += ItemChoiceCondition(f, QStringLiteral("stocklevel3"));
    sql += itemProfitBrand(f);
    sql += " And ";
    sql += kProfitListed;
    sql += ") Order By StockLevel3.ItemCode";
    return sql;
}

db::Sql ItemProfitsShapeSql(const ItemProfitFilter& f)
{
    db::Sql sql("SHAPE {SELECT StockLevel2.SubCatID, StockLevel2.CatID, [StockLevel1].[CatName] & ' - ' & "
                "[StockLevel2].[SubCatName] AS SCat FROM StockLevel1 INNER JOIN StockLevel2 ON StockLevel1.CatID = "
                "StockLevel2.CatID Where ");
    sql += ItemChoiceCondition(f, QStringLiteral("stocklevel2"));
    sql += " ORDER BY [StockLevel1].[CatName] & ' - ' & [StockLevel2].[SubCatName]} AS Level1 APPEND ({";
    sql += itemProfitRows(f);
    sql += kProfitListed;
    sql += itemProfitBrand(f);
    sql += ") Order By StockLevel3.ItemCode} AS Level3 RELATE SubCatID TO SubCatID) AS level3";
    return sql;
}

db::Status SplitItemProfit(const ItemProfitFilter& f, int items, int lines, db::Connection& connection,
                           std::optional<ItemProfitSplit>* split)
{
    return SplitAtFirstItems(f, items, lines, connection, split);
}

const QStringList& ItemProfitTotalFields()
{
    static const QStringList fields{QStringLiteral("TtlCost"), QStringLiteral("SaleValue"), QStringLiteral("Profit")};
    return fields;
}

ItemProfitTotals SumItemProfits(const db::Recordset& rows)
{
    const int cost = rows.FieldIndex(QStringLiteral("ttlcost"));
    const int sales = rows.FieldIndex(QStringLiteral("salevalue"));
    const int profit = rows.FieldIndex(QStringLiteral("profit"));
    db::money::Sum c, s, p;
    for (int i = 0; i < rows.RecordCount(); ++i) {
        c.add(rows.ValueAt(i, cost).toDouble());
        s.add(rows.ValueAt(i, sales).toDouble());
        p.add(rows.ValueAt(i, profit).toDouble());
    }
    return {c.value(), s.value(), p.value()};
}

} // namespace reports
