#include "reports/layouts/OpeningStockList.h"

#include "app/Parent.h"

#include "platform/text/Text.h"

namespace reports {

namespace {

db::Value openingListKey(const app::LayoutArgs& args, size_t i)
{
    return i < args.keys.size() ? args.keys[i] : db::Value();
}

} // namespace

db::Sql InvOB::Query(const app::LayoutArgs& args)
{
    db::Value location = openingListKey(args, 0);
    if (location.isNull() && ::Parent)
        location = ::Parent->SLocation;
    return Query(::Parent ? ::Parent->FYID : 0, ::Parent ? ::Parent->CompanyID : 0, location, openingListKey(args, 1));
}

db::Sql InvOB::Query(int fyid, int companyId, const db::Value& location, const db::Value& tranNo)
{
    return db::Sql("SHAPE {SELECT StockLevel3.CatID, StockLevel1.CatName FROM Transactions INNER JOIN ((StockLevel1 "
                   "INNER JOIN StockLevel3 ON StockLevel1.CatID = StockLevel3.CatID) INNER JOIN StockFlow ON "
                   "StockLevel3.ItemCode = StockFlow.ItemCode) ON Transactions.TranNo = StockFlow.TranNo Where "
                   "(((Transactions.FYID) = ?) And ((Transactions.CompanyID) = ?) And ((Transactions.TranType) = 11) "
                   "And ((StockFlow.LocationID) = ?)) GROUP BY StockLevel3.CatID, StockLevel1.CatName ORDER BY "
                   "StockLevel3.CatID} AS Level1 APPEND ({SELECT stockflow.ItemCode, stockflow.ItemName, "
                   "stockflow.StockIn, stockflow.Unit, stockflow.Rate, stockflow.ItemValue, StockLevel3.CatID FROM "
                   "StockLevel3 INNER JOIN stockflow ON StockLevel3.ItemCode = stockflow.ItemCode Where "
                   "(((stockflow.TranNo) = ?) And ((stockflow.LocationID) = ?)) ORDER BY stockflow.ItemCode} AS "
                   "Level3 RELATE 'catID' TO 'catID') AS level3",
                   {fyid, companyId, location, tranNo, location});
}

report::Layout InvOB::Open(const app::LayoutArgs& args, db::Recordset& rows)
{
    report::Layout rpt{QString::fromLatin1(kDesign)};
    const QString currency = ::Parent->CurrencySymbol;
    rpt.control(QStringLiteral("CoName")).setCaption(::Parent->BizName);
    rpt.control(QStringLiteral("ReportDate"))
        .setCaption(QStringLiteral("As On ") + text::Format(::Parent->FYStart, QStringLiteral("mmm dd, yyyy")));
    rpt.control(QStringLiteral("LocLbl"))
        .setCaption(QStringLiteral("Inventory Location: ") + openingListKey(args, 2).toString());
    rpt.control(QStringLiteral("VLbl")).setCaption(QStringLiteral("Amount ") + currency);
    rpt.control(QStringLiteral("CLbl")).setCaption(QStringLiteral("Cost ") + currency);
    rpt.control(QStringLiteral("TtlLbl")).setCaption(QStringLiteral("Total Value of Opening Inventory  ") + currency);
    rpt.control(QStringLiteral("PrintByLbl")).setCaption(QStringLiteral("Printed By: ") + ::Parent->UName);
    rpt.setDataSource(rows);
    return rpt;
}

bool InvOB::Show(const app::LayoutArgs& args)
{
    if (!::Parent)
        return false;
    db::Recordset own;
    db::Recordset& rows = args.rows ? *args.rows : own;
    if (!rows.IsOpen()
        && !rows.TryOpen(Query(args), ::Parent->KrovconnShape, db::adOpenStatic, db::adLockReadOnly))
        return false;
    return app::ShowLayoutOver(rows, args.output, [&] { return Open(args, rows); });
}

void InvOB::Register()
{
    app::RegisterLayout(QString::fromLatin1(kName),
                        {.show = &InvOB::Show,
                         .query = [](const app::LayoutArgs& args) { return Query(args); },
                         .design = QString::fromLatin1(kDesign)});
}

} // namespace reports
