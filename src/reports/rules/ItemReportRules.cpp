#include "reports/rules/ItemReportRules.h"

#include "reports/rules/ReportQueries.h"

#include "platform/text/Text.h"

namespace reports {

QList<int> ItemReportCheckOrder(bool sale, ItemReportButton button)
{
    if (!sale)
        return {2, 0, 1};
    if (button == ItemReportButton::Excel)
        return {2, 0, 6, 7, 4, 5, 1};
    return {8, 9, 2, 0, 6, 7, 4, 5, 1};
}

namespace {

// The catalogue's columns of a row, then the sums of its item's lines (ItemLines), the unit
// among them; `subCategory` adds the item's sub category (the print's bottom level).
QString itemReportColumns(bool subCategory)
{
    return QStringLiteral("SELECT StockLevel3.ItemCode, StockLevel3.ItemName, StockLevel3.Catid, %1ItemLines.Quantity, "
                          "StockLevel3.Unit, ItemLines.MinRate, ItemLines.MaxRate, ItemLines.AvgRate, "
                          "ItemLines.ItemValues ")
        .arg(subCategory ? QStringLiteral("StockLevel3.SubCatid, ") : QString());
}

// The lines of the selected documents summed per item, before the catalogue is joined: the
// select list and the source up to "Where ((" inclusive. The sale side keeps to customers that
// are accounts; the employee is joined only for the department's condition (one row at most).
// The first items of a split view meet the chart through "+": a chart its statistics count
// small (a file's chart is measured when the file is new) would lead SQLite from every account
// onto the documents' party index, every sale of the year read and sorted for the first items.
db::Sql itemReportLines(bool sale, bool department, bool steered)
{
    const int returns = sale ? 35 : 25;
    const QString party = steered ? QStringLiteral("(+Transactions.PartyCode2)") : QStringLiteral("Transactions.PartyCode2");
    QString s = QStringLiteral("FROM StockLevel3 INNER JOIN (SELECT StockFlow.ItemCode, ");
    s += sale ? QStringLiteral("Sum(IIf(Transactions.Trantype=35,-[StockIn],[StockOut])) AS Quantity, ")
              : QStringLiteral("Sum(IIf(Transactions.Trantype=25,-[Stockout],[Stockin])) AS Quantity, ");
    s += QStringLiteral("Min(StockFlow.Rate) AS MinRate, Max(StockFlow.Rate) AS MaxRate, Avg(StockFlow.Rate) AS "
                        "AvgRate, Sum(IIf([Transactions].[Trantype]=%1,-[ItemValue],[ItemValue])) AS ItemValues ")
             .arg(returns);
    if (!sale)
        s += QStringLiteral("FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo ");
    else if (department)
        s += QStringLiteral("FROM ((Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) INNER JOIN "
                            "AccLevel3 ON %1 = AccLevel3.AccCode) INNER JOIN StockFlow ON "
                            "Transactions.TranNo = StockFlow.TranNo ")
                 .arg(party);
    else
        s += QStringLiteral("FROM (Transactions INNER JOIN AccLevel3 ON %1 = AccLevel3.AccCode) "
                            "INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo ")
                 .arg(party);
    s += QStringLiteral("Where ((");
    return db::Sql(s);
}

// The invoice kinds of TypeOption, then the returns, the posted documents of the year and
// company. The first items of a split view compare them through "+", so that the items' lines
// lead through their own index, not the documents'.
db::Sql itemReportDocuments(const ItemReportFilter& f)
{
    const int taxed = f.sale ? 31 : 21;
    const int simple = f.sale ? 32 : 22;
    const QString lead = f.through ? QStringLiteral("+") : QString();
    const auto one = [&lead](int type) { return QStringLiteral("(%1Transactions.TranType) = %2 Or ").arg(lead).arg(type); };
    QString kinds;
    switch (f.typeOption) {
    case 1: kinds = one(taxed); break;
    case 2: kinds = one(simple); break;
    default: kinds = one(taxed) + one(simple); break;
    }
    db::Sql sql(kinds + QStringLiteral("(%1Transactions.TranType) = %2) ").arg(lead).arg(f.sale ? 35 : 25));
    sql += db::Sql(QStringLiteral("And ((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And "
                                  "((%1Transactions.FYID) = ?) And ((%1Transactions.CompanyID) = ?)")
                       .arg(lead),
                   {f.fyId, f.companyId});
    return sql;
}

// The conditions of the ticked boxes after the category boxes: 2, 0, 6, 7, 4, 5, 1, 3.
db::Sql itemReportConditions(const ItemReportFilter& f)
{
    db::Sql sql;
    if (f.partyType)
        sql += f.sale ? db::Sql(" AND ((AccLevel3.Level2ID)=?)", {*f.partyType})
                      : db::Sql(" And (left(Transactions.PartyCode2,5) = ?)", {*f.partyType});
    PartyConditions c{.party = f.party, .employee = f.employee, .period = f.period, .from = f.from, .to = f.to,
                      .steered = f.through.has_value()};
    if (f.sale) {
        c.mainRegion = f.mainRegion;
        c.subRegion = f.subRegion;
        c.sector = f.sector;
        c.department = f.department;
    }
    sql += PartyConditionsSql(c);
    // The first items' lines bounded on both sides, from the catalogue's first code: bounded on
    // one side SQLite reckons them a quarter of the year's lines, and sieves them through every
    // document of the year first (a Bloom filter of the documents, read whole).
    if (f.through)
        sql += db::Sql(" And ((StockFlow.ItemCode) >= (SELECT Min(StockLevel3.ItemCode) FROM StockLevel3) And "
                       "(StockFlow.ItemCode) <= ?)",
                       {*f.through});
    if (f.after)
        sql += db::Sql(" And ((+StockFlow.ItemCode) > ?)", {*f.after});
    return sql;
}

// The end of the item's lines and their meeting with the catalogue.
const char* const kItemReportLinesEnd =
    ") GROUP BY StockFlow.ItemCode) AS ItemLines ON StockLevel3.ItemCode = ItemLines.ItemCode";

} // namespace

db::Sql ItemReportSql(const ItemReportFilter& f)
{
    db::Sql sql(itemReportColumns(false));
    sql += itemReportLines(f.sale, f.sale && f.department, f.through.has_value());
    sql += itemReportDocuments(f);
    sql += itemReportConditions(f);
    sql += kItemReportLinesEnd;
    // The category boxes act on the catalogue, after the lines are summed.
    if (f.category)
        sql += db::Sql(" Where ((StockLevel3.CatID) Like ?)", {*f.category});
    if (f.subCategory)
        sql += db::Sql(f.category ? " AND ((StockLevel3.SubCatID) Like ?)" : " Where ((StockLevel3.SubCatID) Like ?)",
                       {*f.subCategory});
    sql += " ORDER BY StockLevel3.ItemCode";
    return sql;
}

db::Sql ItemReportShapeSql(const ItemReportFilter& f)
{
    db::Sql sql("SHAPE {");
    sql += f.category ? db::Sql("SELECT CatID, CatName From StockLevel1 WHERE ((CatID) Like ?) ORDER BY CatID",
                                {*f.category})
                      : db::Sql("SELECT CatID, CatName From StockLevel1 WHERE ((CatID) Not Like 'Service') ORDER BY CatID");
    sql += "} AS Level1 APPEND ((SHAPE {";
    sql += f.subCategory ? db::Sql("SELECT SubCatID, SubCatName, CatID From StockLevel2 WHERE ((SubCatID) Like ?) ORDER "
                                   "BY SubCatID",
                                   {*f.subCategory})
                         : db::Sql("SELECT SubCatID, SubCatName, CatID From StockLevel2 ORDER BY SubCatID");
    sql += "} AS Level2 APPEND ({";
    sql += db::Sql(itemReportColumns(true));
    sql += itemReportLines(f.sale, f.sale && f.department, f.through.has_value());
    sql += itemReportDocuments(f);
    sql += itemReportConditions(f);
    sql += kItemReportLinesEnd;
    sql += " ORDER BY StockLevel3.ItemCode";
    sql += "} AS Level3 RELATE 'subcatID' TO 'subcatID') AS level3) AS level2 RELATE 'catID' TO 'catID') AS level2";
    return sql;
}

db::Status FirstItemsThrough(int companyId, int fyId, int items, int lines, db::Connection& connection,
                             std::optional<QString>* through)
{
    through->reset();
    // The catalogue in code order, each item with its lines of the year as the per-day stock
    // totals count them (the lines of counted documents). The rest starts after `items` items,
    // or at an item whose lines would take the first ones past `lines` (a busy item is read
    // with the rest, not through its own index one line at a time).
    std::optional<std::vector<db::Value>> last;
    if (const db::Status s = FirstPartThrough(db::Sql("SELECT StockLevel3.ItemCode, (SELECT Sum(StockDayTotals.Lines) FROM "
                                                      "StockDayTotals WHERE StockDayTotals.CompanyID = ? And "
                                                      "StockDayTotals.FYID = ? And StockDayTotals.ItemCode = "
                                                      "StockLevel3.ItemCode) AS Lines FROM StockLevel3 ORDER BY "
                                                      "StockLevel3.ItemCode",
                                                      {companyId, fyId}),
                                              {.keys = items, .rows = lines, .rowsWithin = true}, connection, &last);
        !s || !last)
        return s;
    *through = last->front().toString();
    return db::Status();
}

db::Status SplitItemReport(const ItemReportFilter& f, int items, int lines, db::Connection& connection,
                           std::optional<ItemReportSplit>* split)
{
    return SplitAtFirstItems(f, items, lines, connection, split);
}

double ItemReportTotal(const db::Recordset& view)
{
    if (!view.IsOpen())
        return 0;
    return SumOfFields(view, {QStringLiteral("ItemValues")}).front();
}

QString ItemReportTotalText(double total)
{
    return text::Format(total, QStringLiteral("#,##0.00; (#,##0.00)"));
}

ItemReportLayoutTexts ItemReportLayoutFor(int mode)
{
    switch (mode) {
    case 1: return {true, false, QStringLiteral("Purchase Report"), QStringLiteral("Purchase Report - Item Details")};
    case 3: return {true, true, QStringLiteral("Sale Report"), QStringLiteral("Sale Report - Item Details")};
    default: return {false, true, QStringLiteral("Sale Report"), QStringLiteral("Report")};
    }
}

} // namespace reports
