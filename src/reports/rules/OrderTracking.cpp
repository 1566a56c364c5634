#include "reports/rules/OrderTracking.h"

#include "reports/rules/ReportQueries.h"

#include <QStringList>

namespace reports {

const TrackingSide& SaleTrackingSide()
{
    static const TrackingSide side{"SaleOrdersTracking", "Sale Orders Tracking", 191, 93, {30, 31, 32, 94},
                                   {30, 31, 32, 35, 94}, false, "D1", "d1", "StockOut", "Customer",
                                   "Sale Order No. && Date", "Select correct Sale Order No.", "Select Sale Order",
                                   "SOTrack"};
    return side;
}

const TrackingSide& PurchaseTrackingSide()
{
    static const TrackingSide side{"PurchaseOrdersTracking", "Purchase Orders Tracking", 190, 92, {20, 21, 22},
                                   {20, 21, 22, 25}, true, "Doc2", "docno", "StockIn", "Vendor",
                                   "Purchase Order No. && Date", "Select correct Purchase Order No.",
                                   "Select Purchase Order", "POTrack"};
    return side;
}

namespace {

QString typeList(const QList<int>& types)
{
    QStringList t;
    for (int type : types)
        t << QString::number(type);
    return t.join(QStringLiteral(", "));
}

// The order's reference on an order (sale: D1; purchase: its DocNo as text).
QString orderReference(const TrackingSide& side)
{
    return side.purchase ? QStringLiteral("(Transactions.DocNo & '')") : QStringLiteral("Transactions.D1");
}

// The column of a supplying document that names its order.
QString supplyReference(const TrackingSide& side)
{
    return side.purchase ? QStringLiteral("Transactions.D2") : QStringLiteral("Transactions.D1");
}

// The orders of one of a split list's selects, by their party name and reference `reference`
// (on the orders' table `orders`), in the lines' order.
db::Sql trackingPart(const TrackingFilter& f, const QString& orders, const QString& reference)
{
    db::Sql sql;
    const auto bound = [&](const TrackingKey& key, const char* beyond, const char* upTo) {
        sql += db::Sql(QStringLiteral(" AND ((%1.Text1 %2 ?) Or ((%1.Text1 = ?) And (%3 %4 ?)))")
                           .arg(orders, QLatin1String(beyond), reference, QLatin1String(upTo)),
                       {key.name, key.name, key.reference});
    };
    if (f.through)
        bound(*f.through, "<", "<=");
    if (f.after)
        bound(*f.after, ">", ">");
    return sql;
}

// The party, order and item conditions after a HAVING or WHERE that holds a first condition.
db::Sql trackingFilters(const TrackingFilter& f, const QString& reference)
{
    db::Sql sql = f.party ? db::Sql(" AND ((Transactions.PartyCode2)=?)", {*f.party})
                          : db::Sql(" AND ((Transactions.PartyCode2)>0)");
    if (f.order)
        sql += db::Sql(QStringLiteral(" AND ((%1)=?)").arg(reference), {*f.order});
    if (f.item)
        sql += db::Sql(" AND ((StockFlow.ItemCode)=?)", {*f.item});
    return sql;
}

} // namespace

db::Sql OrderListSql(const TrackingSide& side, int companyId, int fyId)
{
    const QString ref = side.purchase ? QStringLiteral("docno") : QStringLiteral("d1");
    // The order's date in the form the grids show it ("dd-mm-yyyy"), not the stored ISO text.
    return db::Sql(QStringLiteral("SELECT tranno, %1, %1 & '  (Dated ' & Format(TranDate, 'dd-mm-yyyy') & ') ' & text1 "
                                  "AS PODesc, text1 FROM Transactions WHERE TranType = ? AND FYID = ? AND CompanyID = ?")
                       .arg(ref),
                   {side.orderType, fyId, companyId});
}

QList<TrackingCheck> TrackingChecks(const TrackingSide& side, const TrackingChoices& c)
{
    return {
        {c.partyTicked && !c.partyChosen, TrackingControl::ACodeTxt, QStringLiteral("Select a valid party to view report"),
         QStringLiteral("Invalid Party")},
        {c.orderTicked && !c.orderValid, TrackingControl::OrderList, QString::fromLatin1(side.orderCheck),
         QString::fromLatin1(side.orderTitle)},
        {c.itemTicked && !c.itemChosen, TrackingControl::ICode, QStringLiteral("Select a valid item to view report"),
         QStringLiteral("Invalid Item")},
    };
}

db::Sql OrderLinesSql(const TrackingSide& side, const TrackingFilter& f)
{
    const QString q = QString::fromLatin1(side.quantity);
    const QString ref = QString::fromLatin1(side.reference);
    const QString orderRef = orderReference(side);
    const QString supplyRef = supplyReference(side);
    db::Sql sql(QStringLiteral("SELECT SODetail.%1, SODetail.TranDate, SODetail.Serial, SODetail.ItemCode, SODetail.ItemName, "
                               "SODetail.PartyCode2, SODetail.Text1, IIf(IsNull(SODetail.OrderQty),0,SODetail.OrderQty) AS "
                               "QtyOrder, IIf(IsNull(SOExec.OutQty),0,SOExec.OutQty) AS QtyOut, [QtyOrder]-[QtyOut] AS Bal "
                               "FROM (SELECT %2 AS %1, StockFlow.Serial, StockFlow.ItemCode, StockFlow.ItemName, "
                               "Transactions.TranDate, Transactions.PartyCode2, Transactions.Text1, Sum(StockFlow.%3) "
                               "AS OrderQty FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = "
                               "StockFlow.TranNo WHERE ((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?) AND "
                               "((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No) AND "
                               "((Transactions.TranType)=?)")
                    .arg(ref, orderRef, q),
                {f.fyId, f.companyId, side.orderType});
    sql += trackingFilters(f, orderRef);
    sql += trackingPart(f, QStringLiteral("Transactions"), orderRef);
    sql += db::Sql(QStringLiteral(" GROUP BY %1, StockFlow.Serial, StockFlow.ItemCode, StockFlow.ItemName, Transactions.TranDate, "
                          "Transactions.PartyCode2, Transactions.Text1) AS SODetail LEFT JOIN (SELECT %2 AS Ref, "
                          "Transactions.PartyCode2, StockFlow.ItemCode, Sum(StockFlow.%3) AS OutQty FROM Transactions "
                          "INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo WHERE ")
               .arg(orderRef, supplyRef, q));
    // The year and the types through "+": the supplies are reached through their reference.
    sql += db::Sql(QStringLiteral("((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No) AND "
                                  "((Transactions.InvLedger)=No) AND ((+Transactions.FYID)=?) AND "
                                  "((+Transactions.CompanyID)=?) AND +Transactions.TranType IN (%1)")
                       .arg(typeList(side.supplyTypes)),
                   {f.fyId, f.companyId});
    sql += trackingFilters(f, supplyRef);
    // Only the supplies that name an order of the year (of the select's orders) count, found
    // through their reference: the others' lines are never read (a busy year's invoices mostly
    // name none).
    const QString ordersRef = side.purchase ? QStringLiteral("(Orders.DocNo & '')") : QStringLiteral("Orders.D1");
    sql += db::Sql(QStringLiteral(" AND ((%1) In (SELECT %2 FROM Transactions AS Orders WHERE Orders.TranType = ? AND "
                                  "Orders.FYID = ? AND Orders.CompanyID = ?")
                       .arg(supplyRef, ordersRef),
                   {side.orderType, f.fyId, f.companyId});
    sql += trackingPart(f, QStringLiteral("Orders"), ordersRef);
    sql += "))";
    sql += db::Sql(QStringLiteral(" GROUP BY %1, Transactions.PartyCode2, StockFlow.ItemCode) AS SOExec ON SODetail.ItemCode = "
                          "SOExec.ItemCode AND SODetail.%2 = SOExec.Ref AND SODetail.PartyCode2 = SOExec.PartyCode2 ORDER BY "
                          "SODetail.Text1, SODetail.%2, SODetail.Serial")
               .arg(supplyRef, ref));
    return sql;
}

db::Status SplitOrderLines(const TrackingSide& side, const TrackingFilter& f, int orders, int lines,
                           db::Connection& connection, std::optional<TrackingSplit>* split)
{
    split->reset();
    if (f.order)
        return db::Status();
    // The year's orders in the lines' order, each with its lines, read no further than needed.
    const QString ref = orderReference(side);
    db::Sql sql(QStringLiteral("SELECT Transactions.Text1, %1 AS Ref, (SELECT Count(*) FROM StockFlow WHERE "
                               "StockFlow.TranNo = Transactions.TranNo) AS Lines FROM Transactions WHERE "
                               "((Transactions.FYID)=?) AND ((Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) "
                               "AND ((Transactions.Cancel)=No) AND ((Transactions.TranType)=?)")
                    .arg(ref),
                {f.fyId, f.companyId, side.orderType});
    sql += f.party ? db::Sql(" AND ((Transactions.PartyCode2)=?)", {*f.party})
                   : db::Sql(" AND ((Transactions.PartyCode2)>0)");
    sql += db::Sql(QStringLiteral(" ORDER BY Transactions.Text1, %1").arg(ref));
    std::optional<std::vector<db::Value>> last;
    if (const db::Status s = FirstPartThrough(
            sql, {.keys = orders, .rows = lines, .passEmpty = true, .emptyKeyWhole = true}, connection, &last);
        !s || !last)
        return s;
    TrackingSplit two{f, f};
    two.firstOrders.through = TrackingKey{(*last)[0].toString(), (*last)[1].toString()};
    two.rest.after = two.firstOrders.through;
    *split = two;
    return db::Status();
}

db::Sql SupplyLinesSql(const TrackingSide& side, const QString& order, std::int64_t party, const QString& item,
                       int companyId, int fyId)
{
    // The order's supplying documents through their reference alone ("+" on the rest), then
    // their lines.
    const QString supplyRef = supplyReference(side);
    return db::Sql(
        QStringLiteral("SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, TranType.short & ' ' & "
                       "Transactions.DocNo AS TranRefShort, Transactions.TranType, %1, Transactions.PartyCode2, "
                       "Transactions.FYID, Transactions.CompanyID, Transactions.Posted, Transactions.Cancel, "
                       "Transactions.InvLedger, StockFlow.ItemCode, StockFlow.StockIn, StockFlow.StockOut, "
                       "StockFlow.Unit, StockFlow.Rate, StockFlow.GrossAmt, StockFlow.DiscRate, StockFlow.DiscAmt, "
                       "StockFlow.ItemValue, StockFlow.Tax1Rate, StockFlow.Tax1Amt, StockFlow.Tax2Rate, "
                       "StockFlow.Tax2Amt, StockFlow.TotalInclTax FROM TranType INNER JOIN (Transactions INNER JOIN "
                       "StockFlow ON Transactions.TranNo = StockFlow.TranNo) ON TranType.TranType = "
                       "Transactions.TranType WHERE ((%1)=?) AND ((+Transactions.PartyCode2)=?) AND "
                       "((+Transactions.FYID)=?) AND ((+Transactions.CompanyID)=?) AND ((Transactions.Posted)=Yes) AND "
                       "((Transactions.Cancel)=No) AND ((Transactions.InvLedger)=No) AND +Transactions.TranType IN (%2) "
                       "AND ((+StockFlow.ItemCode)=?) ORDER BY Transactions.TranDate, StockFlow.FlowId")
            .arg(supplyRef, typeList(side.supplyTypes)),
        {order, party, fyId, companyId, item});
}

} // namespace reports
