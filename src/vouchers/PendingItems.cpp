#include "vouchers/PendingItems.h"

#include "documents/TextColumns.h"

#include "platform/db/Money.h"
#include "platform/text/Text.h"

namespace vouchers {

namespace {

// The eleven values of the open item, in their order.
constexpr std::array<const char*, kPendingTotals + 1> kOpenItemSums = {
    "TrAmounts", "TrAmountsExTax", "Returns", "Payments", "WHTaxs", "FloodTaxs",
    "GSTaxs", "AdvAdjs", "Discounts", "TotPayments", "BalAmt"};

} // namespace

db::Sql NoOpenItemsSql(OpenItemSide side)
{
    if (side == OpenItemSide::Receivable)
        return db::Sql(
            "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.PartyCode, "
            "SubAging.TrAmounts, SubAging.BalAmt FROM Transactions INNER JOIN (SELECT AgingDr.DocNo, "
            "Sum(AgingDr.TrAmount) AS TrAmounts, Sum(AgingDr.TotPayment) AS TotPayments, "
            "[TrAmounts]-[TotPayments] AS BalAmt From AgingDr GROUP BY AgingDr.DocNo) AS SubAging ON "
            "Transactions.DocNo = SubAging.DocNo Where ((Transactions.TranNo) = 0)");
    return db::Sql(
        "SELECT Transactions.TranNo, Transactions.DocNo, Transactions.TranDate, Transactions.PartyCode, "
        "SubAging.TrAmounts, SubAging.BalAmt FROM Transactions INNER JOIN (SELECT agingcr.DocNo, "
        "Sum(agingcr.TrAmount) AS TrAmounts, Sum(agingcr.TotPayment) AS TotPayments, "
        "[TrAmounts]-[TotPayments] AS BalAmt From agingcr GROUP BY agingcr.DocNo) AS SubAging ON "
        "Transactions.DocNo = SubAging.DocNo Where ((Transactions.TranNo) = 0)");
}

db::Sql OpenItemsSql(OpenItemSide side, long long partyCode, int fyid, int companyId)
{
    if (side == OpenItemSide::Receivable)
        return db::Sql(
            "SELECT AgingDr.TranNo, AgingDr.DocNo, AgingDr.TranDate, AgingDr.PartyCode, SubAging.TrAmounts, "
            "SubAging.TrAmountsExTax, SubAging.Returns, SubAging.Payments, SubAging.WHTaxs, SubAging.FloodTaxs, "
            "SubAging.GSTaxs, SubAging.AdvAdjs, SubAging.Discounts, SubAging.TotPayments, SubAging.BalAmt, "
            "AgingDr.DocType FROM Transactions INNER JOIN (AgingDr INNER JOIN "
            "(SELECT AgingDr.DocType, AgingDr.DocNo, AgingDr.TranDate, AgingDr.PartyCode, AgingDr.FYID, AgingDr.CompanyID, "
            "Sum(AgingDr.TrAmount) AS TrAmounts, Min(AgingDr.TrAmountExTax) AS TrAmountsextax, "
            "Sum(AgingDr.Return) AS Returns, Sum(AgingDr.Payment) AS Payments, Sum(AgingDr.WHTax) AS WHTaxs, "
            "Sum(AgingDr.FloodTax) AS FloodTaxs, Sum(AgingDr.STax) AS GSTaxs, Sum(AgingDr.AdvAdj) AS AdvAdjs, "
            "Sum(AgingDr.Discount) AS Discounts, Sum(AgingDr.TotPayment) AS TotPayments, "
            "[TrAmounts]-[TotPayments] AS BalAmt FROM Transactions "
            "INNER JOIN AgingDr ON Transactions.TranNo = AgingDr.TranNo WHERE (((Transactions.Posted)=Yes) "
            "AND ((Transactions.Cancel)=No)) GROUP BY AgingDr.DocType, AgingDr.DocNo, AgingDr.TranDate, "
            "AgingDr.PartyCode, AgingDr.FYID, AgingDr.CompanyID HAVING (AgingDr.FYID=?) AND (AgingDr.CompanyID=?)) AS "
            "SubAging ON (AgingDr.PartyCode = SubAging.PartyCode) AND (AgingDr.TranDate = SubAging.TranDate) AND "
            "(AgingDr.DocNo = SubAging.DocNo) AND (AgingDr.DocType = SubAging.DocType)) ON Transactions.TranNo = AgingDr.TranNo "
            "Where (((AgingDr.PartyCode) = ?) And ((SubAging.BalAmt) > 0) And ((AgingDr.TranType) = 11 Or "
            "(AgingDr.TranType) = 31 Or (AgingDr.TranType) = 32 Or (AgingDr.TranType) = 41) And "
            "((AgingDr.FYID) = ?) And ((AgingDr.CompanyID) = ?) And ((Transactions.Posted) = Yes) And "
            "((Transactions.Cancel) = No)) ORDER BY AgingDr.TranDate, AgingDr.DocNo",
            {fyid, companyId, partyCode, fyid, companyId});
    return db::Sql(
        "SELECT AgingCr.TranNo, AgingCr.DocNo, AgingCr.VendorInvNo, AgingCr.TranDate, AgingCr.PartyCode, "
        "SubAging.TrAmounts, SubAging.TrAmountsExTax, SubAging.Returns, SubAging.Payments, SubAging.WHTaxs, "
        "SubAging.FloodTaxs, SubAging.GSTaxs, SubAging.AdvAdjs, SubAging.Discounts, SubAging.TotPayments, "
        "SubAging.BalAmt, AgingCr.DocType FROM Transactions INNER JOIN (AgingCr "
        "INNER JOIN (SELECT AgingCr.DocType, AgingCr.DocNo, AgingCr.VendorInvNo, AgingCr.TranDate, AgingCr.PartyCode, "
        "AgingCr.FYID, AgingCr.CompanyID, Sum(AgingCr.TrAmount) AS TrAmounts, Min(AgingCr.TrAmountExTax) AS "
        "TrAmountsextax, Sum(agingcr.Return) AS Returns, Sum(AgingCr.Payment) AS Payments, "
        "Sum(agingcr.WHTax) AS WHTaxs, Sum(agingcr.FloodTax) AS FloodTaxs, Sum(agingcr.STax) AS GSTaxs, "
        "Sum(AgingCr.AdvAdj) AS AdvAdjs, Sum(agingcr.Discount) AS Discounts, Sum(agingcr.TotPayment) AS "
        "TotPayments, [TrAmounts]-[TotPayments] AS BalAmt FROM "
        "Transactions INNER JOIN AgingCr ON Transactions.TranNo = AgingCr.TranNo WHERE "
        "(((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No)) "
        "GROUP BY AgingCr.DocType, AgingCr.DocNo, AgingCr.VendorInvNo, AgingCr.TranDate, AgingCr.PartyCode, "
        "AgingCr.FYID, AgingCr.CompanyID HAVING (AgingCr.FYID=?) AND (AgingCr.CompanyID=?)) AS SubAging ON "
        "(AgingCr.PartyCode = SubAging.PartyCode) AND (AgingCr.TranDate = SubAging.TranDate) AND "
        "(AgingCr.VendorInvNo = SubAging.VendorInvNo) AND (AgingCr.DocNo = SubAging.DocNo) AND "
        "(AgingCr.DocType = SubAging.DocType)) ON Transactions.TranNo = AgingCr.TranNo Where "
        "(((AgingCr.PartyCode) = ?) And ((SubAging.BalAmt) > 0) And ((AgingCr.TranType) = 11 Or "
        "(AgingCr.TranType) = 21 Or (AgingCr.TranType) = 22 Or (AgingCr.TranType) = 41) And "
        "((AgingCr.FYID) = ?) And ((AgingCr.CompanyID) = ?) And ((Transactions.Posted) = Yes) And "
        "((Transactions.Cancel) = No)) ORDER BY AgingCr.TranDate, AgingCr.VendorInvNo",
        {fyid, companyId, partyCode, fyid, companyId});
}

// ---- The pending dialogs ---------------------------------------------------------------------

const PendingDialogConfig& PendingDialogOf(OpenItemSide side)
{
    static const PendingDialogConfig invoices{OpenItemSide::Receivable, "PendingInvoices", "Pending Sale Invoices",
                                              "PENDING SALE INVOICES", "DocNo", " Amount Rec.", " Total Credited"};
    static const PendingDialogConfig bills{OpenItemSide::Payable, "PendingBills", "Pending Purchase Invoices",
                                           "PENDING PURCHASE INVOICES", "VendorInvNo", " Amount Paid", " Total Debited"};
    return side == OpenItemSide::Receivable ? invoices : bills;
}

QList<forms::ColumnDef> PendingGridColumns(OpenItemSide side)
{
    using forms::Align;
    const PendingDialogConfig& c = PendingDialogOf(side);
    const QString amounts = QStringLiteral("0.00;(0.00)");
    constexpr int kAmountWidth = 1050;
    auto amount = [&](const char* field, const char* caption) {
        return forms::ColumnDef(QString::fromLatin1(field), QString::fromLatin1(caption), kAmountWidth, amounts,
                                Align::Right)
            .lock();
    };
    return {
        // A vendor's invoice number whole, and an invoice's serial in the same room.
        forms::ColumnDef(QString::fromLatin1(c.numberField), QStringLiteral("  Invoice No."),
                         documents::kVendorInvoiceNoWidth, QString(), Align::Center)
            .lock(),
        forms::ColumnDef(QStringLiteral("TranDate"), QStringLiteral("  Invoice Date"), 1300,
                         QStringLiteral("dd-MM-yyyy"), Align::Center)
            .lock(),
        amount("TrAmounts", " Invoice Amount"),
        amount("Returns", "     Returns"),
        amount("Payments", c.paidCaption),
        amount("WHTaxs", "   W.H. Tax"),
        amount("FloodTaxs", "   Flood Tax"),
        amount("GSTaxs", "   Sales Tax"),
        amount("AdvAdjs", " Advance Adj."),
        amount("Discounts", "   Discount"),
        amount("TotPayments", c.totalCaption),
        amount("BalAmt", "Balance Amount"),
    };
}

PendingTotals ComputePendingTotals(const db::Recordset& openItems)
{
    // Read by place, so the grid's current row stays where it is.
    std::array<db::money::Sum, kPendingTotals> sums;
    int rows = 0;
    if (openItems.IsOpen()) {
        rows = openItems.RecordCount();
        std::array<int, kPendingTotals> fields{};
        for (int i = 0, f = 0; i < static_cast<int>(kOpenItemSums.size()); ++i)
            if (i != 1)  // the sales tax base is not totalled
                fields[static_cast<size_t>(f++)] = openItems.FieldIndex(QString::fromLatin1(kOpenItemSums[static_cast<size_t>(i)]));
        for (int r = 0; r < rows; ++r)
            for (int f = 0; f < kPendingTotals; ++f)
                if (fields[static_cast<size_t>(f)] >= 0)
                    sums[static_cast<size_t>(f)].add(openItems.ValueAt(r, fields[static_cast<size_t>(f)]).toDouble());
    }
    PendingTotals t;
    for (int f = 0; f < kPendingTotals; ++f)
        t.sums[static_cast<size_t>(f)] = text::Format(sums[static_cast<size_t>(f)].value(), QStringLiteral("0.00; (0.00)"));
    t.count = QString::number(rows) + QStringLiteral(" Invoices");
    return t;
}

} // namespace vouchers
