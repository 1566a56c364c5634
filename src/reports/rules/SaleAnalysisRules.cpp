#include "reports/rules/SaleAnalysisRules.h"

#include "reports/rules/ReportQueries.h"


#include "platform/text/Text.h"

namespace reports {

QList<AnalysisCheck> SaleAnalysisChecks(const SaleAnalysisChoices& c, bool print)
{
    const QString region = QStringLiteral("Select a valid region to view analysis");
    return {
        {!c.itemChosen, AnalysisControl::Item, QStringLiteral("Select a valid inventory item to view analysis."),
         QStringLiteral("Invalid Item")},
        {c.customerBox && !c.customerChosen, AnalysisControl::Customer,
         QStringLiteral("Select a valid party to view analysis"), QStringLiteral("Invalid Party")},
        {c.mainRegionBox && !c.mainRegionValid, AnalysisControl::MainRegion, region, QStringLiteral("Invalid Region")},
        {c.subRegionBox && !c.subRegionValid, AnalysisControl::SubRegion, region, QStringLiteral("Invalid Region")},
        {c.sectorBox && !c.sectorValid, AnalysisControl::Sector, QStringLiteral("Select a valid sector to view analysis"),
         QStringLiteral("Invalid Sector")},
        {c.departmentBox && !c.departmentValid, AnalysisControl::Department,
         QStringLiteral("Select a valid department to view analysis"), QStringLiteral("Invalid Department")},
        {c.employeeBox && !c.employeeValid, AnalysisControl::Employee,
         print ? QStringLiteral("Select a valid employee to print analysis")
               : QStringLiteral("Select a valid employee to view analysis"),
         QStringLiteral("Invalid Employee")},
    };
}

std::optional<AnalysisCheck> FirstFailingCheck(const QList<AnalysisCheck>& checks)
{
    for (const AnalysisCheck& c : checks)
        if (c.failing)
            return c;
    return std::nullopt;
}

db::Sql SaleAnalysisSql(const SaleAnalysisFilter& f)
{
    db::Sql sql(
        "SELECT Transactions.TranNo, Transactions.TranType, [Trantype].[short] & ' ' & [Transactions].[docno] AS "
        "TranRefShort, Transactions.D1, Transactions.TranDate, Transactions.Text1, Employees.EmpName, "
        "Employees.Department, AccLevel3.Region1ID, AccLevel3.Region2ID, AccLevel3.SectorID, StockFlow.ItemCode, "
        "StockFlow.ItemName, IIf([Transactions].[Trantype]=35,-[StockIn],[StockOut]) AS Quantity, StockFlow.Unit, "
        "StockFlow.Rate, IIf([Transactions].[Trantype]=35,-[GrossAmt],[GrossAmt]) AS GrossAmount, "
        "IIf([Transactions].[Trantype]=35,-[DiscAmt],[DiscAmt]) AS DiscAmount, "
        "IIf([Transactions].[Trantype]=35,-[ItemValue],[ItemValue]) AS AmtExclTax, "
        "IIf([Transactions].[Trantype]=35,-[Tax1Amt],[Tax1Amt]) AS GST, "
        "IIf([Transactions].[Trantype]=35,-[Tax2Amt],[Tax2Amt]) AS SED, "
        "IIf([Transactions].[Trantype]=35,-[TotalInclTax],[TotalInclTax]) AS AmtInclTax "
        "FROM (TranType INNER JOIN ((Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) "
        "INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo) ON TranType.TranType = "
        "Transactions.TranType) INNER JOIN AccLevel3 ON Transactions.PartyCode2 = AccLevel3.AccCode "
        "WHERE (");
    sql += db::CodeLookup("StockFlow.ItemCode", f.itemCode);
    // The types, year, company and dates are compared through "+": on a busy year they would
    // lead SQLite onto the documents' indexes (every sale of the year, each looked up for the
    // item) instead of the item's own lines.
    sql += " AND ((+Transactions.TranType)=31 Or (+Transactions.TranType)=32 Or (+Transactions.TranType)=35)";
    sql += CountedDocuments(f.companyId, f.fyId);
    if (f.customer)
        sql += db::Sql(" AND ((Transactions.PartyCode2)=?)", {*f.customer});
    if (f.mainRegion)
        sql += db::Sql(" AND ((AccLevel3.Region1ID)=?)", {*f.mainRegion});
    if (f.subRegion)
        sql += db::Sql(" AND ((AccLevel3.Region2ID)=?)", {*f.subRegion});
    if (f.sector)
        sql += db::Sql(" AND ((AccLevel3.SectorID)=?)", {*f.sector});
    if (f.department)
        sql += db::Sql(" AND ((Employees.Department) like ?)", {*f.department});
    if (f.employee)
        sql += db::Sql(" AND ((Transactions.Empid)=?)", {*f.employee});
    if (f.period)
        sql += db::Sql(" And ((+Transactions.TranDate)>=? And (+Transactions.TranDate)<=?)", {f.from, f.to});
    sql += ") ORDER BY Transactions.TranDate, [Trantype].[short] & ' ' & [Transactions].[docno]";
    return sql;
}

SaleAnalysisTotals SumSaleAnalysis(const db::Recordset& view)
{
    SaleAnalysisTotals t;
    if (!view.IsOpen())
        return t;
    const int fields[] = {view.FieldIndex(QStringLiteral("quantity")),  view.FieldIndex(QStringLiteral("GrossAmount")),
                          view.FieldIndex(QStringLiteral("DiscAmount")), view.FieldIndex(QStringLiteral("amtexcltax")),
                          view.FieldIndex(QStringLiteral("gst")),        view.FieldIndex(QStringLiteral("sed")),
                          view.FieldIndex(QStringLiteral("amtincltax"))};
    double* sums[] = {&t.quantity, &t.gross, &t.discount, &t.exclTax, &t.gst, &t.sed, &t.inclTax};
    const int rows = view.RecordCount();
    for (int row = 0; row < rows; ++row)
        for (size_t i = 0; i < std::size(fields); ++i)
            if (fields[i] >= 0)
                *sums[i] += view.ValueAt(row, fields[i]).toDouble();
    return t;
}

QString AnalysisTotalText(double sum)
{
    return text::Format(sum, QStringLiteral("0.00; (0.00)"));
}

} // namespace reports
