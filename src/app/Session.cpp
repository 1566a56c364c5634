#include "app/Session.h"

#include "app/SessionRules.h"

namespace app {

namespace {

std::uint8_t Byte(db::Recordset& rs, const char* field)
{
    return static_cast<std::uint8_t>(rs[field].toLongLong());
}

std::int16_t Int16(db::Recordset& rs, const char* field)
{
    return static_cast<std::int16_t>(rs[field].toLongLong());
}

} // namespace

void SetCompanyLines(SessionValues& p, const CompanyHeader& h)
{
    p.BizName = h.BizName;
    p.BizAdd = h.BizAdd;
    p.BizTel = h.BizTel;
    p.BizEMail = h.BizEMail;
    p.BizGST = h.BizGST;
    p.BizNTN = h.BizNTN;
}

void SetStockMovementFlags(SessionValues& p, const StockMovementFlags& f)
{
    p.InvIGP = f.InvIGP;
    p.InvPB = f.InvPB;
    p.InvOGP = f.InvOGP;
    p.InvDC = f.InvDC;
    p.InvSI = f.InvSI;
}

void SetSessionMembers(SessionValues& p, const QString& userName, std::uint8_t userId,
                       db::Recordset& fy, db::Recordset& co)
{
    p.UName = userName;
    p.KrovUser = userId;

    p.FYID = Int16(fy, "FYID");
    p.FYStart = fy["FinancialYearStart"].toDate();
    p.FYEnd = fy["FinancialYearEnd"].toDate();

    p.CompanyID = Byte(co, "CompanyID");
    const CompanyHeader h = MakeCompanyHeader(
        co["name"].toString(), co["address"].toString(), co["telephones"].toString(),
        co["fax"].toString(), co["email"].toString(), co["SalesTaxReg"].toString(),
        co["ntn"].toString());
    SetCompanyLines(p, h);

    p.QuoteType = Byte(co, "QF");
    p.QuoteTM = Int16(co, "QTM");
    p.POType = Byte(co, "POF");
    p.POTM = Int16(co, "POTM");
    p.DCType = Byte(co, "DCF");
    p.DCTM = Int16(co, "DCTM");
    p.InvoiceType = Byte(co, "SIF");
    p.InvoiceTM = Int16(co, "SITM");
    p.InvoiceTypeTax = Byte(co, "SIFtax");
    p.InvoiceTMTax = Int16(co, "SITMtax");

    p.CurrencyName = co["currencyname"].toString();
    p.CurrencySymbol = co["ccode"].toString();
    if (co.HasField(QStringLiteral("cserial")))
        p.CurrencySerial = static_cast<std::int32_t>(co["cserial"].toLongLong());
    p.SLocation = Int16(co, "stocklocationid");
    p.AutoPost = co["Status"].toBool() ? 1 : 0;

    if (const auto flags = DecodeStockMovement(co["StockMovement"].value().number()))
        SetStockMovementFlags(p, *flags);
}

} // namespace app
