#include "reports/rules/Settlement.h"

#include "reports/rules/LedgerRows.h"
#include "reports/rules/ReportQueries.h"

#include "platform/text/Text.h"

namespace reports {

namespace {

// What differs between the two sides of each query.
struct SettlementText {
    const char* table;
    // By invoice: the invoice row's own columns after its type (of Inv, the invoice row); the
    // open item's key in the order of the date index (AgingDr_Date, AgingCr_Date), by which
    // an invoice row meets the rows of its item (ItemRow) and the list is grouped and ordered.
    const char* ownColumns;
    const char* itemKey;
    const char* rowsSelect;   // the columns of an item's rows after TranNo
    const char* rowsItem;     // the item of the rows: its key, bound in SettlementItem's order
    // By party: the select list of the lines up to FROM (%1: the sums), the sums' own select up to
    // FROM, their groups, the lines' tables around the sums (%1), and the employee of a line.
    const char* partySelect;
    const char* partySums;
    const char* partyGroups;
    const char* partySource;
    const char* partyEmployee;
    bool partyEmployeeSummed;  // the employee is a document's, summed with the party (payables)
};

const SettlementText kReceivableSettlement{
    "AgingDr",
    "Inv.DocType, Inv.DocNo, Inv.TranDate, Inv.PartyCode",
    "TranDate, DocNo, PartyCode, DocType",
    "AgingDr.TranType",
    "((AgingDr.DocType)=?) AND ((AgingDr.DocNo)=?) AND ((AgingDr.TranDate)=?) AND ((AgingDr.PartyCode)=?)",
    "SELECT SubAging.PartyCode, AccLevel3.AccName, AccLevel3.EmpID, Employees.EmpName, %1 ",
    "SELECT AgingDr.PartyCode, ",
    ") GROUP BY +AgingDr.PartyCode",
    "FROM (AccLevel3 INNER JOIN (%1) AS SubAging ON AccLevel3.AccCode = SubAging.PartyCode) LEFT JOIN Employees ON "
    "Employees.EmpID = AccLevel3.EmpID",
    " Where ((AccLevel3.Empid)=?)",
    false,
};

const SettlementText kPayableSettlement{
    "AgingCr",
    "Inv.DocType, Inv.DocNo, Inv.VendorInvNo, Inv.TranDate, Inv.PartyCode",
    "TranDate, VendorInvNo, DocNo, PartyCode, DocType",
    "AgingCr.VendorInvNo, AgingCr.TranType",
    "((AgingCr.DocType)=?) AND ((AgingCr.DocNo)=?) AND ((AgingCr.VendorInvNo)=?) AND ((AgingCr.TranDate)=?) AND "
    "((AgingCr.PartyCode)=?)",
    "SELECT SubAging.PartyCode, %1, AccLevel3.AccName, SubAging.EmpID, Employees.EmpName ",
    "SELECT AgingCr.PartyCode, Transactions.EmpID, ",
    ") GROUP BY +AgingCr.PartyCode, Transactions.EmpID",
    "FROM (AccLevel3 INNER JOIN (%1) AS SubAging ON AccLevel3.AccCode = SubAging.PartyCode) LEFT JOIN Employees ON "
    "Employees.EmpID = SubAging.EmpID",
    " AND ((Transactions.Empid)=?)",
    true,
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
    // Each invoice row (Inv) meets every counted row of its item (ItemRow, the invoice's own
    // among them) through the date index, and their sums are taken per invoice row. The year's
    // invoice rows are walked through the same index, in the order the list shows them: the
    // rows are grouped and ordered as they are read, without a sort, and the first come at once.
    // The invoice row's side of each meeting term through "+": the period's or the party's
    // condition on the invoice row is not carried over to its item's rows, which are found by
    // their whole key.
    QStringList key;
    QStringList meet;
    for (const QString& column : QStringList{QStringLiteral("CompanyID"), QStringLiteral("FYID")} +
                                     QString::fromLatin1(t.itemKey).split(QStringLiteral(", "))) {
        meet << QStringLiteral("(ItemRow.%1 = +Inv.%1)").arg(column);
        if (column != QLatin1String("CompanyID") && column != QLatin1String("FYID"))
            key << QStringLiteral("Inv.") + column;
    }
    key << QStringLiteral("Inv.Serial");
    db::Sql sql(QStringLiteral(
                    "SELECT Inv.TranNo, Inv.TranType, %1, Sum(ItemRow.TrAmount) AS TrAmounts, Sum(ItemRow.Return) AS "
                    "Returns, Sum(ItemRow.Payment) AS Payments, Sum(ItemRow.WHTax) AS WHTaxs, Sum(ItemRow.FloodTax) AS "
                    "FloodTaxs, Sum(ItemRow.STax) AS STaxs, Sum(ItemRow.AdvAdj) AS AdvAdjs, Sum(ItemRow.Discount) AS "
                    "Discounts, Sum(ItemRow.TotPayment) AS TotPayments, Sum(ItemRow.TrAmount)-Sum(ItemRow.TotPayment) "
                    "AS BalAmt, AccLevel3.AccName, Employees.EmpName, Transactions.Posted, Transactions.Cancel FROM "
                    "((((%2 AS Inv INNER JOIN Transactions ON Transactions.TranNo = Inv.TranNo) LEFT JOIN Employees ON "
                    "Transactions.EmpID = Employees.EmpID) INNER JOIN AccLevel3 ON AccLevel3.AccCode = Inv.PartyCode) "
                    "INNER JOIN %2 AS ItemRow ON %3) INNER JOIN Transactions AS ItemDoc ON ItemDoc.TranNo = "
                    "ItemRow.TranNo Where (((Inv.TranType) = %4 Or (Inv.TranType) = %5 Or (Inv.TranType) = %6)")
                    .arg(QLatin1String(t.ownColumns), table, meet.join(QStringLiteral(" AND ")))
                    .arg(types[0])
                    .arg(types[1])
                    .arg(types[2]));
    if (f.partyTypeOn)
        sql += db::Sql(" And (Left(Inv.PartyCode,5) = ?)", {f.partyType});
    if (f.partyOn)
        sql += db::Sql(" And ((Inv.PartyCode) = ?)", {f.party});
    if (f.employeeOn)
        sql += db::Sql(" AND ((Transactions.Empid)=?)", {f.employee});
    if (f.periodOn)
        sql += db::Sql(" And ((Inv.TranDate)>=? And (Inv.TranDate)<=?)", {f.from, f.to});
    sql += db::Sql(" And ((Inv.FYID) = ?) And ((Inv.CompanyID) = ?) And ((Transactions.Posted) = Yes) And "
                   "((Transactions.Cancel) = No) And ((ItemDoc.Posted) = Yes) And ((ItemDoc.Cancel) = No))",
                   {fyId, companyId});
    // Ordered as grouped: by date, then our number (bills: the vendor's), then the rest of the
    // item's key and the row's own order.
    sql += db::Sql(QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(key.join(QStringLiteral(", "))));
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
    // Each party's rows summed before the chart and the employees are joined (its name and
    // manager, or the document's employee, follow from what the sums are grouped on).
    // The first parties of a split view lead through the party's index: the year and company
    // through "+", and the rows' document number too, so that the documents cannot lead onto the
    // rows by their number (the payables, grouped on the document's employee, would walk the
    // year's documents in their employees' order: on the catalogue year of 5,000,000 ledger lines,
    // its statistics measured, the purchase side's view takes 6 to 7 per cent longer so).
    const QString lead = f.throughName ? QStringLiteral("+") : QString();
    db::Sql sums(QString::fromLatin1(t.partySums) + settlementSums(table) +
                 QStringLiteral(", (Sum(%1.TrAmount)-Sum(%1.TotPayment)) AS TotBalance FROM Transactions INNER JOIN "
                                "%1 ON Transactions.TranNo = %2%1.TranNo ")
                     .arg(table, lead));
    sums += db::Sql(QStringLiteral("Where (((%2%1.FYID) = ?) AND ((%2%1.CompanyID) = ?) And ((Transactions.Posted) = "
                                   "Yes) And ((Transactions.Cancel) = No)")
                        .arg(table, lead),
                    {fyId, companyId});
    if (f.throughName)
        sums += db::Sql(QStringLiteral(" And ((%1.PartyCode) In (SELECT AccLevel3.AccCode FROM AccLevel3 WHERE "
                                       "AccLevel3.AccName <= ?))")
                            .arg(table),
                        {*f.throughName});
    if (f.afterName)
        sums += db::Sql(QStringLiteral(" And ((+%1.PartyCode) In (SELECT AccLevel3.AccCode FROM AccLevel3 WHERE "
                                       "AccLevel3.AccName > ?))")
                            .arg(table),
                        {*f.afterName});
    if (f.periodOn)
        sums += db::Sql(QStringLiteral(" And ((%1.TranDate2)>=? And (%1.TranDate2)<=?)").arg(table), {f.from, f.to});
    // Every party, or the one ticked through the party's own rows.
    sums += f.partyOn ? db::Sql(QStringLiteral(" And ((%1.PartyCode) = ?)").arg(table), {f.party})
                      : db::Sql(QStringLiteral(" And ((+%1.PartyCode) > 0)").arg(table));
    if (f.partyTypeOn)
        sums += db::Sql(QStringLiteral(" And (Left(%1.PartyCode,5) = ?)").arg(table), {f.partyType});
    if (f.employeeOn && t.partyEmployeeSummed)
        sums += db::Sql(t.partyEmployee, {f.employee});
    sums += t.partyGroups;
    const QStringList source = QString::fromLatin1(t.partySource).split(QStringLiteral("%1"));
    db::Sql sql(QString::fromLatin1(t.partySelect)
                    .arg(QStringLiteral("SubAging.TrAmounts, SubAging.Returns, SubAging.Payments, SubAging.WHTaxs, "
                                        "SubAging.FloodTaxs, SubAging.STaxs, SubAging.AdvAdjs, SubAging.Discounts, "
                                        "SubAging.TotPayments, SubAging.TotBalance")));
    sql += db::Sql(source.value(0));
    sql += sums;
    sql += db::Sql(source.value(1));
    if (f.employeeOn && !t.partyEmployeeSummed)
        sql += db::Sql(t.partyEmployee, {f.employee});
    sql += " ORDER BY AccLevel3.AccName";
    return sql;
}

db::Sql SettlementPartyRowsSql(AgingSide side)
{
    return db::Sql(QStringLiteral("SELECT AccLevel3.AccName, (SELECT Count(*) FROM %1 WHERE %1.PartyCode = "
                                  "AccLevel3.AccCode) AS Rows FROM AccLevel3 ORDER BY AccLevel3.AccName")
                       .arg(QLatin1String(settlementText(side).table)));
}

db::Status SplitSettlementParties(AgingSide side, const SettlementFilter& f, int parties, int rows,
                                  db::Connection& connection, std::optional<SettlementPartySplit>* split,
                                  long long restTimes, long long cheapPart)
{
    split->reset();
    if (f.partyOn)
        return db::Status();
    std::optional<std::vector<db::Value>> last;
    if (const db::Status s = FirstPartThrough(SettlementPartyRowsSql(side),
                                              {.keys = parties,
                                               .rows = rows,
                                               .passEmpty = true,
                                               .emptyKeyWhole = true,
                                               .restTimes = restTimes,
                                               .cheapPart = cheapPart},
                                              connection, &last);
        !s || !last)
        return s;
    SettlementPartySplit two{f, f};
    two.firstParties.throughName = last->front().toString();
    two.rest.afterName = two.firstParties.throughName;
    *split = two;
    return db::Status();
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
