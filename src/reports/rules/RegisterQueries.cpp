#include "reports/rules/RegisterQueries.h"

#include "reports/rules/ReportQueries.h"

#include <QList>

#include <algorithm>

namespace reports {

namespace {

// The joins of each list.
const char* const kDocumentSaleSource =
    "FROM (TranType INNER JOIN (Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) ON "
    "TranType.TranType = Transactions.TranType) INNER JOIN AccLevel3 ON Transactions.PartyCode2 = AccLevel3.AccCode ";
const char* const kDocumentPurchaseSource =
    "FROM TranType INNER JOIN (Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) ON "
    "TranType.TranType = Transactions.TranType ";
const char* const kRegisterLineSaleSource =
    "FROM ((Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo) LEFT JOIN Employees ON "
    "Transactions.EmpID = Employees.EmpID) INNER JOIN AccLevel3 ON Transactions.PartyCode2 = AccLevel3.AccCode ";
const char* const kRegisterLinePurchaseSource = "FROM Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo ";
const char* const kRegisterPartySaleSource =
    "FROM (Transactions LEFT JOIN Employees ON Transactions.EmpID = Employees.EmpID) INNER JOIN AccLevel3 ON "
    "Transactions.PartyCode2 = AccLevel3.AccCode ";
const char* const kRegisterPartyPurchaseSource = "From Transactions ";

// ---- The report by document --------------------------------------------------------------

// The view reads what the window's grid, its drill-down, its totals and its export take: the
// invoice reference (the sale side's "<short> <serial>", the purchase side's vendor invoice
// number), the date, the party's name, registration number and NTN, the employee and the
// signed amounts, with the document's number and type. The purchase side shows no reference
// made of the document type, but still joins it: so SQLite reads the rest of its documents
// by type and sorts them, rather than walking every document of the year by date.
const char* const kDocumentSaleViewSelect =
    "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, [Trantype].[short] & ' ' & "
    "[Transactions].[docno] AS TranRefShort, Transactions.Text1, Transactions.Text4, Transactions.Text5, "
    "Employees.EmpName, ";
const char* const kDocumentPurchaseViewSelect =
    "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, Transactions.D1, Transactions.Text1, "
    "Transactions.Text4, Transactions.Text5, Employees.EmpName, ";
const char* const kDocumentSalePrintSelect =
    "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, [Trantype].[short] & ' ' & "
    "[Transactions].[docno] AS TranRefShort, Transactions.D1, Transactions.Nature, Transactions.Text1, "
    "Employees.EmpName, Employees.Department, AccLevel3.Level2ID, AccLevel3.Region1ID, AccLevel3.Region2ID, "
    "AccLevel3.SectorID, Transactions.TrAmount, Transactions.Carriage, Transactions.Discount, Transactions.Tax2, "
    "Transactions.Tax1, ([Transactions].[Tax1]) as GST, ([Transactions].[TrAmount]-[Transactions].[Carriage]-"
    "[Transactions].[Tax1]-[Transactions].[Tax2]) as TrExclAmount, ([Transactions].[TrAmount]-"
    "[Transactions].[Carriage]-[Transactions].[Tax1]-[Transactions].[Tax2]+[Transactions].[Discount]) as TrGross, ";
const char* const kDocumentPurchasePrintSelect =
    "SELECT Transactions.TranNo, Transactions.TranType, Transactions.TranDate, [Trantype].[short] & ' ' & "
    "[Transactions].[docno] AS TranRefShort, Transactions.D1, Transactions.Nature, Transactions.Text1, "
    "Employees.EmpName, Transactions.TrAmount, Transactions.Carriage, Transactions.Discount, Transactions.Tax2, "
    "Transactions.Tax1, ([Transactions].[Tax1]) as GST, ([Transactions].[TrAmount]-[Transactions].[Carriage]-"
    "[Transactions].[Tax1]-[Transactions].[Tax2]) as TrExclAmount, ([Transactions].[TrAmount]-"
    "[Transactions].[Carriage]-[Transactions].[Tax1]-[Transactions].[Tax2]+[Transactions].[Discount]) as TrGross, ";

// The amounts of the view and of the print chapter, negative for the return type.
QString registerDocumentAmounts(int returnType)
{
    return QStringLiteral(
               "IIf([Transactions].[TranType]=%1,-[TrAmount],[TrAmount]) AS TotAmount, "
               "IIf([Transactions].[TranType]=%1,-[Carriage],[Carriage]) AS TotCarriage, "
               "IIf([Transactions].[TranType]=%1,-[Tax2],[Tax2]) AS TotSED, "
               "IIf([Transactions].[TranType]=%1,-([Tax1]),([Tax1])) AS TotGST, "
               "IIf([Transactions].[TranType]=%1,-([TrAmount]-[Carriage]-[Tax1]-[Tax2]),([TrAmount]-[Carriage]-[Tax1]-"
               "[Tax2])) AS TotExTax, IIf([Transactions].[TranType]=%1,-[Discount],[Discount]) AS TotDiscount, "
               "IIf([Transactions].[TranType]=%1,-([TrAmount]-[Carriage]-[Tax1]-[Tax2]+[Discount]),([TrAmount]-"
               "[Carriage]-[Tax1]-[Tax2]+[Discount])) AS TotGross ")
        .arg(returnType);
}

// ---- The registers ------------------------------------------------------------------------

// The columns of a printed register row up to its signed columns: the sale side's with the
// employee's department and the customer's account, the purchase side's without.
QString registerLineColumns(bool sale)
{
    return QStringLiteral(
               "SELECT Transactions.DocNo, Transactions.D1, Transactions.TranDate, Transactions.EmpID, "
               "Transactions.TranType, Transactions.PartyCode2, Transactions.Text1, Transactions.Text2, "
               "Transactions.Text4, Transactions.Text5, %1StockFlow.Serial, StockFlow.ItemCode, StockFlow.ItemName, "
               "StockFlow.%2 as Qty, StockFlow.Unit, StockFlow.Rate, StockFlow.ItemValue, StockFlow.Tax1Rate, "
               "StockFlow.Tax1Amt, StockFlow.Tax2Rate, StockFlow.Tax2Amt, StockFlow.TotalInclTax, ")
        .arg(sale ? QStringLiteral("Employees.Department, AccLevel3.Level2ID, AccLevel3.Region1ID, "
                                   "AccLevel3.Region2ID, AccLevel3.SectorID, ")
                  : QString(),
             sale ? QStringLiteral("StockOut") : QStringLiteral("StockIn"));
}

// The signed columns: the quantity of a return negative in the view (`negatedQuantity`) and
// positive in the print, the four amounts negative in both.
QString registerLineSignedColumns(bool sale, int returnType, bool negatedQuantity)
{
    const QString out = sale ? QStringLiteral("[StockOut]") : QStringLiteral("[StockIn]");
    const QString back = sale ? QStringLiteral("[StockIn]") : QStringLiteral("[StockOut]");
    return QStringLiteral("IIf([Transactions].[TranType]=%1,%2%3,%4) AS TotQty, "
                          "IIf([Transactions].[TranType]=%1,-[ItemValue],[ItemValue]) AS TotExAmt, "
                          "IIf([Transactions].[TranType]=%1,-[Tax1Amt],[Tax1Amt]) AS TotGST, "
                          "IIf([Transactions].[TranType]=%1,-[Tax2Amt],[Tax2Amt]) AS TotSED, "
                          "IIf([Transactions].[TranType]=%1,-[TotalInclTax],[TotalInclTax]) AS TotInAmt ")
        .arg(returnType)
        .arg(negatedQuantity ? QStringLiteral("-") : QString(), back, out);
}

// ---- The summary by party -----------------------------------------------------------------

// The party's columns, its documents' count and their amounts net of returns; the print's
// groups (by type) show each type's amounts as they stand too. The view shows only the net
// ones, so it sums only those.
QString registerPartyColumns(int returnType, bool asTheyStand)
{
    QString columns = QStringLiteral(
        "SELECT Transactions.PartyCode2, Transactions.Text1, Transactions.Text2, Transactions.Text4, "
        "Transactions.Text5, Count(Transactions.DocNo) AS TotInvoices, ");
    if (asTheyStand)
        columns += QStringLiteral(
            "Sum(Transactions.TrAmount) AS TotIncAmount, Sum(Transactions.Carriage) AS TtlCarriage, "
            "Sum(Transactions.Tax2) AS SED, Sum(Transactions.Tax1) AS GST, Sum(TrAmount-Carriage-Tax2-Tax1) AS "
            "TotExcAmount, ");
    columns += QStringLiteral(
                   "Sum(IIf(TranType=%1,-TrAmount,TrAmount)) AS TotTrAmount, Sum(IIf(TranType=%1,-Carriage,Carriage)) "
                   "AS TotCarriage, Sum(IIf(TranType=%1,-Tax2,Tax2)) AS TotSED, Sum(IIf(TranType=%1,-(Tax1),(Tax1))) AS "
                   "TotGST, Sum(IIf(TranType=%1,-(TrAmount-Carriage-Tax1-Tax2),(TrAmount-Carriage-Tax1-Tax2))) AS TotExTax")
                   .arg(returnType);
    return columns;
}

const char* const kRegisterPartyGroups =
    ") GROUP BY Transactions.PartyCode2, Transactions.Text1, Transactions.Text2, Transactions.Text4, "
    "Transactions.Text5";
// The view's groups in its order (a group is the same whatever the order of its terms), so that
// the summaries' index gives them one after another in that order, each summed as it ends.
const char* const kRegisterPartyViewGroups =
    ") GROUP BY Transactions.Text1, Transactions.PartyCode2, Transactions.Text2, Transactions.Text4, "
    "Transactions.Text5";
// The view's order: the typed name, then the rest of the group, so that the parties of one name
// stand as the groups come.
const char* const kRegisterPartyOrder =
    " ORDER BY Transactions.Text1, Transactions.PartyCode2, Transactions.Text2, Transactions.Text4, "
    "Transactions.Text5";
// The documents a side's summaries' index holds (Transactions_SaleSums, Transactions_PurchaseSums,
// partial indexes of the side's kinds): a select names them as its index does, so that SQLite may
// read it.
const char* registerPartyIndexed(bool sale)
{
    return sale ? "(+Transactions.TranType In (31, 32, 35))" : "(+Transactions.TranType In (21, 22, 25))";
}

// ---- The receipt and payment lists --------------------------------------------------------

// The columns the lists show, total, print and open a voucher by.
const char* const kRegisterVoucherSelect =
    "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, [Trantype].[short] & ' ' & "
    "[Transactions].[docno] AS TranRefShort, Transactions.Text1, Transactions.Text2, Transactions.D1, "
    "Transactions.TranType, Transactions.Received, Transactions.Carriage, Transactions.Tax1, Transactions.Tax2, "
    "Transactions.AdditionalTax, Transactions.Discount FROM TranType INNER JOIN Transactions ON TranType.TranType = "
    "Transactions.TranType ";

// ---- Shared steps -------------------------------------------------------------------------

// The invoice kinds of the type option, each "((<column>) = 31) Or ", before the return type.
QString registerInvoiceKinds(bool sale, int typeOption, const QString& column)
{
    const TradeTypes t = TradeTypesOf(sale);
    const auto one = [&](int type) { return QStringLiteral("((%1) = %2) Or ").arg(column).arg(type); };
    switch (typeOption) {
    case 1: return one(t.taxed);
    case 2: return one(t.simple);
    default: return one(t.taxed) + one(t.simple);
    }
}

// The kinds of the option and the return: "((Transactions.TranType) = 31) Or ... = 35)". A list
// in date order compares them through "+" (`steered`): they do not lead SQLite onto the type
// index, so the year's documents are read by date, in the list's order, and its first rows come
// at once instead of after every row has been read and sorted; so does the summary by party,
// which reads the summaries' index.
db::Sql registerListedTypes(bool sale, int typeOption, bool steered = false)
{
    const QString column = steered ? QStringLiteral("+Transactions.TranType") : QStringLiteral("Transactions.TranType");
    return db::Sql(registerInvoiceKinds(sale, typeOption, column) +
                   QStringLiteral("((%1) = %2)").arg(column).arg(TradeTypesOf(sale).returns));
}

// The days of one of a split list's two selects (TradeQuery::through, TradeQuery::after).
db::Sql registerSplitDays(const TradeQuery& q)
{
    db::Sql sql;
    if (q.through)
        sql += db::Sql(" And ((Transactions.TranDate) <= ?)", {*q.through});
    if (q.after)
        sql += db::Sql(" And ((+Transactions.TranDate) > ?)", {*q.after});
    return sql;
}

// Posted, not cancelled documents of the company and year.
db::Sql registerCounted(const TradeQuery& q)
{
    return db::Sql("((Transactions.Posted) = Yes) And ((Transactions.Cancel) = No) And ((Transactions.FYID) = ?) And "
                   "((Transactions.CompanyID) = ?)",
                   {q.fyId, q.companyId});
}

RegisterParty registerDocumentParty(bool sale)
{
    return sale ? RegisterParty::SaleDocument : RegisterParty::PurchaseDocument;
}

// The parent rows of a print command: the listed types in type order with their titles.
db::Sql registerPrintTypes(const TradeQuery& q)
{
    const TradeTypes t = TradeTypesOf(q.sale);
    const QString parent =
        (q.sale ? QStringLiteral("SHAPE {Select TranType, IIf(TranType=%1, 'SALE RETURNS', IIF(TranType=%2, "
                                 "'SALES TAX INVOICES','SALES INVOICES (NON SALES TAX)')) as TypeName from TranType "
                                 "Where ")
                : QStringLiteral("SHAPE {Select TranType, IIf(TranType=%1, 'PURCHASE RETURNS', IIF(TranType=%2, "
                                 "'PURCHASES (SALES TAX)','PURCHASES (NON SALES TAX)')) as TypeName from TranType "
                                 "Where "))
            .arg(t.returns)
            .arg(t.taxed);
    return db::Sql(parent + registerInvoiceKinds(q.sale, q.typeOption, QStringLiteral("TranType")) +
                   QStringLiteral("((TranType) = %1) order by TranType} AS Types APPEND ({").arg(t.returns));
}

const char* const kRegisterPrintRelation = "} AS Details RELATE 'TranType' TO 'TranType') AS Details";

} // namespace

TradeTypes TradeTypesOf(bool sale)
{
    return sale ? TradeTypes{31, 32, 35} : TradeTypes{21, 22, 25};
}

QList<int> TradeTypeListOf(bool sale)
{
    const TradeTypes t = TradeTypesOf(sale);
    return {t.taxed, t.simple, t.returns};
}

QList<int> VoucherTypesOf(bool receipts)
{
    return receipts ? QList<int>{38, 39} : QList<int>{28, 29};
}

db::Sql RegisterConditionsSql(RegisterParty party, const RegisterConditions& c)
{
    const bool sale = party == RegisterParty::SaleDocument;
    const QString code =
        party == RegisterParty::Voucher ? QStringLiteral("Transactions.PartyCode") : QStringLiteral("Transactions.PartyCode2");
    db::Sql sql;
    if (c.partyType)
        sql += sale ? db::Sql(" AND ((AccLevel3.Level2ID)=?)", {*c.partyType})
                    : db::Sql(QStringLiteral(" And (left(%1,5) = ?)").arg(code), {*c.partyType});
    if (c.partyCode)
        sql += db::Sql(QStringLiteral(" And ((%1) = ?)").arg(code), {*c.partyCode});
    if (sale) {
        if (c.mainRegion)
            sql += db::Sql(" AND ((AccLevel3.Region1ID)=?)", {*c.mainRegion});
        if (c.subRegion)
            sql += db::Sql(" AND ((AccLevel3.Region2ID)=?)", {*c.subRegion});
        if (c.sector)
            sql += db::Sql(" AND ((AccLevel3.SectorID)=?)", {*c.sector});
        if (c.department)
            sql += db::Sql(" AND ((Employees.Department) like ?)", {*c.department});
    }
    if (c.employee)
        sql += db::Sql(" AND ((Transactions.Empid)=?)", {*c.employee});
    if (c.from && c.to)
        sql += db::Sql(" And ((Transactions.TranDate)>=? And (Transactions.TranDate)<=?)", {*c.from, *c.to});
    return sql;
}

// ---- The report by document -----------------------------------------------------------------

db::Sql DocumentListViewSql(const TradeQuery& q)
{
    db::Sql sql(q.sale ? kDocumentSaleViewSelect : kDocumentPurchaseViewSelect);
    sql += db::Sql(registerDocumentAmounts(TradeTypesOf(q.sale).returns));
    sql += q.sale ? kDocumentSaleSource : kDocumentPurchaseSource;
    sql += "Where ((";
    sql += registerListedTypes(q.sale, q.typeOption, q.through.has_value());
    sql += ") And ";
    sql += registerCounted(q);
    sql += RegisterConditionsSql(registerDocumentParty(q.sale), q.conditions);
    sql += registerSplitDays(q);
    sql += q.sale ? ") ORDER BY Transactions.TranDate, Transactions.DocNo"
                  : ") ORDER BY Transactions.TranDate, Transactions.D1";
    return sql;
}

db::Sql DocumentListPrintSql(const TradeQuery& q)
{
    db::Sql sql = registerPrintTypes(q);
    sql += q.sale ? kDocumentSalePrintSelect : kDocumentPurchasePrintSelect;
    sql += db::Sql(registerDocumentAmounts(TradeTypesOf(q.sale).returns));
    sql += q.sale ? kDocumentSaleSource : kDocumentPurchaseSource;
    sql += "Where (";
    sql += registerCounted(q);
    sql += RegisterConditionsSql(registerDocumentParty(q.sale), q.conditions);
    sql += q.sale ? ") ORDER BY Transactions.TranDate, Transactions.DocNo" : ") ORDER BY Transactions.TranDate, Transactions.D1";
    sql += kRegisterPrintRelation;
    return sql;
}

const QStringList& DocumentListTotalFields()
{
    static const QStringList fields = {QStringLiteral("TotGross"), QStringLiteral("TotDiscount"),
                                       QStringLiteral("TotExTax"), QStringLiteral("TotGST"),
                                       QStringLiteral("TotSED"),   QStringLiteral("TotCarriage"),
                                       QStringLiteral("TotAmount")};
    return fields;
}

db::Status SplitTradeQuery(const TradeQuery& q, int documents, db::Connection& connection,
                           std::optional<TradeSplit>* split)
{
    split->reset();
    std::optional<QDate> last;
    if (const db::Status s =
            FirstDocumentsEnd(q.conditions.from, q.conditions.to, documents, q.companyId, q.fyId, connection, &last);
        !s || !last)
        return s;
    TradeSplit two{q, q};
    two.firstDays.through = last;
    two.rest.after = last;
    *split = two;
    return db::Status();
}

// ---- The registers --------------------------------------------------------------------------

namespace {

// The view reads what the window's grid, its drill-down, its totals and its export take: the
// invoice number (the sale side's serial, the purchase side's vendor invoice number), the date,
// the party's name, registration number and NTN, the line's item, unit, rate and tax rates and
// its signed quantity and amounts, with the document's type and number. The sale side joins
// the employee only for the department's condition (one row at most).
QString registerViewColumns(bool sale)
{
    return QStringLiteral("SELECT Transactions.%1, Transactions.TranDate, Transactions.Text1, Transactions.Text4, "
                          "Transactions.Text5, StockFlow.ItemCode, StockFlow.ItemName, StockFlow.Unit, StockFlow.Rate, "
                          "StockFlow.Tax1Rate, StockFlow.Tax2Rate, ")
        .arg(sale ? QStringLiteral("DocNo") : QStringLiteral("D1"));
}

const char* const kRegisterViewSaleSource =
    "FROM (Transactions INNER JOIN StockFlow ON Transactions.TranNo = StockFlow.TranNo) INNER JOIN AccLevel3 ON "
    "Transactions.PartyCode2 = AccLevel3.AccCode ";

db::Sql registerLineRows(const TradeQuery& q, bool view)
{
    const int returns = TradeTypesOf(q.sale).returns;
    db::Sql sql((view ? registerViewColumns(q.sale) : registerLineColumns(q.sale)) +
                registerLineSignedColumns(q.sale, returns, view));
    if (view)
        sql += ", Transactions.TranType, Transactions.TranNo ";
    if (!q.sale)
        sql += kRegisterLinePurchaseSource;
    else
        sql += view && !q.conditions.department ? kRegisterViewSaleSource : kRegisterLineSaleSource;
    sql += "Where (";
    sql += registerCounted(q);
    if (view) {
        sql += " And (";
        sql += registerListedTypes(q.sale, q.typeOption, q.through.has_value());
        sql += ")";
    }
    sql += RegisterConditionsSql(registerDocumentParty(q.sale), q.conditions);
    sql += registerSplitDays(q);
    sql += q.sale ? ") ORDER BY Transactions.TranDate, Transactions.DocNo, StockFlow.Serial"
                  : ") ORDER BY Transactions.TranDate, Transactions.D1, StockFlow.Serial";
    return sql;
}

} // namespace

db::Sql RegisterViewSql(const TradeQuery& q) { return registerLineRows(q, true); }

db::Sql RegisterPrintSql(const TradeQuery& q)
{
    db::Sql sql = registerPrintTypes(q);
    sql += registerLineRows(q, false);
    sql += kRegisterPrintRelation;
    return sql;
}

const QStringList& RegisterTotalFields()
{
    static const QStringList fields = {QStringLiteral("TotExAmt"), QStringLiteral("TotGST"), QStringLiteral("TotSED"),
                                       QStringLiteral("TotInAmt")};
    return fields;
}

// ---- The summary by party -------------------------------------------------------------------

db::Sql PartySummaryViewSql(const TradeQuery& q)
{
    db::Sql sql(registerPartyColumns(TradeTypesOf(q.sale).returns, false) + QLatin1Char(' '));
    sql += q.sale ? kRegisterPartySaleSource : kRegisterPartyPurchaseSource;
    // The year and company lead the summaries' index; the listed kinds through "+", so that they
    // do not lead SQLite onto the type index.
    sql += "Where (";
    sql += registerCounted(q);
    sql += " And (";
    sql += registerListedTypes(q.sale, q.typeOption, true);
    sql += ") And ";
    sql += registerPartyIndexed(q.sale);
    sql += RegisterConditionsSql(registerDocumentParty(q.sale), q.conditions);
    sql += kRegisterPartyViewGroups;
    sql += kRegisterPartyOrder;
    return sql;
}

db::Sql PartySummaryPrintSql(const TradeQuery& q)
{
    db::Sql sql = registerPrintTypes(q);
    sql += db::Sql(registerPartyColumns(TradeTypesOf(q.sale).returns, true) + QStringLiteral(", Transactions.TranType "));
    sql += q.sale ? kRegisterPartySaleSource : kRegisterPartyPurchaseSource;
    sql += "Where (";
    sql += registerCounted(q);
    sql += RegisterConditionsSql(registerDocumentParty(q.sale), q.conditions);
    sql += kRegisterPartyGroups;
    sql += ", Transactions.TranType ORDER BY Transactions.Text1";
    sql += kRegisterPrintRelation;
    return sql;
}

const QStringList& PartySummaryTotalFields()
{
    static const QStringList fields = {QStringLiteral("TotInvoices"), QStringLiteral("TotExTax"),
                                       QStringLiteral("TotGST"),      QStringLiteral("TotSED"),
                                       QStringLiteral("TotCarriage"), QStringLiteral("TotTrAmount")};
    return fields;
}

// ---- The receipt and payment lists ----------------------------------------------------------

db::Sql VoucherListViewSql(const TradeQuery& q)
{
    // The types as the index of the side's vouchers names them (Transactions_Receipts,
    // Transactions_Payments), which gives the year's vouchers in number order without a sort.
    db::Sql sql(kRegisterVoucherSelect);
    sql += q.sale ? "Where ((Transactions.TranType In (38, 39)) And " : "Where ((Transactions.TranType In (28, 29)) And ";
    sql += registerCounted(q);
    sql += RegisterConditionsSql(RegisterParty::Voucher, q.conditions);
    sql += ") ORDER BY Transactions.DocNo";
    return sql;
}

const QStringList& VoucherListTotalFields()
{
    static const QStringList fields = {QStringLiteral("Received"), QStringLiteral("Carriage"),
                                       QStringLiteral("Tax2"),     QStringLiteral("Tax1"),
                                       QStringLiteral("AdditionalTax"), QStringLiteral("Discount")};
    return fields;
}

} // namespace reports
