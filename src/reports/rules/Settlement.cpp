#include "reports/rules/Settlement.h"

#include "reports/rules/LedgerRows.h"
#include "reports/rules/ReportQueries.h"

#include "platform/text/Text.h"

namespace reports {

namespace {

// What differs between the two sides of each query.
struct SettlementText {
    const char* table;
    const char* itemColumns;  // the open item's key, in the derived table's select and group
    const char* itemJoin;     // how the item's sums meet its invoice rows
    const char* ownColumns;   // the invoice row's own columns after its type
    const char* invoiceOrder;
    const char* rowsSelect;   // the columns of an item's rows after TranNo
    const char* rowsItem;     // the item of the rows: its key, bound in SettlementItem's order
    const char* partySelect;  // by party: the select list up to FROM, and the tables
    const char* partyGroup;   // by party: the groups
    const char* partyEmployee;  // by party: the employee of a line
};

const SettlementText kReceivableSettlement{
    "AgingDr",
    "AgingDr.DocType, AgingDr.DocNo, AgingDr.TranDate, AgingDr.PartyCode",
    "(AgingDr.PartyCode = SubAging.PartyCode) AND (AgingDr.TranDate = SubAging.TranDate) AND (AgingDr.DocNo = "
    "SubAging.DocNo) AND (AgingDr.DocType = SubAging.DocType)",
    "AgingDr.DocType, AgingDr.DocNo, AgingDr.TranDate, AgingDr.PartyCode",
    " ORDER BY AgingDr.TranDate, AgingDr.DocNo",
    "AgingDr.TranType",
    "((AgingDr.DocType)=?) AND ((AgingDr.DocNo)=?) AND ((AgingDr.TranDate)=?) AND ((AgingDr.PartyCode)=?)",
    "SELECT AgingDr.PartyCode, AccLevel3.AccName, AccLevel3.EmpID, Employees.EmpName, %1 FROM Employees RIGHT JOIN "
    "(Transactions INNER JOIN (AccLevel3 INNER JOIN AgingDr ON AccLevel3.AccCode = AgingDr.PartyCode) ON "
    "Transactions.TranNo = AgingDr.TranNo) ON Employees.EmpID = AccLevel3.EmpID ",
    ") GROUP BY AgingDr.PartyCode, AccLevel3.AccName, AccLevel3.EmpID, Employees.EmpName HAVING (",
    " AND ((AccLevel3.Empid)=?)",
};

const SettlementText kPayableSettlement{
    "AgingCr",
    "AgingCr.DocType, AgingCr.DocNo, AgingCr.VendorInvNo, AgingCr.TranDate, AgingCr.PartyCode",
    "(AgingCr.PartyCode = SubAging.PartyCode) AND (AgingCr.TranDate = SubAging.TranDate) AND (AgingCr.VendorInvNo = "
    "SubAging.VendorInvNo) AND (AgingCr.DocNo = SubAging.DocNo) AND (AgingCr.DocType = SubAging.DocType)",
    "AgingCr.DocType, AgingCr.DocNo, AgingCr.VendorInvNo, AgingCr.TranDate, AgingCr.PartyCode",
    " ORDER BY AgingCr.TranDate, AgingCr.VendorInvNo",
    "AgingCr.VendorInvNo, AgingCr.TranType",
    "((AgingCr.DocType)=?) AND ((AgingCr.DocNo)=?) AND ((AgingCr.VendorInvNo)=?) AND ((AgingCr.TranDate)=?) AND "
    "((AgingCr.PartyCode)=?)",
    "SELECT AgingCr.PartyCode, %1, AccLevel3.AccName, Transactions.EmpID, Employees.EmpName FROM (Employees RIGHT "
    "JOIN (Transactions INNER JOIN AgingCr ON Transactions.TranNo = AgingCr.TranNo) ON Employees.EmpID = "
    "Transactions.EmpID) INNER JOIN AccLevel3 ON AgingCr.PartyCode = AccLevel3.AccCode ",
    ") GROUP BY AgingCr.PartyCode, AccLevel3.AccName, Transactions.EmpID, Employees.EmpName HAVING (",
    " AND ((Transactions.Empid)=?)",
};

const SettlementText& settlementText(AgingSide side)
{
    return side == AgingSide::Receivables ? kReceivableSettlement : kPayableSettlement;
}

// "Sum(T.TrAmount) AS TrAmounts, ..., Sum(T.TotPayment) AS TotPayments": the sums of every
// amount column.
QString settlementSums(const QString& table)
{
    return QStringLiteral("Sum(%1.TrAmount) AS TrAmounts, Sum(%1.Return) AS Returns, Sum(%1.Payment) AS Payments, "
                          "Sum(%1.WHTax) AS WHTaxs, Sum(%1.FloodTax) AS FloodTaxs, Sum(%1.STax) AS STaxs, "
                          "Sum(%1.AdvAdj) AS AdvAdjs, Sum(%1.Discount) AS Discounts, Sum(%1.TotPayment) AS TotPayments")
        .arg(table);
}

// A whole number typed or shown in a box, bound as a number; Null for any other text.
db::Value settlementWhole(const QString& text)
{
    bool ok = false;
    const long long n = text.trimmed().toLongLong(&ok);
    return ok ? db::Value(n) : db::Value();
}

} // namespace

QList<int> SettlementInvoiceTypes(AgingSide side)
{
    return side == AgingSide::Receivables ? QList<int>{11, 31, 32} : QList<int>{11, 21, 22};
}

db::Sql SettlementInvoicesSql(AgingSide side, const SettlementFilter& f, int companyId, int fyId)
{
    const SettlementText& t = settlementText(side);
    const QString table = QLatin1String(t.table);
    const QList<int> types = SettlementInvoiceTypes(side);
    db::Sql sql(QStringLiteral(
                    "SELECT %1.TranNo, %1.TranType, %2, SubAging.TrAmounts, SubAging.Returns, SubAging.Payments, "
                    "SubAging.WHTaxs, SubAging.FloodTaxs, SubAging.STaxs, SubAging.AdvAdjs, SubAging.Discounts, "
                    "SubAging.TotPayments, SubAging.BalAmt, AccLevel3.AccName, Employees.EmpName, Transactions.Posted, "
                    "Transactions.Cancel FROM (Transactions LEFT JOIN Employees ON Transactions.EmpID = "
                    "Employees.EmpID) INNER JOIN (AccLevel3 INNER JOIN (%1 INNER JOIN (SELECT %3, %4, "
                    "[TrAmounts]-[TotPayments] AS BalAmt FROM Transactions INNER JOIN %1 ON Transactions.TranNo = "
                    "%1.TranNo WHERE (((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No) AND ((%1.FYID)=?) "
                    "AND ((%1.CompanyID)=?)) GROUP BY %3) AS SubAging ON %5) ON AccLevel3.AccCode = %1.PartyCode) ON "
                    "Transactions.TranNo = %1.TranNo Where (((%1.TranType) = %6 Or (%1.TranType) = %7 Or "
                    "(%1.TranType) = %8)")
                    .arg(table, QLatin1String(t.ownColumns), QLatin1String(t.itemColumns), settlementSums(table),
                         QLatin1String(t.itemJoin))
                    .arg(types[0])
                    .arg(types[1])
                    .arg(types[2]),
                {fyId, companyId});
    if (f.partyTypeOn)
        sql += db::Sql(QStringLiteral(" And (Left(%1.PartyCode,5) = ?)").arg(table), {f.partyType});
    if (f.partyOn)
        sql += db::Sql(QStringLiteral(" And ((%1.PartyCode) = ?)").arg(table), {f.party});
    if (f.employeeOn)
        sql += db::Sql(" AND ((Transactions.Empid)=?)", {f.employee});
    if (f.periodOn)
        sql += db::Sql(QStringLiteral(" And ((%1.TranDate)>=? And (%1.TranDate)<=?)").arg(table), {f.from, f.to});
    sql += db::Sql(QStringLiteral(" And ((%1.FYID) = ?) And ((%1.CompanyID) = ?) And ((Transactions.Posted) = Yes) "
                                  "And ((Transactions.Cancel) = No))")
                       .arg(table),
                   {fyId, companyId});
    sql += t.invoiceOrder;
    return sql;
}

std::optional<SettlementItem> SettlementItemOf(AgingSide side, const SettlementBoxes& b)
{
    if (b.number.isEmpty() || b.date.isEmpty() || b.party.isEmpty())
        return std::nullopt;
    SettlementItem item;
    item.docType = settlementWhole(b.docType);
    item.tranDate = db::Value(b.date).toDate();
    item.partyCode = LedgerAccountValue(b.party);
    if (side == AgingSide::Payables) {
        item.docNo = settlementWhole(b.billNo);
        item.vendorInvNo = b.number;
    } else {
        item.docNo = settlementWhole(b.number);
    }
    return item;
}

db::Sql SettlementRowsSql(AgingSide side, const SettlementItem& item, int companyId, int fyId)
{
    const SettlementText& t = settlementText(side);
    const QString table = QLatin1String(t.table);
    db::Params key{item.docType, item.docNo};
    if (side == AgingSide::Payables)
        key.push_back(item.vendorInvNo);
    key.insert(key.end(), {item.tranDate, item.partyCode, fyId, companyId});
    return db::Sql(QStringLiteral("SELECT %1.TranNo, %2, TranType.Name, ([short] & ' ' & [%1].[docno2]) AS DocRef, "
                                  "%1.DocNo2, %1.TranDate2, %1.TrAmount, %1.Return, %1.Payment, %1.WHTax, %1.FloodTax, "
                                  "%1.STax, %1.AdvAdj, %1.Discount, %1.TotPayment FROM Transactions INNER JOIN (%1 INNER "
                                  "JOIN TranType ON %1.TranType = TranType.TranType) ON Transactions.TranNo = "
                                  "%1.TranNo WHERE (%3 AND ((%1.FYID)=?) AND ((%1.CompanyID)=?) AND "
                                  "((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No)) ORDER BY %1.TranDate2, "
                                  "%1.TranNo")
                       .arg(table, QLatin1String(t.rowsSelect), QLatin1String(t.rowsItem)),
                   key);
}

db::Sql SettlementPartiesSql(AgingSide side, const SettlementFilter& f, int companyId, int fyId)
{
    const SettlementText& t = settlementText(side);
    const QString table = QLatin1String(t.table);
    db::Sql sql(QString::fromLatin1(t.partySelect)
                    .arg(settlementSums(table) +
                         QStringLiteral(", (Sum(%1.TrAmount)-Sum(%1.TotPayment)) AS TotBalance").arg(table)));
    sql += db::Sql(QStringLiteral("Where (((%1.FYID) = ?) AND ((%1.CompanyID) = ?) And ((Transactions.Posted) = Yes) "
                                  "And ((Transactions.Cancel) = No)")
                       .arg(table),
                   {fyId, companyId});
    if (f.periodOn)
        sql += db::Sql(QStringLiteral(" And ((%1.TranDate2)>=? And (%1.TranDate2)<=?)").arg(table), {f.from, f.to});
    sql += t.partyGroup;
    sql += f.partyOn ? db::Sql(QStringLiteral("((%1.PartyCode) = ?)").arg(table), {f.party})
                     : db::Sql(QStringLiteral("((%1.PartyCode) > 0)").arg(table));
    if (f.partyTypeOn)
        sql += db::Sql(QStringLiteral(" And (Left(%1.PartyCode,5) = ?)").arg(table), {f.partyType});
    if (f.employeeOn)
        sql += db::Sql(t.partyEmployee, {f.employee});
    sql += ") ORDER BY AccLevel3.AccName";
    return sql;
}

const QStringList& SettlementTotalFields(SettlementView view)
{
    static const QStringList invoices{"TrAmounts", "Payments",  "Returns",  "WHTaxs", "FloodTaxs",
                                      "STaxs",     "AdvAdjs",   "Discounts", "BalAmt"};
    static const QStringList rows{"TrAmount", "Payment", "Return", "WHTax", "FloodTax", "STax", "AdvAdj", "Discount"};
    static const QStringList parties{"TrAmounts", "Payments", "Returns",   "WHTaxs",      "FloodTaxs",
                                     "STaxs",     "AdvAdjs",  "Discounts", "TotPayments", "TotBalance"};
    switch (view) {
    case SettlementView::Invoices: return invoices;
    case SettlementView::InvoiceRows: return rows;
    case SettlementView::Parties: break;
    }
    return parties;
}

std::vector<double> SumSettlement(const db::Recordset& rows, SettlementView view)
{
    return SumOfFields(rows, SettlementTotalFields(view));
}

QString SettlementTotalText(double total)
{
    return text::Format(total, QStringLiteral("0.00; (0.00)"));
}

} // namespace reports
