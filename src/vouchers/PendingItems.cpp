#include "vouchers/PendingItems.h"

namespace vouchers {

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
            "SubAging.TrAmountsextax, SubAging.BalAmt FROM Transactions INNER JOIN (AgingDr INNER JOIN "
            "(SELECT AgingDr.DocNo, AgingDr.TranDate, AgingDr.PartyCode, AgingDr.FYID, AgingDr.CompanyID, "
            "Sum(AgingDr.TrAmount) AS TrAmounts, Min(AgingDr.TrAmountExTax) AS TrAmountsextax, "
            "Sum(AgingDr.TotPayment) AS Payments, [TrAmounts]-[Payments] AS BalAmt FROM Transactions "
            "INNER JOIN AgingDr ON Transactions.TranNo = AgingDr.TranNo WHERE (((Transactions.Posted)=Yes) "
            "AND ((Transactions.Cancel)=No)) GROUP BY AgingDr.DocNo, AgingDr.TranDate, AgingDr.PartyCode, "
            "AgingDr.FYID, AgingDr.CompanyID HAVING (AgingDr.FYID=?) AND (AgingDr.CompanyID=?)) AS SubAging "
            "ON (AgingDr.PartyCode = SubAging.PartyCode) AND (AgingDr.TranDate = SubAging.TranDate) AND "
            "(AgingDr.DocNo = SubAging.DocNo)) ON Transactions.TranNo = AgingDr.TranNo "
            "Where (((AgingDr.PartyCode) = ?) And ((SubAging.BalAmt) > 0) And ((AgingDr.TranType) = 11 Or "
            "(AgingDr.TranType) = 31 Or (AgingDr.TranType) = 32 Or (AgingDr.TranType) = 41) And "
            "((AgingDr.FYID) = ?) And ((AgingDr.CompanyID) = ?) And ((Transactions.Posted) = Yes) And "
            "((Transactions.Cancel) = No)) ORDER BY AgingDr.TranDate, AgingDr.DocNo",
            {fyid, companyId, partyCode, fyid, companyId});
    return db::Sql(
        "SELECT AgingCr.TranNo, AgingCr.DocNo, AgingCr.VendorInvNo, AgingCr.TranDate, AgingCr.PartyCode, "
        "SubAging.TrAmounts, SubAging.TrAmountsextax, SubAging.BalAmt FROM Transactions INNER JOIN (AgingCr "
        "INNER JOIN (SELECT AgingCr.DocNo, AgingCr.VendorInvNo, AgingCr.TranDate, AgingCr.PartyCode, "
        "AgingCr.FYID, AgingCr.CompanyID, Sum(AgingCr.TrAmount) AS TrAmounts, Min(AgingCr.TrAmountExTax) AS "
        "TrAmountsextax, Sum(AgingCr.TotPayment) AS Payments, [TrAmounts]-[Payments] AS BalAmt FROM "
        "Transactions INNER JOIN AgingCr ON Transactions.TranNo = AgingCr.TranNo WHERE "
        "(((Transactions.Posted)=Yes) AND ((Transactions.Cancel)=No)) "
        "GROUP BY AgingCr.DocNo, AgingCr.VendorInvNo, AgingCr.TranDate, AgingCr.PartyCode, AgingCr.FYID, "
        "AgingCr.CompanyID HAVING (AgingCr.FYID=?) AND (AgingCr.CompanyID=?)) AS SubAging ON "
        "(AgingCr.PartyCode = SubAging.PartyCode) AND (AgingCr.TranDate = SubAging.TranDate) AND "
        "(AgingCr.VendorInvNo = SubAging.VendorInvNo)) ON Transactions.TranNo = AgingCr.TranNo Where "
        "(((AgingCr.PartyCode) = ?) And ((SubAging.BalAmt) > 0) And ((AgingCr.TranType) = 11 Or "
        "(AgingCr.TranType) = 21 Or (AgingCr.TranType) = 22 Or (AgingCr.TranType) = 41) And "
        "((AgingCr.FYID) = ?) And ((AgingCr.CompanyID) = ?) And ((Transactions.Posted) = Yes) And "
        "((Transactions.Cancel) = No)) ORDER BY AgingCr.TranDate, AgingCr.VendorInvNo",
        {fyid, companyId, partyCode, fyid, companyId});
}

} // namespace vouchers
